/*
 * Fills the label column and title row from string lists, either growing the grid to fit or
 * keeping its size.
 */
#include "ui/VertGrid1.h"

TVertGrid::TVertGrid(QWidget* parent) : StringGrid(parent)
{
    setColCount(5);
    setDefaultRowHeight(16);
}

void TVertGrid::setLabels(const QStringList& labels)
{
    if (labels.size() > rowCount())
        setRowCount(static_cast<int>(labels.size()));
    Labels().assign(labels);
}

void TVertGrid::setTitles(const QStringList& titles)
{
    // From the initial 5 columns, 7 titles widen the grid to 7; 3 leave it at 5.
    if (titles.size() > colCount())
        setColCount(static_cast<int>(titles.size()));
    Titles().assign(titles);
}

void TVertGrid::loadLabels(const QStringList& labels)
{
    GridStrings view = Labels();
    view.clear();
    view.addStrings(labels);
}

void TVertGrid::loadTitles(const QStringList& titles)
{
    GridStrings view = Titles();
    // Cleared first so no old title outlasts a shorter list.
    view.clear();
    view.addStrings(titles);
}
