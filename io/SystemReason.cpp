#include "io/SystemReason.h"

#include <QCoreApplication>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

class SystemReasonText {
    Q_DECLARE_TR_FUNCTIONS(FileSave)
};

} // namespace

QString SystemReasonWords(int code)
{
    using T = SystemReasonText;
    switch (code) {
    case EROFS:
        return T::tr("файловая система доступна только для чтения");
    case ENOSPC:
        return T::tr("на диске нет места");
#ifdef EDQUOT
    case EDQUOT:
        return T::tr("превышена дисковая квота");
#endif
    case EACCES:
    case EPERM:
        return T::tr("нет доступа");
    case ENAMETOOLONG:
        return T::tr("слишком длинное имя файла");
    case EIO:
        return T::tr("ошибка ввода-вывода");
    case ENOENT:
        return T::tr("путь не найден");
    case EISDIR:
        return T::tr("под этим именем уже есть папка");
    case ENOTDIR:
        return T::tr("часть пути не является папкой");
#ifdef ELOOP
    case ELOOP:
        return T::tr("слишком много символических ссылок");
#endif
    case EMFILE:
    case ENFILE:
        return T::tr("открыто слишком много файлов");
    case EFBIG:
        return T::tr("файл слишком велик для этой файловой системы");
#ifdef ETXTBSY
    case ETXTBSY:
        return T::tr("файл занят другой программой");
#endif
    case EBUSY:
        return T::tr("файл или устройство заняты");
    case ENOMEM:
        return T::tr("недостаточно памяти");
#ifdef EPIPE
    case EPIPE:
        return T::tr("канал закрыт с другого конца");
#endif
#ifdef ENXIO
    case ENXIO:
        return T::tr("нет такого устройства");
#endif
    }
    return QString();
}

QString SystemReason(int code)
{
    const QString words = SystemReasonWords(code);
    if (!words.isEmpty())
        return words;
    return code == 0 ? SystemReasonText::tr("ошибка записи") : qt_error_string(code);
}

#ifdef Q_OS_UNIX
QString NotRegularReason(mode_t mode)
{
    using T = SystemReasonText;
    if (S_ISREG(mode) || S_ISDIR(mode))
        return QString();
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return T::tr("это устройство, а не обычный файл");
    if (S_ISFIFO(mode))
        return T::tr("это именованный канал, а не обычный файл");
    if (S_ISSOCK(mode))
        return T::tr("это сокет, а не обычный файл");
    return T::tr("это не обычный файл");
}
#endif
