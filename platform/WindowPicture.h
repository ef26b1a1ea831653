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
// name without asking, as SaveFileBytes (io/FileSave.h) saves: never
// in place, and on any failure a FileError in Russian with the old file
// unchanged.
void SaveBitmapFile(const QImage& image, const QString& fileName);

// The name with the extension of its file part replaced by extension (which
// includes the dot), or extension appended when the file part has none.
QString ForceExtension(const QString& name, const QString& extension);
