#pragma once
// The causes the system gives for a failed file operation, in the words of
// the language in force.
#include <QString>

// The program's words for an errno value (ENOSPC: "на диске нет места"),
// or the system's own text for a value without words of the program's.
QString SystemReason(int code);

// The program's words for an errno value; empty for a value without them.
QString SystemReasonWords(int code);

#ifdef Q_OS_UNIX
#include <sys/types.h>
// Why a file of this mode is no regular file ("это устройство, а не обычный
// файл"); empty for a regular file or a folder.
QString NotRegularReason(mode_t mode);
#endif
