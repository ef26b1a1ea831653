#pragma once
// The standard modal message boxes: error or information, one "OK" button.
#include <QString>
#include <functional>

class QWidget;

enum class MessageType { Error, Information };

// Shows text in a modal box of the given type over the active window. A
// carriage return in the text starts a new line on screen.
void ShowMessage(MessageType type, const QString& text);

// While a hook is set, ShowMessage hands every message to it instead of
// opening a box (tests record messages this way). Returns the previous hook.
using MessageHook = std::function<void(MessageType, const QString&)>;
MessageHook SetMessageHook(MessageHook hook);
