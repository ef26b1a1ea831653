/*
 * Turns a task into the bytes of a JSON file and back, and checks a task against the limits of the
 * format. Reading goes from the outside in: size, strict JSON syntax, Qt's parser, the format's
 * name and version, the parameters, the strategy, and only then the listing row by row, since the
 * listing's expected size follows from the parameters. The first fault found ends the work, and
 * its message in Russian is the whole error; the checks answer with an empty text when nothing is
 * wrong. The writer's exact bytes also serve as input to the variant's id, so its layout is more
 * than a matter of looks.
 */
#include "analysis/TaskFile.h"

#include "analysis/StrictJson.h"
#include "io/OutsideText.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringList>

#include <cmath>
#include <optional>

namespace {

// The messages' context for translation.
class TaskFileText {
    // Gives the free functions below a tr() of their own, as they belong to no QObject. The
    // translations are looked up under the context TaskFile, so another context name here would
    // leave the messages untranslated.
    Q_DECLARE_TR_FUNCTIONS(TaskFile)
};

// Field names of the file.
constexpr const char* FieldFormat = "format";
constexpr const char* FieldVersion = "version";
// The writer, the reader and the messages share these names: a changed one makes files already
// saved unreadable.
constexpr const char* FieldParameters = "parameters";
constexpr const char* FieldStrategy = "strategy";
constexpr const char* FieldListing = "listing";
constexpr const char* FieldCheck = "check";

// WriteTask and ParseTask each pair these names with the members of Task in a table of their own;
// a new parameter goes into both tables, or it is written and then refused as unknown.
constexpr const char* ParamVirtualPages = "virtualPages";
constexpr const char* ParamPageSizeKb = "pageSizeKb";
constexpr const char* ParamPhysicalFrames = "physicalFrames";
constexpr const char* ParamJumps = "jumps";
constexpr const char* ParamDataAccesses = "dataAccesses";

// readRow looks the row's fields up by these names, while WriteTask spells the same names out in
// its literals: change both together, or the program can't read its own files.
constexpr const char* RowPage = "page";
constexpr const char* RowOffset = "offset";
constexpr const char* RowCommand = "command";
constexpr const char* RowDataPage = "dataPage";
constexpr const char* RowTargetPage = "targetPage";
constexpr const char* RowTargetOffset = "targetOffset";

// These too are spelled out in WriteTask's literals and have to agree with them.
constexpr const char* CommandSimple = "simple";
constexpr const char* CommandData = "data";
constexpr const char* CommandJump = "jump";

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// At most 40 UTF-16 units of a name or a value from the file, as a message
// quotes it: a character beyond the BMP is not cut in half at the end, and
// a lone surrogate (a JSON escape such as \ud800 gives one) becomes U+FFFD,
// so the message is always valid text.
QString excerpt(const QString& text)
{
    constexpr qsizetype MaxUnits = 40;
    QString out;
    for (qsizetype i = 0; i < text.size() && out.size() < MaxUnits; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // A pair needs two units: with 39 already taken it would make 41, so the text ends at
            // 39 rather than with half a character.
            if (out.size() + 2 > MaxUnits)
                break;
            out += c;
            // The step forward inside the index takes the low half along with the high one, so the
            // loop doesn't meet it again as a lone surrogate.
            out += text.at(++i);
        } else {
            // Whatever surrogate gets here has no partner, because whole pairs went the other way.
            out += c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c;
        }
    }
    return out;
}

// A name or a value taken from the file, as a message quotes it: cut to 40
// units, then every control character, line break and bidirectional
// control in it written as a visible escape (io/OutsideText.h), so that
// whatever the file holds, the message is one line of plain text.
QString outside(const QString& text)
{
    return QuoteOutside(excerpt(text));
}

// «parameters.jumps» and the like, as the messages name a field the
// program itself knows.
QString quoted(const QString& name)
{
    return TaskFileText::tr("«%1»").arg(name);
}

// Gives the parameter with its way from the top, as «parameters.jumps», the same form in which
// duplicateMessage names a field.
QString paramName(const char* name)
{
    return quoted(key(FieldParameters) + QLatin1Char('.') + key(name));
}

// The type as the messages name it after "а не". An absent field is Undefined, not Null: it leaves
// the switch and gets the text at the end, while a null written in the file is named as such.
QString typeName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return TaskFileText::tr("null");
    case QJsonValue::Bool:
        return TaskFileText::tr("логическое значение");
    case QJsonValue::Double:
        return TaskFileText::tr("число");
    case QJsonValue::String:
        return TaskFileText::tr("строка");
    case QJsonValue::Array:
        return TaskFileText::tr("массив");
    case QJsonValue::Object:
        return TaskFileText::tr("объект");
    case QJsonValue::Undefined:
        break;
    }
    return TaskFileText::tr("нет значения");
}

