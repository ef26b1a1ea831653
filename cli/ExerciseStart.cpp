/*
 * Turns the command line of `vmsim exercise` into an ExerciseOpening, a help text or a one-line
 * refusal. CheckExerciseStart does the work in two passes: the first takes out --lang so that
 * later texts are in that language, the second reads the other arguments into a local opening,
 * after which the combinations are checked. A refusal inside the second pass is a Failure, caught
 * at the end of the same function and turned into the exit status. ExerciseToOpen runs the same
 * check with its output thrown away, so both callers accept and refuse the same arguments.
 */
#include "cli/ExerciseStart.h"

#include "cli/CommandLineSupport.h"
#include "io/OutsideText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cstring>

using namespace CommandLineSupport;

namespace {

// Gives the free functions below a tr() in the ExerciseStart translation context without a
// QObject.
class Text {
    Q_DECLARE_TR_FUNCTIONS(ExerciseStart)
};

// 2^30 = 1073741824 bytes. The limit is itself a power of two, so it is accepted as a page size.
constexpr std::uint64_t MaxPageSize = std::uint64_t(1) << 30;
const QString Command = QStringLiteral("vmsim exercise");

// Marked noreturn because the callers dereference optionals right after a refusal, as in `*size`
// once `!size` has been refused. Called inside the try block of CheckExerciseStart, which handles
// the Failure.
[[noreturn]] void refuse(const QString& message)
{
    fail(Command, message);
}

} // namespace

bool IsExerciseStart(int argc, const char* const argv[])
{
    // The count is tested first, so argv[1] is read just when it exists. The comparison is exact:
    // `Exercise` does not match.
    return argc >= 2 && std::strcmp(argv[1], "exercise") == 0;
}

