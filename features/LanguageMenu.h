#pragma once
// The menu "Язык / Language" (named in both languages, so that either
// reader finds it): "Русский" and "English", one of them checked. A choice
// switches the whole interface at once, the open windows included, and is
// kept for the next start; a choice that cannot be kept says so in a message
// in the language chosen.
#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

class LanguageMenu : public QObject {
    Q_OBJECT
public:
    // Appends the menu to the bar; parent owns this object.
    LanguageMenu(QMenuBar& bar, QWidget& parent);

    QMenu* menu() const { return m_menu; }
    QAction* russianAction() const { return m_russian; }
    QAction* englishAction() const { return m_english; }

private:
    void choose(QAction* action);
    void showCurrent();

    QMenu* m_menu = nullptr;
    QActionGroup* m_group = nullptr;
    QAction* m_russian = nullptr;
    QAction* m_english = nullptr;
};
