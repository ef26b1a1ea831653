#pragma once
// The help page of the conventions: each strategy's rule with a worked
// example, what a Load leaves in memory, the colours of the page table and
// the LFU counters. A window of its own beside the main window, not modal;
// the page is an HTML file compiled into the program (features/help/).
#include <QString>
#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The page of the conventions in Russian.
    static QString conventionsPage();

    // A top-level window owned by parent; shows `page` (a resource path).
    explicit HelpWindow(QWidget* parent, const QString& page = conventionsPage());

    // Shows the window, placed inside the screen the first time, and brings
    // it to the front.
    void open();

    QTextBrowser* Browser = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_placed = false;
};
