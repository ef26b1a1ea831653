// The fuzz target of the task file reader (libFuzzer). Whatever the bytes,
// ParseTask gives either a task or a message, and never both; it must not
// crash, hang or leak (the sanitizers and libFuzzer's own limits catch
// those). A file it accepts must be a task ValidateTask passes, and what
// WriteTask makes of it must read back as the same task and be written
// again byte for byte the same. A message shows no control character of
// the file (it is one line, safe for a terminal). A broken rule aborts, so that libFuzzer
// keeps the input as a crash.
//
// Byte mutations of a valid file nearly always break one of the listing's
// many rules, so a quarter of the mutations edit the task instead (see
// mutateTask): most of those files are valid tasks of other shapes, or
// break exactly one rule.
#include "analysis/TaskFile.h"
#include "io/OutsideText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// Messages name the field or the row and quote at most 40 characters of
// the file, so even a 16 MB file gets a message a dialog can show.
constexpr qsizetype MaxMessageLength = 600;

void require(bool condition, const char* rule, const QString& detail = QString())
{
    if (condition)
        return;
    std::fprintf(stderr, "task file fuzz: %s\n", rule);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", detail.toUtf8().constData());
    std::abort();
}

// Listings longer than this are not made by the mutator (the byte
// mutations are bounded by -max_len anyway).
constexpr int MaxMutatedRows = 200;

// The listing made to fit the parameters again: the rows' places set, each
// row's command kept while there are jumps and accesses left for it, its
// targets brought inside the file.
QJsonArray refitListing(const QJsonArray& rows, int pages, int perPage, int jumps, int accesses)
{
    QJsonArray out;
    for (int j = 0; j < pages * perPage; ++j) {
        QJsonObject r = j < rows.size() ? rows.at(j).toObject() : QJsonObject();
        const QString command = r.value(QLatin1String("command")).toString();
        QJsonObject fitted{{QStringLiteral("page"), j / perPage}, {QStringLiteral("offset"), (j % perPage) * 100}};
        if (command == QLatin1String("data") && accesses > 0) {
            --accesses;
            fitted[QStringLiteral("command")] = command;
            fitted[QStringLiteral("dataPage")] = std::clamp(r.value(QLatin1String("dataPage")).toInt(), 0, pages - 1);
        } else if (command == QLatin1String("jump") && jumps > 0) {
            --jumps;
            fitted[QStringLiteral("command")] = command;
            fitted[QStringLiteral("targetPage")] = std::clamp(r.value(QLatin1String("targetPage")).toInt(), 0, pages - 1);
            fitted[QStringLiteral("targetOffset")] =
                std::clamp(r.value(QLatin1String("targetOffset")).toInt() / 100, 0, perPage - 1) * 100;
        } else {
            fitted[QStringLiteral("command")] = QStringLiteral("simple");
        }
        out.append(fitted);
    }
    return out;
}

