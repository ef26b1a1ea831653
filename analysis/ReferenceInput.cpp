/*
 * Turns the raw bytes of a page list or a memory trace into page numbers. ReadReferences builds a
 * Reader whose read() skips a byte order mark, picks one parsing loop by format and collects
 * everything in one ReferenceInput. Page lists keep their numbers as written, while trace lines go
 * through reference() and denseNumber(), which renumber the pages with the help of a hash table. A
 * refusal leaves the parser at any depth as a thrown Refused and a stop as Stopped; ReadReferences
 * catches both and turns them into result fields.
 */
#include "analysis/ReferenceInput.h"

#include "io/OutsideText.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Lends tr() a fixed translation context, since neither Reader nor the free functions here derive
// from QObject. Translations are looked up under this context name, so changing it detaches them.
class ReferenceText {
    Q_DECLARE_TR_FUNCTIONS(ReferenceInput)
};

// A value from outside is quoted cut after this many characters, so that a
// message stays one short line whatever the input holds.
constexpr qsizetype MaxQuotedCharacters = 40;

// Why reading stops: the message, complete.
struct Refused {
    QString message;
};
// Or the progress said stop.
struct Stopped {};

using Byte = unsigned char;

// The classes of the bytes in a list of page numbers.
enum ByteClass : std::uint8_t { Digit, Separator, Other, NonAscii };

struct ByteClasses {
    ByteClass of[256];
    constexpr ByteClasses() : of()
    {
        // This pass gives every byte a class, and the two loops below overwrite some of them, so
        // it has to run first.
        for (int c = 0; c < 256; ++c)
            of[c] = c >= 0x80 ? NonAscii : Other;
        for (int c = '0'; c <= '9'; ++c)
            of[c] = Digit;
        // The newline counts as a separator here, whereas isBlank leaves it out.
        for (const int c : {' ', ',', '\t', '\n', '\v', '\f', '\r'})
            of[c] = Separator;
    }
};
constexpr ByteClasses Classes;

// The length of the Unicode blank (a no-break space, a line separator, …)
// that starts at p, before end; 0 when none starts there. Only for a byte of
// 0x80 and above: the ASCII blanks are the table's.
qsizetype unicodeBlank(const Byte* p, const Byte* end)
{
    const Byte c = *p;
    // The lead byte tells the length: C2 A0 (no-break space) gives 2, E2 80 A8 (line separator)
    // gives 3. Bytes from 0x80 to 0xC1 never start a valid sequence and give 0, so a continuation
    // byte is never taken for a blank.
    const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    // A sequence cut off by the end of the input is no blank; without this check the decoding
    // would read past the end.
    if (length == 0 || end - p < length)
        return 0;
    const QString decoded = QString::fromUtf8(reinterpret_cast<const char*>(p), length);
    // The size is tested first because front() needs a non-empty string. It also rules out
    // characters that take two UTF-16 units.
    return decoded.size() == 1 && decoded.front() != QChar::ReplacementCharacter && decoded.front().isSpace() ? length : 0;
}

