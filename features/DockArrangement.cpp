#include "features/DockArrangement.h"

#include <QAction>
#include <QDockWidget>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QTabBar>

#include <algorithm>

DockArrangement::DockArrangement(QMainWindow& window) : QObject(&window), m_window(window), m_widening(window)
{
    setObjectName(QStringLiteral("DockArrangement"));
}

void DockArrangement::add(Dock dock)
{
    QDockWidget* widget = dock.dock;
    m_docks.push_back(std::move(dock));
    m_shares.push_back(0);
    // After the dock's own handlers, connected when it was made.
    connect(widget->toggleViewAction(), &QAction::toggled, this, [this, widget](bool on) {
        if (m_arranging)
            return;
        // The menu's action is checked before it shows or hides the dock:
        // done here, so that the window's layout counts it as it will be (the
        // action's own show or close is then none).
        m_arranging = true;
        if (on && widget->isHidden())
            widget->show();
        else if (!on && !widget->isHidden())
            widget->hide();
        m_arranging = false;
        arrange(on ? widget : nullptr);
    });
}

bool DockArrangement::shown(const Dock& d) const
{
    return d.dock->toggleViewAction()->isChecked();
}

int DockArrangement::addedWidth(const QDockWidget* dock) const
{
    for (std::size_t i = 0; i < m_docks.size(); ++i)
        if (m_docks[i].dock == dock)
            return m_shares[i];
    return 0;
}

int DockArrangement::room() const
{
    const int classic = m_window.frameGeometry().width() - m_widening.addedWidth();
    if (const QScreen* screen = m_window.screen())
        return screen->availableGeometry().width() - classic;
    return 1 << 16;
}

void DockArrangement::arrange(QDockWidget* shownNow)
{
    m_arranging = true;
    const int separator = m_widening.separator();
    const int room = this->room();
    std::vector<std::size_t> on;
    for (std::size_t i = 0; i < m_docks.size(); ++i)
        if (shown(m_docks[i]))
            on.push_back(i);

    int sideBySide = 0;
    int widest = 0;
    int widestMinimum = 0;
    for (const std::size_t i : on) {
        sideBySide += m_docks[i].naturalWidth + separator;
        widest = std::max(widest, m_docks[i].naturalWidth);
        widestMinimum = std::max(widestMinimum, m_docks[i].minimumWidth);
    }
    const bool tab = on.size() > 1 && sideBySide > room;
    int total = 0;
    if (on.size() == 1) {
        const Dock& d = m_docks[on.front()];
        const int width =
            std::clamp(room - separator, std::min(d.naturalWidth, d.minimumWidth), d.naturalWidth);
        d.setWidth(width);
        total = width + separator;
    } else if (tab) {
        const int width = std::clamp(room - separator, widestMinimum, widest);
        for (const std::size_t i : on)
            m_docks[i].setWidth(width);
        total = width + separator;
    } else {
        for (const std::size_t i : on) {
            m_docks[i].setWidth(m_docks[i].naturalWidth);
            total += m_docks[i].naturalWidth + separator;
        }
    }
    // Side by side in the order added, or tabs in one column.
    for (std::size_t k = 1; k < on.size(); ++k) {
        QDockWidget* first = m_docks[on[0]].dock;
        QDockWidget* next = m_docks[on[k]].dock;
        if (tab)
            m_window.tabifyDockWidget(first, next);
        else if (m_tabbed || !m_window.tabifiedDockWidgets(first).isEmpty())
            m_window.splitDockWidget(m_docks[on[k - 1]].dock, next, Qt::Horizontal);
    }
    if (tab && shownNow) {
        // In front at once: the layout takes the new tab in first, then its
        // tab is chosen in the window's tab bar of the docks (each tab names
        // its dock).
        m_window.layout()->activate();
        for (QTabBar* bar : m_window.findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
            for (int t = 0; t < bar->count(); ++t)
                if (bar->tabData(t).value<quintptr>() == reinterpret_cast<quintptr>(shownNow))
                    bar->setCurrentIndex(t);
        shownNow->raise();
    }
    m_tabbed = tab;

    const int before = m_widening.addedWidth();
    m_widening.setAddedWidth(on.empty() ? 0 : total);
    const int after = m_widening.addedWidth();
    // What each dock added: the one shown now the growth, one alone all.
    for (std::size_t i = 0; i < m_docks.size(); ++i) {
        if (!shown(m_docks[i]))
            m_shares[i] = 0;
        else if (on.size() == 1)
            m_shares[i] = after;
        else if (m_docks[i].dock == shownNow)
            m_shares[i] = after - before;
    }
    m_arranging = false;
}
