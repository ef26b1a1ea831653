#pragma once
// The save dialog for pictures: a file dialog in save mode with a preview of
// the selected picture beside the file list. It opens in its initial folder
// at every showing and replaces an existing file without a question.
#include <QFileDialog>
#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>

class QLabel;

class SavePictureDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit SavePictureDialog(QWidget* parent);

    // The folder the dialog opens in; applied anew at every execute().
    void setInitialDir(const QString& dir) { m_initialDir = dir; }
    QString initialDir() const { return m_initialDir; }

    // Shows the dialog modally in its initial folder. True when the user
    // chose a name (then fileName() holds it), false when cancelled.
    bool execute();
    // The name chosen at the last successful execute().
    QString fileName() const { return m_fileName; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Sets the dialog's title, labels and the empty preview's text in the
    // interface's language.
    void retranslateUi();
    void showPreview(const QString& path);
    void fitPreview();

    QString m_initialDir;
    QString m_fileName;
    QLabel* m_preview = nullptr;
    QPixmap m_previewPicture; // the selected file's picture, unscaled
};

// The folder the save dialog opens in: the folder of the last save of this
// session while it exists; otherwise the program's folder when the user may
// write there; otherwise the user's pictures folder; otherwise the home
// folder. An empty pictures folder means the system's own.
QString PictureStartFolder(const QString& lastSaveFolder, const QString& programFolder,
                           QString picturesFolder = QString());

// While a hook is set, execute() prepares the dialog as for showing it and
// then asks the hook instead of the user: a name is taken as chosen (the
// dialog moves to that name's folder, as after browsing there), no value as
// cancelled. Tests drive the dialog this way. Returns the previous hook.
using SavePictureHook = std::function<std::optional<QString>(const SavePictureDialog&)>;
SavePictureHook SetSavePictureHook(SavePictureHook hook);
