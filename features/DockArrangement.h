#pragma once
// Our docks on the window's right (the log, the check mode) and the room the
// screen leaves them. Each shown dock widens the window (DockWidening), so
// the classic controls keep their places. Two docks stand side by side when
// the screen has room for both; otherwise they share one column as tabs,
// as wide as the screen allows (up to the wider one's own width), the one
// shown last in front, so that the window stays inside its screen. A dock
// alone takes its own width, or what the screen leaves when that is less.
#include "features/DockWidening.h"

#include <QObject>

#include <functional>
#include <vector>

class QDockWidget;
class QMainWindow;

class DockArrangement : public QObject {
    Q_OBJECT
public:
    explicit DockArrangement(QMainWindow& window);

    struct Dock {
        QDockWidget* dock = nullptr;
        int naturalWidth = 0;             // the width it wants, every column in view
        int minimumWidth = 0;             // below this it is not usable
        std::function<void(int)> setWidth; // gives the dock the width it gets
    };
    // Follows the dock's own action (shown or closed in any way); docks are
    // placed in the order added.
    void add(Dock dock);

    // The width the window gained when the dock was shown (0 while hidden).
    int addedWidth(const QDockWidget* dock) const;
    // Whether the shown docks share one column as tabs.
    bool tabbed() const { return m_tabbed; }
    // The room the screen leaves right of the classic window for docks and
    // their separators (the whole screen's width when the window is not on one).
    int room() const;

    // Places the shown docks again (after a change of the screen, say).
    void arrange() { arrange(nullptr); }

private:
    void arrange(QDockWidget* shownNow);
    bool shown(const Dock& d) const;

    QMainWindow& m_window;
    DockWidening m_widening;
    std::vector<Dock> m_docks;
    std::vector<int> m_shares; // per dock, what it added to the window's width
    bool m_tabbed = false;
    bool m_arranging = false;
};
