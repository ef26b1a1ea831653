#pragma once
// Test support: everything a run command may change in the main window's
// tables, one line per row or list, for comparing whole states.
#include "platform/ListBox.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QStringList>

inline QStringList tables(const TVMSimulator& w)
{
    QStringList lines;
    const TVertGrid& p = *w.PageState;
    for (int r = 0; r < p.rowCount(); ++r)
        lines.append(QString("page %1: %2|%3|%4").arg(r).arg(p.cell(0, r), p.cell(1, r), p.cell(2, r)));
    lines.append(QString("page row %1").arg(p.row()));
    lines.append("lru " + w.LRUStack->items().join('|'));
    lines.append("fifo " + w.FIFOStack->items().join('|'));
    const TVertGrid& l = *w.LFUStack;
    for (int r = 0; r < l.rowCount(); ++r)
        lines.append(QString("lfu %1: %2|%3").arg(r).arg(l.cell(0, r), l.cell(1, r)));
    lines.append(QString("lfu row %1").arg(l.row()));
    return lines;
}
