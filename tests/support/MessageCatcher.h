#pragma once
// The message boxes caught: while a MessageCatcher lives, ShowMessage opens
// no box (it would wait for a click no test gives) but hands each message
// to the catcher; the hook set before comes back when the catcher goes. A
// test keeps one for a whole test function as a std::optional member, set
// in init() and reset in cleanup(), or for a few lines as a local.
//
// Header only, on the platform alone, so that the platform's tests use it
// as well as the simulation's and the features'.
#include "platform/MessageBox.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTest>

#include <utility>

class MessageCatcher {
public:
    using Message = QPair<MessageType, QString>;

    // Every message dropped.
    MessageCatcher() : MessageCatcher(MessageHook([](MessageType, const QString&) {})) {}
    // Each message's text appended to texts.
    explicit MessageCatcher(QStringList& texts)
        : MessageCatcher(MessageHook([&texts](MessageType, const QString& text) { texts.append(text); }))
    {
    }
    // Each message appended to messages, with its type.
    explicit MessageCatcher(QList<Message>& messages)
        : MessageCatcher(MessageHook(
              [&messages](MessageType type, const QString& text) { messages.append({type, text}); }))
    {
    }
    // Each message handed to hook, the test's own record or check.
    explicit MessageCatcher(MessageHook hook) : m_previous(SetMessageHook(std::move(hook))) {}

    ~MessageCatcher() { SetMessageHook(std::move(m_previous)); }

    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    // The hook of a test in which no message may come: each one fails the
    // test function, with its text.
    static MessageHook failing()
    {
        return [](MessageType, const QString& text) { QFAIL(qPrintable("message: " + text)); };
    }

private:
    MessageHook m_previous;
};
