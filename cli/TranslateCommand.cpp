/*
 * Takes the words after `vmsim translate` through one chain: the options are parsed, turned into a
 * translation setup that is checked as a whole, joined with the accesses, run, and printed as a
 * table, CSV or JSON. The words `new` and `run` branch off first, to write a task file from a seed
 * or the answer key of a task file. A wrong argument or input leaves by an exception, so code
 * after a check can rely on what was checked. The setup has to be read before the addresses,
 * because its bits bound them. For a window start the same parsing runs, but the setup and
 * accesses are handed over as a task instead of being printed.
 */
#include "cli/TranslateCommand.h"

#include "analysis/ReferenceInput.h"
#include "analysis/Translation.h"
#include "analysis/TranslationTask.h"
#include "cli/CommandLineSupport.h"
#include "io/FileRead.h"
#include "io/OutsideText.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

using namespace CommandLineSupport;

namespace {

// Has no members of its own and is not instantiated: the macro gives it a static tr(), so that the
// free functions here share one translation context, TranslateCommand.
class TranslateText {
    Q_DECLARE_TR_FUNCTIONS(TranslateCommand)
};

// An address file is read whole, at most this much.
constexpr qint64 MaxAddressFileBytes = qint64(256) * 1024 * 1024;
// A time of --times at most: some 11 days in ns.
constexpr double MaxTime = 1e15;
// The period is kept as an int, so a larger number has to be refused before readSetup() narrows
// it.
constexpr int MaxNruPeriod = std::numeric_limits<int>::max();

const QString Command = QStringLiteral("vmsim translate");

// Being noreturn is part of the contract: callers dereference an optional right after a test that
// ends in refuse(), with no else branch.
[[noreturn]] void refuse(const QString& message)
{
    // The exception thrown here is the Failure that CheckTranslateWindowStart() catches; in the
    // other uses it passes through to the caller of RunTranslateCommand().
    fail(Command, message);
}

QString helpHint()
{
    return TranslateText::tr("(см. vmsim translate --help)");
}

// The order counts: parse() casts the index of the chosen key to this type, so a new or moved
// enumerator needs the same change in its list of keys.
enum class Format { Table, Csv, Json };

// What parse() returns once its checks have passed. The setup has been through
// CheckTranslationSetup, and each access lies inside the virtual space of that setup, so the run
// needs no further range check.
struct Request {
    TranslationSetup setup;
    std::vector<MemoryAccess> accesses;
    Format format = Format::Table;
    bool window = false; // --window: the translation window asked for
};

// "0-3,7": page numbers and closed ranges, each below pages.
NumberRanges pageRanges(const QString& text, std::uint32_t pages)
{
    // The check looks at the upper end alone: a range that starts above its end has a refusal of
    // its own, so the lower end cannot be the larger one. With 8 pages, 0-7 passes and 0-8 is
    // refused for page 8.
    return numberRanges(
        text, TranslateText::tr("--valid %1: ожидаются номера страниц и диапазоны через запятую (0-3,7)"),
        TranslateText::tr("--valid %1: в диапазоне %2 начало больше конца"), Command, [&](std::uint64_t, std::uint64_t high) {
            if (high >= pages)
                refuse(TranslateText::tr("--valid %1: страница %2 вне виртуального пространства (страницы от 0 до %3)")
                           .arg(QuoteOutside(text), QString::number(high), QString::number(pages - 1)));
        });
}

// "VPN:FRAME,…", in the order given; the ranges are CheckTranslationSetup's.
std::vector<std::pair<std::uint32_t, std::uint32_t>> pageMap(const QString& text)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> map;
    // Empty items are kept by split(), so an empty text or a trailing comma, as in "3:6,", yields
    // an item without a colon and the whole option is refused.
    for (const QString& item : text.split(u',')) {
        const QString part = item.trimmed();
        const qsizetype colon = part.indexOf(u':');
        // The first colon divides the pair, and what follows it is the frame's text as a whole. A
        // missing colon is tested before slicing, since a view cannot be cut at -1.
        const auto page = colon < 0 ? std::nullopt : decimal(QStringView(part).left(colon).trimmed());
        const auto frame = colon < 0 ? std::nullopt : decimal(QStringView(part).mid(colon + 1).trimmed());
        if (!page || !frame)
            refuse(TranslateText::tr("--map %1: ожидаются пары СТРАНИЦА:КАДР через запятую (3:6,0:1)").arg(QuoteOutside(text)));
        // A plain cast would wrap: 4294967299 would turn into page 3 and could pass for a real
        // one. Clamped, it becomes 4294967295 and is still a large number when the setup is
        // checked.
        const std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
        map.emplace_back(std::uint32_t(std::min(*page, limit)), std::uint32_t(std::min(*frame, limit)));
    }
    return map;
}

// "tlb=10,mem=100,fault=8000000,dirty=20000000", any of them, decimals allowed.
AccessTimes accessTimes(const QString& text)
{
    // Starts from the default times, so a time that the text does not name keeps its default.
    AccessTimes times;
    QStringList seen;
    for (const QString& item : text.split(u',')) {
        const QString key = item.section(u'=', 0, 0).trimmed().toLower();
        const QString value = item.section(u'=', 1).trimmed();
        // Picks the field to fill by its key; a null pointer marks an unknown key. The field is
        // written after the last check of the item, so a refused value is not stored.
        double* target = key == QStringLiteral("tlb")     ? &times.tlb
                         : key == QStringLiteral("mem")   ? &times.memory
                         : key == QStringLiteral("fault") ? &times.fault
                         : key == QStringLiteral("dirty") ? &times.dirtyFault
                                                          : nullptr;
        // The second test is needed because section() gives the whole item as the key when there
        // is no equals sign: "tlb" alone would look like a known key with an empty value.
        if (target == nullptr || !item.contains(u'='))
            refuse(TranslateText::tr("--times %1: ожидается tlb=Т1,mem=Т2,fault=Т3,dirty=Т4 (нс), а не %2")
                       .arg(QuoteOutside(text), QuoteOutside(item.trimmed())));
        // The keys were put in lower case before, so "tlb=1,TLB=2" counts as the same time given
        // twice.
        if (seen.contains(key))
            refuse(TranslateText::tr("--times %1: время %2 задано дважды").arg(QuoteOutside(text), key));
        seen << key;
        // Digits with an optional fraction: no sign, no exponent.
        const qsizetype point = value.indexOf(u'.');
        // For 12.5 the parts are 12 and 5, checked on their own; without a point the whole value
        // is the first part and the fraction stays unused.
        const QStringView whole = QStringView(value).left(point < 0 ? value.size() : point);
        const QStringView fraction = point < 0 ? QStringView() : QStringView(value).mid(point + 1);
        bool ok = decimal(whole).has_value() && (point < 0 || decimal(fraction).has_value());
        const double number = ok ? value.toDouble(&ok) : 0;
        if (!ok || !std::isfinite(number) || number > MaxTime)
            refuse(TranslateText::tr("--times %1: %2 — время в нс, число от 0 до %3 (дробная часть через точку)")
                       .arg(QuoteOutside(text), QuoteOutside(item.trimmed()), QString::number(MaxTime, 'f', 0)));
        *target = number;
    }
    return times;
}