// Words Qt's parse errors. faultText borrows these texts for the strict check's faults, so a fault
// reads the same whichever of the two checks meets it; NoError and values not listed get the
// general text at the end.
QString parseErrorText(QJsonParseError::ParseError error)
{
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        return TaskFileText::tr("объект не закрыт");
    case QJsonParseError::MissingNameSeparator:
        return TaskFileText::tr("после имени поля нет двоеточия");
    case QJsonParseError::UnterminatedArray:
        return TaskFileText::tr("массив не закрыт");
    case QJsonParseError::MissingValueSeparator:
        return TaskFileText::tr("между значениями нет запятой");
    case QJsonParseError::IllegalValue:
        return TaskFileText::tr("недопустимое значение");
    case QJsonParseError::TerminationByNumber:
        return TaskFileText::tr("файл оборван посреди числа");
    case QJsonParseError::IllegalNumber:
        return TaskFileText::tr("недопустимое число");
    case QJsonParseError::IllegalEscapeSequence:
        return TaskFileText::tr("недопустимая escape-последовательность");
    case QJsonParseError::IllegalUTF8String:
        return TaskFileText::tr("строка не в кодировке UTF-8");
    case QJsonParseError::UnterminatedString:
        return TaskFileText::tr("строка не закрыта");
    case QJsonParseError::MissingObject:
        return TaskFileText::tr("ожидается объект");
    case QJsonParseError::DeepNesting:
        return TaskFileText::tr("слишком глубокая вложенность");
    case QJsonParseError::DocumentTooLarge:
        return TaskFileText::tr("документ слишком велик");
    case QJsonParseError::GarbageAtEnd:
        return TaskFileText::tr("лишние символы после конца документа");
    case QJsonParseError::NoError:
        break;
    }
    return TaskFileText::tr("ошибка разбора");
}

// What is wrong at the place the strict check stopped (not a duplicate
// name: that one has a message of its own).
QString faultText(const JsonCheck& check)
{
    switch (check.fault) {
    case JsonFault::UnterminatedObject:
        return parseErrorText(QJsonParseError::UnterminatedObject);
    case JsonFault::UnterminatedArray:
        return parseErrorText(QJsonParseError::UnterminatedArray);
    case JsonFault::MissingName:
        return TaskFileText::tr("ожидается имя поля в кавычках");
    case JsonFault::MissingNameSeparator:
        return parseErrorText(QJsonParseError::MissingNameSeparator);
    case JsonFault::MissingValueSeparator:
        return parseErrorText(QJsonParseError::MissingValueSeparator);
    case JsonFault::TrailingComma:
        return TaskFileText::tr("лишняя запятая перед закрывающей скобкой");
    case JsonFault::IllegalValue:
        return parseErrorText(QJsonParseError::IllegalValue);
    case JsonFault::IllegalNumber:
        // The number as the file spells it is text from outside, so it passes through outside()
        // before it is quoted.
        return TaskFileText::tr("недопустимое число %1").arg(outside(check.text));
    case JsonFault::IllegalEscape:
        return parseErrorText(QJsonParseError::IllegalEscapeSequence);
    case JsonFault::IllegalUtf8:
        return parseErrorText(QJsonParseError::IllegalUTF8String);
    case JsonFault::UnterminatedString:
        return parseErrorText(QJsonParseError::UnterminatedString);
    case JsonFault::ControlCharacter:
        return TaskFileText::tr("управляющий символ %1 внутри строки").arg(outside(check.text));
    case JsonFault::DeepNesting:
        return parseErrorText(QJsonParseError::DeepNesting);
    case JsonFault::GarbageAtEnd:
        return parseErrorText(QJsonParseError::GarbageAtEnd);
    // These three have no wording here and end in the general parse error. ParseTask deals with
    // them before it calls this function; another caller has to do the same to get a precise
    // message.
    case JsonFault::Empty:
    case JsonFault::DuplicateName:
    case JsonFault::None:
        break;
    }
    return parseErrorText(QJsonParseError::NoError);
}

