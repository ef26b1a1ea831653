#pragma once
// The user guide (F1, "Справка → Руководство пользователя"): what every
// table shows, a first run step by step, the rules of every strategy with
// worked examples, the comparison, tasks and the check mode, the command
// line. A window of its own beside the main window, not modal. The guide is
// Markdown, docs/guide.ru.md and docs/guide.en.md with their pictures in
// docs/guide/, compiled into the program (features/help.qrc) and shown in
// the language of the interface; a switch of the language shows the other
// one at once.
#include "io/Language.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QMenu;
class QTextBrowser;
class QUrl;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The resource path of the guide in a language.
    static QString guidePage(Language language);

    // A top-level window owned by parent. With no page it shows the guide
    // in the language of the interface (read when first opened) and follows
    // its switches; otherwise
    // `page` (a resource path of a Markdown file) as it is.
    explicit HelpWindow(QWidget* parent, const QString& page = QString());

    // Appends the command that opens the guide to the menu; its text
    // follows the language. The caller connects it to open().
    QAction* addOpenAction(QMenu& menu);

    // Shows the window, placed inside the screen the first time, and brings
    // it to the front.
    void open();

    QTextBrowser* Browser = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPage(const QString& page);
    void followLanguage();
    void openLink(const QUrl& url);

    bool m_placed = false;
    bool m_followsLanguage = false;
    bool m_loaded = false; // a page is shown (the guide: once opened)
    Language m_shown = Language::Russian; // the language of the guide shown
    QPointer<QAction> m_openAction;
};