// The addresses of --addresses or of an address file: decimal, 0x hex or 0b
// binary, each optionally after r or w (either case, with or without
// blanks), separated by commas, blanks or line ends. A refused one is named
// by its place: the position in --addresses, the line and column in a file.
class AddressReader {
public:
    // The text is held as a view, so the caller's bytes must outlive the reader. The limit is the
    // first address outside the space, computed in 64 bits: for a 32-bit space it is 4294967296,
    // which 32 bits could not hold.
    AddressReader(QByteArrayView text, bool byPosition, QString where, int addressBits)
        : m_text(text), m_byPosition(byPosition), m_where(std::move(where)), m_limit(std::uint64_t(1) << addressBits)
    {
        // A leading UTF-8 byte order mark is stepped over; otherwise its bytes would become part
        // of the first token and make it a bad address.
        if (m_text.startsWith("\xEF\xBB\xBF"))
            m_p = 3;
    }

    // Walks the text once: skip separators, take an optional letter, take the token up to the next
    // separator, check it, append. "r 0x3229, w 0x1369, 4105" gives a read of 0x3229, a write of
    // 0x1369 and a read of 4105. The first bad token ends the reading by an exception, so no
    // partial list is returned.
    std::vector<MemoryAccess> read()
    {
        std::vector<MemoryAccess> accesses;
        for (;;) {
            while (m_p < m_text.size() && separator(m_text[m_p]))
                ++m_p;
            if (m_p >= m_text.size())
                break;
            // The start is kept apart from the start of the number, so that a refusal quotes the
            // letter too and points at it.
            const qsizetype start = m_p;
            MemoryAccess access;
            const char c = m_text[m_p];
            // Neither r nor w is a hex digit, so the letter cannot be mistaken for the beginning
            // of an address, and "w0x10" needs no blank.
            if (c == 'r' || c == 'R' || c == 'w' || c == 'W') {
                access.write = c == 'w' || c == 'W';
                ++m_p;
                // Blanks and tabs are skipped here, but not commas or line ends: a letter belongs
                // to a number on its own line. For "w,5" the token after w is empty, which
                // number() rejects, instead of 5 becoming a write.
                while (m_p < m_text.size() && (m_text[m_p] == ' ' || m_text[m_p] == '\t'))
                    ++m_p;
            }
            const qsizetype numberStart = m_p;
            while (m_p < m_text.size() && !separator(m_text[m_p]))
                ++m_p;
            const QByteArrayView token = m_text.sliced(numberStart, m_p - numberStart);
            const QString shown = QString::fromUtf8(m_text.sliced(start, m_p - start));
            const std::optional<std::uint64_t> value = number(token);
            if (!value)
                refuse(TranslateText::tr("%1: обращение №%2 %3 — не адрес (десятичный, 0x… или 0b…, "
                                         "перед ним может стоять r или w)%4")
                           .arg(m_where, QString::number(accesses.size() + 1), QuoteOutside(shown), place(start)));
            // The comparison is made on 64 bits, before the address is narrowed. In a 4-bit space
            // the limit is 16, so 15 passes and 16 is refused; a number saturated by number()
            // fails here as well, as out of range rather than as malformed.
            if (*value >= m_limit)
                refuse(TranslateText::tr("%1: обращение №%2: адрес %3 вне виртуального пространства (адреса от 0 до 0x%4)%5")
                           .arg(m_where, QString::number(accesses.size() + 1), QuoteOutside(shown),
                                QString::number(m_limit - 1, 16), place(start)));
            access.address = std::uint32_t(*value);
            accesses.push_back(access);
        }
        // Text that is empty or holds nothing but separators gets here with no accesses, and is
        // refused instead of producing an empty run.
        if (accesses.empty())
            refuse(TranslateText::tr("%1: нет ни одного адреса").arg(m_where));
        return accesses;
    }

private:
    static bool separator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    // The number, saturated at 2^64 - 1 beyond 64 bits (out of any space).
    static std::optional<std::uint64_t> number(QByteArrayView token)
    {
        // Ten is the base unless a prefix says otherwise, so 010 means ten and not eight. A prefix
        // counts only with something after it: a bare "0x" stays decimal and then fails at the x.
        int base = 10;
        if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
            base = 16;
            token = token.sliced(2);
        } else if (token.size() > 2 && token[0] == '0' && (token[1] == 'b' || token[1] == 'B')) {
            base = 2;
            token = token.sliced(2);
        }
        if (token.isEmpty())
            return std::nullopt;
        std::uint64_t value = 0;
        bool overflow = false;
        for (const char c : token) {
            // Stays -1 for a character that is no digit in any of the bases. Letters are decoded
            // whatever the base and judged against it afterwards, so an a in a decimal number
            // yields 10 and is refused.
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0 || digit >= base)
                return std::nullopt;
            // Tests before multiplying, as the product itself could wrap. With base 10 and
            // 1844674407370955161 so far, a digit 5 just fits and a digit 6 does not. The loop
            // goes on after an overflow, so that a wrong character further on still makes the
            // token malformed.
            if (value > (std::numeric_limits<std::uint64_t>::max() - std::uint64_t(digit)) / std::uint64_t(base))
                overflow = true;
            else
                value = value * std::uint64_t(base) + std::uint64_t(digit);
        }
        return overflow ? std::numeric_limits<std::uint64_t>::max() : value;
    }

    // Builds the tail of a refusal, counting from 1. The bytes before the place are decoded first,
    // so that characters are counted and not bytes: a Cyrillic letter takes two bytes but moves
    // the position by one.
    QString place(qsizetype at) const
    {
        if (m_byPosition)
            return TranslateText::tr(" (позиция %1)").arg(QString::fromUtf8(m_text.first(at)).size() + 1);
        qsizetype lineStart = 0;
        int line = 1;
        for (qsizetype i = 0; i < at; ++i) {
            if (m_text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        return TranslateText::tr(" (строка %1, столбец %2)")
            .arg(line)
            .arg(QString::fromUtf8(m_text.sliced(lineStart, at - lineStart)).size() + 1);
    }

    QByteArrayView m_text;
    // The next byte to read. It moves forward only, and stands on a separator or at the end
    // whenever an access has been taken.
    qsizetype m_p = 0;
    bool m_byPosition;
    QString m_where;
    std::uint64_t m_limit;
};

// The value name matters though it is not shown to anyone: with an empty one, QCommandLineParser
// would treat the option as a flag that takes no value.
QCommandLineOption valued(const char* name)
{
    return QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("v"));
}