// Puts a fault and its place into one message. The three texts go into a single arg() call on
// purpose: it fills all the markers in one pass, so a "%2" inside a quoted piece of the file stays
// as it is, where a chain of arg() calls would take it for a marker.
QString notJson(const QString& what, const JsonPlace& place)
{
    return TaskFileText::tr("файл задания — не JSON: %1 (строка %2, столбец %3)")
        .arg(what, QString::number(place.line), QString::number(place.column));
}

// Reads an integer field: the value is a JSON number without a fraction
// within the range of int. Sets error (with `what` naming the field) and
// gives nothing otherwise.
std::optional<int> readInt(const QJsonValue& value, const QString& what, QString& error)
{
    // Told apart from a wrong type first, so that a missing field is reported as missing and not
    // as a value of the wrong kind.
    if (value.isUndefined()) {
        error = TaskFileText::tr("нет поля %1").arg(what);
        return std::nullopt;
    }
    if (!value.isDouble()) {
        error = TaskFileText::tr("поле %1: ожидается целое число, а не %2").arg(what, typeName(value));
        return std::nullopt;
    }
    const double d = value.toDouble();
    // The form of the number doesn't matter, only its value: 5.0 and 1e3 pass as 5 and 1000, 2.5
    // does not. The finite test is needed because an infinity equals its own floor.
    if (!std::isfinite(d) || d != std::floor(d)) {
        error = TaskFileText::tr("поле %1: ожидается целое число, а не %2").arg(what, QString::number(d, 'g', 17));
        return std::nullopt;
    }
    // Must come before the cast, as converting a double outside int's range is undefined
    // behaviour. The range is symmetric: -2147483647 is taken, -2147483648 is refused.
    if (d < -2147483647.0 || d > 2147483647.0) {
        error = TaskFileText::tr("поле %1: число %2 слишком велико").arg(what, QString::number(d, 'g', 17));
        return std::nullopt;
    }
    return static_cast<int>(d);
}

// The row is counted from 1, as a reader of the file counts; callers with an index from 0 add 1
// themselves.
QString rowPrefix(qsizetype row)
{
    return TaskFileText::tr("строка %1 листинга").arg(row);
}

// A name given twice: a listing row's field by its row, as the row's other
// messages name it; any other by its way from the top, «parameters.jumps»
// or «strategy», an array's element by its number from 1.
QString duplicateMessage(const JsonCheck& check)
{
    const std::vector<JsonPathStep>& path = check.path;
    QString prefix;
    QString name;
    // A path such as listing, 2, page is a field of a listing row: the index counts from 0, so the
    // message speaks of row 3 and of the field page alone. A negative index marks a step that is a
    // name and not an array element.
    if (path.size() == 3 && path[0].index < 0 && path[0].name == QLatin1String(FieldListing) && path[1].index >= 0) {
        prefix = rowPrefix(path[1].index + 1) + QStringLiteral(": ");
        name = path[2].name;
    } else {
        QStringList steps;
        // Any other path is joined with dots, elements counted from 1: the steps parameters and
        // jumps give parameters.jumps.
        for (const JsonPathStep& step : path)
            steps << (step.index >= 0 ? QString::number(step.index + 1) : step.name);
        name = steps.join(QLatin1Char('.'));
    }
    // The joined name is quoted as a whole, so the cut to 40 units applies to the full path and
    // not to each step.
    return prefix
        + TaskFileText::tr("поле %1 задано дважды (строка %2, столбец %3)")
              .arg(outside(name), QString::number(check.place.line), QString::number(check.place.column));
}

