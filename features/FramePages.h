#pragma once
// The virtual page in each frame, shown where the strategies list their
// frames, with the frame the strategy sends back next marked: a column
// beside the LRU list and one beside the FIFO list, aligned row by row with
// the list, and a note in each frame cell of the LFU table (the grid's cell
// annotation). The lists' items and the table's cells stay as they are;
// only the drawing is extra.
//
// The pages come from the page table (the frame of every page in memory).
// It is read once per command, after the command, and only while one of the
// three tabs is shown; a tab that is shown again after commands reads it
// then. A hidden tab costs a flag per command.
#include "platform/StringGrid.h"

#include <QFrame>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <vector>

class ListBox;
class QLabel;
class TVMSimulator;
class TVertGrid;

class FramePages;

// The column beside a list of frames: the page of each item's frame in the
// item's row, the last item (the next victim) marked. Follows the list's
// rows and scrolling; the wheel over it scrolls the list.
class FramePageColumn : public QFrame {
    Q_OBJECT
public:
    FramePageColumn(ListBox* list, const FramePages& pages, QWidget* parent);

    // What is drawn beside item i: the page number, "" when its frame holds
    // no page (or nothing was read).
    QString pageText(int item) const;
    // The item marked as the next victim, -1 for none.
    int markedItem() const;
    // The row of item i in the column's coordinates: level with the item.
    QRect itemRect(int item) const;

    static QColor victimColor();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    ListBox* m_list;
    const FramePages& m_pages;
};

class FramePages : public QObject {
    Q_OBJECT
public:
    explicit FramePages(TVMSimulator& window);
    ~FramePages() override;

    // The page in frame f as last read from the page table; -1 for none.
    int pageOf(int frame) const;
    // True when the last read found a page in memory (a run is loaded).
    bool holdsPages() const { return m_pagesInMemory > 0; }
    // The LFU table's note for cell (col, row).
    StringGrid::CellAnnotation lfuAnnotation(int col, int row) const;
    // How often the page table was read (for the tests of the idle cost).
    int reads() const { return m_reads; }

    // In the LRU and FIFO sheets; the feature takes them along when it goes.
    QPointer<FramePageColumn> LruPages;
    QPointer<FramePageColumn> FifoPages;
    QPointer<QLabel> LruHeading;
    QPointer<QLabel> FifoHeading;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The headings and the LFU notes in the language spoken now.
    void retranslate();
    // One of the three tabs is on screen.
    bool shown() const;
    // The tables changed: read them once the command is over, if shown.
    void tablesChanged();
    // Reads the page table now if it changed since the last read.
    void readIfStale();
    void read();
    void clear();
    void updateColumns();
    void placeColumns();

    TVMSimulator& m_window;
    QPointer<TVertGrid> m_lfu;
    std::vector<std::int32_t> m_pageOfFrame; // [frame], -1 for none
    int m_pagesInMemory = 0;
    bool m_stale = false;
    bool m_readQueued = false;
    int m_reads = 0;
};