// The options of the setup, which the one-shot command and `new` share.
struct SetupOptions {
    // Copies of these go to the parser, and lookups match by option name, so the object that was
    // passed to all() can be used later to ask for the values.
    QCommandLineOption vaBits = valued("va-bits"), pageBits = valued("page-bits"), paBits = valued("pa-bits"),
                       levels = valued("levels"), topBits = valued("top-bits"), valid = valued("valid"),
                       map = valued("map"), frames = valued("frames"), strategy = valued("strategy"),
                       nruPeriod = valued("nru-period"), seed = valued("seed"), tlb = valued("tlb"),
                       tlbWays = valued("tlb-ways"), tlbPolicy = valued("tlb-policy"), times = valued("times");
    // An option left out of this list would be unknown to the parser and refused when given,
    // although readSetup() asks for it.
    QList<QCommandLineOption> all() const
    {
        return {vaBits, pageBits, paBits, levels, topBits, valid, map, frames, strategy, nruPeriod, seed, tlb, tlbWays, tlbPolicy, times};
    }
};

// Parses the arguments after the command's words with the options given
// (each valued, at most once) and -h/--help; positional arguments are the
// caller's. False for --help.
bool parseArguments(QCommandLineParser& parser, const QStringList& given, const QList<QCommandLineOption>& options)
{
    // Makes -window mean the same as --window. In the default mode of the parser it would be read
    // as a row of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions(options);
    parser.addOption(help);
    // The parser skips the first element as the program's name, so one is put in front of the
    // arguments given. parse() reports an error by its result, while process() would print it and
    // end the program.
    if (!parser.parse(QStringList{QStringLiteral("vmsim")} + given)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            refuse(TranslateText::tr("неизвестный параметр %1 %2").arg(QuoteOutside(QStringLiteral("--") + unknown.first()), helpHint()));
        refuse(TranslateText::tr("у параметра %1 нет значения").arg(QuoteOutside(given.value(given.size() - 1))));
    }
    // "--addresses --format csv": the parser took --format for the value.
    for (const QCommandLineOption& option : options) {
        for (const QString& value : parser.values(option)) {
            // Asks for a letter after the dashes, so that a lone "-", which stands for a standard
            // stream, is still a value.
            if (value.startsWith(QStringLiteral("--")) && value.size() > 2 && value[2].isLetter())
                refuse(TranslateText::tr("у параметра %1 нет значения").arg(written(option)));
        }
        // A repeated option would otherwise have its last value win silently. Flags have no
        // values, so giving one of them twice is not refused.
        if (parser.values(option).size() > 1)
            refuse(TranslateText::tr("параметр %1 задан больше одного раза").arg(written(option)));
    }
    // Help is looked at last: a command line with an unknown option is refused even when it also
    // asks for help.
    return !parser.isSet(help);
}

// A number of an option from low to high.
std::uint64_t number(const QCommandLineParser& parser, const QCommandLineOption& option, std::uint64_t low, std::uint64_t high)
{
    // Callers narrow the result to int or to 32 bits, so the high bound they pass must fit the
    // type they cast to.
    return optionNumberIn(parser, option, low, high, Command);
}

// The setup the options give, checked whole.
TranslationSetup readSetup(const QCommandLineParser& parser, const SetupOptions& o)
{
    // `translate new` depends on this check, as it asks for just the count and the seed itself;
    // the one-shot command has made it earlier.
    requireGiven(parser, {o.vaBits, o.pageBits, o.paBits}, helpHint(), Command);
    TranslationSetup s;
    using namespace TranslationLimits;
    // The three widths are bounded one by one here, not against each other: 12 for both the
    // address and the page gets past these lines and is left to CheckTranslationSetup.
    s.addressBits = int(number(parser, o.vaBits, MinPageBits + 1, MaxAddressBits));
    s.pageBits = int(number(parser, o.pageBits, MinPageBits, MaxAddressBits - 1));
    s.physicalBits = int(number(parser, o.paBits, MinPageBits + 1, MaxAddressBits));
    // As with the other optional settings below, an option that was not given leaves the default
    // of TranslationSetup in place.
    if (parser.isSet(o.levels))
        s.levels = int(number(parser, o.levels, 0, 2));
    // Has to follow the reading of the levels, because it judges the value in effect, default
    // included. Together with the next test it ties the two options both ways: two levels need the
    // directory bits, and the bits need two levels.
    onlyWith(parser, o.topBits, s.levels == 2, QStringLiteral("--levels 2"), Command);
    if (s.levels == 2 && !parser.isSet(o.topBits))
        refuse(TranslateText::tr("при --levels 2 нужен --top-bits: разряды номера страницы, что индексируют каталог"));
    if (parser.isSet(o.topBits))
        s.topBits = int(number(parser, o.topBits, 1, MaxPageNumberBits));
    // The bound is the frame count for the widest address with the smallest page, so it holds
    // whatever the bits are. Whether the number suits the bits actually given is a matter for the
    // setup check.
    if (parser.isSet(o.frames))
        s.frames = std::uint32_t(number(parser, o.frames, 1, std::uint64_t(1) << (MaxAddressBits - MinPageBits)));
    if (parser.isSet(o.tlb))
        s.tlbEntries = int(number(parser, o.tlb, 1, MaxTlbEntries));
    // Zero entries mean that there is no TLB, so the number of entries has to be known before its
    // ways and policy can be accepted.
    onlyWith(parser, o.tlbWays, s.tlbEntries > 0, QStringLiteral("--tlb"), Command);
    onlyWith(parser, o.tlbPolicy, s.tlbEntries > 0, QStringLiteral("--tlb"), Command);
    if (parser.isSet(o.tlbWays))
        s.tlbWays = int(number(parser, o.tlbWays, 1, MaxTlbEntries));
    if (parser.isSet(o.tlbPolicy)) {
        const auto value = TlbPolicyFromKey(parser.value(o.tlbPolicy).trimmed().toLower());
        if (!value)
            refuse(TranslateText::tr("неизвестная политика TLB %1; допустимы: lru, fifo, rnd").arg(QuoteOutside(parser.value(o.tlbPolicy))));
        s.tlbPolicy = *value;
    }
    if (parser.isSet(o.strategy)) {
        const auto value = TranslationStrategyFromKey(parser.value(o.strategy).trimmed().toLower());
        if (!value)
            refuse(TranslateText::tr("неизвестная стратегия %1; допустимы: %2")
                       .arg(QuoteOutside(parser.value(o.strategy)), TranslationStrategyKeys()));
        s.strategy = *value;
    }
    if (parser.isSet(o.nruPeriod))
        s.nruPeriod = int(number(parser, o.nruPeriod, 1, MaxNruPeriod));
    if (parser.isSet(o.seed))
        s.seed = number(parser, o.seed, 0, MaxSeed);
    if (parser.isSet(o.times))
        s.times = accessTimes(parser.value(o.times));
    // The bits first: the page ranges and the map are checked against them.
    {
        const QString refused = CheckTranslationSetup(s);
        if (!refused.isEmpty())
            refuse(refused);
    }
    // An empty vector stands for all pages being allowed. Once the option is given, the pages
    // start as forbidden and the ranges open them: with 8 pages, "0-3,7" leaves 4, 5 and 6 closed.
    // Ranges may overlap. The end is moved by one because std::fill stops before it.
    if (parser.isSet(o.valid)) {
        s.valid.assign(s.pageCount(), false);
        for (const auto& [low, high] : pageRanges(parser.value(o.valid), s.pageCount()))
            std::fill(s.valid.begin() + std::ptrdiff_t(low), s.valid.begin() + std::ptrdiff_t(high) + 1, true);
    }
    if (parser.isSet(o.map))
        s.map = pageMap(parser.value(o.map));
    // The second pass covers what was filled in since the first, the allowed pages and the map.
    // The first one cannot be dropped: the vector above is sized by the page count, which is
    // meaningful only for accepted bits.
    const QString refused = CheckTranslationSetup(s);
    if (!refused.isEmpty())
        refuse(refused);
    return s;
}

