#pragma once
// The causes the system gives for a failed file operation, in the words of
// the language in force.
#include <QString>

// The program's words for an errno value (ENOSPC: "на диске нет места"),
// or the system's own text for a value without words of the program's.
QString SystemReason(int code);

// The program's words for an errno value; empty for a value without them.
QString SystemReasonWords(int code);

// The errno value behind a failure of a Qt file device, which keeps only the
// system's text of it: captured (errno read right after the failing call)
// when its text is the device's, otherwise the value whose text it is; 0
// when none is (and off Unix, where the text comes from other codes).
int SystemCodeOfText(const QString& deviceText, int captured = 0);

#ifdef Q_OS_UNIX
#include <sys/types.h>
// Why a file of this mode is no regular file ("это устройство, а не обычный
// файл"); empty for a regular file or a folder.
QString NotRegularReason(mode_t mode);
#endif
