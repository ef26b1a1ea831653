#include "io/Language.h"

#include "io/QtTranslation.h"

#include "io/Errors.h"
#include "io/FileRead.h"
#include "io/FileSave.h"
#include "io/OutsideText.h"
#include "io/SystemReason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTranslator>

#include <memory>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#endif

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

// The context of the texts of a refused save of the settings.
class LanguageSettings {
    Q_DECLARE_TR_FUNCTIONS(LanguageSettings)
};

// The settings are read without QSettings, which would open whatever lies
// at the file's name and wait for ever on a named pipe; they are small.
constexpr qint64 MaxSettingsBytes = 64 * 1024;
const QLatin1String SettingSection("interface");
const QLatin1String SettingKey("language");

// The value of key in [section] of an INI file as QSettings writes it:
// "[interface]" on a line, then "language=en". Blank lines, comments, other
// keys and sections, spaces around "=", a quoted value and CRLF line ends
// are passed over; of a key given twice the last counts.
std::optional<QString> iniValue(const QByteArray& bytes, QLatin1String section, QLatin1String key)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    std::optional<QString> value;
    bool inSection = false;
    for (const QStringView raw : QStringView(text).split(u'\n')) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inSection = line.sliced(1, line.size() - 2).trimmed() == section;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inSection || equals < 0 || line.first(equals).trimmed() != key)
            continue;
        QStringView v = line.sliced(equals + 1).trimmed();
        if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
            v = v.sliced(1, v.size() - 2);
        value = v.toString();
    }
    return value;
}

[[noreturn]] void refuseSave(const QString& fileName, const QString& reason)
{
    throw WriteRefused(fileName, reason);
}

// Creates the settings' folder and the missing ones above it; raises
// FileError naming the settings file and the folder it could not create.
void makeFolder(const QString& folder, const QString& fileName)
{
    if (QFileInfo(folder).isDir())
        return;
#ifdef Q_OS_UNIX
    QStringList missing;
    for (QString f = QDir::cleanPath(QDir(folder).absolutePath()); !QFileInfo::exists(f);) {
        missing.prepend(f);
        const QString parent = QFileInfo(f).absolutePath();
        if (parent == f)
            break;
        f = parent;
    }
    for (const QString& f : missing) {
        if (::mkdir(QFile::encodeName(f).constData(), 0777) == 0)
            continue;
        const int code = errno;
        if (code != EEXIST)
            refuseSave(fileName, LanguageSettings::tr("не удалось создать папку %1: %2")
                                     .arg(QuoteOutside(QDir::toNativeSeparators(f)), SystemReason(code)));
    }
#else
    if (!QDir().mkpath(folder))
        refuseSave(fileName, LanguageSettings::tr("не удалось создать папку %1: %2")
                                 .arg(QuoteOutside(QDir::toNativeSeparators(folder)), SystemReason(0)));
#endif
}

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
    t.program = std::move(program);
    t.qt = std::move(qt);
    if (t.program)
        QCoreApplication::installTranslator(t.program.get());
    if (t.qt)
        QCoreApplication::installTranslator(t.qt.get());
    const bool changed = t.language != language;
    t.language = language;
    if (changed)
        emit LanguageNotifier::instance().changed(language);
    return true;
}

const QLocale& LanguageLocale()
{
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return CurrentLanguage() == Language::English ? english : russian;
}

QString LanguageKey(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

std::optional<Language> LanguageFromKey(const QString& key)
{
    const QString k = key.trimmed().toLower();
    if (k == QLatin1String("ru"))
        return Language::Russian;
    if (k == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

QString LanguageSettingsFile()
{
    // Where QSettings(IniFormat, UserScope, "vmsim", "vmsim") keeps them:
    // $XDG_CONFIG_HOME (when absolute) or ~/.config, then vmsim/vmsim.ini.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/vmsim/vmsim.ini");
}

Language SavedLanguage()
{
    QByteArray bytes;
    try {
        // A missing, unreadable or oversized file, a folder, a device or a
        // named pipe in its place: no choice kept.
        bytes = ReadFileBounded(LanguageSettingsFile(), MaxSettingsBytes);
    } catch (const FileReadError&) {
        return Language::Russian;
    }
    const std::optional<QString> key = iniValue(bytes, SettingSection, SettingKey);
    return key ? LanguageFromKey(*key).value_or(Language::Russian) : Language::Russian;
}

void SaveLanguage(Language language)
{
    const QString file = LanguageSettingsFile();
    makeFolder(QFileInfo(file).absolutePath(), file);
    // The whole file as QSettings would write it for this one key.
    const QString text = QStringLiteral("[%1]\n%2=%3\n").arg(SettingSection, SettingKey, LanguageKey(language));
    SaveFileBytes(text.toUtf8(), file);
}

LanguageNotifier& LanguageNotifier::instance()
{
    static LanguageNotifier notifier;
    return notifier;
}
