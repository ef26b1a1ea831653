#include "io/FileSave.h"

#include "io/Errors.h"
#include "io/OutsideText.h"
#include "io/SystemReason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The context of the texts of a refused save.
class FileSave {
    Q_DECLARE_TR_FUNCTIONS(FileSave)
};

[[noreturn]] void raiseWriteError(const QString& fileName, const QString& reason)
{
    throw WriteRefused(fileName, reason);
}

// The folder of a path, quoted for a message.
QString folderOf(const QString& path)
{
    return QuoteOutside(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
}

// What the save was doing when the system refused: the reason for a refused
// permission depends on it.
enum class Step {
    Check,   // looking at the target and its folder
    Create,  // creating the new file beside the target
    Write,   // writing the bytes into it
    Replace, // putting it in the target's place
};

QString translatedReason(int code, Step step, const QString& target)
{
    if (code == EACCES || code == EPERM) {
        switch (step) {
        case Step::Check:
            return FileSave::tr("нет доступа к папке %1").arg(folderOf(target));
        case Step::Create:
            return FileSave::tr("нет права создавать файлы в папке %1").arg(folderOf(target));
        case Step::Write:
            return FileSave::tr("нет доступа к файлу");
        case Step::Replace:
            return FileSave::tr("нет права заменять файл в папке %1").arg(folderOf(target));
        }
    }
    return SystemReasonWords(code);
}

// The reason for a refused step: the program's words for its code, else the
// system's text.
QString reasonFor(Step step, int code, const QString& systemText, const QString& target)
{
    if (code == ENOENT && !QFileInfo(target).absoluteDir().exists())
        return FileSave::tr("папка %1 не существует").arg(folderOf(target));
    // The folder is there but takes no new file (a file system such as
    // /proc, whose files only the system makes).
    if (code == ENOENT && step == Step::Create)
        return FileSave::tr("в папке %1 нельзя создать файл").arg(folderOf(target));
    const QString words = translatedReason(code, step, target);
    if (!words.isEmpty())
        return words;
    return systemText.isEmpty() ? FileSave::tr("ошибка записи") : systemText;
}

#ifdef Q_OS_UNIX
QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

// The file a save to path writes: the end of the chain of symbolic links that
// starts at path, or path itself when it is no link. A link of another user
// in a sticky folder writable by all is refused, as the kernel's
// protected_symlinks rule refuses to follow it: whoever may create files
// there could otherwise make the save replace any file the user can write.
// The rule admits the user's own links and those of the folder's owner.
QString followLinks(const QString& fileName)
{
    const int maxLinks = 40; // the kernel's limit on links in one lookup
    QString path = QFileInfo(fileName).absoluteFilePath();
    for (int links = 0;; ++links) {
        struct stat link;
        if (lstat(nativePath(path).constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return path;
        if (links == maxLinks)
            raiseWriteError(fileName, translatedReason(ELOOP, Step::Check, path));

        const int slash = static_cast<int>(path.lastIndexOf(QLatin1Char('/')));
        const QString folder = slash > 0 ? path.left(slash) : QStringLiteral("/");
        struct stat dir;
        if (stat(nativePath(folder).constData(), &dir) == 0 && (dir.st_mode & S_ISVTX)
            && (dir.st_mode & S_IWOTH) && link.st_uid != geteuid() && link.st_uid != dir.st_uid)
            raiseWriteError(fileName,
                            FileSave::tr("символическая ссылка %1 принадлежит другому пользователю "
                                         "и лежит в общей папке; запись через неё запрещена")
                                .arg(QuoteOutside(QDir::toNativeSeparators(path))));

        char buffer[PATH_MAX];
        const ssize_t length = readlink(nativePath(path).constData(), buffer, sizeof buffer);
        if (length < 0)
            return path;
        if (static_cast<size_t>(length) == sizeof buffer)
            raiseWriteError(fileName, translatedReason(ENAMETOOLONG, Step::Check, path));
        const QString target = QFile::decodeName(QByteArray(buffer, static_cast<int>(length)));
        // Not cleaned: ".." after a linked folder means what it means to the kernel.
        path = target.startsWith(QLatin1Char('/')) ? target : folder + QLatin1Char('/') + target;
    }
}
#endif

// Refuses a target that is a folder, a device, a pipe or a socket, lies in a
// missing folder or is an existing file the user may not change.
void checkTarget(const QString& fileName, const QString& target)
{
#ifdef Q_OS_UNIX
    struct stat info;
    if (stat(nativePath(target).constData(), &info) != 0) {
        const int code = errno;
        if (code != ENOENT)
            raiseWriteError(fileName, reasonFor(Step::Check, code, QString(), target));
        if (!QFileInfo(target).absoluteDir().exists())
            raiseWriteError(fileName, reasonFor(Step::Check, ENOENT, QString(), target));
        return;
    }
    if (S_ISDIR(info.st_mode))
        raiseWriteError(fileName, translatedReason(EISDIR, Step::Check, target));
    // A device, a pipe or a socket would be replaced by a regular file.
    const QString notRegular = NotRegularReason(info.st_mode);
    if (!notRegular.isEmpty())
        raiseWriteError(fileName, notRegular);
    if (faccessat(AT_FDCWD, nativePath(target).constData(), W_OK, AT_EACCESS) != 0) {
        const int code = errno;
        raiseWriteError(fileName, code == EACCES || code == EPERM
                                      ? FileSave::tr("файл защищён от записи")
                                      : reasonFor(Step::Check, code, QString(), target));
    }
#else
    const QFileInfo info(target);
    if (info.isDir())
        raiseWriteError(fileName, translatedReason(EISDIR, Step::Check, target));
    if (!info.absoluteDir().exists())
        raiseWriteError(fileName, reasonFor(Step::Check, ENOENT, QString(), target));
    if (info.exists() && !info.isWritable())
        raiseWriteError(fileName, FileSave::tr("файл защищён от записи"));
#endif
}

} // namespace

FileError WriteRefused(const QString& fileName, const QString& reason)
{
    return FileError(FileSave::tr("Не удалось записать файл %1: %2").arg(QuoteOutside(QDir::toNativeSeparators(fileName)), reason));
}

void SaveFileBytes(const QByteArray& bytes, const QString& fileName)
{
#ifdef Q_OS_UNIX
    const QString target = followLinks(fileName);
#else
    const QString target = fileName; // QSaveFile follows links itself
#endif
    checkTarget(fileName, target);

    // Without direct write fallback: a folder that allows no new file makes
    // open() fail instead of truncating the old file. Unbuffered, so that
    // each write reaches the file at once and errno belongs to it.
    QSaveFile file(target);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int captured = errno;
        const int code = SystemCodeOfText(file.errorString(), captured);
        raiseWriteError(fileName, reasonFor(Step::Create, code, file.errorString(), target));
    }
    // A write may take only part of the data without an error; the next one
    // then reports what stopped it.
    for (qint64 done = 0; done < bytes.size();) {
        errno = 0;
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const int captured = errno;
            const QString text = file.error() != QFileDevice::NoError ? file.errorString() : QString();
            file.cancelWriting(); // the new file is removed when file goes
            raiseWriteError(fileName, reasonFor(Step::Write, SystemCodeOfText(text, captured), text, target));
        }
        done += written;
    }
    errno = 0;
    if (!file.commit()) {
        const int captured = errno;
        const int code = SystemCodeOfText(file.errorString(), captured);
        raiseWriteError(fileName, reasonFor(Step::Replace, code, file.errorString(), target));
    }
}
