#pragma once
// Placing top-level windows on their screen.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner for a window of the given outer size centred in the
// available area, moved so that the window stays inside that area as far
// as its size allows. A window taller or wider than the area keeps its top
// or left edge on the area's: the title bar and the menu bar stay reachable.
QPoint CentredInside(const QRect& available, const QSize& outerSize);

// Centres a shown top-level window on the available area of its screen,
// kept inside it (see CentredInside). The window's frame counts.
void CentreOnScreen(QWidget* window);