// Reads one listing row (counted from 1) into out. The command is read first, because it decides
// which other fields the row must have and which it may not. On a failure error is set and out may
// be partly filled, so the caller has to drop it, as ParseTask does with the whole task. Whether
// the numbers suit the listing is left to ValidateTaskListing.
bool readRow(const QJsonValue& value, int row, ProgramRow& out, QString& error)
{
    if (!value.isObject()) {
        error = TaskFileText::tr("%1: ожидается объект JSON, а не %2").arg(rowPrefix(row), typeName(value));
        return false;
    }
    const QJsonObject obj = value.toObject();
    const QJsonValue command = obj.value(key(RowCommand));
    if (command.isUndefined()) {
        error = TaskFileText::tr("%1: нет поля %2").arg(rowPrefix(row), quoted(key(RowCommand)));
        return false;
    }
    if (!command.isString()) {
        error = TaskFileText::tr("%1: поле %2 должно быть строкой, а не %3")
                    .arg(rowPrefix(row), quoted(key(RowCommand)), typeName(command));
        return false;
    }
    const QString name = command.toString();
    // The order matters: the loop at the end finds each field's target by its position here, with
    // the command third.
    QStringList fields{key(RowPage), key(RowOffset), key(RowCommand)};
    if (name == QLatin1String(CommandSimple)) {
        out.kind = ProgramRow::Kind::Simple;
    } else if (name == QLatin1String(CommandData)) {
        out.kind = ProgramRow::Kind::Data;
        fields << key(RowDataPage);
    } else if (name == QLatin1String(CommandJump)) {
        out.kind = ProgramRow::Kind::Jump;
        fields << key(RowTargetPage) << key(RowTargetOffset);
    } else {
        error = TaskFileText::tr("%1: неизвестная команда %2; допустимы %3, %4, %5")
                    .arg(rowPrefix(row), outside(name), key(CommandSimple), key(CommandData), key(CommandJump));
        return false;
    }
    // Fields of another command are refused, not ignored: a targetPage in a data row is an error.
    // This runs before the numbers are read, so an extra field is reported ahead of a missing one.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (!fields.contains(it.key())) {
            error = TaskFileText::tr("%1: лишнее поле %2 у команды %3").arg(rowPrefix(row), outside(it.key()), name);
            return false;
        }
    }
    int* targets[] = {&out.page, &out.offset, &out.refPage, &out.refOffset};
    // Set for every kind, so a simple row holds zeros and a data row a zero refOffset, whatever
    // out held before.
    out.refPage = 0;
    out.refOffset = 0;
    // The command has no target, so the positions after it shift by one: dataPage or targetPage at
    // 3 goes to refPage at 2, targetOffset at 4 goes to refOffset at 3.
    for (int i = 0; i < fields.size(); ++i) {
        if (i == 2)
            continue; // the command
        QString fieldError;
        const std::optional<int> v = readInt(obj.value(fields[i]), quoted(fields[i]), fieldError);
        if (!v) {
            error = rowPrefix(row) + QStringLiteral(": ") + fieldError;
            return false;
        }
        *targets[i < 2 ? i : i - 1] = *v;
    }
    return true;
}

// Both ends are included: 1 and max pass. An empty text means the value is accepted, the
// convention of all the checks below.
QString checkRange(int value, int max, const char* param, const QString& what)
{
    if (value < 1 || value > max)
        return TaskFileText::tr("параметр %1 (%2) = %3: допустимы значения от 1 до %4")
            .arg(paramName(param), what)
            .arg(value)
            .arg(max);
    return {};
}

// A strategy the files do not offer, or no strategy's key at all.
QString unknownStrategy(const QString& given)
{
    return TaskFileText::tr("поле %1: неизвестная стратегия %2; допустимы %3")
        .arg(quoted(key(FieldStrategy)), outside(given), StrategyKeysIn(StrategyPlace::TaskFile));
}

// Used twice: by ParseTask on the JSON array before any row is read, and by ValidateTaskListing on
// the rows themselves. The size is a long long so that either container's size fits.
QString listingSizeError(const Task& t, long long size)
{
    return TaskFileText::tr("строк в листинге: %1, а должно быть %2 (виртуальных страниц: %3, команд на странице: %4)")
        .arg(size)
        .arg(t.expectedRows())
        .arg(t.virtualPages)
        .arg(t.instructionsPerPage());
}

} // namespace

