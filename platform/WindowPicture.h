#pragma once
// A picture of a window's client area and its saving as a Windows bitmap.
#include <QImage>
#include <QString>

class QWidget;

// The widget as it looks now, at its current size: the image is filled with
// the widget's window colour and the widget is painted into it with its
// visible children.
QImage CapturePicture(QWidget* widget);

// Writes the image as a Windows bitmap (BMP) file, replacing a file of that
// name without asking. The picture is written to a new file beside the
// target and put in its place only when complete, so the old file is never
// overwritten in place; where the folder lets no new file be created, the
// save is refused. A symbolic link is written through (the file it leads to
// is replaced and the link stays), except a link of another user in a
// sticky folder writable by all (such as /tmp), which is refused as the
// kernel's protected_symlinks rule would. Raises FileError, naming the file
// and the reason in Russian (the system's text only for causes without a
// translation), when the file cannot be written; nothing is then written
// and an existing file stays byte for byte as it was.
void SaveBitmapFile(const QImage& image, const QString& fileName);

// The name with the extension of its file part replaced by extension (which
// includes the dot), or extension appended when the file part has none.
QString ForceExtension(const QString& name, const QString& extension);
