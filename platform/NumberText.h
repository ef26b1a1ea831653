#pragma once
// Number texts: fixed-width right-aligned writing, trimming and strict
// decimal parsing.
#include <QString>
#include <QStringView>
#include <cstdint>

// The decimal form of value, padded on the left with blanks to width
// characters; a longer number is written whole.
QString RightAligned(std::int64_t value, int width);

// The text without leading and trailing characters of codes 0 to 32.
QString TrimText(const QString& text);
// The same part of the text, as a view into it.
QStringView TrimmedView(QStringView text);

// Parses an optionally signed decimal integer that fits 32 bits. Leading
// zeros are accepted; anything else (blanks, an empty text, other
// characters, overflow) raises ConvertError "'text' is not a valid integer value.".
std::int32_t StrToInt(QStringView text);

// The same parse without raising: false when the text is not a number.
bool TryStrToInt(QStringView text, std::int32_t& value);
