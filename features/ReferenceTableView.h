#pragma once
// The textbook table of a reference string (analysis/ReferenceTable): a
// column per reference with the reference on top, a row per frame with its
// page after that reference, a row of fault marks and a row of the pages sent
// back; several strategies one below the other, each headed by its faults.
// A fault, the page brought in and the victim are marked by a colour and by a
// sign ("F", "+7", "−3"), so that the colour is never the only carrier.
//
// ReferenceTableModel holds what every cell shows at the current step (the
// references after it are shown, the frames and marks not yet);
// ReferenceTableView paints it, only the columns in view, so that a trace of
// a million references scrolls as smoothly as a short string.
#include "analysis/ReferenceTable.h"

#include <QAbstractScrollArea>
#include <QAbstractTableModel>
#include <QHash>
#include <vector>

class ReferenceTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class RowKind { Reference, Frame, Fault, Victim };
    // What a cell is, for the painter and the tests: Qt::UserRole.
    enum class CellKind { Reference, Page, BroughtIn, Empty, Fault, Hit, Victim, NoVictim, Future };
    static constexpr int KindRole = Qt::UserRole;
    // Rows of a strategy beside its frames: the references, the marks, the victims.
    static constexpr int ExtraRows = 3;

    struct RowInfo {
        int strategy = 0; // the index in table().strategies
        RowKind kind = RowKind::Reference;
        int frame = -1;
    };

    explicit ReferenceTableModel(QObject* parent = nullptr);

    void setTable(ReferenceTable table, PageLabel label);
    const ReferenceTable& table() const { return m_table; }
    int references() const;
    // The steps done: 0 (before the first reference) … references().
    int step() const { return m_step; }
    void setStep(int step);
    // Faults of strategy s in steps 1 … step().
    int faultsSoFar(int strategy) const { return m_faultsSoFar.at(std::size_t(strategy)); }
    QString label(int page) const;

    RowInfo rowInfo(int row) const;
    // The first row of strategy s.
    int firstRow(int strategy) const;
    // The text and the kind of a cell as shown at the current step.
    QString cellText(int row, int column) const;
    CellKind cellKind(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void stepChanged(int step);

private:
    // The page in every frame after the reference of `column`.
    const std::vector<int>& pagesAfter(int strategy, int column) const;

    ReferenceTable m_table;
    PageLabel m_label;
    int m_step = 0;
    std::vector<int> m_faultsSoFar;
    mutable QHash<quint64, std::vector<int>> m_pages; // a few columns' frames, by strategy and column
};

class ReferenceTableView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReferenceTableView(QWidget* parent = nullptr);

    void setModel(ReferenceTableModel* model);
    ReferenceTableModel* model() const { return m_model; }
    // Scrolls the column into view.
    void ensureColumnVisible(int column);
    // The columns now in view, first and last (for the tests).
    std::pair<int, int> columnsInView() const;
    int columnWidth() const { return m_columnWidth; }

    // The whole table as it is shown, without the current step's frame, for a
    // picture: its size and its painting at the painter's origin.
    QSize tableSize() const;
    void renderTable(QPainter& painter) const;

signals:
    // A click on a column: the step that column shows.
    void columnClicked(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void measure();
    void updateScrollBars();
    int rowTop(int row) const; // below the step numbers, without scrolling
    int contentHeight() const;
    void paintPart(QPainter& painter, int firstColumn, int lastColumn, QPoint offset, bool markCurrent) const;

    ReferenceTableModel* m_model = nullptr;
    int m_columnWidth = 32;
    int m_rowHeight = 20;
    int m_headerWidth = 120;
    int m_gap = 10;
};
