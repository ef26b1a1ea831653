/*
 * Saves an exercise as JSON, reads it back and converts its pages to and from the numbering used
 * for replays. Parsing goes from size and strict syntax to format and version, then field by field
 * into a local Exercise, and ends with ValidateExercise, which holds the limits on values and the
 * rules between fields. The first fault found is returned as a message, without a partly filled
 * exercise. For traces the file keeps the original page numbers; ExerciseReferences renumbers them
 * densely and ExercisePages undoes that.
 */
#include "analysis/ExerciseFile.h"

#include "analysis/StrictJson.h"
#include "analysis/TaskFile.h"
#include "io/OutsideText.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

class Text {
    Q_DECLARE_TR_FUNCTIONS(ExerciseFile)
};

// The reader and the messages use these names, but WriteExercise spells the same names out in its
// literals, so a renamed field has to be changed in both places.
constexpr const char* FieldFormat = "format";
constexpr const char* FieldVersion = "version";
constexpr const char* FieldInput = "input";
constexpr const char* FieldPageSize = "pageSize";
constexpr const char* FieldDataOnly = "dataOnly";
constexpr const char* FieldReferences = "references";
constexpr const char* FieldFrames = "frames";
constexpr const char* FieldStart = "start";
constexpr const char* FieldStrategies = "strategies";
constexpr const char* FieldCheck = "check";

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

QString field(const char* name)
{
    return Text::tr("«%1»").arg(key(name));
}

// A value from the file as a message quotes it: at most 40 characters, its
// control characters escaped.
QString outside(const QString& text)
{
    // The cut is made before the quoting, so escapes can make the quoted text longer than 40
    // characters.
    return QuoteOutside(text.size() > 40 ? text.left(40) : text);
}

QString typeName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null: return Text::tr("null");
    case QJsonValue::Bool: return Text::tr("логическое значение");
    case QJsonValue::Double: return Text::tr("число");
    case QJsonValue::String: return Text::tr("строка");
    case QJsonValue::Array: return Text::tr("массив");
    case QJsonValue::Object: return Text::tr("объект");
    case QJsonValue::Undefined: break;
    }
    return Text::tr("нет значения");
}

// A whole number from 0 to max, or the error.
std::optional<std::uint64_t> readCount(const QJsonValue& value, const QString& what, std::uint64_t max, QString& error)
{
    // An absent field gets its own message, as the type check below would otherwise report it as a
    // value of the wrong type.
    if (value.isUndefined()) {
        error = Text::tr("нет поля %1").arg(what);
        return std::nullopt;
    }
    if (!value.isDouble()) {
        error = Text::tr("поле %1: ожидается целое число, а не %2").arg(what, typeName(value));
        return std::nullopt;
    }
    const double d = value.toDouble();
    // JSON numbers arrive as doubles: 1e2 passes as 100, while 3.5 and -1 are refused. The range
    // must be settled before the cast below, because converting a double that does not fit the
    // integer type is undefined.
    if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d > double(max)) {
        error = Text::tr("поле %1: %2 — ожидается целое число от 0 до %3")
                    .arg(what, QString::number(d, 'g', 17), QString::number(max));
        return std::nullopt;
    }
    return std::uint64_t(d);
}

} // namespace

QString ExerciseStartKey(ReplayStart start)
{
    // Any start other than Cold is written as warm.
    return start == ReplayStart::Cold ? QStringLiteral("cold") : QStringLiteral("warm");
}

std::optional<ReplayStart> ExerciseStartFromKey(QStringView key)
{
    if (key == QLatin1String("cold"))
        return ReplayStart::Cold;
    if (key == QLatin1String("warm"))
        return ReplayStart::Warm;
    return std::nullopt;
}