QStringList ExerciseArguments(int argc, const char* const argv[])
{
    // Built from argv by hand because the arguments are checked before an application object
    // exists. The indices stay those of argv, and CheckExerciseStart relies on that when it drops
    // the first two.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

std::optional<ExerciseOpening> ExerciseToOpen(int argc, const char* const argv[])
{
    if (!IsExerciseStart(argc, argv))
        return std::nullopt;
    ExerciseOpening opening;
    // Both streams write into this local string, so the help or the error line disappears with it.
    // No language setter is passed either, which leaves the language in force as it was.
    QString unused;
    QTextStream none(&unused);
    // 0 (the help) and 2 (a refusal) both mean there is no window to open. With -1 alone has
    // `opening` been filled.
    if (CheckExerciseStart(ExerciseArguments(argc, argv), opening, none, none) >= 0)
        return std::nullopt;
    return opening;
}

QString ExerciseStartHelp()
{
    // The limits and keys are put in from the constants the checks use, so help and checks agree.
    // A translation has to keep %1, %2 and %3, since the arg() calls fill them by number.
    return Text::tr("Использование: vmsim exercise [ФАЙЛ] [параметры]\n"
                    "Открывает окно «Упражнение: строка обращений»: таблицу кадров по шагам.\n"
                    "\n"
                    "  ФАЙЛ                 файл упражнения .vmex или файл обращений (вид — --input)\n"
                    "  --refs \"7 0 1 …\"     строка обращений: номера страниц через пробел или запятую\n"
                    "  --input ВИД          вид входа: %1 (по умолчанию pages)\n"
                    "  --page-size БАЙТ     размер страницы трассы, степень двойки (по умолчанию 4096)\n"
                    "  --data-only          трасса lackey без выборки команд\n"
                    "  --frames N           кадров, от 1 до %2 (по умолчанию 3)\n"
                    "  --start cold|warm    начало: пустые кадры (по умолчанию) или как после Загрузки\n"
                    "  --strategies СПИСОК  стратегии через запятую: %3\n"
                    "  --lang en|ru         язык этой справки и сообщений\n"
                    "  -h, --help           эта справка\n"
                    "\n"
                    "С файлом упражнения задаются только --frames, --start и --strategies.\n"
                    "Неверный аргумент: одна строка в stderr, код выхода 2, окно не открывается.\n")
        .arg(ReferenceFormatKeys())
        .arg(ExerciseFormat::MaxFrames)
        .arg(StrategyKeysIn(StrategyPlace::Comparison));
}

int CheckExerciseStart(const QStringList& given, ExerciseOpening& opening, QTextStream& out, QTextStream& err,
                       const LanguageSetter& setLanguage)
{
    // A copy without the program name and "exercise"; it must be modifiable, because --lang and
    // its value are cut out of it below.
    QStringList arguments = given.mid(2);
    // The language first: every text after it is in that language.
    QString language;
    bool languageBad = false;
    // Stops at the first --lang. A second one stays in the list and is refused by the next pass as
    // an unknown option, since it is not among the names known there.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString name = arguments[i].section(u'=', 0, 0);
        if (name != QLatin1String("--lang"))
            continue;
        // Both `--lang=ru` and `--lang ru` are read. With --lang as the last argument, value(i +
        // 1) gives an empty string, which is then refused as a bad language.
        const bool inline_ = arguments[i].contains(u'=');
        const QString value = inline_ ? arguments[i].section(u'=', 1) : arguments.value(i + 1);
        language = value.trimmed().toLower();
        languageBad = language != QLatin1String("en") && language != QLatin1String("ru");
        // One element goes for the `=` form or a trailing --lang, otherwise two: `--lang en
        // --frames 4` leaves `--frames 4`. The count must not run past the end of the list.
        arguments.remove(i, inline_ || i + 1 >= arguments.size() ? 1 : 2);
        break;
    }
    // Written directly, as this is still outside the try block. The setter has not been called
    // yet, so the line comes in the language already in force.
    if (languageBad) {
        err << Command << QStringLiteral(": ") << Text::tr("--lang: ожидается en или ru") << u'\n';
        err.flush();
        return 2;
    }
    if (setLanguage)
        setLanguage(language);
    try {
        // Options are collected here and copied to `opening` at the very end, so help or a refusal
        // leaves the caller's object untouched.
        ExerciseOpening o;
        bool help = false;
        QStringList seen;
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString argument = arguments[i];
            if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
                // Only noted, not answered at once: the remaining arguments are still read, and an
                // unknown option after --help is refused.
                help = true;
                continue;
            }
            // A lone "-" counts as a file name here. A real file whose name starts with a dash can
            // be given as `./-name`.
            if (!argument.startsWith(u'-') || argument == QLatin1String("-")) {
                if (!o.file.isEmpty())
                    refuse(Text::tr("лишний аргумент %1: файл уже задан").arg(QuoteOutside(argument)));
                o.file = argument;
                continue;
            }
            const QString name = argument.section(u'=', 0, 0);
            static const QStringList valued{QStringLiteral("--refs"), QStringLiteral("--input"),
                                            QStringLiteral("--page-size"), QStringLiteral("--frames"),
                                            QStringLiteral("--start"), QStringLiteral("--strategies")};
            if (!valued.contains(name) && name != QLatin1String("--data-only"))
                refuse(Text::tr("неизвестный параметр %1 (см. vmsim exercise --help)").arg(QuoteOutside(name)));
            // Names are compared without their values, so `--frames 3 --frames=4` is refused as a
            // repeat.
            if (seen.contains(name))
                refuse(Text::tr("параметр %1 задан больше одного раза").arg(name));
            seen << name;
            if (name == QLatin1String("--data-only")) {
                if (argument.contains(u'='))
                    refuse(Text::tr("у параметра --data-only нет значения"));
                o.dataOnly = true;
                continue;
            }
            QString value;
            if (argument.contains(u'=')) {
                // Everything after the first `=` is the value, further `=` signs included.
                value = argument.section(u'=', 1);
            } else {
                if (i + 1 >= arguments.size())
                    refuse(Text::tr("у параметра %1 нет значения").arg(name));
                // The next argument is taken whatever it starts with, and ++i keeps the loop from
                // reading it again as an option.
                value = arguments[++i];
            }
            if (name == QLatin1String("--refs")) {
                // Kept as text for now: --input, --page-size and --data-only, which decide how it
                // is read, may still follow.
                o.refs = value;
            } else if (name == QLatin1String("--input")) {
                o.input = ReferenceFormatFromKey(value.trimmed().toLower());
                if (!o.input)
                    refuse(Text::tr("неизвестный вид входа %1; допустимы: %2").arg(QuoteOutside(value), ReferenceFormatKeys()));
            } else if (name == QLatin1String("--page-size")) {
                const auto size = decimal(value.trimmed());
                // A power of two has a single bit set, so n & (n - 1) is 0: 4096 & 4095 = 0
                // passes, 6 & 5 = 4 is refused. Zero would pass that test too and is therefore
                // excluded by name.
                if (!size || *size == 0 || *size > MaxPageSize || (*size & (*size - 1)) != 0)
                    refuse(Text::tr("--page-size %1: размер страницы должен быть степенью двойки от 1 до %2 байт")
                               .arg(QuoteOutside(value))
                               .arg(MaxPageSize));
                o.pageSize = *size;
            } else if (name == QLatin1String("--frames")) {
                const auto frames = decimal(value.trimmed());
                if (!frames || *frames < 1 || *frames > std::uint64_t(ExerciseFormat::MaxFrames))
                    refuse(Text::tr("--frames %1: число кадров должно быть целым от 1 до %2")
                               .arg(QuoteOutside(value))
                               .arg(ExerciseFormat::MaxFrames));
                o.frames = int(*frames);
            } else if (name == QLatin1String("--start")) {
                o.start = ExerciseStartFromKey(value.trimmed().toLower());
                if (!o.start)
                    refuse(Text::tr("неизвестное начало %1; допустимы: cold, warm").arg(QuoteOutside(value)));
            } else {
                // --strategies is the one valued name left by this point. The order given is kept,
                // and a repeat is found by identifier, so `lru, LRU` is a repeat.
                std::vector<StrategyId> list;
                for (const QString& item : value.split(u',')) {
                    const auto id = StrategyFromKey(item.trimmed().toLower());
                    if (!id)
                        refuse(Text::tr("неизвестная стратегия %1; допустимы: %2")
                                   .arg(QuoteOutside(item.trimmed()), StrategyKeysIn(StrategyPlace::Comparison)));
                    if (std::find(list.begin(), list.end(), *id) != list.end())
                        refuse(Text::tr("--strategies: стратегия %1 названа дважды").arg(StrategyKey(*id)));
                    list.push_back(*id);
                }
                o.strategies = list;
            }
        }
        // Comes before the file and combination checks, so --help works next to a file that does
        // not exist.
        if (help) {
            out << ExerciseStartHelp();
            out.flush();
            return 0;
        }
        if (!o.file.isEmpty() && o.refs)
            refuse(Text::tr("задан и файл, и --refs: нужно что-то одно"));
        if (!o.file.isEmpty()) {
            if (!QFileInfo::exists(o.file))
                refuse(Text::tr("файл %1 не найден").arg(QuoteOutside(o.file)));
            // Decided by the suffix alone, in either case: `A.VMEX` is an exercise, other names
            // are files of references.
            o.fileIsExercise = o.file.endsWith(QLatin1String(".vmex"), Qt::CaseInsensitive);
            if (o.fileIsExercise) {
                // These four describe how references are given or read. `seen` is asked rather
                // than the values, so an option spelling out its default is refused as well.
                for (const char* option : {"--refs", "--input", "--page-size", "--data-only"}) {
                    if (seen.contains(QLatin1String(option)))
                        refuse(Text::tr("%1 не задаётся вместе с файлом упражнения").arg(QLatin1String(option)));
                }
            }
        }
        // With an exercise file --input has been refused above, so this is Pages and the next two
        // checks pass.
        const ReferenceFormat format = o.input.value_or(ReferenceFormat::Pages);
        if (o.pageSize && format == ReferenceFormat::Pages)
            refuse(Text::tr("--page-size задаётся только вместе с --input addresses|lackey"));
        if (o.dataOnly && format != ReferenceFormat::Lackey)
            refuse(Text::tr("--data-only задаётся только вместе с --input lackey"));
        if (o.refs) {
            // The string is read here, so that a fault in it is the command line's.
            ReferenceReadOptions reading;
            reading.format = format;
            // The default serves this trial reading; `o.pageSize` itself stays empty when the
            // option was not given.
            reading.pageSize = o.pageSize.value_or(4096);
            reading.dataOnly = o.dataOnly;
            reading.where = QStringLiteral("--refs");
            reading.byPosition = true;
            // Just the verdict and the error are used here: the opening carries the string, not
            // the references read from it.
            const ReferenceReadResult read = ReadReferences(o.refs->toUtf8(), reading);
            if (!read.ok)
                refuse(read.error);
        }
        // Reached with neither a file nor --refs as well: that is accepted, and both are then
        // empty in the opening.
        opening = o;
        return -1;
    } catch (const Failure& failure) {
        return report(failure, err);
    }
}
