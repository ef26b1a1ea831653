#include "platform/RepaintPoster.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>
#include <limits>
#include <utility>

RepaintPoster::RepaintPoster(QAbstractScrollArea* view, RowsRect rowsRect)
    : m_view(view), m_rowsRect(std::move(rowsRect))
{
    m_view->viewport()->installEventFilter(this);
}

void RepaintPoster::mark(int first, int last)
{
    // Rows marked already need nothing more: those not yet posted are
    // placed when they are posted, those posted are in place unless the
    // view scrolled since.
    const int scroll = m_view->verticalScrollBar()->value();
    for (const MarkedRows& rows : m_marked) {
        if (rows.first <= first && last <= rows.last && (!rows.posted || rows.scroll == scroll))
            return;
    }
    // Many changes before the next paint: the whole viewport is posted,
    // which covers every row until the view scrolls.
    constexpr std::size_t MaxMarks = 32;
    if (m_marked.size() >= MaxMarks) {
        m_view->viewport()->update();
        m_marked.assign(1, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), scroll, true});
        return;
    }
    m_marked.push_back({first, last, scroll, false});
    if (!m_postQueued) {
        m_postQueued = true;
        QMetaObject::invokeMethod(this, [this] { post(); }, Qt::QueuedConnection);
    }
}

void RepaintPoster::post()
{
    m_postQueued = false;
    const QRegion region = claim(false);
    if (!region.isEmpty())
        m_view->viewport()->update(region);
}

QRegion RepaintPoster::regionToRepaint()
{
    return claim(true);
}

QRegion RepaintPoster::claim(bool postedToo)
{
    const int scroll = m_view->verticalScrollBar()->value();
    QRegion region;
    for (MarkedRows& rows : m_marked) {
        if (rows.posted && !postedToo)
            continue;
        region += m_rowsRect(rows.first, rows.last);
        rows.posted = true;
        rows.scroll = scroll;
    }
    return region;
}

bool RepaintPoster::eventFilter(QObject* watched, QEvent* event)
{
    // A paint covers everything the viewport had been told; rows not yet
    // posted still wait for their turn.
    if (event->type() == QEvent::Paint && watched == m_view->viewport()) {
        m_marked.erase(std::remove_if(m_marked.begin(), m_marked.end(),
                                      [](const MarkedRows& rows) { return rows.posted; }),
                       m_marked.end());
    }
    return false;
}
