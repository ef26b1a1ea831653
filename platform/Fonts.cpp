#include "platform/Fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace {
// The layout's pixel positions were laid out for a narrow sans-serif face.
// Liberation Sans (Arial's metrics) keeps every label inside its place;
// where it is missing, the platform's own user-interface font is used.
QFont baseUiFont()
{
    static const bool haveLiberation = QFontDatabase::families().contains(QStringLiteral("Liberation Sans"));
    QFont font = QApplication::font();
    if (haveLiberation)
        font.setFamilies({QStringLiteral("Liberation Sans"), QApplication::font().family()});
    return font;
}
} // namespace

QFont UiFont(int pixelSize, bool bold, bool italic)
{
    QFont font = baseUiFont();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont MonoFont(int pixelSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