// Gives nullopt for --help, a complete request otherwise, and throws on a refusal. Both the
// printing command and the window start go through it, so they accept the same arguments.
std::optional<Request> parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const SetupOptions o;
    const QCommandLineOption addresses = valued("addresses"), addressesFile = valued("addresses-file"),
                             input = valued("input"), format = valued("format");
    const QCommandLineOption window(QStringLiteral("window"));
    // The first two words, the program and the command, are cut off; what remains is options, and
    // a leftover word is refused further on.
    if (!parseArguments(parser, arguments.mid(2), o.all() + QList<QCommandLineOption>{addresses, addressesFile, input, format, window}))
        return std::nullopt;
    requireNoPositional(parser, helpHint(), Command);
    requireGiven(parser, {o.vaBits, o.pageBits, o.paBits}, helpHint(), Command);
    // Equality catches both mistakes at once: neither source given, and both given.
    if (parser.isSet(addresses) == parser.isSet(addressesFile))
        refuse(TranslateText::tr("адреса задаются ровно одним из --addresses и --addresses-file %1").arg(helpHint()));

    Request request;
    request.window = parser.isSet(window);
    if (request.window && parser.isSet(format))
        refuse(TranslateText::tr("--format не задаётся вместе с --window: окно ничего не выводит"));
    if (parser.isSet(format)) {
        // The keys in Format's order.
        request.format = Format(optionChoice(parser, format,
                                             {QStringLiteral("table"), QStringLiteral("csv"), QStringLiteral("json")},
                                             TranslateText::tr("неизвестный формат %1; допустимы: table, csv, json"), Command));
    }
    // Comes before the addresses, since the readers below need the address width or the page size
    // from a setup that has been accepted.
    request.setup = readSetup(parser, o);
    const TranslationSetup& s = request.setup;

    onlyWith(parser, input, parser.isSet(addressesFile), QStringLiteral("--addresses-file"), Command);
    // The choice is returned as an index into the list, so 1 is lackey; without the option the
    // file is read as plain addresses.
    const bool lackey = parser.isSet(input)
        && optionChoice(parser, input, {QStringLiteral("addresses"), QStringLiteral("lackey")},
                        TranslateText::tr("неизвестный вид входа %1; допустимы: addresses, lackey"), Command)
            == 1;
    if (parser.isSet(addresses)) {
        // Kept in a variable of its own because the reader holds just a view of it; a temporary
        // would be destroyed before read() runs.
        const QByteArray text = parser.value(addresses).toUtf8();
        request.accesses = AddressReader(text, true, QStringLiteral("--addresses"), s.addressBits).read();
        return request;
    }
    const QString path = parser.value(addressesFile);
    // The window's start reads the arguments twice (main(), then the
    // window's module): a stream would be gone the second time.
    if (request.window && IsStandardStream(path))
        refuse(TranslateText::tr("с --window адреса не читаются из stdin: нужен файл или --addresses"));
    const QString where = TranslateText::tr("файл %1").arg(QuoteOutside(path));
    const QByteArray bytes =
        readInput(path, MaxAddressFileBytes, Command, TranslateText::tr("не удалось прочитать файл адресов %1: %2"));
    if (!lackey) {
        request.accesses = AddressReader(bytes, false, where, s.addressBits).read();
        return request;
    }
    // A lackey trace through the one reader of traces, by pages of this
    // size: an access that crosses a page boundary references both pages.
    // The reader keeps pages, not bytes, so the offset of each is 0.
    ReferenceReadOptions reading;
    reading.format = ReferenceFormat::Lackey;
    // Two to the power of the offset bits, so the trace is divided into the same pages as the
    // setup: 12 bits give pages of 4096 bytes.
    reading.pageSize = std::uint64_t(1) << s.pageBits;
    reading.maxPages = int(s.pageCount());
    reading.where = where;
    ReferenceReadResult read = ReadReferences(bytes, reading);
    if (!read.ok)
        refuse(read.error);
    const ReferenceInput& trace = read.input;
    request.accesses.reserve(trace.references.size());
    for (std::size_t i = 0; i < trace.references.size(); ++i) {
        // The references hold indices into the table of original page numbers, so the true number
        // is looked up here. It has to be compared before the shift and the narrowing below, which
        // could bring a large page back into the space. The number in the refusal counts
        // references and not lines, because an access across a boundary makes two.
        const std::uint64_t page = trace.originalPages[trace.references[i]];
        if (page >= s.pageCount())
            refuse(TranslateText::tr("%1: обращение №%2 к странице 0x%3 вне виртуального пространства (страницы от 0 до 0x%4)")
                       .arg(where, QString::number(i + 1), QString::number(page, 16), QString::number(s.pageCount() - 1, 16)));
        // With 12 offset bits, page 3 becomes address 0x3000. An empty list of writes is tested
        // first, since it cannot be indexed; the accesses are then reads.
        request.accesses.push_back({std::uint32_t(page << s.pageBits), !trace.writes.empty() && trace.writes[i]});
    }
    return request;
}

