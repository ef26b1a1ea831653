#pragma once
// The main window keeps its classic size for its own controls; the docks of
// ours shown beside them widen the window by their width instead of taking
// it from the client area, and give it back when hidden. A window that the
// widening would push off its screen moves left, and returns where it stood
// when narrowed, unless the user moved it in between. Maximized or
// full-screen windows are left as they are.
#include <QPoint>

class QWidget;

class DockWidening {
public:
    explicit DockWidening(QWidget& window) : m_window(window) {}

    // The width of the separator Qt puts beside a dock.
    int separator() const;
    // Whether the window may be widened: not maximized or full screen.
    bool canWiden() const { return !sized(); }
    // Makes the window `added` wider than its classic width (0: the classic
    // width, back where it stood).
    void setAddedWidth(int added);
    int addedWidth() const { return m_addedWidth; }

private:
    bool sized() const;
    void narrow();

    QWidget& m_window;
    int m_addedWidth = 0;
    int m_shiftedBy = 0; // how far the window moved left to stay inside its screen
    QPoint m_shiftedTo;  // where that move put it
};
