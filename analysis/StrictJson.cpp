/*
 * Checks a whole JSON text against the strict grammar and reports the first fault, with its byte
 * offset, its line and column, and for a duplicate name the path to it. CheckStrictJson hands the
 * bytes to a Checker, whose read() loop moves between three states and keeps open objects and
 * arrays on its own stack instead of recursing. The string, number and word readers start at the
 * shared position and either move it past their token or record a fault and return false, which
 * ends the loop. JsonPlaceOf then walks the text a second time, for a faulty text only.
 */
#include "analysis/StrictJson.h"

#include <QSet>

#include <algorithm>

namespace {

bool startsWithBom(QByteArrayView text)
{
    return text.startsWith("\xEF\xBB\xBF");
}

bool isDigit(uchar c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(uchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isHex(uchar c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(uchar c)
{
    if (isDigit(c))
        return c - '0';
    // Setting bit 0x20 turns an upper-case letter into its lower-case form, so 'B' (0x42) becomes
    // 'b' (0x62) and gives 11. The caller must have passed c through isHex() first.
    return (c | 0x20) - 'a' + 10;
}

// The characters a number is read up to, so that a mistyped one (01, +1,
// 1.e3, 0x10, -Infinity) is refused as a whole rather than cut into a
// number and garbage after it.
bool isNumberLike(uchar c)
{
    return isDigit(c) || isLetter(c) || c == '+' || c == '-' || c == '.' || c == '_';
}

// One open object or array.
struct Frame {
    bool object = false;
    QSet<QString> names; // object: the names read so far
    QString name;        // object: the name whose value is being read
    qsizetype index = 0; // array: the element being read
};

// Good for one run: neither the stack nor the result is reset. It keeps a pointer into the
// caller's bytes, which must outlive it.
class Checker {
public:
    explicit Checker(QByteArrayView text) : s(text.data()), n(text.size()) {}

    JsonCheck run()
    {
        // Skipping the byte order mark moves only the start; offsets still count from the first
        // byte of the text, the mark included.
        pos = startsWithBom(QByteArrayView(s, n)) ? 3 : 0;
        skipSpace();
        if (pos == n) {
            fail(JsonFault::Empty, pos);
            return result;
        }
        // Set before reading, so it holds for a text that turns out to be faulty further on.
        result.rootIsObject = at(pos) == '{';
        read();
        return result;
    }

private:
    // What the grammar expects next: a value, a member name, or what may follow a finished value
    // (a comma, a closing bracket or the end).
    enum class Next { Value, Name, AfterValue };

    const char* s;
    qsizetype n;
    qsizetype pos = 0;
    std::vector<Frame> stack;
    JsonCheck result;

    // The cast matters where char is signed: bytes from 0x80 up would be negative there and fail
    // the range comparisons.
    uchar at(qsizetype i) const { return static_cast<uchar>(s[i]); }

    // Returns false so that a reader can record the fault and leave in one statement.
    bool fail(JsonFault fault, qsizetype offset)
    {
        result.fault = fault;
        result.offset = offset;
        return false;
    }

    // Needs an open frame. The text can't end in the Value state without one, because run() has
    // already dealt with a text that is only space.
    JsonFault unterminated() const
    {
        return stack.back().object ? JsonFault::UnterminatedObject : JsonFault::UnterminatedArray;
    }

    void skipSpace()
    {
        while (pos < n && (at(pos) == ' ' || at(pos) == '\t' || at(pos) == '\n' || at(pos) == '\r'))
            ++pos;
    }

    // The whole text: one value and nothing after it.
    bool read()
    {
        Next next = Next::Value;
        bool afterComma = false;
        qsizetype commaAt = 0;
        for (;;) {
            skipSpace();
            switch (next) {
            case Next::Value: {
                if (pos == n)
                    return fail(unterminated(), pos);
                const uchar c = at(pos);
                if (c == '{' || c == '[') {
                    // Tested before the push, so MaxDepth levels may be open at once, the root
                    // counted as the first; one more is refused even if it is empty.
                    if (stack.size() >= static_cast<std::size_t>(StrictJson::MaxDepth))
                        return fail(JsonFault::DeepNesting, pos);
                    stack.push_back(Frame());
                    stack.back().object = c == '{';
                    ++pos;
                    skipSpace();
                    afterComma = false;
                    // An empty object or array has to be closed here, since the Name and Value
                    // states accept no closing bracket.
                    if (pos < n && at(pos) == (c == '{' ? '}' : ']')) {
                        stack.pop_back();
                        ++pos;
                        next = Next::AfterValue;
                    } else {
                        next = c == '{' ? Next::Name : Next::Value;
                    }
                    continue;
                }
                // The fault is placed on the comma, not the bracket: "[1,]" is reported at offset
                // 2.
                if (c == ']' && afterComma)
                    return fail(JsonFault::TrailingComma, commaAt);
                if (c == '"') {
                    // '+' and '.' can't begin a JSON number, but number() takes them so that "+1"
                    // or ".5" is reported as a bad number rather than as an illegal value.
                    if (!string(nullptr))
                        return false;
                } else if (isDigit(c) || c == '-' || c == '+' || c == '.') {
                    if (!number())
                        return false;
                } else if (isLetter(c)) {
                    if (!word())
                        return false;
                } else {
                    return fail(JsonFault::IllegalValue, pos);
                }
                next = Next::AfterValue;
                continue;
            }
            case Next::Name: {
                if (pos == n)
                    return fail(JsonFault::UnterminatedObject, pos);
                if (at(pos) == '}' && afterComma)
                    return fail(JsonFault::TrailingComma, commaAt);
                if (at(pos) != '"')
                    return fail(JsonFault::MissingName, pos);
                // string() moves pos past the closing quote, so the start of the name is kept for
                // the duplicate fault.
                const qsizetype nameAt = pos;
                QString name;
                if (!string(&name))
                    return false;
                Frame& top = stack.back();
                if (top.names.contains(name)) {
                    // The path takes the name or index being read in each outer frame, then the
                    // repeated name. The innermost frame is left out because it still holds the
                    // name of the member before. In {"a":[{},{"b":1,"b":2}]} the path is a, 1, b.
                    for (std::size_t i = 0; i + 1 < stack.size(); ++i) {
                        const Frame& f = stack[i];
                        result.path.push_back(f.object ? JsonPathStep{f.name, -1} : JsonPathStep{QString(), f.index});
                    }
                    result.path.push_back(JsonPathStep{name, -1});
                    return fail(JsonFault::DuplicateName, nameAt);
                }
                top.names.insert(name);
                top.name = name;
                skipSpace();
                if (pos == n)
                    return fail(JsonFault::UnterminatedObject, pos);
                if (at(pos) != ':')
                    return fail(JsonFault::MissingNameSeparator, pos);
                ++pos;
                // Without this, the ']' in {"a":1,"b":]} would be blamed on the comma before "b".
                afterComma = false;
                next = Next::Value;
                continue;
            }
            case Next::AfterValue: {
                // Space after the root value has been skipped already, so any byte left here is
                // garbage.
                if (stack.empty())
                    return pos == n || fail(JsonFault::GarbageAtEnd, pos);
                Frame& top = stack.back();
                if (pos == n)
                    return fail(unterminated(), pos);
                const uchar c = at(pos);
                if (c == ',') {
                    commaAt = pos++;
                    afterComma = true;
                    // Counted at the comma, so the index names the element about to be read.
                    if (!top.object)
                        ++top.index;
                    next = top.object ? Next::Name : Next::Value;
                    continue;
                }
                if (c == (top.object ? '}' : ']')) {
                    // The state stays AfterValue: the closed object or array is itself a finished
                    // value of the frame below, or the root.
                    stack.pop_back();
                    ++pos;
                    continue;
                }
                // The other closing bracket: this one is not closed.
                if (c == '}' || c == ']')
                    return fail(unterminated(), pos);
                return fail(JsonFault::MissingValueSeparator, pos);
            }
            }
        }
    }

    // The length of the UTF-8 sequence at i, or 0 when it is not one
    // (overlong forms, surrogates and code points beyond U+10FFFF are not).
    qsizetype utf8Length(qsizetype i) const
    {
        const uchar c = at(i);
        qsizetype length = 0;
        // The limits for the second byte only. ED A0 80 would encode the surrogate U+D800; with
        // high lowered to 0x9F its A0 is refused.
        uchar low = 0x80;
        uchar high = 0xBF;
        // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return 0;
        }
        // Has to come before the reads below, which would otherwise run past the end of a cut-off
        // sequence.
        if (i + length > n)
            return 0;
        if (at(i + 1) < low || at(i + 1) > high)
            return 0;
        for (qsizetype k = 2; k < length; ++k) {
            if (at(i + k) < 0x80 || at(i + k) > 0xBF)
                return 0;
        }
        return length;
    }

    // A string at pos (its opening quote); its value into `decoded` when
    // one is given.
    bool string(QString* decoded)
    {
        const qsizetype open = pos++;
        // Start of the plain bytes not yet copied. They are appended in one piece at the next
        // escape or at the closing quote; by then each sequence in them has passed utf8Length().
        qsizetype run = pos;
        auto flush = [&](qsizetype end) {
            if (decoded && end > run)
                decoded->append(QString::fromUtf8(s + run, end - run));
        };
        for (;;) {
            if (pos == n)
                return fail(JsonFault::UnterminatedString, open);
            const uchar c = at(pos);
            if (c == '"') {
                flush(pos);
                ++pos;
                return true;
            }
            if (c == '\\') {
                flush(pos);
                // A backslash as the last byte has no escape character to read.
                if (pos + 1 == n)
                    return fail(JsonFault::UnterminatedString, open);
                const uchar e = at(pos + 1);
                char16_t unit = 0;
                qsizetype length = 2;
                switch (e) {
                case '"':
                case '\\':
                case '/':
                    unit = e;
                    break;
                case 'b':
                    unit = u'\b';
                    break;
                case 'f':
                    unit = u'\f';
                    break;
                case 'n':
                    unit = u'\n';
                    break;
                case 'r':
                    unit = u'\r';
                    break;
                case 't':
                    unit = u'\t';
                    break;
                case 'u':
                    length = 6;
                    if (pos + 6 > n)
                        return fail(JsonFault::IllegalEscape, pos);
                    for (qsizetype k = 2; k < 6; ++k) {
                        if (!isHex(at(pos + k)))
                            return fail(JsonFault::IllegalEscape, pos);
                        unit = static_cast<char16_t>(unit * 16 + hexValue(at(pos + k)));
                    }
                    break;
                default:
                    return fail(JsonFault::IllegalEscape, pos);
                }
                // A \u escape of half a surrogate pair is kept as it is,
                // as Qt keeps it: two of them make the pair.
                if (decoded)
                    decoded->append(QChar(unit));
                pos += length;
                // The next plain stretch begins after the escape, so its raw spelling never
                // reaches the decoded value.
                run = pos;
                continue;
            }
            if (c < 0x20) {
                // A line break inside a string is nearly always a closing
                // quote left out: name the string rather than the break.
                if (c == '\n' || c == '\r')
                    return fail(JsonFault::UnterminatedString, open);
                result.text = QString(QChar(c));
                return fail(JsonFault::ControlCharacter, pos);
            }
            if (c < 0x80) {
                ++pos;
                continue;
            }
            // Checked even when no decoded value is wanted, so bad UTF-8 in a string value is
            // refused as it is in a name.
            const qsizetype length = utf8Length(pos);
            if (length == 0)
                return fail(JsonFault::IllegalUtf8, pos);
            pos += length;
        }
    }

    // A number at pos, by the grammar: -? (0 | [1-9][0-9]*) (. [0-9]+)?
    // ([eE] [+-]? [0-9]+)?, and within the range of a double (as Qt reads it).
    bool number()
    {
        const qsizetype start = pos;
        // end marks the whole number-like stretch, and the grammar below must use up all of it.
        // For "01" the 0 is taken, i stops one short of end, and the number is refused.
        qsizetype end = pos;
        while (end < n && isNumberLike(at(end)))
            ++end;
        auto digits = [&](qsizetype& i) {
            const qsizetype from = i;
            while (i < end && isDigit(at(i)))
                ++i;
            // False when no digit was there, which is what refuses "1." and "1e+".
            return i > from;
        };
        qsizetype i = start;
        bool valid = true;
        if (at(i) == '-')
            ++i;
        if (i < end && at(i) == '0')
            ++i;
        else if (i < end && at(i) >= '1' && at(i) <= '9')
            digits(i);
        else
            valid = false;
        if (valid && i < end && at(i) == '.') {
            ++i;
            valid = digits(i);
        }
        if (valid && i < end && (at(i) == 'e' || at(i) == 'E')) {
            ++i;
            if (i < end && (at(i) == '+' || at(i) == '-'))
                ++i;
            valid = digits(i);
        }
        valid = valid && i == end;
        if (valid) {
            bool inRange = false;
            // Catches what the grammar can't: 1e999 is well formed but overflows a double.
            // fromRawData() wraps the bytes without copying them.
            QByteArray::fromRawData(s + start, end - start).toDouble(&inRange);
            valid = inRange;
        }
        if (!valid) {
            // Keeps the fault's text short when the stretch is very long. Number-like characters
            // are all ASCII, so cutting by bytes splits none.
            constexpr qsizetype MaxShown = 64;
            result.text = QString::fromLatin1(s + start, std::min(end - start, MaxShown));
            return fail(JsonFault::IllegalNumber, start);
        }
        pos = end;
        return true;
    }

    // true, false or null.
    bool word()
    {
        qsizetype end = pos;
        // Digits and underscores are taken along so that "true1" is refused as one word, not read
        // as true with garbage after it.
        while (end < n && (isLetter(at(end)) || isDigit(at(end)) || at(end) == '_'))
            ++end;
        const QByteArrayView w(s + pos, end - pos);
        if (w != "true" && w != "false" && w != "null")
            return fail(JsonFault::IllegalValue, pos);
        pos = end;
        return true;
    }
};

} // namespace

JsonCheck CheckStrictJson(QByteArrayView text)
{
    JsonCheck check = Checker(text).run();
    if (check.fault != JsonFault::None)
        check.place = JsonPlaceOf(text, check.offset);
    return check;
}

// Turns a byte offset into a line and a column counted in code points, so a two-byte letter moves
// the column by one. An offset outside the text is brought to its nearest end, and a leading byte
// order mark takes no column.
JsonPlace JsonPlaceOf(QByteArrayView text, qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset, 0, text.size());
    JsonPlace place;
    for (qsizetype i = startsWithBom(text) ? 3 : 0; i < offset; ++i) {
        const auto c = static_cast<uchar>(text[i]);
        // A CR LF pair counts once, at its LF; the CR before it changes neither line nor column. A
        // CR alone, or as the last byte, is a line break of its own.
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++place.line;
            place.column = 1;
        } else if (c != '\r' && (c & 0xC0) != 0x80) {
            // Every byte but a UTF-8 continuation byte starts a character.
            ++place.column;
        }
    }
    return place;
}
