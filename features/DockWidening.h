#pragma once
// The main window keeps its classic size for its own controls; a dock of
// ours shown beside them widens the window by the dock's width instead of
// taking it from the client area, and gives it back when hidden. A window
// that the widening would push off its screen moves left, and returns
// where it stood when narrowed, unless the user moved it in between.
// Maximized or full-screen windows are left as they are.
#include <QPoint>

class QWidget;

class DockWidening {
public:
    explicit DockWidening(QWidget& window) : m_window(window) {}

    // The width of the separator Qt puts beside a dock.
    int separator() const;
    // Whether widen() would widen: not maximized or full screen, and not
    // widened already.
    bool canWiden() const;
    // Widens the window by dockWidth and the separator.
    void widen(int dockWidth);
    // Gives the added width back.
    void narrow();
    int addedWidth() const { return m_addedWidth; }

private:
    bool sized() const;

    QWidget& m_window;
    int m_addedWidth = 0;
    int m_shiftedBy = 0; // how far the window moved left to stay inside its screen
    QPoint m_shiftedTo;  // where that move put it
};
