/*
 * Turns an address-translation task, a setup plus its list of reads and writes, into JSON text and
 * back, and draws random tasks from a seed. The reader goes from the outside in: strict JSON, then
 * format and version, then the bit widths, then the pages and frames bounded by those widths, and
 * last the references. Its helpers report a bad value by throwing a message, which
 * ParseTranslationTask catches and returns as its error. The writer emits the forms the reader
 * accepts, so the field names, number forms and optional fields of the two must change together.
 */
#include "analysis/TranslationTask.h"

#include "analysis/StrictJson.h"
#include "analysis/TaskFile.h"
#include "analysis/Xoshiro256.h"
#include "io/OutsideText.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Gives the free functions here a tr() in the context "TranslationTask". The translation files
// look messages up by that context, so renaming it would lose their translations.
class TranslationTaskText {
    Q_DECLARE_TR_FUNCTIONS(TranslationTask)
};

// A field the program knows, as the messages name it: «parameters.vaBits».
QString field(const QString& path)
{
    return TranslationTaskText::tr("«%1»").arg(path);
}

// Messages name a parameter by its full path in the file: param("vaBits") gives
// «parameters.vaBits».
QString param(const char* name)
{
    return field(QStringLiteral("parameters.") + QLatin1String(name));
}

// Carries the finished, already translated message from any depth of helper to the one catch in
// ParseTranslationTask. It has no standard exception as its base, so a handler for std::exception
// would not see it.
struct Refused {
    QString message;
};

// Being noreturn, it lets callers go on as if the tested condition held, for example dereferencing
// an optional right after the check.
[[noreturn]] void refuse(const QString& message)
{
    throw Refused{message};
}

QString typeName(const QJsonValue& v)
{
    return JsonTypeName(v);
}

// An integer field within [low, high]; absent: fallback when given.
std::int64_t integer(const QJsonValue& v, const QString& what, std::int64_t low, std::int64_t high,
                     std::optional<std::int64_t> fallback = std::nullopt)
{
    // Only an absent field gets the fallback; an explicit null is not undefined and is refused
    // below as a non-number.
    if (v.isUndefined()) {
        // The fallback is returned without the range check, so it may lie outside [low, high]. The
        // callers use this for "not given": frames and ways accept 1 and up in the file but become
        // 0 when absent.
        if (fallback)
            return *fallback;
        refuse(TranslationTaskText::tr("нет поля %1").arg(what));
    }
    const double d = v.toDouble();
    if (!v.isDouble() || !std::isfinite(d) || d != std::floor(d))
        refuse(TranslationTaskText::tr("поле %1: ожидается целое число, а не %2")
                   .arg(what, v.isDouble() ? QString::number(d, 'g', 17) : typeName(v)));
    // The value is taken again as a 64-bit integer because a double is exact only up to 2^53, and
    // a seed may go up to 2^63 - 1. A whole number too large for 64 bits, such as 1e300, yields
    // the default, the lowest int64, which the next test refuses whatever the range.
    const std::int64_t n = v.toInteger(std::numeric_limits<std::int64_t>::min());
    if (n < low || n > high || (n == std::numeric_limits<std::int64_t>::min()))
        refuse(TranslationTaskText::tr("поле %1 = %2: допустимы целые числа от %3 до %4")
                   .arg(what, QString::number(d, 'g', 17), QString::number(low), QString::number(high)));
    return n;
}

// Zero and fractions are allowed. The upper bound keeps sums over many references finite and the
// numbers readable without an exponent.
double nanoseconds(const QJsonValue& v, const QString& what)
{
    if (!v.isDouble() || !std::isfinite(v.toDouble()) || v.toDouble() < 0 || v.toDouble() > 1e15)
        refuse(TranslationTaskText::tr("поле %1: ожидается время в нс, число от 0 до 1e15, а не %2")
                   .arg(what, v.isDouble() ? QString::number(v.toDouble(), 'g', 17) : typeName(v)));
    return v.toDouble();
}

// A missing field is not an object either, so this also refuses a file without a required one.
QJsonObject object(const QJsonValue& v, const QString& what)
{
    if (!v.isObject())
        refuse(TranslationTaskText::tr("поле %1: ожидается объект, а не %2").arg(what, typeName(v)));
    return v.toObject();
}

