/*
 * Holds the current language together with the translator that serves it, in one function-local
 * static. SwitchLanguage() prepares the new translator first, then exchanges it for the old one
 * and announces the change. Saving is separate: SwitchLanguage() stores no choice and
 * SavedLanguage() switches nothing, so a caller has to combine them.
 */
#include "platform/Language.h"

#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTranslator>

#include <memory>

namespace {

struct Translators {
    Language language = Language::Russian;
    std::unique_ptr<QTranslator> program; // English: the program's texts
    std::unique_ptr<QTranslator> qt;      // Russian: Qt's own texts
};

Translators& translators()
{
    static Translators t;
    return t;
}

// Runs f on the program's settings: ~/.config/vmsim/vmsim.ini on Linux.
template <typename F>
auto withSettings(F f)
{
    // Lives for this one call; its destructor writes out what f has set. The result is returned by
    // value, so it does not depend on s.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vmsim"), QStringLiteral("vmsim"));
    return f(s);
}

constexpr const char* SettingKey = "interface/language";

} // namespace

Language CurrentLanguage()
{
    return translators().language;
}

bool SwitchLanguage(Language language)
{
    Translators& t = translators();
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
    if (language == Language::English) {
        program = std::make_unique<QTranslator>();
        // Loaded before anything in t is touched, so a failure leaves the old language fully in
        // force.
        if (!program->load(QStringLiteral(":/i18n/vmsim_en.qm")))
            return false;
    } else {
        qt = LoadQtRussian(); // null: Qt's English stays where its Russian is not installed
    }
    // Removed and installed one by one: each sends the widgets a
    // LanguageChange; the texts they set last are those of the new language.
    if (t.program)
        QCoreApplication::removeTranslator(t.program.get());
    if (t.qt)
        QCoreApplication::removeTranslator(t.qt.get());
    // The assignments destroy the old translators, which by now are no longer installed.
    t.program = std::move(program);
    t.qt = std::move(qt);
    if (t.program)
        QCoreApplication::installTranslator(t.program.get());
    if (t.qt)
        QCoreApplication::installTranslator(t.qt.get());
    // Switching to the language already in use reinstalls its translator but emits no signal.
    const bool changed = t.language != language;
    // Stored before the signal, so that a slot calling CurrentLanguage() or LanguageLocale() gets
    // the new language.
    t.language = language;
    if (changed)
        emit LanguageNotifier::instance().changed(language);
    return true;
}

const QLocale& LanguageLocale()
{
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Both locales are static, so a reference stays valid after a switch, but it does not follow
    // the switch: ask again.
    return CurrentLanguage() == Language::English ? english : russian;
}

QString LanguageKey(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

std::optional<Language> LanguageFromKey(const QString& key)
{
    // Case and surrounding blanks do not matter: " EN " gives English.
    const QString k = key.trimmed().toLower();
    if (k == QLatin1String("ru"))
        return Language::Russian;
    if (k == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

Language SavedLanguage()
{
    const QString key = withSettings([](QSettings& s) { return s.value(QLatin1String(SettingKey)).toString(); });
    // A missing setting reads as an empty key, which LanguageFromKey() rejects like an unknown
    // one.
    return LanguageFromKey(key).value_or(Language::Russian);
}

void SaveLanguage(Language language)
{
    withSettings([language](QSettings& s) { s.setValue(QLatin1String(SettingKey), LanguageKey(language)); });
}

LanguageNotifier& LanguageNotifier::instance()
{
    static LanguageNotifier notifier;
    return notifier;
}
