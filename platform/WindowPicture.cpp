#include "platform/WindowPicture.h"

#include "platform/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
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

[[noreturn]] void raiseWriteError(const QString& fileName, const QString& reason)
{
    throw FileError(QStringLiteral("Не удалось записать файл «%1»: %2")
                        .arg(QDir::toNativeSeparators(fileName), reason));
}

// The reason a file cannot be created or put in place, in words for the
// common cases.
QString openFailure(const QString& fileName, const QString& systemText)
{
    const QFileInfo info(fileName);
    if (info.isDir())
        return QStringLiteral("под этим именем уже есть папка");
    if (!info.absoluteDir().exists())
        return QStringLiteral("папка «%1» не существует").arg(QDir::toNativeSeparators(info.absolutePath()));
    return systemText;
}

} // namespace

QImage CapturePicture(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(widget->palette().color(QPalette::Window));
    // render() leaves hidden children out on its own.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

void SaveBitmapFile(const QImage& image, const QString& fileName)
{
    // Written beside the target and put in its place only when complete;
    // where the folder allows no new file, the file is written in place.
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        raiseWriteError(fileName, openFailure(fileName, file.errorString()));
    if (!image.save(&file, "BMP")) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("ошибка записи изображения");
        file.cancelWriting();
        raiseWriteError(fileName, reason);
    }
    if (!file.commit())
        raiseWriteError(fileName, openFailure(fileName, file.errorString()));
}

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