QJsonArray array(const QJsonValue& v, const QString& what)
{
    if (!v.isArray())
        refuse(TranslationTaskText::tr("поле %1: ожидается массив, а не %2").arg(what, typeName(v)));
    return v.toArray();
}

// Refuses a name outside the list. Otherwise a misspelt optional field would be passed over and
// its default used with no sign to the user. A new parameter has to be added to the caller's list
// as well as read.
void onlyKnown(const QJsonObject& o, const QStringList& known, const QString& where)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!known.contains(it.key()))
            refuse(TranslationTaskText::tr("лишнее поле %1 в %2").arg(QuoteOutside(it.key().left(40)), where));
    }
}

// [low, high] of two page numbers, or [page, frame].
std::pair<std::int64_t, std::int64_t> pair(const QJsonValue& v, const QString& what, std::int64_t firstMax, std::int64_t secondMax)
{
    // The same field name serves for the list, the pair and both its numbers, so a message points
    // to the field and not to the place within it.
    const QJsonArray a = array(v, what);
    if (a.size() != 2)
        refuse(TranslationTaskText::tr("поле %1: ожидается пара чисел [a, b]").arg(what));
    return {integer(a[0], what, 0, firstMax), integer(a[1], what, 0, secondMax)};
}

// CheckTranslationSetup words its messages with these names, so a user of a file reads
// «parameters.vaBits» where a user of the command line would read an option.
TranslationNames fileNames()
{
    TranslationNames n;
    n.addressBits = param("vaBits");
    n.pageBits = param("pageBits");
    n.physicalBits = param("paBits");
    n.levels = param("levels");
    n.topBits = param("topBits");
    n.frames = param("frames");
    n.map = param("map");
    n.valid = param("valid");
    n.tlb = field(QStringLiteral("parameters.tlb.entries"));
    n.tlbWays = field(QStringLiteral("parameters.tlb.ways"));
    n.nruPeriod = param("nruPeriod");
    return n;
}

// "r 0x3229", "w 0x0": as the writer writes them.
std::optional<MemoryAccess> reference(const QString& text)
{
    // The length test comes first so that text[0] exists. Exactly one space and a lower-case 0x
    // are required.
    if (text.size() < 4 || (text[0] != u'r' && text[0] != u'w') || !text.mid(1, 3).startsWith(QStringLiteral(" 0x")))
        return std::nullopt;
    const QStringView digits = QStringView(text).mid(4);
    // Checking each digit leaves no room for a sign, a space or a second prefix that the number
    // conversion might take. Upper-case digits are refused, leading zeros are not. Eight digits at
    // most keep the value within 32 bits, so the cast below loses nothing.
    if (digits.isEmpty() || digits.size() > 8
        || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }))
        return std::nullopt;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    return MemoryAccess{std::uint32_t(value), text[0] == u'w'};
}

// Lower-case digits without padding, the form that reference() reads back.
QByteArray hex(std::uint64_t v)
{
    return "0x" + QByteArray::number(qulonglong(v), 16);
}

QByteArray number(double ns)
{
    return NanosecondsText(ns).toLatin1();
}

} // namespace

