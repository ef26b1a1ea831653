#pragma once
// A strict check of JSON text before Qt reads it. QJsonDocument::fromJson
// is lenient where a task file must not be: it keeps the last of two
// fields of the same name without a word (a file that says "fifo" and then
// "lru" would run LRU), and it takes numbers such as `1.`, `.5` and `1.e3`,
// unknown escapes such as `\x` and raw control characters inside strings.
// This check reads the text by the grammar of RFC 8259 (objects, arrays,
// strings and their escapes, numbers, true, false, null, and the four
// white-space characters) and refuses all of that and a name given twice
// in one object, naming the place of the first fault. It keeps an explicit
// stack instead of recursing, and refuses nesting deeper than MaxDepth, so
// any input of any size costs one pass and bounded memory per level.
//
// A UTF-8 byte order mark at the very start is skipped, as Qt skips it.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace StrictJson {
// Arrays and objects nested deeper than this are refused (Qt's own reader
// stops at 1024; a task file needs 3).
constexpr int MaxDepth = 512;
} // namespace StrictJson

// A place in the text as an editor shows it: the line and the column, both
// counted from 1. The column counts characters (Unicode code points, a tab
// as one), not bytes; a line ends at LF, CR LF or a lone CR. The byte order
// mark is not counted.
struct JsonPlace {
    qsizetype line = 1;
    qsizetype column = 1;
};

enum class JsonFault {
    None,
    Empty,                // nothing but white space (after a byte order mark)
    UnterminatedObject,   // the text ends inside an object
    UnterminatedArray,    // the text ends inside an array
    MissingName,          // an object holds something other than a name in quotes where a name belongs
    MissingNameSeparator, // no colon after a name
    MissingValueSeparator,// no comma between two values or fields
    TrailingComma,        // a comma just before } or ] (the place is the comma's)
    IllegalValue,         // no value can start here
    IllegalNumber,        // a number outside the grammar (01, +1, .5, 1., 1.e3) or beyond a double's range
    IllegalEscape,        // a backslash not followed by one of "\/bfnrt or u and four hex digits
    IllegalUtf8,          // a string's bytes are not UTF-8
    UnterminatedString,   // a string without its closing quote on its line (the place is the opening quote's)
    ControlCharacter,     // a raw character below U+0020 inside a string
    DeepNesting,          // more than MaxDepth arrays and objects open
    GarbageAtEnd,         // more after the end of the value
    DuplicateName,        // a name given twice in one object (the place is the second one's)
};

// One step of the way to a value: a field's name, or an element's position
// in its array (from 0).
struct JsonPathStep {
    QString name;
    qsizetype index = -1; // >= 0: an array element
};

struct JsonCheck {
    JsonFault fault = JsonFault::None;
    qsizetype offset = 0; // the byte the fault is at, from the start of the text
    JsonPlace place;      // the same place as line and column
    // DuplicateName: the way from the top to the name given twice, that
    // name last.
    std::vector<JsonPathStep> path;
    // IllegalNumber: the number as written (the run of the characters a
    // number may be mistyped with, at most 64 bytes); ControlCharacter:
    // the character.
    QString text;
    // No fault: whether the value at the top is an object.
    bool rootIsObject = false;
};

// Checks the whole text; fault None when it is strict JSON with unique
// names in each object.
JsonCheck CheckStrictJson(QByteArrayView text);

// The line and the column of a byte of the text (an offset at the end
// gives the place just after the last character).
JsonPlace JsonPlaceOf(QByteArrayView text, qsizetype offset);