// Writes the task as it stands, without checking it; a task that breaks the limits gives a file
// ParseTask refuses. TaskVariantId hashes these bytes, so a change of spacing, field order or
// version here changes the id of every task.
QByteArray WriteTask(const Task& task)
{
    // Written by hand rather than by QJsonDocument, so that each listing row
    // stays on one line and a teacher can read and edit the file.
    const QByteArray strategy = QJsonDocument(QJsonArray{StrategyKey(task.strategy)}).toJson(QJsonDocument::Compact);
    QByteArray out;
    // A guess at the final size, there only to spare the buffer from growing again and again over
    // a long listing.
    out.reserve(256 + static_cast<qsizetype>(task.listing.size()) * 72);
    out += "{\n";
    out += "  \"" + QByteArray(FieldFormat) + "\": \"" + QByteArray(TaskFormat::Name) + "\",\n";
    out += "  \"" + QByteArray(FieldVersion) + "\": " + QByteArray::number(TaskFormat::Version) + ",\n";
    out += "  \"" + QByteArray(FieldParameters) + "\": {\n";
    const std::pair<const char*, int> params[] = {
        {ParamVirtualPages, task.virtualPages}, {ParamPageSizeKb, task.pageSizeKb},
        {ParamPhysicalFrames, task.physicalFrames}, {ParamJumps, task.jumps},
        {ParamDataAccesses, task.dataAccesses}};
    for (std::size_t i = 0; i < std::size(params); ++i) {
        out += "    \"" + QByteArray(params[i].first) + "\": " + QByteArray::number(params[i].second);
        // JSON allows no comma after the last member, and the strict check refuses a file that has
        // one.
        out += i + 1 < std::size(params) ? ",\n" : "\n";
    }
    out += "  },\n";
    // The key went through QJsonDocument as the one element of an array, to get its quotes and
    // escapes right: from ["x"] the first and last characters are cut, which leaves "x".
    out += "  \"" + QByteArray(FieldStrategy) + "\": " + strategy.mid(1, strategy.size() - 2) + ",\n";
    // Written only when the task has a form; ParseTask takes the field's absence as no error.
    if (task.check)
        out += "  \"" + QByteArray(FieldCheck) + "\": \"" + CheckFormKey(*task.check).toLatin1() + "\",\n";
    out += "  \"" + QByteArray(FieldListing) + "\": [";
    for (std::size_t i = 0; i < task.listing.size(); ++i) {
        const ProgramRow& r = task.listing[i];
        // Each row opens by closing the line before it, so the comma stands after every row but
        // the last.
        out += i == 0 ? "\n    {" : ",\n    {";
        out += "\"page\": " + QByteArray::number(r.page) + ", \"offset\": " + QByteArray::number(r.offset);
        // Each kind writes only the fields readRow accepts for it; one more number here would make
        // the file unreadable.
        switch (r.kind) {
        case ProgramRow::Kind::Simple:
            out += ", \"command\": \"simple\"}";
            break;
        case ProgramRow::Kind::Data:
            out += ", \"command\": \"data\", \"dataPage\": " + QByteArray::number(r.refPage) + "}";
            break;
        case ProgramRow::Kind::Jump:
            out += ", \"command\": \"jump\", \"targetPage\": " + QByteArray::number(r.refPage)
                + ", \"targetOffset\": " + QByteArray::number(r.refOffset) + "}";
            break;
        }
    }
    // An empty listing closes on the line it opened on, as []; otherwise the bracket gets a line
    // of its own.
    out += task.listing.empty() ? "]\n" : "\n  ]\n";
    out += "}\n";
    return out;
}

// Lets code outside this file use faultText's wording, without the place of the fault, which the
// caller adds if it wants it.
QString JsonFaultText(const JsonCheck& check)
{
    return faultText(check);
}

QString JsonTypeName(const QJsonValue& value)
{
    return typeName(value);
}

// Checks everything that can be judged without the listing and returns the first fault, or an
// empty text. ParseTask calls it before it relies on expectedRows(), which is worked out from
// these parameters.
QString ValidateTaskParameters(const Task& t)
{
    using namespace TaskFormat;
    // All five are worked out at once, but only the first fault in this order is reported.
    const QString ranges[] = {
        checkRange(t.virtualPages, MaxVirtualPages, ParamVirtualPages, TaskFileText::tr("количество виртуальных страниц")),
        checkRange(t.pageSizeKb, MaxPageSizeKb, ParamPageSizeKb, TaskFileText::tr("размер страницы в КБ")),
        checkRange(t.physicalFrames, MaxCount, ParamPhysicalFrames, TaskFileText::tr("количество кадров")),
        checkRange(t.jumps, MaxCount, ParamJumps, TaskFileText::tr("количество переходов")),
        checkRange(t.dataAccesses, MaxCount, ParamDataAccesses, TaskFileText::tr("количество обращений к данным")),
    };
    for (const QString& error : ranges) {
        if (!error.isEmpty())
            return error;
    }
    // Equal numbers are refused as well: 8 frames for 8 pages would hold every page, and nothing
    // would ever be replaced.
    if (t.physicalFrames >= t.virtualPages)
        return TaskFileText::tr("параметр %1 = %2 не меньше числа виртуальных страниц %3: кадров должно быть меньше, "
                  "чем страниц, иначе страницы не откачиваются")
            .arg(paramName(ParamPhysicalFrames))
            .arg(t.physicalFrames)
            .arg(t.virtualPages);
    // Multiplied as long long, so the product can't overflow int before it is compared.
    if (static_cast<long long>(t.virtualPages) * t.pageSizeKb > MaxPagesTimesKb)
        return TaskFileText::tr("параметры %1 × %2 = %3 больше %4: в файле не может быть больше 65535 команд")
            .arg(paramName(ParamVirtualPages), paramName(ParamPageSizeKb))
            .arg(static_cast<long long>(t.virtualPages) * t.pageSizeKb)
            .arg(MaxPagesTimesKb);
    // Comes last, so a fault in the numbers is told first; ParseTask keeps an unknown key for the
    // same place in the order.
    if (!IsOfferedIn(t.strategy, StrategyPlace::TaskFile))
        return unknownStrategy(StrategyKey(t.strategy));
    return {};
}