QByteArray WriteExercise(const Exercise& e)
{
    // Lets Qt do the quoting and escaping: the text is wrapped in a one-element array, ["lru"],
    // and the two brackets are cut off, which leaves "lru" with its quotes.
    const auto string = [](const QString& s) {
        const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
        return a.mid(1, a.size() - 2);
    };
    // The text is put together by hand to keep this order of fields and the rows of pages; a
    // QJsonObject would sort its names.
    QByteArray out = "{\n";
    out += "  \"format\": \"" + QByteArray(ExerciseFormat::Name) + "\",\n";
    out += "  \"version\": " + QByteArray::number(ExerciseFormat::Version) + ",\n";
    out += "  \"input\": " + string(ReferenceFormatKey(e.input)) + ",\n";
    // ParseExercise refuses a page size beside plain page numbers and demands one for the other
    // inputs, so the field must follow the same condition here.
    if (e.input != ReferenceFormat::Pages)
        out += "  \"pageSize\": " + QByteArray::number(qulonglong(e.pageSize)) + ",\n";
    // The reader accepts this field for lackey traces alone, even when its value is false.
    if (e.input == ReferenceFormat::Lackey)
        out += QByteArray("  \"dataOnly\": ") + (e.dataOnly ? "true" : "false") + ",\n";
    out += "  \"frames\": " + QByteArray::number(e.frames) + ",\n";
    out += "  \"start\": " + string(ExerciseStartKey(e.start)) + ",\n";
    out += "  \"strategies\": [";
    for (std::size_t i = 0; i < e.strategies.size(); ++i)
        out += (i ? ", " : "") + string(StrategyKey(e.strategies[i]));
    out += "],\n";
    out += QByteArray("  \"check\": ") + (e.check ? "true" : "false") + ",\n";
    out += "  \"references\": [";
    for (std::size_t i = 0; i < e.pages.size(); ++i) {
        // Starts a new row at every twentieth page: 45 pages give rows of 20, 20 and 5. The comma
        // goes before the line break, so no row needs to know whether another follows.
        out += i == 0 ? "\n    " : i % 20 == 0 ? ",\n    " : ", ";
        out += QByteArray::number(qulonglong(e.pages[i]));
    }
    // Without pages nothing was written after the bracket, and the array closes on the same line
    // as [].
    out += e.pages.empty() ? "]\n" : "\n  ]\n";
    out += "}\n";
    return out;
}

// Returns the message for the first broken rule, or an empty string for a valid exercise. It works
// on the structure alone, so it serves an exercise built in memory as well as one read from a
// file.
QString ValidateExercise(const Exercise& e)
{
    using namespace ExerciseFormat;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, but 6 & 5 is 4.
    // Zero is tested apart, because 0 & (0 - 1) is 0 as well and would pass.
    if (e.input != ReferenceFormat::Pages && (e.pageSize == 0 || (e.pageSize & (e.pageSize - 1)) != 0))
        return Text::tr("поле %1: %2 — размер страницы должен быть степенью двойки")
            .arg(field(FieldPageSize))
            .arg(qulonglong(e.pageSize));
    if (e.dataOnly && e.input != ReferenceFormat::Lackey)
        return Text::tr("поле %1 бывает только у трассы lackey").arg(field(FieldDataOnly));
    if (e.frames < 1 || e.frames > MaxFrames)
        return Text::tr("поле %1: %2 — допустимо от 1 до %3 кадров").arg(field(FieldFrames)).arg(e.frames).arg(MaxFrames);
    if (e.strategies.empty())
        return Text::tr("поле %1: нет ни одной стратегии").arg(field(FieldStrategies));
    for (std::size_t i = 0; i < e.strategies.size(); ++i) {
        // Counts the entry in the whole list, itself included, so a result above 1 means a repeat.
        if (std::count(e.strategies.begin(), e.strategies.end(), e.strategies[i]) > 1)
            return Text::tr("поле %1: стратегия %2 названа дважды")
                .arg(field(FieldStrategies), StrategyKey(e.strategies[i]));
    }
    if (e.pages.empty())
        return Text::tr("поле %1: нет ни одного обращения").arg(field(FieldReferences));
    if (e.input == ReferenceFormat::Pages) {
        for (std::size_t i = 0; i < e.pages.size(); ++i) {
            // Plain page numbers are used directly as the replay's pages, so the number itself
            // must be below MaxPages. Positions in the messages count from 1.
            if (e.pages[i] >= std::uint64_t(MaxPages))
                return Text::tr("поле %1, обращение %2: страница %3 — допустимы от 0 до %4")
                    .arg(field(FieldReferences))
                    .arg(qulonglong(i + 1))
                    .arg(qulonglong(e.pages[i]))
                    .arg(MaxPages - 1);
        }
    } else {
        // Trace pages are renumbered before a replay, so large numbers are allowed and the number
        // of different pages is what MaxPages limits. The map serves as a set here.
        std::unordered_map<std::uint64_t, int> seen;
        for (std::size_t i = 0; i < e.pages.size(); ++i) {
            if (e.pages[i] > MaxTracePage)
                return Text::tr("поле %1, обращение %2: номер страницы больше %3")
                    .arg(field(FieldReferences))
                    .arg(qulonglong(i + 1))
                    .arg(qulonglong(MaxTracePage));
            seen.emplace(e.pages[i], 0);
            // Checked while the set grows, so the scan stops at the first page too many and the
            // set never holds more than MaxPages + 1 entries.
            if (seen.size() > std::size_t(MaxPages))
                return Text::tr("поле %1: в трассе больше %2 разных страниц").arg(field(FieldReferences)).arg(MaxPages);
        }
    }
    return {};
}

