/*
 * Turns errno values into short translatable phrases, and recovers such a value when only its text
 * is left. SystemCodeOfText goes from text to code; SystemReason goes from code to phrase, trying
 * SystemReasonWords before the system's own text. NotRegularReason works apart from these, from a
 * file's mode bits.
 */
#include "io/SystemReason.h"

#include <QCoreApplication>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

class SystemReasonText {
    // Gives tr() the context FileSave, under which the translations of these texts are looked up.
    Q_DECLARE_TR_FUNCTIONS(FileSave)
};

} // namespace

QString SystemReasonWords(int code)
{

    switch (code) {
    case EROFS:
        return SystemReasonText::tr("файловая система доступна только для чтения");
    case ENOSPC:
        return SystemReasonText::tr("на диске нет места");
#ifdef EDQUOT
    case EDQUOT:
        return SystemReasonText::tr("превышена дисковая квота");
#endif
    case EACCES:
    case EPERM:
        return SystemReasonText::tr("нет доступа");
    case ENAMETOOLONG:
        return SystemReasonText::tr("слишком длинное имя файла");
    case EIO:
        return SystemReasonText::tr("ошибка ввода-вывода");
    case ENOENT:
        return SystemReasonText::tr("путь не найден");
    case EISDIR:
        return SystemReasonText::tr("под этим именем уже есть папка");
    case ENOTDIR:
        return SystemReasonText::tr("часть пути не является папкой");
#ifdef ELOOP
    case ELOOP:
        return SystemReasonText::tr("слишком много символических ссылок");
#endif
    case EMFILE:
    case ENFILE:
        return SystemReasonText::tr("открыто слишком много файлов");
    case EFBIG:
        return SystemReasonText::tr("файл слишком велик для этой файловой системы");
#ifdef ETXTBSY
    case ETXTBSY:
        return SystemReasonText::tr("файл занят другой программой");
#endif
    case EBUSY:
        return SystemReasonText::tr("файл или устройство заняты");
    case ENOMEM:
        return SystemReasonText::tr("недостаточно памяти");
#ifdef EPIPE
    case EPIPE:
        return SystemReasonText::tr("канал закрыт с другого конца");
#endif
#ifdef ENXIO
    case ENXIO:
        return SystemReasonText::tr("нет такого устройства");
#endif
    }
    // The null string is what sends SystemReason on to its fallback.
    return QString();
}

int SystemCodeOfText(const QString& deviceText, int captured)
{
#ifdef Q_OS_UNIX
    // errno can be overwritten after the failing call, so captured counts only when its text
    // matches; 0 means nothing was captured.
    if (captured != 0 && qt_error_string(captured) == deviceText)
        return captured;
    // Starts at 1 because 0 is the answer for no match; the lowest code with the text wins.
    for (int code = 1; code < 256; ++code) // beyond all errno values in use
        if (qt_error_string(code) == deviceText)
            return code;
#else
    Q_UNUSED(captured);
    Q_UNUSED(deviceText);
#endif
    return 0;
}

QString SystemReason(int code)
{
    const QString words = SystemReasonWords(code);
    if (!words.isEmpty())
        return words;
    // Code 0 names no error, so it gets a general phrase instead of a system text.
    return code == 0 ? SystemReasonText::tr("ошибка записи") : qt_error_string(code);
}

#ifdef Q_OS_UNIX
QString NotRegularReason(mode_t mode)
{

    if (S_ISREG(mode) || S_ISDIR(mode))
        return QString();
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return SystemReasonText::tr("это устройство, а не обычный файл");
    if (S_ISFIFO(mode))
        return SystemReasonText::tr("это именованный канал, а не обычный файл");
    if (S_ISSOCK(mode))
        return SystemReasonText::tr("это сокет, а не обычный файл");
    // Reached by types not tested above, such as a symbolic link's own mode from lstat.
    return SystemReasonText::tr("это не обычный файл");
}
#endif
