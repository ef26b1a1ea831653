/*
 * Quotes outside text for messages: the value is escaped first, one UTF-16 unit at a time, and
 * only then set between the translated quotation marks.
 */
#include "io/OutsideText.h"

#include <QCoreApplication>

namespace {

class OutsideText {
    Q_DECLARE_TR_FUNCTIONS(OutsideText)
};

} // namespace

bool IsHiddenCharacter(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0xFEFF || c == 0x061C
        || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QString EscapeHidden(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // A tab (0x09) gives "9", padded to "0009"; toUpper applies to the digits alone, so the
        // "u" stays lower case.
        if (IsHiddenCharacter(c.unicode()))
            out += QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
        else
            out += c;
    }
    return out;
}

QString QuoteOutside(QStringView text)
{
    // A "%1" within the value survives, as the single arg call does not rescan what it inserts.
    return OutsideText::tr("«%1»", "a value from outside quoted in a message").arg(EscapeHidden(text));
}
