#pragma once
// Values from outside the program (a file's contents, a command-line
// argument, a file name) as a message quotes them. Such a value may hold
// anything: an escape sequence that retitles or clears the terminal, a
// carriage return that starts the line again, a bidirectional control that
// turns the rest of the message around. Every message shows them as visible
// escapes instead, so that it stays one line of plain text in the terminal
// and in a message box alike.
#include <QString>
#include <QStringView>

// Whether a message shows the character as an escape: the C0 and C1
// controls (U+0000-U+001F, U+007F-U+009F), the line and paragraph
// separators (U+2028, U+2029), the byte order mark (U+FEFF) and the
// bidirectional controls (U+061C, U+200E, U+200F, U+202A-U+202E,
// U+2066-U+2069).
bool IsHiddenCharacter(char16_t c);

// The text with every hidden character written as \u and four upper-case
// hex digits (ESC is \u001B); everything else, the backslash included, as it
// is.
QString EscapeHidden(QStringView text);

// The value in the quotation marks of the language in force, escaped:
// «a\u001Bb» in Russian.
QString QuoteOutside(QStringView text);
