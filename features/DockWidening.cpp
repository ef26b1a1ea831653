/*
 * Widens and narrows the window by the difference to what it added last, so that a width the user
 * gave it in between is kept. Each move left to stay on the screen is summed up, and narrowing
 * takes the whole sum back in one move.
 */
#include "features/DockWidening.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

bool DockWidening::sized() const
{
    return m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

int DockWidening::separator() const
{
    return m_window.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &m_window);
}

void DockWidening::setAddedWidth(int added)
{
    added = std::max(added, 0);
    if (added == 0) {
        narrow();
        return;
    }
    if (sized() || added == m_addedWidth)
        return;
    // At 1000 wide with 200 of it added, asking for 300 gives 1000 - 200 + 300 = 1100.
    m_window.resize(m_window.width() - m_addedWidth + added, m_window.height());
    m_addedWidth = added;
    if (const QScreen* screen = m_window.screen()) {
        const QRect available = screen->availableGeometry();
        const QRect frame = m_window.frameGeometry();
        if (frame.right() > available.right()) {
            // QRect's right() is left + width - 1, hence the + 1.
            const int left = std::max(available.left(), available.right() + 1 - frame.width());
            m_shiftedBy += std::max(0, frame.left() - left);
            m_window.move(left, frame.top());
            m_shiftedTo = m_window.pos();
        }
    }
}

void DockWidening::narrow()
{
    if (m_addedWidth > 0 && !sized()) {
        m_window.resize(m_window.width() - m_addedWidth, m_window.height());
        // Back where it stood, unless the user has moved it since.
        if (m_shiftedBy > 0 && m_window.pos() == m_shiftedTo)
            m_window.move(m_window.x() + m_shiftedBy, m_window.y());
    }
    m_addedWidth = 0;
    m_shiftedBy = 0;
}