// The newline is left out because readLines has already split at it. The carriage return is in, so
// lines ending in CR LF lose it as a trailing blank.
bool isBlank(Byte c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The characters of UTF-8 bytes: every byte but the continuation bytes.
qsizetype characters(const Byte* begin, const Byte* end)
{
    qsizetype count = 0;
    // Continuation bytes have the form 10xxxxxx, which the mask 0xC0 reduces to 0x80. The bytes C3
    // A9 thus count as one character.
    for (const Byte* p = begin; p < end; ++p)
        count += (*p & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

class Reader {
public:
    // Keeps pointers into the bytes and a reference to the options, copying neither, so both must
    // outlive the Reader.
    Reader(QByteArrayView bytes, const ReferenceReadOptions& options)
        : m_begin(reinterpret_cast<const Byte*>(bytes.data())), m_end(m_begin + bytes.size()), m_options(options)
    {
        m_input.format = options.format;
        m_input.pageSize = options.pageSize;
        // Finds the shift that replaces a division by the page size: 4096 gives 12, so address
        // 0x1234 lies on page 1. It equals the division only for a power of two.
        while ((std::uint64_t(1) << m_pageShift) < options.pageSize)
            ++m_pageShift;
    }

    // Tells the progress how far p is and when to tell it next; without a
    // progress the next time is the end, which the loops never reach.
    void report(const Byte* p)
    {
        if (m_options.progress && !m_options.progress(p - m_begin, m_end - m_begin))
            throw Stopped{};
        // A tail of one step or less gets no call of its own from the loops. With 100 KiB the
        // calls come at 0 and about 64 KiB, then read() makes the last one at the end.
        m_nextReport = m_options.progress && m_end - p > ReferenceProgressStep ? p + ReferenceProgressStep : m_end;
    }

    ReferenceInput read()
    {
        const Byte* start = m_begin;
        if (m_end - m_begin >= 3 && std::memcmp(m_begin, "\xEF\xBB\xBF", 3) == 0)
            start += 3;
        // Besides telling the start, this sets m_nextReport before the loops compare against it.
        report(m_begin);
        // Without a progress the loops are those without its check.
        if (m_options.progress)
            readAll<true>(start);
        else
            readAll<false>(start);
        // Reached by an empty input, but also by one of blank lines alone or a lackey trace whose
        // fetches were all left out by dataOnly.
        if (m_input.references.empty())
            throw Refused{ReferenceText::tr("%1: нет ни одного обращения").arg(m_options.where)};
        // The callback can still say stop here, in which case the finished references are dropped.
        report(m_end);
        // Moves the member out, so a Reader can be read once only.
        return std::move(m_input);
    }

private:
    template <bool Told>
    void readAll(const Byte* start)
    {
        switch (m_options.format) {
        case ReferenceFormat::Pages: readPages<Told>(start); break;
        case ReferenceFormat::Addresses: readLines<Told>(start, false); break;
        case ReferenceFormat::Lackey: readLines<Told>(start, true); break;
        }
    }

    // " (позиция 7)" or " (строка 2, столбец 5)": where the byte at p lies.
    QString place(const Byte* p) const
    {
        if (m_options.byPosition)
            return ReferenceText::tr(" (позиция %1)").arg(characters(m_begin, p) + 1);
        // Lines are not counted while parsing. This rescan from the start is paid once, as each
        // caller throws right after it.
        qsizetype line = 1;
        const Byte* lineStart = m_begin;
        for (const Byte* q = m_begin; q < p; ++q) {
            if (*q == '\n') {
                ++line;
                lineStart = q + 1;
            }
        }
        // A byte order mark is no character of the first line.
        if (lineStart == m_begin && m_end - m_begin >= 3 && std::memcmp(m_begin, "\xEF\xBB\xBF", 3) == 0 && p >= m_begin + 3)
            lineStart += 3;
        return ReferenceText::tr(" (строка %1, столбец %2)").arg(line).arg(characters(lineStart, p) + 1);
    }

    // Outside text as a message quotes it, cut after a few dozen characters.
    static QString quoted(const Byte* begin, const Byte* end)
    {
        // Enough bytes for one character more than a message quotes.
        const qsizetype bytes = std::min<qsizetype>(end - begin, 4 * (MaxQuotedCharacters + 1));
        // The byte limit, 4 * 41 = 164, may split the last character, but that many bytes decode
        // to more than 40 units, so the broken tail falls away in the cut below.
        QString text = QString::fromUtf8(reinterpret_cast<const char*>(begin), bytes);
        if (text.size() > MaxQuotedCharacters) {
            qsizetype length = MaxQuotedCharacters;
            // Cutting between the halves of a surrogate pair would leave a broken character, so
            // the cut moves back to 39 units.
            if (text.at(length - 1).isHighSurrogate())
                --length;
            text = text.left(length) + QChar(0x2026);
        }
        return QuoteOutside(text);
    }
    // Digits alone, as they are, cut.
    static QString digits(const Byte* begin, const Byte* end)
    {
        const qsizetype length = end - begin;
        // Latin-1 is enough because refusePage passes only items found to consist of ASCII digits.
        const auto* text = reinterpret_cast<const char*>(begin);
        return length <= MaxQuotedCharacters ? QString::fromLatin1(text, length)
                                             : QString::fromLatin1(text, MaxQuotedCharacters) + QChar(0x2026);
    }

    // Page numbers in decimal, separated by blanks, commas and line ends.
    template <bool Told>
    void readPages(const Byte* p)
    {
        std::vector<PageNumber>& references = m_input.references;
        // Each number takes a byte and a separator at least: no more than
        // that many, and the memory reserved is touched only as far as it
        // is written.
        references.reserve(std::size_t((m_end - p) / 2 + 1));
        const std::uint64_t pageCount = m_options.pageCount ? std::uint64_t(*m_options.pageCount) : 0;
        // Without a pageCount, or with 0, maxPages alone is the limit; a larger pageCount is
        // capped by it. A pageCount of 100 allows 0 to 99.
        const std::uint64_t limit = std::min<std::uint64_t>(pageCount ? pageCount : m_options.maxPages, m_options.maxPages);
        // Above it a number is only ever refused: no exact value is kept.
        constexpr std::uint64_t Saturated = std::uint64_t(1) << 60;
        const Byte* const end = m_end;
        while (p < end) {
            if constexpr (Told) {
                if (p >= m_nextReport)
                    report(p);
            }
            const Byte* const item = p;
            // The common case first: digits and an ASCII separator (or the
            // end) after them.
            unsigned digit = unsigned(*p) - '0';
            // A byte below '0' wraps round to a huge unsigned value, so one comparison checks both
            // ends of the digit range.
            if (digit < 10) {
                std::uint64_t value = digit;
                // Below 2^60, value * 10 + 9 still fits in 64 bits. From there on the value stands
                // still, so a long run of digits cannot wrap round to a small, acceptable page.
                for (++p; p < end && (digit = unsigned(*p) - '0') < 10; ++p)
                    value = value < Saturated ? value * 10 + digit : value;
                if (p == end || Classes.of[*p] == Separator) {
                    if (value >= limit)
                        refusePage(item, p, true, pageCount);
                    references.push_back(PageNumber(value));
                    if (p != end)
                        ++p; // the separator
                    continue;
                }
                // Digits followed by something else, as in "12x" or "12" and a no-break space: go
                // back and let the general path below read the whole item again.
                p = item;
            }
            const ByteClass c = Classes.of[*p];
            if (c == Separator) {
                ++p;
                continue;
            }
            // A non-ASCII byte that starts no blank falls through and becomes part of an item,
            // which is then refused.
            if (c == NonAscii) {
                const qsizetype blank = unicodeBlank(p, end);
                if (blank > 0) {
                    p += blank;
                    continue;
                }
            }
            std::uint64_t value = 0;
            bool number = true;
            // Runs on to the next separator even after a bad byte, so that the message quotes the
            // whole item, "12x4" and not "12x". The first byte is known to be no separator, so p
            // moves at least once.
            while (p < end) {
                digit = unsigned(*p) - '0';
                if (digit < 10) {
                    value = value < Saturated ? value * 10 + digit : value;
                    ++p;
                    continue;
                }
                const ByteClass k = Classes.of[*p];
                if (k == Separator || (k == NonAscii && unicodeBlank(p, end) > 0))
                    break;
                number = false;
                ++p;
            }
            if (!number || value >= limit)
                refusePage(item, p, number, pageCount);
            references.push_back(PageNumber(value));
        }
    }

    [[noreturn]] void refusePage(const Byte* item, const Byte* end, bool number, std::uint64_t pageCount) const
    {
        // The references stored so far plus one: the refused one is not stored yet.
        const QString ordinal = QString::number(m_input.references.size() + 1);
        if (!number)
            throw Refused{ReferenceText::tr("%1: обращение №%2 %3 — не номер страницы%4")
                              .arg(m_options.where, ordinal, quoted(item, end), place(item))};
        // The option is named only when it set the limit. If it exceeds maxPages, the message
        // below gives the range of maxPages instead.
        if (pageCount != 0 && int(pageCount) <= m_options.maxPages)
            throw Refused{ReferenceText::tr("%1: обращение №%2 к странице %3, а страниц %4 (--pages): номера от 0 до %5%6")
                              .arg(m_options.where, ordinal, digits(item, end), QString::number(pageCount),
                                   QString::number(pageCount - 1), place(item))};
        throw Refused{ReferenceText::tr("%1: обращение №%2 к странице %3, а номера страниц — от 0 до %4%5")
                          .arg(m_options.where, ordinal, digits(item, end), QString::number(m_options.maxPages - 1),
                               place(item))};
    }

    // A trace, line by line.
    template <bool Told>
    void readLines(const Byte* p, bool lackey)
    {
        while (p < m_end) {
            if constexpr (Told) {
                if (p >= m_nextReport)
                    report(p);
            }
            const Byte* lineEnd = static_cast<const Byte*>(std::memchr(p, '\n', std::size_t(m_end - p)));
            // The last line may lack its newline and then ends with the input.
            if (lineEnd == nullptr)
                lineEnd = m_end;
            if (lackey)
                lackeyLine(p, lineEnd);
            else
                addressLine(p, lineEnd);
            // Steps over the newline only if there is one, so p stops exactly at m_end and never
            // beyond it.
            p = lineEnd + (lineEnd < m_end ? 1 : 0);
        }
    }

    static const Byte* skipBlanks(const Byte* p, const Byte* end)
    {
        while (p < end && isBlank(*p))
            ++p;
        return p;
    }

    static int hexDigit(Byte c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // A number at p, hex or decimal, up to 64 bits; p moves past its digits.
    // Empty when no digit is there or the number takes more than 64 bits
    // (then tooLarge).
    static std::optional<std::uint64_t> number(const Byte*& p, const Byte* end, bool hex, bool& tooLarge)
    {
        const Byte* const first = p;
        std::uint64_t value = 0;
        tooLarge = false;
        // Goes on through the digits after an overflow, so that p ends behind the whole number and
        // the caller can quote it in full. The wrapped value is thrown away.
        for (; p < end; ++p) {
            const int digit = hex ? hexDigit(*p) : (*p >= '0' && *p <= '9' ? *p - '0' : -1);
            if (digit < 0)
                break;
            const unsigned base = hex ? 16 : 10;
            // Tests before multiplying, so the test itself cannot overflow. For the last digit of
            // 0xFFFFFFFFFFFFFFFF both sides are 0x0FFFFFFFFFFFFFFF, and the number still fits.
            if (value > (std::numeric_limits<std::uint64_t>::max() - unsigned(digit)) / base)
                tooLarge = true;
            value = value * base + unsigned(digit);
        }
        if (p == first || tooLarge)
            return std::nullopt;
        return value;
    }

    void addressLine(const Byte* line, const Byte* end)
    {
        const Byte* p = skipBlanks(line, end);
        const Byte* const item = p;
        const Byte* last = end;
        while (last > p && isBlank(last[-1]))
            --last;
        if (p == last)
            return; // a blank line
        // The length is checked first, which keeps p[1] inside the line. A bare "0x" is read as
        // decimal, stops at the x and is refused.
        const bool hex = last - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
        if (hex)
            p += 2;
        bool tooLarge = false;
        const auto address = number(p, last, hex, tooLarge);
        // Has to come before the check below, since number() returns empty for an overflow too.
        if (tooLarge)
            throw Refused{ReferenceText::tr("%1: адрес %2 не помещается в 64 бита%3")
                              .arg(m_options.where, quoted(item, last), place(item))};
        // Points at the item when it has no digit at all, otherwise at the first byte after the
        // number: "12 34" is refused at column 3.
        if (!address || p != last)
            throw Refused{ReferenceText::tr("%1: %2 — не адрес: ожидается десятичное число или 0x и шестнадцатеричные "
                                            "цифры%3")
                              .arg(m_options.where, quoted(item, last), place(address ? p : item))};
        reference(*address >> m_pageShift, false, item);
    }

    void lackeyLine(const Byte* line, const Byte* end)
    {
        // Looks at the raw start of the line: with blanks before it, "==" is not skipped but
        // refused as a bad line.
        if (end - line >= 2 && line[0] == '=' && line[1] == '=')
            return; // valgrind's own messages
        const Byte* p = skipBlanks(line, end);
        const Byte* last = end;
        while (last > p && isBlank(last[-1]))
            --last;
        if (p == last)
            return;
        const Byte* const start = p;
        // Quotes the whole trimmed line but places the fault at one byte. It always throws, and
        // the code after its calls relies on that when it reads *address and *size.
        const auto refuse = [&](const Byte* at) {
            throw Refused{ReferenceText::tr("%1: %2 — не строка трассы lackey: ожидается I, L, S или M, адрес и размер "
                                            "(« L 04222cac,8»)%3")
                              .arg(m_options.where, quoted(start, last), place(at))};
        };
        const Byte kind = *p;
        if (kind != 'I' && kind != 'L' && kind != 'S' && kind != 'M')
            refuse(p);
        ++p;
        if (p == last || !isBlank(*p))
            refuse(p);
        p = skipBlanks(p, last);
        const Byte* const addressAt = p;
        bool tooLarge = false;
        // The address is hex without a prefix. "0x10" would stop at the x and be refused for the
        // missing comma.
        const auto address = number(p, last, true, tooLarge);
        if (tooLarge)
            throw Refused{ReferenceText::tr("%1: адрес %2 не помещается в 64 бита%3")
                              .arg(m_options.where, quoted(addressAt, p), place(addressAt))};
        if (!address)
            refuse(p);
        if (p == last || *p != ',')
            refuse(p);
        ++p;
        const Byte* const sizeAt = p;
        const auto size = number(p, last, false, tooLarge);
        // A size too large for 64 bits is let through here, so that it gets the range message
        // below and not the one about the line's form.
        if (!size && !tooLarge)
            refuse(p);
        if (p != last)
            refuse(p);
        // Wider than any access a processor makes, and the pages it crosses
        // stay few.
        constexpr std::uint64_t MaxAccess = 4096;
        // tooLarge comes first because size is empty in that case and must not be read.
        if (tooLarge || *size == 0 || *size > MaxAccess)
            throw Refused{ReferenceText::tr("%1: размер доступа %2 вне диапазона от 1 до %3%4")
                              .arg(m_options.where, quoted(sizeAt, p), QString::number(MaxAccess), place(sizeAt))};
        // The last byte touched, address + size - 1, must fit in 64 bits: at the highest address
        // size 1 passes and size 2 is refused. Written as a subtraction so that the test does not
        // wrap.
        if (*address > std::numeric_limits<std::uint64_t>::max() - (*size - 1))
            throw Refused{ReferenceText::tr("%1: доступ по адресу %2 размером %3 выходит за 64 бита%4")
                              .arg(m_options.where, quoted(addressAt, sizeAt - 1), quoted(sizeAt, p), place(addressAt))};
        // Comes after all the checks, so a malformed fetch line is refused even when fetches are
        // left out.
        if (kind == 'I' && m_options.dataOnly)
            return;
        const bool writes = kind == 'S' || kind == 'M';
        const std::uint64_t firstPage = *address >> m_pageShift;
        // The page of the last byte, not of the one after it. With 4096-byte pages, 8 bytes at
        // 0xFFC end at 0x1003 and reference pages 0 and 1, while 4 bytes there stay on page 0.
        const std::uint64_t lastPage = (*address + (*size - 1)) >> m_pageShift;
        for (std::uint64_t page = firstPage; page <= lastPage; ++page)
            reference(page, writes, addressAt);
    }

    // A trace's reference of an original page: its dense number, the next
    // one at its first use.
    void reference(std::uint64_t page, bool writes, const Byte* at)
    {
        // Both vectors grow together, so writes[i] belongs to references[i]. denseNumber may
        // throw, but then neither has grown.
        m_input.references.push_back(denseNumber(page, at));
        m_input.writes.push_back(writes);
    }

    PageNumber denseNumber(std::uint64_t page, const Byte* at)
    {
        // The slot count starts as a power of two and only ever doubles, which is what lets the
        // mask stand in for a modulo.
        if (m_slots.empty())
            m_slots.assign(1024, Empty);
        std::size_t mask = m_slots.size() - 1;
        std::size_t i = hash(page) & mask;
        // Linear probing, wrapping at the end of the table. At most half the slots are taken, so a
        // page not yet known always meets an empty one.
        for (; m_slots[i] != Empty; i = (i + 1) & mask) {
            if (m_input.originalPages[m_slots[i]] == page)
                return m_slots[i];
        }
        // The new page's number is the count of pages before it, so this must be read before the
        // push below.
        const std::size_t dense = m_input.originalPages.size();
        const int limit = m_options.pageCount ? std::min(*m_options.pageCount, m_options.maxPages) : m_options.maxPages;
        // Checked only for a page not seen before: with a limit of 16, the trace may go on using
        // its 16 pages, and the 17th distinct one is refused.
        if (dense >= std::size_t(limit)) {
            const QString label = QStringLiteral("0x") + QString::number(page, 16);
            throw Refused{(m_options.pageCount && *m_options.pageCount <= m_options.maxPages
                               ? ReferenceText::tr("%1: в трассе больше %2 разных страниц (--pages): %3-я — страница %4%5")
                               : ReferenceText::tr("%1: в трассе больше %2 разных страниц: %3-я — страница %4%5"))
                              .arg(m_options.where, QString::number(limit), QString::number(limit + 1), label, place(at))};
        }
        m_input.originalPages.push_back(page);
        m_slots[i] = static_cast<PageNumber>(dense);
        // Keeps the table at most half full: the 513th page makes 1026 > 1024 and the table grows
        // to 2048 slots.
        if (2 * m_input.originalPages.size() > m_slots.size()) {
            // Twice the slots, every page placed again.
            m_slots.assign(2 * m_slots.size(), Empty);
            // The old mask would reach only the first half of the new table.
            mask = m_slots.size() - 1;
            for (std::size_t d = 0; d < m_input.originalPages.size(); ++d) {
                std::size_t j = hash(m_input.originalPages[d]) & mask;
                // No comparison of pages is needed here, as originalPages holds each page once.
                while (m_slots[j] != Empty)
                    j = (j + 1) & mask;
                m_slots[j] = static_cast<PageNumber>(d);
            }
        }
        return static_cast<PageNumber>(dense);
    }

    static std::size_t hash(std::uint64_t page)
    {
        // The low bits of the product depend only on the low bits of the page, so pages a large
        // power of two apart would share a slot. The shift brings down higher bits, which the rest
        // of the page also affects.
        return std::size_t((page * 0x9E3779B97F4A7C15ull) >> 32);
    }

    // Marks a free slot, so no page may have this value as its dense number.
    static constexpr PageNumber Empty = std::numeric_limits<PageNumber>::max();

    const Byte* m_begin;
    const Byte* m_end;
    const ReferenceReadOptions& m_options;
    const Byte* m_nextReport = m_end; // where the progress is told next
    int m_pageShift = 0;
    ReferenceInput m_input;
    std::vector<PageNumber> m_slots; // a trace's original pages, open addressing, by dense number
};

} // namespace

QString ReferenceFormatKey(ReferenceFormat format)
{
    switch (format) {
    case ReferenceFormat::Addresses: return QStringLiteral("addresses");
    case ReferenceFormat::Lackey: return QStringLiteral("lackey");
    // Leaves the switch for the return below, which thus also answers for a value outside the
    // enumeration.
    case ReferenceFormat::Pages: break;
    }
    return QStringLiteral("pages");
}

std::optional<ReferenceFormat> ReferenceFormatFromKey(QStringView key)
{
    // Compares with ReferenceFormatKey's own strings, so both directions agree; the match is
    // exact, case included. A new format must be added to this list, or its key will not be
    // recognised.
    for (const ReferenceFormat format : {ReferenceFormat::Pages, ReferenceFormat::Addresses, ReferenceFormat::Lackey}) {
        if (key == ReferenceFormatKey(format))
            return format;
    }
    return std::nullopt;
}

QString ReferenceFormatKeys()
{
    // Written out by hand, so it has to be kept in step with ReferenceFormatKey.
    return QStringLiteral("pages, addresses, lackey");
}

int ReferenceInput::pagesUsed() const
{
    if (format != ReferenceFormat::Pages)
        return static_cast<int>(originalPages.size());
    // Numbers that never occur count too: references 0 and 7 give 8. The empty case is split off
    // because max_element would return end(), which must not be read.
    return references.empty() ? 0 : static_cast<int>(*std::max_element(references.begin(), references.end())) + 1;
}

QString ReferenceInput::pageLabel(PageNumber page) const
{
    // A page beyond the known ones is shown as its plain number, which also keeps the index below
    // in range.
    if (format == ReferenceFormat::Pages || page >= originalPages.size())
        return QString::number(page);
    return QStringLiteral("0x") + QString::number(originalPages[page], 16);
}

ReferenceReadResult ReadReferences(QByteArrayView bytes, const ReferenceReadOptions& options)
{
    ReferenceReadResult result;
    try {
        // The assignment happens only once read() has returned, so after a refusal or a stop the
        // input stays at its defaults, with no partial list. Other exceptions, such as a failed
        // allocation, pass on to the caller.
        result.input = Reader(bytes, options).read();
        result.ok = true;
    } catch (const Refused& refused) {
        result.error = refused.message;
    } catch (const Stopped&) {
        result.cancelled = true;
    }
    return result;
}
