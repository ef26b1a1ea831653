#pragma once
// The style the program's windows are drawn with: the style in force
// (Fusion where there is no other), with two changes of ours and its pixels
// otherwise unchanged.
//
// A focus frame that can be seen: the frame of the control with the
// keyboard focus is a clear two-pixel line in the highlight colour. Buttons,
// check boxes, radio buttons and tabs draw it inside their own rectangle
// (PE_FrameFocusRect); tables, lists, sliders and text areas, which draw
// none of their own, get it around them from one QFocusFrame that follows
// the focus. No control changes its size, place or text.
//
// Tall controls painted a band of lines at a time. Qt's raster painter
// hands every gradient or blended fill taller than about 95 lines to its
// thread pool in slices of 64 lines and waits for them. For a control a few
// hundred pixels tall each hand-over costs more than the fill itself
// (waking the pool's threads, then waiting for them): the two tall scroll
// bars of the main window cost about 1 ms a paint that way, a third of the
// repaint after the parameter dialog and more than the rest of a step.
// Drawn in bands of fewer lines, the same fills are done on the painting
// thread. A tab frame is drawn clipped to each band in turn. A scroll bar
// cannot be, because the style sets a clip of its own while drawing the
// groove; it is drawn into an image a band high and that image onto the
// window. That gives the same pixels only where the style first covers the
// whole bar with its opaque groove (Fusion's bars, and any style's that is
// not transient); any other bar, and any painter that is not a plain raster
// one at a whole-number pixel ratio, is drawn at once as the style draws it.
#include <QFocusFrame>
#include <QPointer>
#include <QProxyStyle>

class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    // On the style named baseKey (QStyleFactory's key, "Fusion" say); an
    // empty key: the style the application would choose by itself.
    explicit ProgramStyle(const QString& baseKey = QString());

    // Bands on (the default) or off, the pixels the same either way.
    void setDrawsInBands(bool on) { m_bands = on; }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void polish(QApplication* application) override;
    void unpolish(QApplication* application) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    // Whether the widget gets the frame around it rather than drawing one itself.
    static bool framedAround(const QWidget* widget);
    // The frame that follows the focus, once a framed widget has had it.
    QFocusFrame* focusFrame() const { return m_frame; }

private:
    void followFocus(QWidget* old, QWidget* now);

    QPointer<QFocusFrame> m_frame;
    bool m_bands = true;
};

// Sets the program's style, on the style in force, on the application (a
// QApplication must exist).
void InstallProgramStyle();
