#pragma once
// The labelled grid: a string grid whose label column (column 0) and title
// row (row 0) are read and written as string lists.
#include "platform/StringGrid.h"

#include <QStringList>

class TVertGrid : public StringGrid {
    Q_OBJECT
public:
    // The string grid with 5 columns and rows 16 pixels high.
    explicit TVertGrid(QWidget* parent);

    // Live views of column 0 and of row 0.
    GridStrings Labels() { return cols(0); }
    GridStrings Titles() { return rows(0); }

    // Grows RowCount to the list's length if the list is longer (never
    // shrinks it), then copies the strings into column 0 position by
    // position; an empty string is copied as empty.
    void setLabels(const QStringList& labels);
    // The same with ColCount and row 0.
    void setTitles(const QStringList& titles);

    // Filling as a form does it when it is loaded: the view is emptied, then
    // each string is added; the counts do not change.
    void loadLabels(const QStringList& labels);
    void loadTitles(const QStringList& titles);
};