// The order of the checks decides which message a faulty file gets: the most basic fault is named
// first, and fields are read only once the format and version are known to fit.
ExerciseParseResult ParseExercise(const QByteArray& bytes)
{
    ExerciseParseResult result;
    // The result is cleared before the message is set, so a failure leaves ok and the exercise at
    // their defaults.
    const auto fail = [&result](const QString& message) {
        result = ExerciseParseResult();
        result.error = message;
        return result;
    };
    // The size is checked before any parsing, so an oversized file costs no work on its contents.
    if (bytes.size() > ExerciseFormat::MaxFileBytes)
        return fail(Text::tr("файл упражнения слишком велик: %1 байт, а допустимо не больше %2 МБ")
                        .arg(bytes.size())
                        .arg(ExerciseFormat::MaxFileBytes / (1024 * 1024)));
    // The strict check runs first because QJsonDocument accepts a repeated name and silently keeps
    // one of the values.
    const JsonCheck check = CheckStrictJson(bytes);
    if (check.fault == JsonFault::Empty)
        return fail(Text::tr("файл упражнения пуст"));
    if (check.fault == JsonFault::DuplicateName) {
        QStringList steps;
        // Array positions are shown from 1, so index 4 inside references is named references.5.
        for (const JsonPathStep& step : check.path)
            steps << (step.index >= 0 ? QString::number(step.index + 1) : step.name);
        return fail(Text::tr("поле %1 задано дважды (строка %2, столбец %3)")
                        .arg(outside(steps.join(QLatin1Char('.'))), QString::number(check.place.line),
                             QString::number(check.place.column)));
    }
    if (check.fault != JsonFault::None)
        return fail(Text::tr("файл упражнения — не JSON: %1 (строка %2, столбец %3)")
                        .arg(DescribeJsonFault(check), QString::number(check.place.line),
                             QString::number(check.place.column)));
    if (!check.rootIsObject)
        return fail(Text::tr("файл упражнения должен быть объектом JSON { … }"));
    // No parse error is asked for here, since the text has passed the strict check and its root is
    // an object.
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();

    const QJsonValue format = root.value(key(FieldFormat));
    if (format.isUndefined())
        return fail(Text::tr("нет поля %1: это не файл упражнения").arg(field(FieldFormat)));
    if (format.toString() != QLatin1String(ExerciseFormat::Name))
        return fail(Text::tr("поле %1: %2 вместо «%3» — это не файл упражнения")
                        .arg(field(FieldFormat), format.isString() ? outside(format.toString()) : typeName(format),
                             QLatin1String(ExerciseFormat::Name)));
    QString error;
    // The version comes before the remaining fields, so a file from a newer program is reported as
    // such and not as one with missing or odd fields.
    const auto version = readCount(root.value(key(FieldVersion)), field(FieldVersion), 1u << 30, error);
    if (!version)
        return fail(error);
    // Only the exact version is read. A larger number points to a newer program, and a smaller
    // one, 0 included, is called a version that does not exist.
    if (*version != std::uint64_t(ExerciseFormat::Version))
        return fail(*version > std::uint64_t(ExerciseFormat::Version)
                        ? Text::tr("файл упражнения версии %1 создан более новой версией программы; эта программа "
                                   "читает только версию %2")
                              .arg(qulonglong(*version))
                              .arg(ExerciseFormat::Version)
                        : Text::tr("поле %1: версии %2 не бывает (эта программа читает версию %3)")
                              .arg(field(FieldVersion))
                              .arg(qulonglong(*version))
                              .arg(ExerciseFormat::Version));

    Exercise e;
    const QJsonValue input = root.value(key(FieldInput));
    if (input.isUndefined())
        return fail(Text::tr("нет поля %1").arg(field(FieldInput)));
    // A value that is not a string takes the same path as an unknown key; the message then names
    // its type instead of quoting it.
    const auto format_ = input.isString() ? ReferenceFormatFromKey(input.toString()) : std::nullopt;
    if (!format_)
        return fail(Text::tr("поле %1: %2 — допустимы %3")
                        .arg(field(FieldInput), input.isString() ? outside(input.toString()) : typeName(input),
                             ReferenceFormatKeys()));
    e.input = *format_;
    const QJsonValue pageSize = root.value(key(FieldPageSize));
    // The page size is forbidden for plain pages and required otherwise, where readCount reports a
    // missing field. Whether it is a power of two is left to ValidateExercise.
    if (e.input == ReferenceFormat::Pages) {
        if (!pageSize.isUndefined())
            return fail(Text::tr("поле %1 бывает только у трассы (адреса, lackey)").arg(field(FieldPageSize)));
    } else {
        const auto size = readCount(pageSize, field(FieldPageSize), std::uint64_t(1) << 40, error);
        if (!size)
            return fail(error);
        e.pageSize = *size;
    }
    const QJsonValue dataOnly = root.value(key(FieldDataOnly));
    // An absent field keeps the default of Exercise. A present one is refused outside lackey
    // traces even when false, which ValidateExercise could not notice from the value.
    if (!dataOnly.isUndefined()) {
        if (!dataOnly.isBool())
            return fail(Text::tr("поле %1: ожидается true или false, а не %2").arg(field(FieldDataOnly), typeName(dataOnly)));
        e.dataOnly = dataOnly.toBool();
        if (e.input != ReferenceFormat::Lackey)
            return fail(Text::tr("поле %1 бывает только у трассы lackey").arg(field(FieldDataOnly)));
    }
    // This bound only keeps the conversion to int in range; the real limit, 1 to MaxFrames, is
    // checked by ValidateExercise with its own message.
    const auto frames = readCount(root.value(key(FieldFrames)), field(FieldFrames), 1u << 30, error);
    if (!frames)
        return fail(error);
    e.frames = int(*frames);
    const QJsonValue start = root.value(key(FieldStart));
    const auto startId = start.isString() ? ExerciseStartFromKey(start.toString()) : std::nullopt;
    if (!startId)
        return fail(start.isUndefined() ? Text::tr("нет поля %1").arg(field(FieldStart))
                                        : Text::tr("поле %1: %2 — допустимы cold, warm")
                                              .arg(field(FieldStart),
                                                   start.isString() ? outside(start.toString()) : typeName(start)));
    e.start = *startId;
    const QJsonValue strategies = root.value(key(FieldStrategies));
    if (!strategies.isArray())
        return fail(strategies.isUndefined()
                        ? Text::tr("нет поля %1").arg(field(FieldStrategies))
                        : Text::tr("поле %1: ожидается массив, а не %2").arg(field(FieldStrategies), typeName(strategies)));
    // The order in the file is kept. Repeats and an empty list get through here and are caught by
    // the final validation.
    for (const QJsonValue s : strategies.toArray()) {
        const auto id = s.isString() ? StrategyFromKey(s.toString()) : std::nullopt;
        if (!id)
            return fail(Text::tr("поле %1: неизвестная стратегия %2; допустимы %3")
                            .arg(field(FieldStrategies), s.isString() ? outside(s.toString()) : typeName(s),
                                 StrategyKeysIn(StrategyPlace::Comparison)));
        e.strategies.push_back(*id);
    }
    // Like dataOnly, this field may be absent, but a present value must be a real boolean: neither
    // 1 nor "true" is accepted.
    const QJsonValue checkMode = root.value(key(FieldCheck));
    if (!checkMode.isUndefined()) {
        if (!checkMode.isBool())
            return fail(Text::tr("поле %1: ожидается true или false, а не %2").arg(field(FieldCheck), typeName(checkMode)));
        e.check = checkMode.toBool();
    }
    const QJsonValue references = root.value(key(FieldReferences));
    if (!references.isArray())
        return fail(references.isUndefined()
                        ? Text::tr("нет поля %1").arg(field(FieldReferences))
                        : Text::tr("поле %1: ожидается массив, а не %2").arg(field(FieldReferences), typeName(references)));
    const QJsonArray pages = references.toArray();
    e.pages.reserve(std::size_t(pages.size()));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The position goes into the field's name, so a fault in a long list points to the one
        // reference concerned, counted from 1.
        const auto page = readCount(pages.at(i), Text::tr("%1, обращение %2").arg(field(FieldReferences)).arg(i + 1),
                                    ExerciseFormat::MaxTracePage, error);
        if (!page)
            return fail(error);
        e.pages.push_back(*page);
    }
    // Runs after the last field is filled in, because its rules compare fields with each other,
    // such as the pages with the input format.
    error = ValidateExercise(e);
    if (!error.isEmpty())
        return fail(error);
    result.ok = true;
    result.exercise = std::move(e);
    return result;
}