// Lower case and without padding. csv() produces the same form by its own means, so a change here
// needs one there.
QString hex(std::uint64_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

// Gives an empty string when the TLB was not consulted. The JSON output therefore tests for that
// case itself and writes null.
QString tlbKey(TlbOutcome outcome)
{
    return outcome == TlbOutcome::Hit ? QStringLiteral("hit") : outcome == TlbOutcome::Miss ? QStringLiteral("miss") : QString();
}

QString resultKey(AccessOutcome outcome)
{
    return outcome == AccessOutcome::Hit ? QStringLiteral("hit")
                                         : outcome == AccessOutcome::Fault ? QStringLiteral("fault") : QStringLiteral("invalid");
}

// A negative number stands for an absent frame or victim, and 0 is a real one, so the test has to
// be on the sign.
QString optionalNumber(std::int64_t value)
{
    return value < 0 ? QString() : QString::number(value);
}

// The cells of a row as the CSV writes them.
QStringList cells(const TranslationStep& step)
{
    const bool invalid = step.result == AccessOutcome::Invalid;
    return {QString::number(step.step),
            step.access.write ? QStringLiteral("w") : QStringLiteral("r"),
            hex(step.access.address),
            QString::number(step.page),
            QString::number(step.offset),
            tlbKey(step.tlb),
            resultKey(step.result),
            optionalNumber(step.frame),
            optionalNumber(step.victim),
            step.writtenBack ? QStringLiteral("1") : QStringLiteral("0"),
            invalid ? QString() : hex(step.physical)};
}

// With 12-bit offsets, a write to 0x1369 that misses the TLB and finds page 1 in frame 2 ends up,
// after its step number, as "w,0x1369,1,873,miss,hit,2,,0,0x2369": offset 0x369 is 873, and the
// empty cell is the absent victim.
QString csv(const TranslationRun& run)
{
    QString text = QStringLiteral("step,access,address,vpn,offset,tlb,result,frame,victim,written_back,physical\n");
    // Written cell by cell: a million rows are written in a fraction of a
    // second so.
    text.reserve(text.size() + qsizetype(run.steps.size()) * 48);
    // Produces the digits from the lowest up and then appends them in reverse: 4105 is stored as
    // 5, 0, 1, 4. The do loop runs at least once, so zero is written as 0. The buffer is large
    // enough for 64 bits, which take 20 decimal or 16 hex digits.
    const auto number = [&text](std::uint64_t value, int base) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value % std::uint64_t(base)];
            value /= std::uint64_t(base);
        } while (value != 0);
        if (base == 16)
            text += QLatin1String("0x");
        while (n > 0)
            text += QLatin1Char(digits[--n]);
    };
    for (const TranslationStep& step : run.steps) {
        const bool invalid = step.result == AccessOutcome::Invalid;
        number(std::uint64_t(step.step), 10);
        text += step.access.write ? QLatin1String(",w,") : QLatin1String(",r,");
        number(step.access.address, 16);
        text += u',';
        number(step.page, 10);
        text += u',';
        number(step.offset, 10);
        text += u',';
        // A step without a TLB adds nothing, and the comma that opens the next text closes the
        // empty cell, so the number of columns stays the same.
        text += step.tlb == TlbOutcome::Hit ? QLatin1String("hit") : step.tlb == TlbOutcome::Miss ? QLatin1String("miss") : QLatin1String("");
        text += step.result == AccessOutcome::Hit ? QLatin1String(",hit,") : step.result == AccessOutcome::Fault ? QLatin1String(",fault,") : QLatin1String(",invalid,");
        if (step.frame >= 0)
            number(std::uint64_t(step.frame), 10);
        text += u',';
        if (step.victim >= 0)
            number(std::uint64_t(step.victim), 10);
        text += step.writtenBack ? QLatin1String(",1,") : QLatin1String(",0,");
        // An invalid access has no physical address, so the cell is left empty; writing the field
        // would show a number that means nothing.
        if (!invalid)
            number(step.physical, 16);
        text += u'\n';
    }
    return text;
}

// The TLB line appears just for a setup that has one. The formula is built from the setup and the
// totals together, so it shows the shares of this very run next to the average.
QString totalsText(const TranslationSetup& setup, const TranslationTotals& t)
{
    QString text = TranslateText::tr("Обращений: %1, недопустимых: %2, сбоев: %3, записей на диск: %4\n")
                       .arg(t.references)
                       .arg(t.invalid)
                       .arg(t.faults)
                       .arg(t.writeBacks);
    if (setup.tlbEntries > 0)
        text += TranslateText::tr("TLB: попаданий %1, промахов %2\n").arg(t.tlbHits).arg(t.tlbMisses);
    text += TranslateText::tr("Эффективное время доступа (среднее по допустимым обращениям): %1 нс\n")
                .arg(RoundedNanosecondsText(t.effectiveAccessTime()));
    text += FormulaOf(setup, t).text() + u'\n';
    return text;
}

// Works in two passes, as a column's width is known only when its rows are complete: first the
// headings and the rows are collected as text, then they are padded and joined.
QString table(const TranslationRun& run, const TranslationSetup& setup)
{
    QList<QStringList> rows{{TranslateText::tr("Шаг"), TranslateText::tr("Доступ"), TranslateText::tr("Адрес"),
                             TranslateText::tr("Страница"), TranslateText::tr("Смещение"), QStringLiteral("TLB"),
                             TranslateText::tr("Итог"), TranslateText::tr("Кадр"), TranslateText::tr("Жертва"),
                             TranslateText::tr("На диск"), TranslateText::tr("Физ. адрес")}};
    for (const TranslationStep& step : run.steps) {
        QStringList row = cells(step);
        // The cells that hold keys for a program are replaced by words for a reader. The indices
        // are those of cells(), with the TLB at 5, the result at 6 and the writing to disk at 9.
        row[5] = step.tlb == TlbOutcome::Hit ? TranslateText::tr("попадание")
                 : step.tlb == TlbOutcome::Miss ? TranslateText::tr("промах")
                                                : QStringLiteral("-");
        row[6] = step.result == AccessOutcome::Hit ? TranslateText::tr("в памяти")
                 : step.result == AccessOutcome::Fault ? TranslateText::tr("сбой")
                                                       : TranslateText::tr("недопустимо");
        row[9] = step.writtenBack ? TranslateText::tr("да") : QString();
        // Runs after the replacements, so that the empty cell of a page not written to disk gets
        // its dash as well.
        for (QString& cell : row) {
            if (cell.isEmpty())
                cell = QStringLiteral("-");
        }
        rows.append(row);
    }
    // The headings are a row like the others here, so a column is at least as wide as its title.
    QList<qsizetype> widths(rows.first().size(), 0);
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    }
    QString text;
    for (const QStringList& row : rows) {
        QString line;
        // Two blanks go before each column except the first, and cells are aligned to the right so
        // that the digits of numbers line up.
        for (qsizetype c = 0; c < row.size(); ++c)
            line += (c ? QStringLiteral("  ") : QString()) + row[c].rightJustified(widths[c]);
        text += line + u'\n';
    }
    return text + u'\n' + totalsText(setup, run.totals);
}

