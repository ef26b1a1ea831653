/*
 * Converts between integers and their decimal text and strips blanks from both ends of a text. The
 * parsing functions share one digit loop: StrToInt calls TryStrToInt and turns its false into a
 * ConvertError. Parsing does not trim, so a caller with padded text passes it through TrimmedView
 * or TrimText first.
 */
#include "platform/NumberText.h"

#include "platform/Errors.h"

QString RightAligned(std::int64_t value, int width)
{
    // The digits are written backwards into a buffer, then the text is made
    // in one piece: blanks, sign and digits.
    char16_t digits[24];
    int n = 0;
    const bool negative = value < 0;
    // Works on the magnitude as unsigned, so that the lowest value has one.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value)
                                       : static_cast<std::uint64_t>(value);
    // Runs at least once, so that 0 gives one digit. For -42 and width 6 the buffer holds 2, 4, -
    // and the copy below reads it from the end, after three blanks.
    do {
        digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        digits[n++] = u'-';
    const int length = width > n ? width : n;
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    int i = 0;
    for (; i < length - n; ++i)
        out[i] = QLatin1Char(' ');
    while (n > 0)
        out[i++] = QChar(digits[--n]);
    return text;
}

QString TrimText(const QString& text)
{
    const QStringView trimmed = TrimmedView(text);
    // With nothing to cut, the original string is returned instead of a new one being built.
    if (trimmed.size() == text.size())
        return text;
    return trimmed.toString();
}

QStringView TrimmedView(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    // Stops at first, so a text made up only of blanks gives an empty view.
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

bool TryStrToInt(QStringView text, std::int32_t& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Rejects an empty text and a sign without digits.
    if (i == n)
        return false;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c - u'0');
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is. 2147483648 passes here because -2147483648 is valid; without a minus it fails below.
        if (magnitude > 2147483648LL)
            return false;
    }
    if (!negative && magnitude > 2147483647LL)
        return false;
    // Written only on success; a failed parse leaves the caller's value as it was.
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

std::int32_t StrToInt(QStringView text)
{
    std::int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value.").arg(text.toString()));
    return value;
}
