/*
 * Builds a two-item language menu and keeps its check mark equal to the language really in use. A
 * click goes through the exclusive action group to choose, which switches the language first and
 * saves it second. LanguageNotifier's changed signal moves the mark when the language is switched
 * elsewhere.
 */
#include "features/LanguageMenu.h"

#include "io/Errors.h"
#include "io/Language.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

LanguageMenu::LanguageMenu(QMenuBar& bar, QWidget& parent) : QObject(&parent)
{
    setObjectName(QStringLiteral("LanguageMenu"));
    // The menu and its items name themselves in their own languages and
    // are therefore never translated.
    m_menu = bar.addMenu(QStringLiteral("Язык / Language"));
    m_menu->setObjectName(QStringLiteral("LanguageMenu"));
    m_group = new QActionGroup(this);
    m_group->setExclusive(true);
    m_russian = m_menu->addAction(QStringLiteral("Русский"));
    m_russian->setObjectName(QStringLiteral("LanguageRussian"));
    m_english = m_menu->addAction(QStringLiteral("English"));
    m_english->setObjectName(QStringLiteral("LanguageEnglish"));
    for (QAction* a : {m_russian, m_english}) {
        a->setCheckable(true);
        m_group->addAction(a);
    }
    showCurrent();
    // triggered fires on user clicks, not on setChecked, so showCurrent can move the mark without
    // re-entering choose.
    connect(m_group, &QActionGroup::triggered, this, &LanguageMenu::choose);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::changed, this, &LanguageMenu::showCurrent);
}

void LanguageMenu::choose(QAction* action)
{
    const Language language = action == m_english ? Language::English : Language::Russian;
    if (language == CurrentLanguage())
        return;
    if (!SwitchLanguage(language)) {
        // The click has already moved the check mark, so a failed switch must put it back.
        showCurrent();
        ShowMessage(MessageType::Error, tr("Перевод интерфейса на этот язык не найден в программе."));
        return;
    }
    // Said once, here, in the language just chosen; the next start is then
    // in the language kept before.
    try {
        // A failed save leaves the switch in force for this run.
        SaveLanguage(language);
    } catch (const FileError& e) {
        ShowMessage(MessageType::Error, tr("Выбор языка не сохранён. %1").arg(e.text()));
    }
}

void LanguageMenu::showCurrent()
{
    (CurrentLanguage() == Language::English ? m_english : m_russian)->setChecked(true);
}
