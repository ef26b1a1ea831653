/*
 * Writes and reads table cells as padded texts, so that tests can build listing rows and compare
 * whole table states as string lists. field() is the common number format: the frame lists and the
 * hand-written rows both go through it.
 */
#include "SimTestSupport.h"

#include "model/SimParams.h"
#include "platform/ListBox.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QTabWidget>
#include <QTest>

QString field(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width);
}

QStringList frames(std::initializer_list<int> list)
{
    QStringList texts;
    for (int f : list)
        texts.append(field(f, 5));
    return texts;
}

QStringList lfuRows(const TVertGrid& g)
{
    QStringList rows;
    // Row 0 is the title, so the data starts at 1.
    for (int r = 1; r < g.rowCount(); ++r)
        rows.append(g.cell(0, r).trimmed() + "/" + g.cell(1, r).trimmed());
    return rows;
}

void setInstruction(TVertGrid& g, int r, const QString& command, int ref, int refOffsetIndex)
{
    // Rows count from 1, instructions from 0: with 10 a page, row 12 is instruction 11, page 1,
    // offset 100. InstructionsPerPage must not be 0 here.
    const int j = r - 1;
    const int perPage = SimParams.InstructionsPerPage;
    // Operand cells are written only for references that are not negative, so an old jump's target
    // would otherwise stay in the row.
    g.rows(r).clear();
    g.setCell(0, r, field(j / perPage, 8));
    g.setCell(1, r, field(100 * (j % perPage), 10));
    g.setCell(2, r, command);
    if (ref >= 0)
        g.setCell(3, r, field(ref, 15));
    if (refOffsetIndex >= 0)
        g.setCell(4, r, field(100 * refOffsetIndex, 10));
}

bool showWindow(TVMSimulator& w)
{
    w.show();
    for (QWidget* c : {static_cast<QWidget*>(w.FilePanel), static_cast<QWidget*>(w.PagePanel),
                       static_cast<QWidget*>(w.StackPanel), static_cast<QWidget*>(w.WorkMemoryGrid),
                       static_cast<QWidget*>(w.PageState)})
        c->show();
    return QTest::qWaitForWindowExposed(&w);
}

QStringList tables(const TVMSimulator& w)
{
    // Cells go in untrimmed, so a change of padding alone makes two dumps differ.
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
