#pragma once
// What a screen reader gets from the program's own controls, beyond what Qt
// gives a widget by itself, through QAccessible's factory
// (InstallAccessibility, once, after the application object exists):
//
// - A string grid is a table whose column headers are its title row (grid
//   row 0) and whose rows are the grid's rows 1 .. RowCount-1, read from the
//   view's model as they are drawn; its current row is selected, and a move
//   of it is announced (NotifyCurrentRowChanged, called by the grid).
// - Any widget given a table source (SetAccessibleTable) is a table of that
//   source's texts: a chart of its series, say.
// - Labels joined by JoinAccessibleText are one text: the first of them
//   reads the texts of all, the others are left out of the reading.
//
// The controls draw and behave as before: only the accessibility tree
// changes.
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QWidget;
class StringGrid;

// The texts of a table that a widget shows in its own way.
struct AccessibleTableSource {
    std::function<int()> rowCount;
    std::function<int()> columnCount;
    std::function<QString(int column)> header;
    std::function<QString(int row, int column)> cell;
};

// Installs the factory of the string grids' interface; later calls do
// nothing. The other interfaces are the widgets' as soon as they are set.
void InstallAccessibility();

// The widget's accessible interface is from now on a table of the source's
// texts, read whenever asked.
void SetAccessibleTable(QWidget* widget, AccessibleTableSource source);

// The labels read as one text, in their order, through the first of them:
// its accessible name is the texts of the shown ones joined by the
// separator, the others have no name and are not shown in the accessibility
// tree. The labels' texts and looks stay as they are.
void JoinAccessibleText(const std::vector<QLabel*>& labels, const QString& separator = QStringLiteral(" "));
// The joined text that the first label reads.
QString JoinedAccessibleText(const QLabel* first);

// Tells the accessibility tree that the grid's current row moved: the
// current cell gets the focus event when the grid has the focus, and the
// table a selection event in any case. Nothing while no client listens.
void NotifyCurrentRowChanged(StringGrid* grid);
