/*
 * Colours page-table rows purely in answer to the window's signals, with no state beyond the
 * colours in the grid. It relies on commandStarted coming before the command's pageIn, so that old
 * colours go before new ones are set.
 */
#include "features/PageHighlight.h"

#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

PageHighlight::PageHighlight(TVMSimulator& window) : QObject(&window), m_window(window)
{
    // Every command starts afresh: the colours belong to the last one.
    connect(&window, &TVMSimulator::runLoaded, this, &PageHighlight::clear);
    connect(&window, &TVMSimulator::commandStarted, this, &PageHighlight::clear);
    // An undo only clears: the colours of the command before it are not brought back.
    connect(&window, &TVMSimulator::commandUndone, this, &PageHighlight::clear);
    connect(&window, &TVMSimulator::simulationReset, this, &PageHighlight::clear);
    connect(&window, &TVMSimulator::pageIn, this,
            [this](int page, int, int evictedPage) { pageIn(page, evictedPage); });
}

QColor PageHighlight::pageInColor()
{
    return QColor(190, 235, 190);
}

QColor PageHighlight::evictedColor()
{
    return QColor(250, 200, 200);
}

void PageHighlight::clear()
{
    m_window.PageState->clearRowColors();
}

void PageHighlight::pageIn(int page, int evictedPage)
{
    // The page table's row of page p is p + 1.
    m_window.PageState->setRowColor(evictedPage + 1, evictedColor());
    // For example, page 3 replacing page 7 turns row 8 red, then row 4 green.
    m_window.PageState->setRowColor(page + 1, pageInColor());
}
