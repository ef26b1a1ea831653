#pragma once
// Test support shared by the simulation tests: number texts in the tables'
// format, hand-written listing rows, showing the window with its tables,
// and a dump of every table for comparing whole states.
#include "model/SimParams.h"
#include "platform/FilteredEdit.h"
#include "platform/ListBox.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/VertGrid1.h"

#include <QStringList>
#include <QTest>

// A number right-aligned in a field of the given width.
inline QString field(int value, int width)
{
    return QStringLiteral("%1").arg(value, width);
}

// Rewrites listing row r as one instruction, in the listing's cell format;
// the step reads nothing but these cells.
inline void setInstruction(TVertGrid& g, int r, const QString& command, int ref = -1, int refOffsetIndex = -1)
{
    const int j = r - 1;
    const int perPage = SimParams.InstructionsPerPage;
    g.rows(r).clear();
    g.setCell(0, r, field(j / perPage, 8));
    g.setCell(1, r, field(100 * (j % perPage), 10));
    g.setCell(2, r, command);
    if (ref >= 0)
        g.setCell(3, r, field(ref, 15));
    if (refOffsetIndex >= 0)
        g.setCell(4, r, field(100 * refOffsetIndex, 10));
}

// Types the five texts into the parameter dialog's edits (pages, jumps,
// accesses, frames, KB) and presses "Принять"; true when the dialog
// accepted them.
inline bool acceptParameters(TVMSimulator& w, const QStringList& texts)
{
    TSimParamDialog* d = w.SimParamDialog;
    d->FileSize->setText(texts.value(0));
    d->NumJumps->setText(texts.value(1));
    d->NumAcces->setText(texts.value(2));
    d->SharedPhPages->setText(texts.value(3));
    d->PageSize->setText(texts.value(4));
    d->OkButton1Click();
    return d->result() == QDialog::Accepted;
}

// Shows the window with its tables, as after an accepted dialog.
inline bool showWindow(TVMSimulator& w)
{
    w.show();
    for (QWidget* c : {static_cast<QWidget*>(w.FilePanel), static_cast<QWidget*>(w.PagePanel),
                       static_cast<QWidget*>(w.StackPanel), static_cast<QWidget*>(w.WorkMemoryGrid),
                       static_cast<QWidget*>(w.PageState)})
        c->show();
    return QTest::qWaitForWindowExposed(&w);
}

// Everything a run command may change, one line per row or list.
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
