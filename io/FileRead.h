#pragma once
// Reading a whole input file with a bound on its size.
#include <QByteArray>
#include <QString>

// Reads the whole file, at most limit bytes: "-" is the standard input.
// Whatever size the file system reports (a device reports none), at most
// limit + 1 bytes are read, so an endless or huge input costs no more
// memory than the limit. A name that is no regular file (a folder, a
// device, a named pipe, a socket) is refused before anything is read, and
// a named pipe is never waited on. Raises FileReadError with the cause in
// the language in force ("файл не найден", "файл слишком велик: …") when
// the file cannot be read, is refused or holds more than limit bytes.
QByteArray ReadFileBounded(const QString& fileName, qint64 limit);

// The standard input's name among the file names: "-".
bool IsStandardStream(const QString& fileName);
