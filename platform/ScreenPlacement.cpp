#include "platform/ScreenPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

QPoint CentredInside(const QRect& available, const QSize& outerSize)
{
    const auto fit = [](int start, int length, int size) {
        const int centred = start + (length - size) / 2;
        // The far edge first, then the near one, so that the near one wins.
        return std::max(start, std::min(centred, start + length - size));
    };
    return {fit(available.left(), available.width(), outerSize.width()),
            fit(available.top(), available.height(), outerSize.height())};
}

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    // move() places the frame's corner; the frame's size is what must fit.
    const QSize frameExtra = window->frameGeometry().size() - window->geometry().size();
    window->move(CentredInside(screen->availableGeometry(), window->size() + frameExtra));
}
