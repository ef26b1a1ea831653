#include "platform/ProgramStyle.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QFocusFrame>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

// Qt's raster painter keeps a fill of up to 95 lines on the painting
// thread; bands of 64 device lines stay below that at any ratio.
constexpr int BandLines = 64;

// The height of a band in the painter's coordinates, or 0 when `rect` is
// to be drawn at once: a short rect, a painter that is not a raster one
// (a printer, a PDF), one that rotates or scales, a fractional pixel ratio
// (whose bands would not meet on whole device lines), or an opacity or a
// composition that a drawn image would not reproduce.
int bandHeight(const QPainter* painter, const QRect& rect)
{
    const QPaintEngine* engine = painter->paintEngine();
    const QPaintDevice* device = painter->device();
    if (!engine || !device || engine->type() != QPaintEngine::Raster)
        return 0;
    if (painter->transform().type() > QTransform::TxTranslate || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return 0;
    const qreal ratio = device->devicePixelRatioF();
    if (ratio < 1.0 || ratio != std::floor(ratio))
        return 0;
    const int band = BandLines / static_cast<int>(ratio);
    return rect.height() > band ? band : 0;
}

// The rects of the bands of `rect`, top to bottom, one at a time.
template <class Draw>
void forEachBand(const QRect& rect, int band, Draw&& draw)
{
    for (int top = rect.top(); top <= rect.bottom(); top += band)
        draw(QRect(rect.left(), top, rect.width(), std::min(band, rect.bottom() + 1 - top)));
}

constexpr int FocusFrameWidth = 2;

// The focus frame's colour: the palette's highlight, which stands out on
// the window's grey and on white cells alike.
QColor FocusFrameColor(const QStyleOption* option)
{
    return option->palette.color(QPalette::Active, QPalette::Highlight);
}

// The focus frame inside r, so that nothing moves.
void DrawFocusFrame(const QRect& r, const QStyleOption* option, QPainter* painter)
{
    if (r.width() < 2 * FocusFrameWidth || r.height() < 2 * FocusFrameWidth)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(FocusFrameColor(option), FocusFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    const qreal half = FocusFrameWidth / 2.0;
    painter->drawRect(QRectF(r).adjusted(half, half, -half, -half));
    painter->restore();
}

} // namespace

ProgramStyle::ProgramStyle(const QString& baseKey) : QProxyStyle(baseKey)
{
}

bool ProgramStyle::framedAround(const QWidget* widget)
{
    return qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
           || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QAbstractSlider*>(widget);
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const
{
    // Only a bar whose groove covers it, opaque: then every pixel of a band
    // is the style's own, whatever lay beneath.
    const int band = m_bands && control == CC_ScrollBar && option && (option->subControls & SC_ScrollBarGroove)
                             && !proxy()->styleHint(SH_ScrollBar_Transient, option, widget)
                         ? bandHeight(painter, option->rect)
                         : 0;
    if (band == 0) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    forEachBand(option->rect, band, [&](const QRect& part) {
        QImage image(part.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            QPainter bandPainter(&image);
            bandPainter.setRenderHints(painter->renderHints());
            bandPainter.setFont(painter->font());
            bandPainter.translate(-part.topLeft());
            QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
        }
        painter->drawImage(part.topLeft(), image);
    });
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element == PE_FrameFocusRect && option) {
        DrawFocusFrame(option->rect, option, painter);
        return;
    }
    const int band = m_bands && element == PE_FrameTabWidget && option ? bandHeight(painter, option->rect) : 0;
    if (band == 0) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    forEachBand(option->rect, band, [&](const QRect& part) {
        painter->save();
        painter->setClipRect(part, Qt::IntersectClip);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->restore();
    });
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    if (element == CE_FocusFrame) {
        // The focus frame widget is masked to a ring; fill what shows of it.
        painter->fillRect(option->rect, FocusFrameColor(option));
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    // The styles mark the focus of these in their own way, faintly or only
    // after a key: the frame over it, where they place a focus rectangle.
    if (!(option->state & State_HasFocus))
        return;
    switch (element) {
    case CE_PushButton:
        DrawFocusFrame(subElementRect(SE_PushButtonFocusRect, option, widget), option, painter);
        break;
    case CE_CheckBox:
        DrawFocusFrame(subElementRect(SE_CheckBoxFocusRect, option, widget), option, painter);
        break;
    case CE_RadioButton:
        DrawFocusFrame(subElementRect(SE_RadioButtonFocusRect, option, widget), option, painter);
        break;
    default:
        break;
    }
}

void ProgramStyle::polish(QApplication* application)
{
    QProxyStyle::polish(application);
    connect(application, &QApplication::focusChanged, this, &ProgramStyle::followFocus, Qt::UniqueConnection);
}

void ProgramStyle::unpolish(QApplication* application)
{
    disconnect(application, &QApplication::focusChanged, this, nullptr);
    if (m_frame)
        m_frame->setWidget(nullptr);
    QProxyStyle::unpolish(application);
}

void ProgramStyle::followFocus(QWidget*, QWidget* now)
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

void InstallProgramStyle()
{
    // The application owns the style from here on.
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
}
