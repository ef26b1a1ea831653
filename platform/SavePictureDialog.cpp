#include "platform/SavePictureDialog.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QSplitter>
#include <QStandardPaths>

namespace {

constexpr int PreviewWidth = 160;

SavePictureHook& hookSlot()
{
    static SavePictureHook hook;
    return hook;
}

} // namespace

SavePictureHook SetSavePictureHook(SavePictureHook hook)
{
    SavePictureHook previous = std::move(hookSlot());
    hookSlot() = std::move(hook);
    return previous;
}

QString PictureStartFolder(const QString& lastSaveFolder, const QString& programFolder,
                           QString picturesFolder)
{
    const auto usable = [](const QString& folder) {
        const QFileInfo info(folder);
        return !folder.isEmpty() && info.isDir() && info.isWritable();
    };
    if (!lastSaveFolder.isEmpty() && QFileInfo(lastSaveFolder).isDir())
        return lastSaveFolder;
    if (usable(programFolder))
        return programFolder;
    if (picturesFolder.isEmpty())
        picturesFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (usable(picturesFolder))
        return picturesFolder;
    return QDir::homePath();
}

SavePictureDialog::SavePictureDialog(QWidget* parent) : QFileDialog(parent)
{
    // Qt's own dialog, so that the preview can be placed into it and the
    // dialog behaves alike on every system.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(QStringLiteral("Bitmaps (*.bmp)"));
    setSizeGripEnabled(true);
    resize(780, 440); // room for the file list beside the preview

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // An explicit minimum keeps the pane from demanding the picture's size.
    m_preview->setMinimumSize(PreviewWidth, 1);
    m_preview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    // The file list sits in the dialog's splitter; the preview becomes its
    // last pane. Should the layout ever differ, a column of its own.
    if (auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"))) {
        splitter->addWidget(m_preview);
        splitter->setStretchFactor(splitter->indexOf(m_preview), 0);
    } else if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->addWidget(m_preview, 0, grid->columnCount(), grid->rowCount(), 1);
    }

    m_preview->installEventFilter(this);
    connect(this, &QFileDialog::currentChanged, this, &SavePictureDialog::showPreview);
    retranslateUi();
}

void SavePictureDialog::retranslateUi()
{
    setWindowTitle(tr("Сохранить как"));
    setLabelText(QFileDialog::LookIn, tr("Папка:"));
    setLabelText(QFileDialog::FileName, tr("Имя файла:"));
    setLabelText(QFileDialog::FileType, tr("Тип файла:"));
    setLabelText(QFileDialog::Accept, tr("Сохранить"));
    setLabelText(QFileDialog::Reject, tr("Отмена"));
    if (m_previewPicture.isNull() && !m_preview->text().isEmpty())
        fitPreview();
}

bool SavePictureDialog::event(QEvent* event)
{
    const bool handled = QFileDialog::event(event);
    // After the dialog's children have had the change too: the button box
    // gives its buttons Qt's own texts again.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The places at the left keep the names they were given ("My
        // Computer"); given again, they are named in the new language.
        setSidebarUrls(sidebarUrls());
    }
    return handled;
}

bool SavePictureDialog::execute()
{
    // Whatever folder was browsed last time, the dialog opens in the initial
    // one; the last bare name stays offered.
    setDirectory(m_initialDir);
    if (!m_fileName.isEmpty())
        selectFile(QFileInfo(m_fileName).fileName());
    showPreview(QString());

    std::optional<QString> chosen;
    if (hookSlot()) {
        chosen = hookSlot()(*this);
        if (chosen) {
            const QFileInfo info(*chosen);
            setDirectory(info.absolutePath());
            selectFile(info.fileName());
        }
    } else if (exec() == QDialog::Accepted && !selectedFiles().isEmpty()) {
        chosen = selectedFiles().constFirst();
    }
    if (!chosen)
        return false;
    m_fileName = *chosen;
    return true;
}

void SavePictureDialog::showPreview(const QString& path)
{
    m_previewPicture = QPixmap();
    if (!path.isEmpty() && QFileInfo(path).isFile())
        m_previewPicture.load(path);
    fitPreview();
}

void SavePictureDialog::fitPreview()
{
    if (m_previewPicture.isNull()) {
        m_preview->clear();
        m_preview->setText(tr("(Нет)"));
        return;
    }
    // Shrunk to the pane, never enlarged.
    const QSize target = m_previewPicture.size().boundedTo(m_preview->contentsRect().size());
    m_preview->setPixmap(m_previewPicture.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool SavePictureDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_preview && event->type() == QEvent::Resize)
        fitPreview();
    return QFileDialog::eventFilter(watched, event);
}