// Checks the listing against parameters that have passed ValidateTaskParameters; the page and
// offset of each row are fully determined by its position. Returns the first fault, by row, and
// then the totals.
QString ValidateTaskListing(const Task& t)
{
    using namespace TaskFormat;

    const int perPage = t.instructionsPerPage();
    const int rows = t.expectedRows();
    if (static_cast<long long>(t.listing.size()) != rows)
        return listingSizeError(t, static_cast<long long>(t.listing.size()));
    // The start of a page's last command, not its last byte: with 4 commands on a page it is 3
    // command lengths.
    const int lastOffset = (perPage - 1) * InstructionBytes;
    int jumps = 0;
    int accesses = 0;
    for (int i = 0; i < rows; ++i) {
        const ProgramRow& r = t.listing[static_cast<std::size_t>(i)];
        // Made only for a message: a listing of 65,530 rows is checked often.
        const auto prefix = [i] { return rowPrefix(i + 1); };
        // The rows run through the file without gaps: with 4 commands on a page, row index 5 must
        // be on page 1 at an offset of one command length.
        const int page = i / perPage;
        const int offset = (i % perPage) * InstructionBytes;
        if (r.page != page)
            return TaskFileText::tr("%1: страница %2, а должна быть %3 (команд на странице: %4)")
                .arg(prefix())
                .arg(r.page)
                .arg(page)
                .arg(perPage);
        if (r.offset != offset)
            return TaskFileText::tr("%1: смещение %2, а должно быть %3 (длина команды — %4 байт)")
                .arg(prefix())
                .arg(r.offset)
                .arg(offset)
                .arg(InstructionBytes);
        // A simple command refers to nothing, so its refPage and refOffset are not looked at.
        if (r.kind == ProgramRow::Kind::Simple)
            continue;
        // Pages count from 0, so with 8 pages the last valid one is 7. This holds for data pages
        // and jump targets alike.
        if (r.refPage < 0 || r.refPage >= t.virtualPages)
            return TaskFileText::tr("%1: страница %2 вне файла из %3 страниц").arg(prefix()).arg(r.refPage).arg(t.virtualPages);
        // An access names a page only, so the offset checks below are for jumps alone.
        if (r.kind == ProgramRow::Kind::Data) {
            ++accesses;
            continue;
        }
        ++jumps;
        if (r.refOffset < 0 || r.refOffset > lastOffset)
            return TaskFileText::tr("%1: смещение перехода %2 вне страницы в %3 КБ (от 0 до %4)")
                .arg(prefix())
                .arg(r.refOffset)
                .arg(t.pageSizeKb)
                .arg(lastOffset);
        // A jump has to land on the start of a command, not inside one. The range was checked just
        // above, so the offset isn't negative here.
        if (r.refOffset % InstructionBytes != 0)
            return TaskFileText::tr("%1: смещение перехода %2 не кратно %3").arg(prefix()).arg(r.refOffset).arg(InstructionBytes);
    }
    // The parameter is an upper limit, not an exact count: with jumps = 5 a listing of 3 jumps
    // passes and one of 6 does not. The same goes for data accesses below.
    if (jumps > t.jumps)
        return TaskFileText::tr("команд перехода в листинге: %1, а параметр %2 допускает не больше %3")
            .arg(jumps)
            .arg(paramName(ParamJumps))
            .arg(t.jumps);
    if (accesses > t.dataAccesses)
        return TaskFileText::tr("команд доступа к данным в листинге: %1, а параметр %2 допускает не больше %3")
            .arg(accesses)
            .arg(paramName(ParamDataAccesses))
            .arg(t.dataAccesses);
    return {};
}

// The listing is checked only once the parameters hold, because its check divides by and counts
// with values worked out from them.
QString ValidateTask(const Task& task)
{
    const QString error = ValidateTaskParameters(task);
    return error.isEmpty() ? ValidateTaskListing(task) : error;
}

