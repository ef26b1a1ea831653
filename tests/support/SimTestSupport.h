#pragma once
// Test support shared by the simulation tests: number texts in the tables'
// format, hand-written listing rows, showing the window with its tables,
// and dumps of the tables for comparing whole states.
#include <QString>
#include <QStringList>

#include <initializer_list>

class TVMSimulator;
class TVertGrid;

// A number right-aligned in a field of the given width.
QString field(qint64 value, int width);

// Frame numbers as the LRU and FIFO lists show them.
QStringList frames(std::initializer_list<int> list);

// The LFU table's rows below the title, as "counter/frame" with the texts
// trimmed; the exact widths are checked where they are written.
QStringList lfuRows(const TVertGrid& g);

// Rewrites listing row r as one instruction, in the listing's cell format;
// the step reads nothing but these cells.
void setInstruction(TVertGrid& g, int r, const QString& command, int ref = -1, int refOffsetIndex = -1);

// Shows the window with its tables, as after an accepted dialog.
bool showWindow(TVMSimulator& w);

// Everything a run command may change, one line per row or list.
QStringList tables(const TVMSimulator& w);
