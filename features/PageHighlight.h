#pragma once
// The page-table rows that the last run command changed, drawn in colour
// until the next command: green for the page brought in, red for the page
// sent back to disk. Only the drawing changes; the cells stay as they are.
#include <QColor>
#include <QObject>

class TVMSimulator;

class PageHighlight : public QObject {
    Q_OBJECT
public:
    explicit PageHighlight(TVMSimulator& window);

    static QColor pageInColor();
    static QColor evictedColor();

private:
    void clear();
    void pageIn(int page, int evictedPage);

    TVMSimulator& m_window;
};
