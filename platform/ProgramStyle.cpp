#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>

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

} // namespace

ProgramStyle::ProgramStyle() = default;

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const
{
    // Only a bar whose groove covers it, opaque: then every pixel of a band
    // is the style's own, whatever lay beneath.
    const int band = control == CC_ScrollBar && option && (option->subControls & SC_ScrollBarGroove)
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
    const int band = element == PE_FrameTabWidget && option ? bandHeight(painter, option->rect) : 0;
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

void InstallProgramStyle()
{
    // The application owns the style from here on.
    QApplication::setStyle(new ProgramStyle);
}
