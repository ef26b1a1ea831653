#pragma once
// Repainting an item view by rows. A change marks only the rows it touches;
// the viewport is told about the marked rows once the current command is
// over (a queued call, handled before the next paint), in one region for all
// the changes of the command, each row placed where it is then.
//
// Rows are numbered as the view's owner numbers them; the owner's rowsRect
// function places them. The grid and the list box repaint this way: a
// dataChanged signal would make the view lay out its items again, which at
// thousands of rows costs more than the whole command.
#include <QObject>
#include <QRect>
#include <QRegion>

#include <functional>
#include <vector>

class QAbstractScrollArea;

class RepaintPoster : public QObject {
public:
    // The viewport rectangle of the rows first .. last that exist, as they
    // are placed now, clipped to the viewport or not; empty when none of
    // them exists or is in view. Asked also for ranges beyond the rows.
    using RowsRect = std::function<QRect(int first, int last)>;

    RepaintPoster(QAbstractScrollArea* view, RowsRect rowsRect);

    // Marks rows first .. last (first <= last) for the next post.
    void mark(int first, int last);
    // The region of every marked row, placed as the rows are now, for the
    // caller to repaint at once: none of them is posted afterwards.
    QRegion regionToRepaint();

protected:
    // The viewport was painted: every posted row is up to date.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tells the viewport about the rows marked since the last call.
    void post();
    // The region of the rows not yet posted (and of those posted too, when
    // postedToo), placed as they are now; they then count as posted.
    QRegion claim(bool postedToo);

    // The rows marked since the viewport was last painted: first and last
    // row of each change, whether the viewport has been told, and the
    // scroll position then.
    struct MarkedRows {
        int first, last, scroll;
        bool posted;
    };

    QAbstractScrollArea* m_view;
    RowsRect m_rowsRect;
    std::vector<MarkedRows> m_marked;
    bool m_postQueued = false;
};
