#pragma once
// Saving a file so that a failure never costs the user the old one.
#include "io/Errors.h"

#include <QByteArray>
#include <QString>

// Writes the bytes as the file, replacing a file of that name without
// asking. They go to a new file beside the target, put in its place only
// when complete, so the old file is never overwritten in place; where the
// folder lets no new file be created, the save is refused. A symbolic link
// is written through (the file it leads to is replaced and the link stays),
// except a link of another user in a sticky folder writable by all (such as
// /tmp), which is refused as the kernel's protected_symlinks rule would. An
// existing target that is no regular file (a device, a named pipe, a
// socket) is refused too: the save would put a regular file in its place.
// Raises FileError, naming the file and the reason in the interface's
// language (the system's text only for causes without words of the
// program's own), when the file cannot be written; nothing is then written
// and an existing file stays byte for byte as it was.
void SaveFileBytes(const QByteArray& bytes, const QString& fileName);

// The error of a save of fileName refused for reason: "Не удалось записать
// файл «…»: reason", the name quoted. For the writers' own refusals before
// the bytes reach SaveFileBytes (a picture that cannot be encoded, a folder
// that cannot be made).
FileError WriteRefused(const QString& fileName, const QString& reason);