// Reads a task from a file's bytes. On success ok is set and the task has passed the same checks
// as in ValidateTask; otherwise error holds one message and the task is a default one. Names at
// the top level that aren't looked up here are passed over, while unknown names among the
// parameters or in a row are errors.
TaskParseResult ParseTask(const QByteArray& bytes)
{
    TaskParseResult result;
    // The one way out on a fault: it resets the task, so no half-read values reach the caller
    // along with the error.
    auto fail = [&result](const QString& message) {
        result.ok = false;
        result.task = Task();
        result.error = message;
        return result;
    };
    // Checked before anything is parsed, so an oversized file costs no more than this comparison.
    if (bytes.size() > TaskFormat::MaxFileBytes)
        return fail(TaskFileText::tr("файл задания слишком велик: %1 байт, а допустимо не больше %2 МБ")
                        .arg(bytes.size())
                        .arg(TaskFormat::MaxFileBytes / (1024 * 1024)));
    if (bytes.trimmed().isEmpty())
        return fail(TaskFileText::tr("файл задания пуст"));

    // Qt's reader takes what JSON does not allow (a name given twice, the
    // last one winning; numbers such as 1. or .5; unknown escapes; raw
    // control characters in strings): the strict check goes first and names
    // the line and the column of the fault.
    const JsonCheck check = CheckStrictJson(bytes);
    if (check.fault == JsonFault::Empty)
        return fail(TaskFileText::tr("файл задания пуст"));
    if (check.fault == JsonFault::DuplicateName)
        return fail(duplicateMessage(check));
    if (check.fault != JsonFault::None)
        return fail(notJson(faultText(check), check.place));
    if (!check.rootIsObject)
        return fail(TaskFileText::tr("файл задания должен быть объектом JSON { … }"));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    // Not expected after the strict check, but Qt has the last word.
    if (parseError.error != QJsonParseError::NoError)
        return fail(notJson(parseErrorText(parseError.error), JsonPlaceOf(bytes, parseError.offset)));
    if (!doc.isObject())
        return fail(TaskFileText::tr("файл задания должен быть объектом JSON { … }"));
    const QJsonObject root = doc.object();

    const QJsonValue format = root.value(key(FieldFormat));
    if (format.isUndefined())
        return fail(TaskFileText::tr("нет поля %1: это не файл задания").arg(quoted(key(FieldFormat))));
    // A format that isn't a string is described by its type, as it has no text to quote.
    if (format.toString() != QLatin1String(TaskFormat::Name))
        return fail(TaskFileText::tr("поле %1: %2 вместо «%3» — это не файл задания")
                        .arg(quoted(key(FieldFormat)),
                             format.isString() ? outside(format.toString()) : typeName(format),
                             QLatin1String(TaskFormat::Name)));

    QString error;
    const std::optional<int> version = readInt(root.value(key(FieldVersion)), quoted(key(FieldVersion)), error);
    if (!version)
        return fail(error);
    // Settled before the other fields are read: a file from a newer version is called that, and
    // not blamed for fields this version doesn't know.
    if (*version > TaskFormat::Version)
        return fail(TaskFileText::tr("файл задания версии %1 создан более новой версией программы; эта программа "
                       "читает только версию %2")
                        .arg(*version)
                        .arg(TaskFormat::Version));
    if (*version < 1)
        return fail(TaskFileText::tr("поле %1: версии %2 не бывает (эта программа читает версию %3)")
                        .arg(quoted(key(FieldVersion)))
                        .arg(*version)
                        .arg(TaskFormat::Version));

    const QJsonValue paramsValue = root.value(key(FieldParameters));
    if (paramsValue.isUndefined())
        return fail(TaskFileText::tr("нет поля %1").arg(quoted(key(FieldParameters))));
    if (!paramsValue.isObject())
        return fail(TaskFileText::tr("поле %1: ожидается объект, а не %2").arg(quoted(key(FieldParameters)), typeName(paramsValue)));
    const QJsonObject params = paramsValue.toObject();
    Task task;
    // One table serves both loops below: the first reads each parameter into its place, the second
    // takes any name not in the table for unknown.
    const std::pair<const char*, int*> fields[] = {
        {ParamVirtualPages, &task.virtualPages}, {ParamPageSizeKb, &task.pageSizeKb},
        {ParamPhysicalFrames, &task.physicalFrames}, {ParamJumps, &task.jumps},
        {ParamDataAccesses, &task.dataAccesses}};
    for (const auto& field : fields) {
        const std::optional<int> v = readInt(params.value(key(field.first)), paramName(field.first), error);
        if (!v)
            return fail(error);
        *field.second = *v;
    }
    // Runs after the reading loop, so a misspelt name is first noticed by what it leaves out: with
    // "jump" in place of "jumps" the message says that jumps is missing. Only a name given on top
    // of a full set gets here.
    for (auto it = params.begin(); it != params.end(); ++it) {
        bool known = false;
        for (const auto& field : fields)
            known = known || it.key() == QLatin1String(field.first);
        // Only the unknown name is cut to 40 units; the prefix is added after the cut, then the
        // whole is escaped together.
        if (!known)
            return fail(TaskFileText::tr("неизвестный параметр %1")
                            .arg(QuoteOutside(key(FieldParameters) + QLatin1Char('.') + excerpt(it.key()))));
    }

    const QJsonValue strategy = root.value(key(FieldStrategy));
    if (strategy.isUndefined())
        return fail(TaskFileText::tr("нет поля %1").arg(quoted(key(FieldStrategy))));
    if (!strategy.isString())
        return fail(TaskFileText::tr("поле %1: ожидается строка, а не %2").arg(quoted(key(FieldStrategy)), typeName(strategy)));
    const QString strategyKey = strategy.toString();
    const std::optional<StrategyId> strategyId = StrategyFromKey(strategyKey);
    // An unknown key is told where a strategy the files do not offer is:
    // after the parameters' checks.
    task.strategy = strategyId.value_or(StrategyId::Lru);

    const QJsonValue form = root.value(key(FieldCheck));
    if (!form.isUndefined()) {
        if (!form.isString())
            return fail(TaskFileText::tr("поле %1: ожидается строка, а не %2").arg(quoted(key(FieldCheck)), typeName(form)));
        // An unknown key gives no form, and that is an error: it isn't treated like a field left
        // out.
        task.check = CheckFormFromKey(form.toString());
        if (!task.check)
            return fail(TaskFileText::tr("поле %1: неизвестная форма проверки %2; допустимы %3, %4")
                            .arg(quoted(key(FieldCheck)), outside(form.toString()), CheckFormKey(CheckForm::Exam),
                                 CheckFormKey(CheckForm::Practice)));
    }

    const QJsonValue listing = root.value(key(FieldListing));
    if (listing.isUndefined())
        return fail(TaskFileText::tr("нет поля %1").arg(quoted(key(FieldListing))));
    if (!listing.isArray())
        return fail(TaskFileText::tr("поле %1: ожидается массив, а не %2").arg(quoted(key(FieldListing)), typeName(listing)));
    // Has to come before the listing's size is compared, since expectedRows() is worked out from
    // these parameters.
    error = ValidateTaskParameters(task);
    if (error.isEmpty() && !strategyId)
        error = unknownStrategy(strategyKey);
    if (!error.isEmpty())
        return fail(error);
    const QJsonArray rows = listing.toArray();
    // Compared before the resize and the rows, so the memory taken is bounded by the checked
    // parameters and not by what the array holds.
    if (rows.size() != task.expectedRows())
        return fail(listingSizeError(task, rows.size()));
    task.listing.resize(static_cast<std::size_t>(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!readRow(rows.at(i), static_cast<int>(i + 1), task.listing[static_cast<std::size_t>(i)], error))
            return fail(error);
    }

    // readRow saw each row alone; the order of the rows, the targets' ranges and the totals are
    // checked here, once all of them are in.
    error = ValidateTaskListing(task);
    if (!error.isEmpty())
        return fail(error);
    result.ok = true;
    result.task = std::move(task);
    return result;
}

// A short id for telling variants apart: equal tasks give equal ids. It is only 32 bits of a hash,
// so two different tasks can, rarely, share one; don't use it as a unique key.
QString TaskVariantId(const Task& task)
{
    // The form of the check mode is how the variant is worked, not the variant.
    Task variant = task;
    // Without a form WriteTask leaves the check field out, so the same task gets one id whether it
    // was saved for either form or for none.
    variant.check.reset();
    const QByteArray digest = QCryptographicHash::hash(WriteTask(variant), QCryptographicHash::Sha256);
    // Four bytes make eight hex digits: the bytes 1a 2b 3c 4d become 1A2B-3C4D.
    const QString hex = QString::fromLatin1(digest.left(4).toHex()).toUpper();
    return hex.left(4) + QLatin1Char('-') + hex.mid(4);
}

QString DescribeJsonFault(const JsonCheck& check)
{
    return faultText(check);
}
