#include "features/HelpWindow.h"

#include "platform/ScreenPlacement.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QVBoxLayout>

// The guide is compiled into the static library; a reference from code that
// is always linked keeps it in the program.
static void initHelpResources()
{
    Q_INIT_RESOURCE(help);
}

namespace {

// The anchor GitHub gives a heading: lower case, letters, digits, '-' and
// '_' kept, each blank a '-', everything else dropped. The guide's contents
// link to its sections by these, here as on GitHub.
QString headingAnchor(const QString& heading)
{
    QString anchor;
    for (const QChar c : heading.trimmed().toLower()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            anchor += c;
        else if (c == u' ')
            anchor += u'-';
    }
    return anchor;
}

void padTables(QTextFrame& frame)
{
    for (QTextFrame* child : frame.childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            format.setCellPadding(3);
            format.setCellSpacing(0);
            format.setBorder(1);
            format.setBorderCollapse(true);
            table->setFormat(format);
        }
        padTables(*child);
    }
}

// What Markdown leaves out: the headings' anchors and some room in the
// tables' cells. Returns the text of the first top-level heading.
QString prepareDocument(QTextDocument& document)
{
    QString title;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0 || block.text().trimmed().isEmpty())
            continue;
        if (level == 1 && title.isEmpty())
            title = block.text().trimmed();
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat anchor;
        anchor.setAnchor(true);
        anchor.setAnchorNames({headingAnchor(block.text())});
        cursor.mergeCharFormat(anchor);
    }
    padTables(*document.rootFrame());
    document.setModified(false);
    return title;
}

} // namespace

QString HelpWindow::guidePage(Language language)
{
    return language == Language::English ? QStringLiteral(":/help/guide.en.md") : QStringLiteral(":/help/guide.ru.md");
}

HelpWindow::HelpWindow(QWidget* parent, const QString& page) : QWidget(parent, Qt::Window)
{
    initHelpResources();
    setObjectName(QStringLiteral("HelpWindow"));
    resize(800, 680);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links within the guide scroll to their section; the guide has no others.
    Browser->setOpenLinks(false);
    connect(Browser, &QTextBrowser::anchorClicked, this, &HelpWindow::openLink);
    layout->addWidget(Browser);
    Browser->setAccessibleName(tr("Руководство пользователя"));
    Browser->setAccessibleDescription(tr("Текст руководства; ссылки ведут к его разделам"));

    m_followsLanguage = page.isEmpty();
    m_shown = CurrentLanguage();
    // The guide is laid out when it is first opened, not at start-up.
    if (m_followsLanguage)
        setWindowTitle(tr("Руководство пользователя"));
    else
        showPage(page);
    // The guide's language follows the switch; LanguageChange may come
    // before the switch is complete, the notifier always after it.
    connect(&LanguageNotifier::instance(), &LanguageNotifier::changed, this, [this] { followLanguage(); });
}

void HelpWindow::showPage(const QString& page)
{
    m_loaded = true;
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly)) {
        Browser->setPlainText(tr("Страница справки не найдена: %1").arg(page));
        setWindowTitle(tr("Справка"));
        return;
    }
    // The pictures are named relative to the guide's folder.
    const QString folder = QFileInfo(page).path() + u'/';
    Browser->document()->setBaseUrl(folder.startsWith(u':') ? QUrl(QStringLiteral("qrc") + folder)
                                                            : QUrl::fromLocalFile(folder));
    Browser->setMarkdown(QString::fromUtf8(file.readAll()));
    const QString title = prepareDocument(*Browser->document());
    setWindowTitle(title.isEmpty() ? tr("Справка") : title);
}

QAction* HelpWindow::addOpenAction(QMenu& menu)
{
    m_openAction = menu.addAction(tr("Руководство пользователя"));
    return m_openAction;
}

void HelpWindow::followLanguage()
{
    const Language now = CurrentLanguage();
    if (m_shown == now)
        return;
    m_shown = now;
    if (m_openAction)
        m_openAction->setText(tr("Руководство пользователя"));
    Browser->setAccessibleName(tr("Руководство пользователя"));
    Browser->setAccessibleDescription(tr("Текст руководства; ссылки ведут к его разделам"));
    if (!m_followsLanguage)
        return;
    if (!m_loaded) {
        setWindowTitle(tr("Руководство пользователя"));
        return;
    }
    // The same place in the other guide, as near as the lengths allow.
    QScrollBar* bar = Browser->verticalScrollBar();
    const double at = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0.0;
    showPage(guidePage(now));
    bar->setValue(qRound(at * bar->maximum()));
}

void HelpWindow::openLink(const QUrl& url)
{
    if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment())
        Browser->scrollToAnchor(url.fragment(QUrl::FullyDecoded));
}

void HelpWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        followLanguage();
    QWidget::changeEvent(event);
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
    if (m_followsLanguage && !m_loaded) {
        m_shown = CurrentLanguage();
        showPage(guidePage(m_shown));
    }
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
