#pragma once
// The language of the interface. The program's texts are written in
// Russian, which is therefore its language without any translation; English
// comes from the program's translation (":/i18n/vmsim_en.qm", built from
// translations/vmsim_en.ts). Qt's own texts (the file dialog, the standard
// buttons, the edits' menus) follow: Qt's Russian translation in Russian,
// Qt's built-in English in English. The system's locale plays no part.
//
// A switch installs or removes the translators; Qt then sends every widget
// a QEvent::LanguageChange, which each class answers in changeEvent() by
// setting its texts again. Objects that are not widgets follow
// LanguageNotifier::changed(), emitted after the widgets have had theirs.
#include <QLocale>
#include <QObject>
#include <QString>
#include <optional>

enum class Language { Russian, English };

// The language spoken now (Russian until a switch).
Language CurrentLanguage();
// Switches to the language. False, changing nothing, when its translation
// cannot be loaded (English without the program's translation linked in).
bool SwitchLanguage(Language language);

// Numbers and dates as the language spoken writes them: a decimal comma
// in Russian, a point in English.
const QLocale& LanguageLocale();

// "ru" and "en", as the settings and the command line name them.
QString LanguageKey(Language language);
std::optional<Language> LanguageFromKey(const QString& key);

// The choice kept between runs: the key "language" of the section
// [interface] in LanguageSettingsFile(), an INI file as QSettings writes it.
// SavedLanguage is Russian when none is kept, the kept one is unknown or the
// file cannot be read; a name that is no regular file (a named pipe, a
// device) counts as no file and is never waited on. SaveLanguage writes the
// file through SaveFileBytes, creating its folder, and raises FileError
// (naming the file and the cause, in the language in force) when it cannot.
Language SavedLanguage();
void SaveLanguage(Language language);
// The settings file: where QSettings(IniFormat, UserScope, "vmsim",
// "vmsim") has it, $XDG_CONFIG_HOME/vmsim/vmsim.ini or
// ~/.config/vmsim/vmsim.ini on Linux.
QString LanguageSettingsFile();

class LanguageNotifier : public QObject {
    Q_OBJECT
public:
    static LanguageNotifier& instance();
signals:
    void changed(Language language);

private:
    LanguageNotifier() = default;
};
