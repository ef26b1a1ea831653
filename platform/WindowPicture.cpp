#include "platform/WindowPicture.h"

#include "platform/Errors.h"
#include "io/FileSave.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace {

bool isPathSeparator(QChar c)
{
#ifdef Q_OS_WIN
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':');
#else
    return c == QLatin1Char('/');
#endif
}

} // namespace

QImage CapturePicture(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    // The format has no alpha, so whatever the widget leaves unpainted shows this colour.
    image.fill(widget->palette().color(QPalette::Window));
    // render() leaves hidden children out on its own.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

void SaveBitmapFile(const QImage& image, const QString& fileName)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "BMP"))
            throw WriteRefused(fileName, QCoreApplication::translate("WindowPicture", "ошибка записи изображения"));
    }
    SaveFileBytes(bytes, fileName);
}

// Searches backwards for the last dot and stops at a path separator, so a dot in a folder name is
// not taken for an extension. The extension must bring its own dot: with ".bmp", "a.b/c" becomes
// "a.b/c.bmp" and "x.y.png" becomes "x.y.bmp".
QString ForceExtension(const QString& name, const QString& extension)
{
    for (int i = static_cast<int>(name.size()) - 1; i >= 0; --i) {
        const QChar c = name.at(i);
        if (isPathSeparator(c))
            break;
        if (c == QLatin1Char('.'))
            return name.left(i) + extension;
    }
    return name + extension;
}