// Expects an exercise that passed ValidateExercise, since page numbers are narrowed to PageNumber
// without a check. For plain pages originalPages stays empty; for traces it maps a dense number
// back to the page in the file.
ReferenceInput ExerciseReferences(const Exercise& e)
{
    ReferenceInput input;
    input.format = e.input;
    input.pageSize = e.pageSize;
    input.references.reserve(e.pages.size());
    if (e.input == ReferenceFormat::Pages) {
        for (const std::uint64_t p : e.pages)
            input.references.push_back(PageNumber(p));
        return input;
    }
    std::unordered_map<std::uint64_t, PageNumber> dense;
    for (const std::uint64_t p : e.pages) {
        // The next dense number is the size of originalPages before the push below, so number and
        // index stay equal. Pages 70, 9, 70 give references 0, 1, 0 and originalPages 70, 9.
        const auto [it, added] = dense.emplace(p, PageNumber(input.originalPages.size()));
        if (added)
            input.originalPages.push_back(p);
        input.references.push_back(it->second);
    }
    return input;
}

std::vector<std::uint64_t> ExercisePages(const ReferenceInput& input)
{
    std::vector<std::uint64_t> pages;
    pages.reserve(input.references.size());
    // Reverses the renumbering: with originalPages 70, 9 the references 0, 1, 0 become 70, 9, 70.
    // A number with no entry in originalPages is passed on as it is, which also keeps the index in
    // range.
    for (const PageNumber p : input.references)
        pages.push_back(input.format == ReferenceFormat::Pages || p >= input.originalPages.size()
                            ? std::uint64_t(p)
                            : input.originalPages[p]);
    return pages;
}