// The order of the keys written here is not the order of the output: QJsonObject keeps its keys
// sorted. The unsigned values are cast to qint64 because QJsonValue has no unsigned constructor.
QString json(const TranslationRun& run, const TranslationSetup& s)
{
    QJsonObject parameters{{QStringLiteral("va_bits"), s.addressBits},
                           {QStringLiteral("page_bits"), s.pageBits},
                           {QStringLiteral("pa_bits"), s.physicalBits},
                           {QStringLiteral("levels"), s.levels},
                           {QStringLiteral("frames"), qint64(s.frameCount())},
                           {QStringLiteral("strategy"), TranslationStrategyKey(s.strategy)},
                           {QStringLiteral("nru_period"), s.nruPeriod},
                           {QStringLiteral("seed"), qint64(s.seed)}};
    if (s.levels == 2)
        parameters.insert(QStringLiteral("top_bits"), s.topBits);
    // The key is left out when no list was given, which means that all pages are allowed. When
    // present, it names single pages: "0-3,7" comes out as 0, 1, 2, 3, 7.
    if (!s.valid.empty()) {
        QJsonArray valid;
        for (std::uint32_t p = 0; p < s.pageCount(); ++p) {
            if (s.valid[p])
                valid.append(qint64(p));
        }
        parameters.insert(QStringLiteral("valid"), valid);
    }
    QJsonArray map;
    for (const auto& [page, frame] : s.map)
        map.append(QJsonObject{{QStringLiteral("vpn"), qint64(page)}, {QStringLiteral("frame"), qint64(frame)}});
    parameters.insert(QStringLiteral("map"), map);
    // Without a TLB the value is null rather than an object of zeros. Ways that were not set are
    // reported as the number of entries, which is what fully associative amounts to: 8 entries
    // without ways are shown with 8 ways.
    if (s.tlbEntries > 0)
        parameters.insert(QStringLiteral("tlb"), QJsonObject{{QStringLiteral("entries"), s.tlbEntries},
                                                             {QStringLiteral("ways"), s.tlbWays > 0 ? s.tlbWays : s.tlbEntries},
                                                             {QStringLiteral("policy"), TlbPolicyKey(s.tlbPolicy)}});
    else
        parameters.insert(QStringLiteral("tlb"), QJsonValue::Null);
    parameters.insert(QStringLiteral("times"), QJsonObject{{QStringLiteral("tlb"), s.times.tlb},
                                                           {QStringLiteral("mem"), s.times.memory},
                                                           {QStringLiteral("fault"), s.times.fault},
                                                           {QStringLiteral("dirty"), s.times.dirtyFault}});
    QJsonArray rows;
    // Negative marks an absent frame or victim here as well; null keeps it apart from frame 0.
    const auto orNull = [](std::int64_t v) { return v < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(qint64(v)); };
    for (const TranslationStep& step : run.steps) {
        const bool invalid = step.result == AccessOutcome::Invalid;
        rows.append(QJsonObject{{QStringLiteral("step"), qint64(step.step)},
                                {QStringLiteral("access"), step.access.write ? QStringLiteral("w") : QStringLiteral("r")},
                                {QStringLiteral("address"), hex(step.access.address)},
                                {QStringLiteral("vpn"), qint64(step.page)},
                                {QStringLiteral("offset"), qint64(step.offset)},
                                {QStringLiteral("tlb"), step.tlb == TlbOutcome::None ? QJsonValue(QJsonValue::Null)
                                                                                    : QJsonValue(tlbKey(step.tlb))},
                                {QStringLiteral("result"), resultKey(step.result)},
                                {QStringLiteral("frame"), orNull(step.frame)},
                                {QStringLiteral("victim"), orNull(step.victim)},
                                {QStringLiteral("written_back"), step.writtenBack},
                                {QStringLiteral("physical"), invalid ? QJsonValue(QJsonValue::Null) : QJsonValue(hex(step.physical))},
                                {QStringLiteral("time"), step.time}});
    }
    const TranslationTotals& t = run.totals;
    const QJsonObject totals{{QStringLiteral("references"), qint64(t.references)},
                             {QStringLiteral("invalid"), qint64(t.invalid)},
                             {QStringLiteral("tlb_hits"), qint64(t.tlbHits)},
                             {QStringLiteral("tlb_misses"), qint64(t.tlbMisses)},
                             {QStringLiteral("faults"), qint64(t.faults)},
                             {QStringLiteral("write_backs"), qint64(t.writeBacks)},
                             {QStringLiteral("effective_access_time"), t.effectiveAccessTime()}};
    const QJsonObject document{{QStringLiteral("parameters"), parameters},
                               {QStringLiteral("rows"), rows},
                               {QStringLiteral("totals"), totals}};
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
}


// `vmsim translate new …`: a task drawn from the seed, into -o.
void translateNew(const QStringList& arguments, QTextStream& out)
{
    QCommandLineParser parser;
    const SetupOptions o;
    const QCommandLineOption count = valued("count"), writes = valued("writes"), validPercent = valued("valid-percent");
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("file"));
    // Three words are cut off here, `new` being the third. The options for addresses and the
    // format are not in the list, so they are refused as unknown.
    if (!parseArguments(parser, arguments.mid(3), o.all() + QList<QCommandLineOption>{count, writes, validPercent, output})) {
        out << TranslateHelp();
        return;
    }
    requireNoPositional(parser, helpHint(), Command);
    requireGiven(parser, {count, o.seed}, helpHint(), Command);
    // An empty value is treated as a missing one; writing to the standard output has to be asked
    // for with "-".
    if (!parser.isSet(output) || parser.value(output).isEmpty())
        refuse(TranslateText::tr("не задан файл задания: нужен -o ФАЙЛ.vmtrans или -o - %1").arg(helpHint()));
    const TranslationSetup setup = readSetup(parser, o);
    // Both options decide which pages are allowed, one by a list and the other by a draw, so
    // neither could be given precedence without ignoring the other.
    if (parser.isSet(validPercent) && parser.isSet(o.valid))
        refuse(TranslateText::tr("--valid-percent не задаётся вместе с --valid: допустимые страницы либо перечислены, "
                                 "либо вытянуты из зерна"));
    // The shares of writes and of allowed pages keep the defaults of the draw unless they are
    // given.
    TranslationDraw draw;
    draw.count = int(number(parser, count, 1, TranslationTaskFormat::MaxReferences));
    if (parser.isSet(writes))
        draw.writesPercent = int(number(parser, writes, 0, 100));
    if (parser.isSet(validPercent))
        draw.validPercent = int(number(parser, validPercent, 0, 100));
    // One seed serves both the drawing of the addresses and the random replacement in the setup,
    // so repeating the command with it repeats the task.
    draw.seed = setup.seed;
    writeOutput(parser.value(output), WriteTranslationTask(GenerateTranslationTask(setup, draw)), out, Command);
}

