#pragma once
// The style the program's windows are drawn with: the platform's own style
// (Fusion where there is no other), its pixels unchanged, with tall scroll
// bars and tab frames painted a band of lines at a time.
//
// Why bands: Qt's raster painter hands every gradient or blended fill
// taller than about 95 lines to its thread pool in slices of 64 lines and
// waits for them. For a control a few hundred pixels tall each hand-over
// costs more than the fill itself (waking the pool's threads, then waiting
// for them): the two tall scroll bars of the main window cost about 1 ms a
// paint that way, a third of the repaint after the parameter dialog and
// more than the rest of a step. Drawn in bands of fewer lines, the same
// fills are done on the painting thread.
//
// A tab frame is drawn clipped to each band in turn. A scroll bar cannot
// be, because the style sets a clip of its own while drawing the groove;
// it is drawn into an image a band high and that image onto the window.
// That gives the same pixels only where the style first covers the whole
// bar with its opaque groove (Fusion's bars, and any style's that is not
// transient); any other bar, and any painter that is not a plain raster
// one at a whole-number pixel ratio, is drawn at once as the style draws it.
#include <QProxyStyle>

class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps the style the application would have chosen by itself.
    ProgramStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// Sets the program's style on the application (a QApplication must exist).
void InstallProgramStyle();
