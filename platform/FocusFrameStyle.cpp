#include "platform/FocusFrameStyle.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QFocusFrame>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTextEdit>

namespace {

constexpr int FrameWidth = 2;

// The frame's colour: the palette's highlight, which stands out on the
// window's grey and on white cells alike.
QColor FrameColor(const QStyleOption* option)
{
    return option->palette.color(QPalette::Active, QPalette::Highlight);
}

// The frame inside r, so that nothing moves.
void DrawFrame(const QRect& r, const QStyleOption* option, QPainter* painter)
{
    if (r.width() < 2 * FrameWidth || r.height() < 2 * FrameWidth)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(FrameColor(option), FrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(r).adjusted(FrameWidth / 2.0, FrameWidth / 2.0, -FrameWidth / 2.0, -FrameWidth / 2.0));
    painter->restore();
}

} // namespace

FocusFrameStyle::FocusFrameStyle(const QString& baseKey) : QProxyStyle(baseKey)
{
}

bool FocusFrameStyle::framedAround(const QWidget* widget)
{
    return qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
           || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QAbstractSlider*>(widget);
}

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (element == PE_FrameFocusRect)
        DrawFrame(option->rect, option, painter);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    if (element == CE_FocusFrame) {
        // The focus frame widget is masked to a ring; fill what shows of it.
        painter->fillRect(option->rect, FrameColor(option));
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    // The styles mark the focus of these in their own way, faintly or only
    // after a key: the frame over it, where they place a focus rectangle.
    if (!(option->state & State_HasFocus))
        return;
    switch (element) {
    case CE_PushButton:
        DrawFrame(subElementRect(SE_PushButtonFocusRect, option, widget), option, painter);
        break;
    case CE_CheckBox:
        DrawFrame(subElementRect(SE_CheckBoxFocusRect, option, widget), option, painter);
        break;
    case CE_RadioButton:
        DrawFrame(subElementRect(SE_RadioButtonFocusRect, option, widget), option, painter);
        break;
    default:
        break;
    }
}

void FocusFrameStyle::polish(QApplication* application)
{
    QProxyStyle::polish(application);
    connect(application, &QApplication::focusChanged, this, &FocusFrameStyle::followFocus, Qt::UniqueConnection);
}

void FocusFrameStyle::unpolish(QApplication* application)
{
    disconnect(application, &QApplication::focusChanged, this, nullptr);
    if (m_frame)
        m_frame->setWidget(nullptr);
    QProxyStyle::unpolish(application);
}

void FocusFrameStyle::followFocus(QWidget*, QWidget* now)
{
    if (!now || !framedAround(now)) {
        if (m_frame)
            m_frame->setWidget(nullptr);
        return;
    }
    if (!m_frame) {
        m_frame = new QFocusFrame(now);
        m_frame->setObjectName(QStringLiteral("FocusFrame"));
    }
    m_frame->setWidget(now);
}