// `vmsim translate run FILE --trace OUT`: the task's answer key as CSV.
void translateRun(const QStringList& arguments, QTextStream& out)
{
    QCommandLineParser parser;
    const QCommandLineOption trace = valued("trace");
    if (!parseArguments(parser, arguments.mid(3), {trace})) {
        out << TranslateHelp();
        return;
    }
    const QStringList files = parser.positionalArguments();
    // Tested before the empty case and before the trace, so that a file name with an unquoted
    // blank is reported by its second half.
    if (files.size() > 1)
        refuse(TranslateText::tr("лишний аргумент %1: файл задания один %2").arg(QuoteOutside(files[1]), helpHint()));
    if (files.isEmpty())
        refuse(TranslateText::tr("не задан файл задания %1").arg(helpHint()));
    if (!parser.isSet(trace) || parser.value(trace).isEmpty())
        refuse(TranslateText::tr("не задан файл трассы: нужен --trace ФАЙЛ.csv или --trace - %1").arg(helpHint()));
    const QString path = files.first();
    const QByteArray bytes = readInput(path, TranslationTaskFormat::MaxFileBytes, Command,
                                       TranslateText::tr("не удалось прочитать файл задания %1: %2"));
    // The file is parsed as a whole first; the run starts just for a task that was accepted, and
    // an error names the file it came from.
    const TranslationTaskParseResult parsed = ParseTranslationTask(bytes);
    if (!parsed.ok)
        refuse(TranslateText::tr("%1: %2").arg(QuoteOutside(path), parsed.error));
    const TranslationRun run = RunTranslation(parsed.task.setup, parsed.task.references);
    // A file as the other traces are saved: UTF-8 with a byte order mark and CRLF.
    QString text = csv(run);
    // Done on the finished text, because csv() also serves --format csv, where lines end with a
    // bare line feed. No cell contains a line break, so what is replaced is the row ends.
    text.replace(u'\n', QStringLiteral("\r\n"));
    writeOutput(parser.value(trace), "\xEF\xBB\xBF" + text.toUtf8(), out, Command);
}
} // namespace

// A first look at the raw arguments, without parsing: it knows nothing of option values or of
// `new` and `run`. It answers true for `translate new --window` too; CheckTranslateWindowStart()
// then fails on the extra word.
bool IsTranslateWindowStart(int argc, const char* const argv[])
{
    if (argc < 2 || std::strcmp(argv[1], "translate") != 0)
        return false;
    for (int i = 2; i < argc; ++i) {
        // Two bare dashes end the options, so a --window after them is an ordinary word and does
        // not count.
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        // Both spellings are needed, since the parser is set to accept long options with a single
        // dash.
        if (std::strcmp(argv[i], "--window") == 0 || std::strcmp(argv[i], "-window") == 0)
            return true;
    }
    return false;
}

// Fills the task only when it returns true; on false it is left as it was. False covers help, a
// command line without --window and any refusal, whose text is dropped here. The call reads the
// address file, if one is given.
bool CheckTranslateWindowStart(const QStringList& given, TranslationTask& task)
{
    QStringList arguments = given;
    // The language is the command line's to check and the window's to keep.
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        // The language has to be taken out because parse() does not know the option and would
        // refuse it. The loop stops after the first one, so a second stays in the list and leads
        // to false.
        if (arguments[i].startsWith(QLatin1String("--lang="))) {
            const QString key = arguments[i].section(u'=', 1).trimmed().toLower();
            if (key != QLatin1String("en") && key != QLatin1String("ru"))
                return false;
            arguments.remove(i);
            break;
        }
        if (arguments[i] == QLatin1String("--lang")) {
            // value() gives an empty string when --lang is the last argument, which is neither
            // language, so the missing value ends in false and not in an index out of range.
            const QString key = arguments.value(i + 1).trimmed().toLower();
            if (key != QLatin1String("en") && key != QLatin1String("ru"))
                return false;
            arguments.remove(i, 2);
            break;
        }
    }
    try {
        const std::optional<Request> request = parse(arguments);
        // An empty request means help; it is tested first, as the window flag can be read only
        // from a request that exists.
        if (!request || !request->window)
            return false;
        task.setup = request->setup;
        task.references = request->accesses;
        return true;
    } catch (const Failure&) {
        return false;
    }
}

// The third word decides. Anything but `new` and `run`, a missing word included, goes on to the
// one-shot parsing, which refuses stray words itself. The result is 0 on each return; failures
// leave as exceptions.
int RunTranslateCommand(const QStringList& arguments, QTextStream& out)
{
    const QString sub = arguments.value(2);
    if (sub == QStringLiteral("new")) {
        translateNew(arguments, out);
        return 0;
    }
    if (sub == QStringLiteral("run")) {
        translateRun(arguments, out);
        return 0;
    }
    const std::optional<Request> request = parse(arguments);
    if (!request) {
        out << TranslateHelp();
        return 0;
    }
    // main() opens the window for arguments that pass; a command line that
    // gets --window has no window to open.
    if (request->window)
        fail(Command, TranslateText::tr("окно здесь не открывается"));
    // The run is complete before anything is written, so the three formats show the same steps and
    // totals.
    const TranslationRun run = RunTranslation(request->setup, request->accesses);
    switch (request->format) {
    case Format::Table:
        out << table(run, request->setup);
        break;
    case Format::Csv:
        out << csv(run);
        break;
    case Format::Json:
        out << json(run, request->setup);
        break;
    }
    return 0;
}

