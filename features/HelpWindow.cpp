#include "features/HelpWindow.h"

#include "platform/ScreenPlacement.h"

#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The page is compiled into the static library; a reference from code that
// is always linked keeps it in the program.
static void initHelpResources()
{
    Q_INIT_RESOURCE(help);
}

QString HelpWindow::conventionsPage()
{
    return QStringLiteral(":/help/conventions.ru.html");
}

HelpWindow::HelpWindow(QWidget* parent, const QString& page) : QWidget(parent, Qt::Window)
{
    initHelpResources();
    setObjectName(QStringLiteral("HelpWindow"));
    resize(760, 640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    Browser->setOpenLinks(true);
    Browser->setOpenExternalLinks(false);
    layout->addWidget(Browser);
    Browser->setSource(QUrl(QStringLiteral("qrc") + page));
    if (Browser->document()->isEmpty())
        Browser->setPlainText(tr("Страница справки не найдена: %1").arg(page));
    const QString title = Browser->documentTitle();
    setWindowTitle(title.isEmpty() ? tr("Справка") : title);
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    // Closed by Escape, as a dialog is; the page ignores that key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::open()
{
    show();
    if (!m_placed) {
        m_placed = true;
        CentreOnScreen(this);
    }
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}