// One edit of the task's meaning on a file that is a JSON object: a
// parameter moved to its range's edge or one step off (and the listing
// fitted to it, mostly), a row given another command or target, or another
// strategy. Gives the new size, or 0 when it made nothing.
std::size_t mutateTask(std::uint8_t* data, std::size_t size, std::size_t maxSize, std::minstd_rand& rng)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return 0;
    auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    QJsonObject root = doc.object();
    QJsonObject params = root.value(QLatin1String("parameters")).toObject();
    QJsonArray rows = root.value(QLatin1String("listing")).toArray();
    auto param = [&params](const char* name) { return params.value(QLatin1String(name)).toInt(); };

    switch (pick(0, 3)) {
    case 0: {
        static const std::pair<const char*, int> ranges[] = {
            {"virtualPages", TaskFormat::MaxVirtualPages}, {"pageSizeKb", TaskFormat::MaxPageSizeKb},
            {"physicalFrames", TaskFormat::MaxCount}, {"jumps", TaskFormat::MaxCount},
            {"dataAccesses", TaskFormat::MaxCount}};
        const auto& [name, max] = ranges[pick(0, 4)];
        const qint64 now = param(name);
        const qint64 values[] = {now - 1, now + 1, now + pick(2, 9), 0, 1, 2, max, max + 1};
        params[QLatin1String(name)] = values[pick(0, 7)];
        root[QStringLiteral("parameters")] = params;
        if (pick(0, 3) > 0) {
            const int pages = param("virtualPages");
            const int kb = param("pageSizeKb");
            if (pages < 1 || kb < 1 || qint64(pages) * kb * TaskFormat::InstructionsPerKb > MaxMutatedRows)
                return 0;
            root[QStringLiteral("listing")] = refitListing(rows, pages, kb * TaskFormat::InstructionsPerKb,
                                                           param("jumps"), param("dataAccesses"));
        }
        break;
    }
    case 1:
    case 2: {
        if (rows.isEmpty())
            return 0;
        // Held to a little beyond their ranges, so that nothing here overflows.
        const int pages = std::clamp(param("virtualPages"), 1, TaskFormat::MaxVirtualPages + 1);
        const int perPage =
            std::clamp(param("pageSizeKb"), 1, TaskFormat::MaxPageSizeKb + 1) * TaskFormat::InstructionsPerKb;
        const int at = pick(0, static_cast<int>(rows.size()) - 1);
        QJsonObject r = rows.at(at).toObject();
        r.remove(QStringLiteral("dataPage"));
        r.remove(QStringLiteral("targetPage"));
        r.remove(QStringLiteral("targetOffset"));
        // Mostly inside the file, sometimes just outside it.
        const int page = pick(0, 9) > 0 ? pick(0, pages - 1) : (pick(0, 1) ? -1 : pages);
        switch (pick(0, 2)) {
        case 0:
            r[QStringLiteral("command")] = QStringLiteral("simple");
            break;
        case 1:
            r[QStringLiteral("command")] = QStringLiteral("data");
            r[QStringLiteral("dataPage")] = page;
            break;
        default:
            r[QStringLiteral("command")] = QStringLiteral("jump");
            r[QStringLiteral("targetPage")] = page;
            r[QStringLiteral("targetOffset")] = pick(0, 9) > 0 ? 100 * pick(0, perPage - 1)
                                                               : (pick(0, 1) ? 100 * perPage : pick(1, 99));
            break;
        }
        rows[at] = r;
        root[QStringLiteral("listing")] = rows;
        break;
    }
    default: {
        const std::vector<StrategyId>& offered = StrategiesIn(StrategyPlace::TaskFile);
        const int which = pick(0, static_cast<int>(offered.size()));
        root[QStringLiteral("strategy")] = which < static_cast<int>(offered.size())
                                               ? StrategyKey(offered[static_cast<std::size_t>(which)])
                                               : QStringLiteral("opt");
        break;
    }
    }
    const QByteArray out = QJsonDocument(root).toJson(pick(0, 3) > 0 ? QJsonDocument::Compact : QJsonDocument::Indented);
    if (static_cast<std::size_t>(out.size()) > maxSize)
        return 0;
    std::memcpy(data, out.constData(), static_cast<std::size_t>(out.size()));
    return static_cast<std::size_t>(out.size());
}

} // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    std::minstd_rand rng(seed);
    if (rng() % 4 == 0) {
        if (const std::size_t made = mutateTask(data, size, maxSize, rng))
            return made;
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // No copy: the reader sees the fuzzer's own buffer, of exactly `size`
    // bytes, so a read past its end is caught.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TaskParseResult parsed = ParseTask(bytes);

    if (!parsed.ok) {
        require(!parsed.error.isEmpty(), "a refused file has no message");
        require(parsed.error.size() <= MaxMessageLength, "the message is too long", parsed.error.left(200));
        require(parsed.error.isValidUtf16(), "the message is not valid UTF-16", parsed.error);
        // Whatever the file holds, the message is one line of visible text.
        require(std::none_of(parsed.error.begin(), parsed.error.end(),
                             [](QChar c) { return IsHiddenCharacter(c.unicode()); }),
                "the message shows a control character", EscapeHidden(parsed.error));
        require(parsed.task == Task(), "a refused file still gives a task", parsed.error);
        return 0;
    }

    require(parsed.error.isEmpty(), "an accepted file has a message", parsed.error);
    const QString invalid = ValidateTask(parsed.task);
    require(invalid.isEmpty(), "an accepted task breaks a rule", invalid);

    const QByteArray written = WriteTask(parsed.task);
    const TaskParseResult again = ParseTask(written);
    require(again.ok, "the written task is refused", again.error);
    require(again.task == parsed.task, "the written task reads back as another task");
    require(WriteTask(again.task) == written, "the task read back is written otherwise");
    return 0;
}
