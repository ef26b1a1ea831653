#include "io/FileRead.h"

#include "io/Errors.h"
#include "io/SystemReason.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

class FileRead {
    Q_DECLARE_TR_FUNCTIONS(FileRead)
};

[[noreturn]] void refuse(const QString& reason)
{
    throw FileReadError(reason);
}

// The limit as a message gives it: in megabytes when it is a whole number
// of them, otherwise in bytes.
QString amount(qint64 limit)
{
    constexpr qint64 MB = 1024 * 1024;
    if (limit >= MB && limit % MB == 0)
        return FileRead::tr("%1 МБ").arg(limit / MB);
    return FileRead::tr("%1 байт").arg(limit);
}

// size: the file's size where it is known, else -1.
[[noreturn]] void tooLarge(qint64 size, qint64 limit)
{
    if (size > limit)
        refuse(FileRead::tr("файл слишком велик: %1 байт, а допустимо не больше %2").arg(size).arg(amount(limit)));
    refuse(FileRead::tr("данных больше, чем допустимо: %1").arg(amount(limit)));
}

QString openReason(int code)
{
    switch (code) {
    case ENOENT:
        return FileRead::tr("файл не найден");
    case EACCES:
    case EPERM:
        return FileRead::tr("нет права читать файл");
#ifdef ENXIO
    case ENXIO: // a socket
        return FileRead::tr("это не обычный файл");
#endif
    }
    return SystemReason(code);
}

#ifdef Q_OS_UNIX
// Why a file of this mode is not read; empty for a regular file.
QString refusedMode(mode_t mode)
{
    if (S_ISDIR(mode))
        return FileRead::tr("это папка, а не файл");
    return NotRegularReason(mode);
}

// Reads fd to its end, at most limit + 1 bytes.
QByteArray readAll(int fd, qint64 limit, qint64 sizeHint)
{
    QByteArray bytes;
    constexpr qint64 Piece = 1 << 16;
    bytes.reserve(static_cast<qsizetype>(qBound<qint64>(0, sizeHint, limit) + 1));
    for (;;) {
        const qint64 room = limit + 1 - bytes.size();
        if (room <= 0)
            break;
        const qsizetype old = bytes.size();
        const qint64 ask = qMin(room, Piece);
        bytes.resize(old + static_cast<qsizetype>(ask));
        const ssize_t got = ::read(fd, bytes.data() + old, static_cast<size_t>(ask));
        if (got < 0) {
            const int code = errno;
            bytes.resize(old);
            if (code == EINTR)
                continue;
            refuse(FileRead::tr("ошибка чтения: %1").arg(SystemReason(code)));
        }
        bytes.resize(old + static_cast<qsizetype>(got));
        if (got == 0)
            break;
    }
    return bytes;
}
#endif

} // namespace

bool IsStandardStream(const QString& fileName)
{
    return fileName == QLatin1String("-");
}

QByteArray ReadFileBounded(const QString& fileName, qint64 limit)
{
#ifdef Q_OS_UNIX
    if (IsStandardStream(fileName)) {
        const QByteArray bytes = readAll(STDIN_FILENO, limit, 0);
        if (bytes.size() > limit)
            tooLarge(-1, limit);
        return bytes;
    }
    if (fileName.isEmpty())
        refuse(FileRead::tr("файл не найден"));
    const QByteArray name = QFile::encodeName(fileName);
    // Looked at before it is opened, so that no device is opened at all,
    // and again once open, in case the name now leads elsewhere; a named
    // pipe opened without blocking does not wait for a writer.
    struct stat info;
    if (stat(name.constData(), &info) != 0)
        refuse(openReason(errno));
    QString refused = refusedMode(info.st_mode);
    if (!refused.isEmpty())
        refuse(refused);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        refuse(openReason(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (fstat(fd, &info) != 0)
        refuse(FileRead::tr("ошибка чтения: %1").arg(SystemReason(errno)));
    refused = refusedMode(info.st_mode);
    if (!refused.isEmpty())
        refuse(refused);
    if (info.st_size > limit)
        tooLarge(info.st_size, limit);
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const QByteArray bytes = readAll(fd, limit, info.st_size);
    // A file that grew past the limit since it was looked at: its size is
    // not known, only that there is more.
    if (bytes.size() > limit)
        tooLarge(-1, limit);
    return bytes;
#else
    QFile file;
    const bool standard = IsStandardStream(fileName);
    if (standard) {
        if (!file.open(stdin, QIODevice::ReadOnly))
            refuse(file.errorString());
    } else {
        const QFileInfo info(fileName);
        if (!info.exists())
            refuse(FileRead::tr("файл не найден"));
        if (info.isDir())
            refuse(FileRead::tr("это папка, а не файл"));
        if (!info.isFile())
            refuse(FileRead::tr("это не обычный файл"));
        if (info.size() > limit)
            tooLarge(info.size(), limit);
        file.setFileName(fileName);
        if (!file.open(QIODevice::ReadOnly))
            refuse(file.error() == QFileDevice::PermissionsError ? FileRead::tr("нет права читать файл")
                                                                 : file.errorString());
    }
    QByteArray bytes;
    while (bytes.size() <= limit) {
        const QByteArray piece = file.read(qMin<qint64>(limit + 1 - bytes.size(), 1 << 16));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (file.error() != QFileDevice::NoError)
        refuse(FileRead::tr("ошибка чтения: %1").arg(file.errorString()));
    if (bytes.size() > limit)
        tooLarge(standard ? -1 : bytes.size(), limit);
    return bytes;
#endif
}