QString TranslateHelp()
{
    // Default times, taken so that the help prints the values the command really starts from.
    const AccessTimes times;
    // Each arg() call fills the lowest marker still left, and the call with four values fills %8
    // to %11 at once. The chain below must therefore keep the order of the numbers, and a value
    // put in the middle means renumbering the rest. A percent sign without a digit after it is
    // left as it is.
    return TranslateText::tr(
               "Использование:\n"
               "  vmsim translate --va-bits A --page-bits P --pa-bits M\n"
               "                  [--levels 0|1|2 [--top-bits T]] [--valid СПИСОК]\n"
               "                  [--map \"СТР:КАДР,…\"]\n"
               "                  [--frames N] [--strategy С] [--nru-period K] [--seed S]\n"
               "                  [--tlb E [--tlb-ways W] [--tlb-policy lru|fifo|rnd]]\n"
               "                  [--times tlb=Т1,mem=Т2,fault=Т3,dirty=Т4]\n"
               "                  (--addresses \"r 0x3229, w 0x1369, 4105\" |\n"
               "                   --addresses-file ФАЙЛ [--input addresses|lackey])\n"
               "                  [--format table|csv|json | --window]\n"
               "  vmsim translate new [те же параметры, кроме адресов и --format]\n"
               "                  --count K [--writes ПРОЦЕНТ] [--valid-percent U] --seed S\n"
               "                  -o ФАЙЛ.vmtrans | -o -\n"
               "  vmsim translate run ФАЙЛ.vmtrans --trace ФАЙЛ.csv | --trace -\n"
               "\n"
               "Переводит виртуальные адреса в физические: виртуальное пространство 2^A байт,\n"
               "страницы по 2^P байт, физическая память 2^M байт (2^(M-P) кадров), таблица\n"
               "страниц, TLB и замещение страниц при сбоях. Окно — только с --window.\n"
               "\n"
               "Параметры:\n"
               "  --va-bits A          разрядов виртуального адреса; %1 ≤ P < A ≤ %2, A − P ≤ %3\n"
               "  --page-bits P        разрядов смещения в странице\n"
               "  --pa-bits M          разрядов физического адреса, P < M ≤ %2\n"
               "  --levels L           уровней таблицы страниц: 1 (по умолчанию), 2 — старшие\n"
               "                       T разрядов номера страницы индексируют каталог,\n"
               "                       0 — таблица в регистрах, её просмотр не обращается\n"
               "                       к памяти\n"
               "  --top-bits T         при --levels 2: 0 < T < A − P\n"
               "  --valid СПИСОК       допустимые страницы, номера и диапазоны (0-3,7); по\n"
               "                       умолчанию все. Обращение к другой странице —\n"
               "                       недопустимое: ничего не меняет и не входит во время\n"
               "  --map \"3:6,0:1\"      страницы в памяти в начале и их кадры, загружены в этом\n"
               "                       порядке (по умолчанию память пуста)\n"
               "  --frames N           кадров меньше, чем 2^(M-P)\n"
               "  --strategy С         стратегия замещения (по умолчанию lru):\n"
               "                       %4.\n"
               "                       Сбой занимает наименьший свободный кадр, а без\n"
               "                       свободных — кадр жертвы. nru: жертва из низшего\n"
               "                       класса 2·R + M, из равных — в наименьшем кадре\n"
               "  --nru-period K       после каждого K-го обращения (считая недопустимые)\n"
               "                       биты R всех страниц сбрасываются (по умолчанию %5)\n"
               "  --seed S             зерно для rnd страниц и TLB (по умолчанию 1),\n"
               "                       от 0 до %6\n"
               "  --tlb E              TLB из E записей, от 1 до %7 (по умолчанию TLB нет)\n"
               "  --tlb-ways W         W-входовый наборно-ассоциативный TLB: W делит E, E/W —\n"
               "                       степень двойки, набор — младшие разряды номера\n"
               "                       страницы (по умолчанию полностью ассоциативный)\n"
               "  --tlb-policy П       замещение в TLB: lru (по умолчанию), fifo, rnd\n"
               "  --times …            времена в нс, можно с дробной частью (по умолчанию\n"
               "                       tlb=%8,mem=%9,fault=%10,dirty=%11):\n"
               "                       поиск в TLB, доступ к памяти, обработка сбоя\n"
               "                       со свободным кадром или чистой жертвой, обработка\n"
               "                       сбоя с изменённой жертвой\n"
               "  --addresses СТРОКА   адреса: десятичные, 0x… или 0b…, перед адресом r\n"
               "                       (чтение, по умолчанию) или w (запись), через запятые,\n"
               "                       пробелы или переводы строк\n"
               "  --addresses-file ФАЙЛ то же из файла (не больше %12 МБ; «-» — из stdin)\n"
               "  --input ВИД          addresses (по умолчанию) или lackey — вывод valgrind\n"
               "                       --tool=lackey --trace-mem=yes (I и L — чтение, S и M —\n"
               "                       запись; смещение в странице — 0)\n"
               "  --format ВИД         table (по умолчанию), csv (заголовок\n"
               "                       step,access,address,vpn,offset,tlb,result,frame,victim,\n"
               "                       written_back,physical) или json (параметры, строки и\n"
               "                       итоги references, invalid, tlb_hits, tlb_misses, faults,\n"
               "                       write_backs, effective_access_time)\n"
               "  --window             вместо вывода открыть окно «Трансляция адресов» с этими\n"
               "                       обращениями: шаги, TLB, таблица страниц, проверка знаний\n"
               "  -h, --help           эта справка\n"
               "\n"
               "Время: каждое допустимое обращение стоит поиска в TLB (если он есть); при\n"
               "промахе TLB или без TLB — по доступу к памяти на каждый уровень таблицы (при\n"
               "--levels 0 ни одного); затем либо сам доступ к памяти (без сбоя), либо\n"
               "обработка сбоя, которая включает доступ (fault или dirty). Эффективное время\n"
               "доступа — среднее по допустимым обращениям; оно равно формуле\n"
               "  EAT = t + (1 − h)·L·ma + (1 − p)·ma + p·((1 − d)·s + d·S)\n"
               "с долями прогона: h — доля попаданий в TLB, p — доля сбоев, d — доля сбоев\n"
               "с записью жертвы на диск (без TLB t = 0 и h = 0). При --levels 0 без TLB это\n"
               "EAT = (1 − p)·ma + p·обработка сбоя.\n"
               "\n"
               "translate new составляет задание трансляции адресов из зерна: K адресов,\n"
               "половина после первого — на страницу одного из прежних, остальные — на любую\n"
               "страницу, со случайным смещением; --writes — доля записей в % (по умолчанию\n"
               "30); --valid-percent — доля допустимых страниц в % (по умолчанию 100), без\n"
               "--valid; --seed — и зерно адресов, и зерно rnd. Одно зерно даёт один и тот\n"
               "же файл. translate run проверяет файл задания целиком (не больше %13 МБ;\n"
               "«-» — из stdin) и записывает ключ ответов: CSV, как --format csv, в файле\n"
               "с BOM и концами строк CRLF, в stdout без них.\n"
               "\n"
               "Коды выхода и потоки — как у других команд (vmsim --help): 0 — сделано,\n"
               "1 — не удалось вывести в stdout, 2 — неверный аргумент или входной файл.\n")
               .arg(TranslationLimits::MinPageBits)
               .arg(TranslationLimits::MaxAddressBits)
               .arg(TranslationLimits::MaxPageNumberBits)
               .arg(TranslationStrategyKeys())
               .arg(TranslationLimits::DefaultNruPeriod)
               .arg(MaxSeed)
               .arg(TranslationLimits::MaxTlbEntries)
               .arg(NanosecondsText(times.tlb), NanosecondsText(times.memory), NanosecondsText(times.fault),
                    NanosecondsText(times.dirtyFault))
               .arg(MaxAddressFileBytes / (1024 * 1024))
               .arg(TranslationTaskFormat::MaxFileBytes / (1024 * 1024));
}
