/*
 * Gets a file name from the installed hook or, without one, from a modal Qt dialog, then puts
 * either answer through the same last step. That step stores the chosen file's folder under the
 * choice's kind, and the next dialog of that kind starts there. The hook and the folder table are
 * function-local statics, so every caller shares them.
 */
#include "platform/FileChooser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace {

FileChooserHook& hookSlot()
{
    static FileChooserHook hook;
    return hook;
}

QHash<QString, QString>& lastFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

// The folder of the last file of this kind while it exists, else the
// documents folder, else home.
QString startFolder(const QString& kind)
{
    // A kind not yet stored yields an empty string, which falls through to the documents folder
    // just as a deleted folder does.
    const QString last = lastFolders().value(kind);
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace

FileChooserHook SetFileChooserHook(FileChooserHook hook)
{
    // The old hook is moved out before the slot is overwritten; passing an empty hook brings the
    // dialog back.
    FileChooserHook previous = std::move(hookSlot());
    hookSlot() = std::move(hook);
    return previous;
}

std::optional<QString> ChooseFile(QWidget* parent, const FileChoice& choice)
{
    std::optional<QString> chosen;
    if (hookSlot()) {
        chosen = hookSlot()(choice);
    } else {
        QFileDialog dialog(parent, choice.title, startFolder(choice.kind), choice.filter);
        dialog.setObjectName(QStringLiteral("FileChooser"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const bool save = choice.mode == FileChoice::Mode::Save;
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // AnyFile accepts a name that does not exist yet, which saving needs.
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!choice.defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(choice.defaultSuffix);
        if (save && !choice.suggestedName.isEmpty())
            dialog.selectFile(choice.suggestedName);
        dialog.setLabelText(QFileDialog::LookIn, QCoreApplication::translate("FileChooser", "Папка:"));
        dialog.setLabelText(QFileDialog::FileName, QCoreApplication::translate("FileChooser", "Имя файла:"));
        dialog.setLabelText(QFileDialog::FileType, QCoreApplication::translate("FileChooser", "Тип файла:"));
        dialog.setLabelText(QFileDialog::Accept, save ? QCoreApplication::translate("FileChooser", "Сохранить")
                                                      : QCoreApplication::translate("FileChooser", "Открыть"));
        dialog.setLabelText(QFileDialog::Reject, QCoreApplication::translate("FileChooser", "Отмена"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    if (chosen && !chosen->isEmpty())
        lastFolders().insert(choice.kind, QFileInfo(*chosen).absolutePath());
    else
        chosen.reset();
    return chosen;
}
