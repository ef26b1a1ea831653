/*
 * Works out what five parameter texts lead to by running the checks one after another and
 * returning at the first that fails. A text has to pass a strict parse and a zero test before the
 * comparison, the limits and the product see it as a number. The helper lambdas fill one shared
 * Outcome by reference, so after a failed read the caller only has to return it. The numbers are
 * copied into it at the very end, so a rejected Outcome keeps them at 0.
 */
#include "DialogOracle.h"

#include "ProgramTexts.h"

#include <climits>
#include <optional>

namespace {

// A signed 32-bit decimal number with an optional sign and nothing else.
std::optional<qint32> parseStrict(const QString& s)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
        negative = s.at(i) == QLatin1Char('-');
        ++i;
    }
    // An empty text and a lone sign both end here, as no digit follows.
    if (i == s.size())
        return std::nullopt;
    qint64 magnitude = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        // Stopping here keeps the 64-bit sum from overflowing however long the text is. 2147483648
        // itself must pass, because with a minus it is the lowest 32-bit value; without one the
        // test after the loop refuses it.
        if (magnitude > (qint64(1) << 31))
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX)
        return std::nullopt;
    return static_cast<qint32>(value);
}

} // namespace

QString ParamTexts::text() const
{
    return QStringLiteral("['%1' '%2' '%3' '%4' '%5']").arg(pages, jumps, accesses, physical, kb);
}

Outcome predictDialog(const ParamTexts& t)
{
    Outcome o;
    auto reject = [&o](MessageType type, const QString& message) {
        o.type = type;
        o.message = message;
        return o;
    };
    // One edit as the dialog reads it: a text that is no number is a
    // conversion error, 0 has a message of its own; false with the message.
    auto read = [&reject](const QString& text, MessageType zeroType, const QString& zeroMessage, qint32& value) {
        const std::optional<qint32> n = parseStrict(text);
        if (n && *n != 0) {
            value = *n;
            return true;
        }
        if (n)
            reject(zeroType, zeroMessage);
        else
            reject(MessageType::Error, Texts::NotAnInteger(text));
        return false;
    };
    qint32 pages = 0, kb = 0, physical = 0, jumps = 0, accesses = 0;
    // The chain stops at the first failed read. Negative numbers are not 0, so they get through
    // and are refused only by the limits.
    if (!read(t.pages, MessageType::Error, Texts::BadFileSize, pages)
        || !read(t.kb, MessageType::Error, Texts::ZeroPageSize, kb)
        || !read(t.physical, MessageType::Error, Texts::ZeroFrames, physical)
        || !read(t.jumps, MessageType::Information, Texts::ZeroJumps, jumps))
        return o;
    // Stands before the read of accesses: with 3 pages, 3 frames and "x" accesses the answer is
    // this message, not the conversion error.
    if (!(physical < pages))
        return reject(MessageType::Information, Texts::FramesNotBelowPages);
    if (!read(t.accesses, MessageType::Information, Texts::ZeroAccesses, accesses))
        return o;
    const struct {
        qint32 value;
        int max;
        const char* what;
    } limits[] = {
        {pages, 6553, "Количество виртуальных страниц"},
        {kb, 65, "Размер страницы (в килобайтах)"},
        {physical, 65535, "Количество физических страниц"},
        {jumps, 65535, "Количество переходов"},
        {accesses, 65535, "Количество обращений"},
    };
    for (const auto& limit : limits) {
        if (limit.value < 1 || limit.value > limit.max)
            return reject(MessageType::Information, QStringLiteral("%1: допустимы значения от 1 до %2")
                                                        .arg(QString::fromUtf8(limit.what))
                                                        .arg(limit.max));
    }
    // Each factor may be within its limit and the product still too large: 3277 pages of 2 KB give
    // 6554.
    if (qint64(pages) * kb > 6553)
        return reject(MessageType::Information, Texts::TooManyInstructions);
    o.accepted = true;
    o.pages = pages;
    o.jumps = jumps;
    o.accesses = accesses;
    o.physical = physical;
    o.kb = kb;
    return o;
}
