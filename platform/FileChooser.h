#pragma once
// Choosing a file to open or a name to save under, in Qt's own file dialog
// with the program's labels (the same on every system). The folder it opens in is
// remembered per kind of file for the session.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

struct FileChoice {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;         // the dialog's title
    QString filter;        // e.g. "Задания (*.vmtask)"
    QString defaultSuffix; // added to a saved name without one, e.g. "vmtask"
    QString kind;          // the key its last folder is remembered under
    QString suggestedName; // the file name offered when saving
};

// Asks for the file. A chosen name, or no value when cancelled. Saving over
// an existing file asks first (Qt's own question).
std::optional<QString> ChooseFile(QWidget* parent, const FileChoice& choice);

// While a hook is set, ChooseFile asks it instead of showing the dialog.
// Tests answer this way. Returns the previous hook.
using FileChooserHook = std::function<std::optional<QString>(const FileChoice&)>;
FileChooserHook SetFileChooserHook(FileChooserHook hook);