QByteArray WriteTranslationTask(const TranslationTask& task)
{
    const TranslationSetup& s = task.setup;
    QByteArray out;
    // A reference with a four-digit address takes 16 bytes: the line break, four spaces, two
    // quotes, "r ", "0x3229" and a comma. Longer addresses only make the buffer grow.
    out.reserve(512 + qsizetype(task.references.size()) * 16);
    out += "{\n  \"format\": \"" + QByteArray(TranslationTaskFormat::Name) + "\",\n";
    out += "  \"version\": " + QByteArray::number(TranslationTaskFormat::Version) + ",\n";
    out += "  \"parameters\": {\n";
    out += "    \"vaBits\": " + QByteArray::number(s.addressBits) + ",\n";
    out += "    \"pageBits\": " + QByteArray::number(s.pageBits) + ",\n";
    out += "    \"paBits\": " + QByteArray::number(s.physicalBits) + ",\n";
    out += "    \"levels\": " + QByteArray::number(s.levels) + ",\n";
    // The reader refuses topBits with any other number of levels, so it must be left out then.
    if (s.levels == 2)
        out += "    \"topBits\": " + QByteArray::number(s.topBits) + ",\n";
    // The resolved count is written, not the 0 that stands for 2^(M-P), since the reader takes no
    // frames below 1. A task read back therefore holds the explicit number.
    out += "    \"frames\": " + QByteArray::number(qulonglong(s.frameCount())) + ",\n";
    // No field means that every page is valid, just as the empty vector does. A vector with no
    // page set is written as an empty list, which the reader tells apart from a missing field.
    if (!s.valid.empty()) {
        out += "    \"valid\": [";
        bool first = true;
        // Runs of valid pages become inclusive ranges: valid, valid, invalid, valid gives [0, 1],
        // [3, 3].
        for (std::uint32_t p = 0; p < s.pageCount();) {
            if (!s.valid[p]) {
                ++p;
                continue;
            }
            std::uint32_t q = p;
            while (q + 1 < s.pageCount() && s.valid[q + 1])
                ++q;
            out += (first ? "[" : ", [") + QByteArray::number(p) + ", " + QByteArray::number(q) + "]";
            first = false;
            p = q + 1;
        }
        out += "],\n";
    }
    out += "    \"map\": [";
    // The order is kept because the pages are loaded in it, and so it affects which page a
    // strategy sends out first.
    for (std::size_t i = 0; i < s.map.size(); ++i)
        out += (i ? ", [" : "[") + QByteArray::number(s.map[i].first) + ", " + QByteArray::number(s.map[i].second) + "]";
    out += "],\n";
    out += "    \"strategy\": \"" + TranslationStrategyKey(s.strategy).toLatin1() + "\",\n";
    out += "    \"nruPeriod\": " + QByteArray::number(s.nruPeriod) + ",\n";
    out += "    \"seed\": " + QByteArray::number(qulonglong(s.seed)) + ",\n";
    // Without a TLB the object is left out, since the reader wants at least one entry. Ways of 0,
    // fully associative, is written as the number of entries, which means the same: one set
    // holding them all.
    if (s.tlbEntries > 0)
        out += "    \"tlb\": {\"entries\": " + QByteArray::number(s.tlbEntries) + ", \"ways\": "
            + QByteArray::number(s.tlbWays > 0 ? s.tlbWays : s.tlbEntries) + ", \"policy\": \""
            + TlbPolicyKey(s.tlbPolicy).toLatin1() + "\"},\n";
    // The shortest exact form lets each time come back as the same double.
    out += "    \"times\": {\"tlb\": " + number(s.times.tlb) + ", \"mem\": " + number(s.times.memory)
        + ", \"fault\": " + number(s.times.fault) + ", \"dirty\": " + number(s.times.dirtyFault) + "}\n";
    out += "  },\n  \"references\": [";
    for (std::size_t i = 0; i < task.references.size(); ++i) {
        const MemoryAccess& a = task.references[i];
        out += (i ? ",\n    \"" : "\n    \"") + QByteArray(a.write ? "w " : "r ") + hex(a.address) + "\"";
    }
    // With no references the bracket closes on its own line's end; otherwise it goes on a new line
    // after the last one.
    out += task.references.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

TranslationTaskParseResult ParseTranslationTask(const QByteArray& bytes)
{
    TranslationTaskParseResult result;
    try {
        // Tested before any parsing, so that an oversized file costs no parsing time or memory.
        if (bytes.size() > TranslationTaskFormat::MaxFileBytes)
            refuse(TranslationTaskText::tr("файл задания слишком велик: %1 байт, а допустимо не больше %2 МБ")
                       .arg(bytes.size())
                       .arg(TranslationTaskFormat::MaxFileBytes / (1024 * 1024)));
        // Runs ahead of Qt's parser, which would accept a repeated name and keep just one of its
        // values, and it gives the line and column for the messages.
        const JsonCheck check = CheckStrictJson(bytes);
        if (check.fault == JsonFault::Empty)
            refuse(TranslationTaskText::tr("файл задания пуст"));
        if (check.fault == JsonFault::DuplicateName) {
            QStringList steps;
            // Array positions are shown counting from 1, so index 2 inside "references" reads as
            // references.3.
            for (const JsonPathStep& step : check.path)
                steps << (step.index >= 0 ? QString::number(step.index + 1) : step.name);
            refuse(TranslationTaskText::tr("поле %1 задано дважды (строка %2, столбец %3)")
                       .arg(QuoteOutside(steps.join(u'.').left(40)), QString::number(check.place.line),
                            QString::number(check.place.column)));
        }
        if (check.fault != JsonFault::None)
            refuse(TranslationTaskText::tr("файл задания — не JSON: %1 (строка %2, столбец %3)")
                       .arg(JsonFaultText(check), QString::number(check.place.line), QString::number(check.place.column)));
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        if (!check.rootIsObject || !document.isObject())
            refuse(TranslationTaskText::tr("файл задания должен быть объектом JSON { … }"));
        const QJsonObject root = document.object();
        const QJsonValue format = root.value(QStringLiteral("format"));
        // A value that is no string gives an empty toString() and so fails here too; the message
        // then names its type instead of its text.
        if (format.toString() != QLatin1String(TranslationTaskFormat::Name))
            refuse(TranslationTaskText::tr("поле %1: %2 вместо «%3» — это не файл задания трансляции адресов")
                       .arg(field(QStringLiteral("format")),
                            format.isString() ? QuoteOutside(format.toString().left(40)) : typeName(format),
                            QLatin1String(TranslationTaskFormat::Name)));
        const std::int64_t version = integer(root.value(QStringLiteral("version")), field(QStringLiteral("version")), 1,
                                             std::numeric_limits<int>::max());
        // Must come before the check for unknown fields: a file of a later version with new fields
        // should be reported as such, not as having a superfluous field.
        if (version > TranslationTaskFormat::Version)
            refuse(TranslationTaskText::tr("файл задания версии %1 создан более новой версией программы; эта программа "
                                           "читает только версию %2")
                       .arg(version)
                       .arg(TranslationTaskFormat::Version));

        const QJsonObject p = object(root.value(QStringLiteral("parameters")), field(QStringLiteral("parameters")));
        onlyKnown(p,
                  {"vaBits", "pageBits", "paBits", "levels", "topBits", "frames", "valid", "map", "strategy", "nruPeriod",
                   "seed", "tlb", "times"},
                  field(QStringLiteral("parameters")));
        TranslationTask task;
        TranslationSetup& s = task.setup;
        using namespace TranslationLimits;
        // These ranges hold for each width alone. How the widths relate, such as vaBits 8 with
        // pageBits 12, is left to the check below.
        s.addressBits = int(integer(p.value("vaBits"), param("vaBits"), MinPageBits + 1, MaxAddressBits));
        s.pageBits = int(integer(p.value("pageBits"), param("pageBits"), MinPageBits, MaxAddressBits - 1));
        s.physicalBits = int(integer(p.value("paBits"), param("paBits"), MinPageBits + 1, MaxAddressBits));
        s.levels = int(integer(p.value("levels"), param("levels"), 0, 2, 1));
        if (s.levels == 2)
            s.topBits = int(integer(p.value("topBits"), param("topBits"), 1, MaxPageNumberBits));
        else if (p.contains("topBits"))
            refuse(TranslationTaskText::tr("поле %1 бывает только при %2 = 2").arg(param("topBits"), param("levels")));
        // An absent field leaves 0, so that frameCount() derives the number from the widths. The
        // upper bound, 2^28, is the most frames that 32 address bits and 4-bit pages can give.
        s.frames = std::uint32_t(integer(p.value("frames"), param("frames"), 1, std::int64_t(1) << (MaxAddressBits - MinPageBits), 0));
        {
            // The bits first: the pages and frames are checked against them.
            const QString refused = CheckTranslationSetup(s, fileNames());
            if (!refused.isEmpty())
                refuse(refused);
        }
        // pageCount() shifts by vaBits - pageBits, which is meaningful only once the check above
        // has passed.
        const std::int64_t lastPage = std::int64_t(s.pageCount()) - 1;
        if (p.contains("valid")) {
            // From here on the vector is not empty, so pages outside the ranges are invalid; an
            // empty list marks none valid.
            s.valid.assign(s.pageCount(), false);
            for (const QJsonValue& range : array(p.value("valid"), param("valid"))) {
                const auto [low, high] = pair(range, param("valid"), lastPage, lastPage);
                if (low > high)
                    refuse(TranslationTaskText::tr("поле %1: в диапазоне [%2, %3] начало больше конца")
                               .arg(param("valid"), QString::number(low), QString::number(high)));
                // Both ends belong to the range, hence the + 1. Ranges may overlap or come in any
                // order, as they only ever set pages to valid.
                std::fill(s.valid.begin() + low, s.valid.begin() + high + 1, true);
            }
        }
        if (p.contains("map")) {
            for (const QJsonValue& entry : array(p.value("map"), param("map"))) {
                // Bounded by the resolved frame count, so the limit follows the frames field when
                // given and the widths otherwise.
                const auto [page, frame] = pair(entry, param("map"), lastPage, std::int64_t(s.frameCount()) - 1);
                s.map.emplace_back(std::uint32_t(page), std::uint32_t(frame));
            }
        }
        if (p.contains("strategy")) {
            const QJsonValue v = p.value("strategy");
            const auto strategy = TranslationStrategyFromKey(v.toString());
            if (!v.isString() || !strategy)
                refuse(TranslationTaskText::tr("поле %1: неизвестная стратегия %2; допустимы %3")
                           .arg(param("strategy"), v.isString() ? QuoteOutside(v.toString().left(40)) : typeName(v),
                                TranslationStrategyKeys()));
            s.strategy = *strategy;
        }
        s.nruPeriod = int(integer(p.value("nruPeriod"), param("nruPeriod"), 1, std::numeric_limits<int>::max(), DefaultNruPeriod));
        s.seed = std::uint64_t(integer(p.value("seed"), param("seed"), 0, std::numeric_limits<std::int64_t>::max(), 1));
        if (p.contains("tlb")) {
            const QString where = param("tlb");
            const QJsonObject t = object(p.value("tlb"), where);
            onlyKnown(t, {"entries", "ways", "policy"}, where);
            s.tlbEntries = int(integer(t.value("entries"), field(QStringLiteral("parameters.tlb.entries")), 1, MaxTlbEntries));
            s.tlbWays = int(integer(t.value("ways"), field(QStringLiteral("parameters.tlb.ways")), 1, MaxTlbEntries, 0));
            if (t.contains("policy")) {
                const auto policy = TlbPolicyFromKey(t.value("policy").toString());
                if (!t.value("policy").isString() || !policy)
                    refuse(TranslationTaskText::tr("поле %1: неизвестная политика TLB; допустимы lru, fifo, rnd")
                               .arg(field(QStringLiteral("parameters.tlb.policy"))));
                s.tlbPolicy = *policy;
            }
        }
        if (p.contains("times")) {
            const QString where = param("times");
            const QJsonObject t = object(p.value("times"), where);
            onlyKnown(t, {"tlb", "mem", "fault", "dirty"}, where);
            // Each name is paired with the member it fills, so a time left out keeps its default
            // from AccessTimes.
            const std::pair<const char*, double*> times[] = {
                {"tlb", &s.times.tlb}, {"mem", &s.times.memory}, {"fault", &s.times.fault}, {"dirty", &s.times.dirtyFault}};
            for (const auto& [name, target] : times) {
                if (t.contains(name))
                    *target = nanoseconds(t.value(name), field(QStringLiteral("parameters.times.") + QLatin1String(name)));
            }
        }
        // A second pass, now that the valid pages, map, strategy and TLB are filled in; the first
        // saw only the widths, levels and frames.
        const QString refused = CheckTranslationSetup(s, fileNames());
        if (!refused.isEmpty())
            refuse(refused);

        const QJsonArray references = array(root.value(QStringLiteral("references")), field(QStringLiteral("references")));
        if (references.isEmpty())
            refuse(TranslationTaskText::tr("поле %1: нет ни одного обращения").arg(field(QStringLiteral("references"))));
        if (references.size() > TranslationTaskFormat::MaxReferences)
            refuse(TranslationTaskText::tr("поле %1: обращений %2, а допустимо не больше %3")
                       .arg(field(QStringLiteral("references")), QString::number(references.size()),
                            QString::number(TranslationTaskFormat::MaxReferences)));
        task.references.reserve(std::size_t(references.size()));
        // Needs 64 bits: with vaBits 32 the limit is 0x100000000. With vaBits 16 it is 0x10000,
        // and the last address accepted is 0xffff.
        const std::uint64_t limit = std::uint64_t(1) << s.addressBits;
        for (qsizetype i = 0; i < references.size(); ++i) {
            const QJsonValue v = references[i];
            const std::optional<MemoryAccess> a = v.isString() ? reference(v.toString()) : std::nullopt;
            if (!a)
                refuse(TranslationTaskText::tr("обращение №%1: ожидается строка вида \"r 0x3229\" или \"w 0x1369\" "
                                               "(r или w, пробел, адрес в hex строчными буквами), а не %2")
                           .arg(QString::number(i + 1), v.isString() ? QuoteOutside(v.toString().left(40)) : typeName(v)));
            if (a->address >= limit)
                refuse(TranslationTaskText::tr("обращение №%1: адрес 0x%2 вне виртуального пространства (адреса от 0 до 0x%3)")
                           .arg(QString::number(i + 1), QString::number(a->address, 16), QString::number(limit - 1, 16)));
            task.references.push_back(*a);
        }
        result.ok = true;
        // The task is handed over only after everything has passed, so a refused file leaves no
        // half-read task in the result.
        result.task = std::move(task);
    } catch (const Refused& refused) {
        result.ok = false;
        result.error = refused.message;
    }
    return result;
}

// The same setup and draw give the same task, because every choice comes from one generator in a
// fixed order. Adding, dropping or reordering a draw changes the tasks that existing seeds
// produce.
TranslationTask GenerateTranslationTask(const TranslationSetup& setup, const TranslationDraw& draw)
{
    TranslationTask task;
    task.setup = setup;
    // The seed is stored in the setup as well, where it also drives the random strategy and the
    // random TLB policy during the run.
    task.setup.seed = draw.seed;
    TranslationSetup& s = task.setup;
    Xoshiro256 random(draw.seed);
    const std::uint32_t pages = s.pageCount();
    // A validity list already in the setup is kept. In that case, or at 100 percent, no numbers
    // are drawn here and the references start from the generator's first one.
    if (s.valid.empty() && draw.validPercent < 100) {
        // Each page valid with that chance, in page order; page 0 when none is.
        s.valid.assign(pages, false);
        bool any = false;
        for (std::uint32_t p = 0; p < pages; ++p) {
            s.valid[p] = random.randomInt(100) < draw.validPercent;
            any = any || s.valid[p];
        }
        // Decided before the map's pages are added, so page 0 becomes valid here even if the map
        // would have supplied a valid page.
        if (!any)
            s.valid[0] = true;
        // The pages of the map stay valid.
        for (const auto& entry : s.map)
            s.valid[entry.first] = true;
    }
    task.references.reserve(std::size_t(draw.count));
    for (int i = 0; i < draw.count; ++i) {
        // Half the references, after the first, go back to the page of an
        // earlier one, so that there are hits; the others to any page.
        std::uint32_t page = 0;
        // The test for i comes first because there is no earlier reference to choose from at 0; it
        // also means that the first reference makes no draw for this choice.
        if (i > 0 && random.randomInt(2) == 0)
            page = task.references[std::size_t(random.randomInt(i))].address >> s.pageBits;
        else
            page = std::uint32_t(random.randomInt(std::int32_t(pages)));
        // Takes the top pageBits bits of the 64-bit number: with 8 the shift is 56 and the offset
        // 0 to 255. The shift stays below 64 as long as pageBits is at least 1.
        const auto offset = std::uint32_t(random.next() >> (64 - s.pageBits));
        const bool write = random.randomInt(100) < draw.writesPercent;
        // The offset fills exactly the bits the shift clears: page 0x32 and offset 0x29 with 8
        // page bits give 0x3229.
        task.references.push_back({(page << s.pageBits) | offset, write});
    }
    return task;
}
