#pragma once
// The application's style with a focus frame that can be seen: the style in
// force draws everything as before, except that the frame of the control
// with the keyboard focus is a clear two-pixel line in the highlight colour.
// Buttons, check boxes, radio buttons and tabs draw it inside their own
// rectangle (PE_FrameFocusRect); tables, lists and text areas, which draw
// none of their own, get it around them from one QFocusFrame that follows
// the focus. No control changes its size, place or text.
#include <QFocusFrame>
#include <QPointer>
#include <QProxyStyle>

class FocusFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    // On the style named baseKey (QStyleFactory's key, "Fusion" say).
    explicit FocusFrameStyle(const QString& baseKey);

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
};
