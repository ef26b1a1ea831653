#pragma once
// Errors whose text is the message for the person, in the language in
// force. A command that runs into one ends at that point; the window's error
// handler shows the text in a message box, the command line prints it as
// its one line.
#include <QByteArray>
#include <QString>
#include <exception>
#include <utility>

class MessageError : public std::exception {
public:
    explicit MessageError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const QString& text() const noexcept { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

// A file that could not be written; the text names the file and the cause.
class FileError : public MessageError {
public:
    using MessageError::MessageError;
};

// A file that could not be read or was refused; the text is the cause
// alone ("файл не найден"), which the caller puts beside the file's name
// as its message has it.
class FileReadError : public MessageError {
public:
    using MessageError::MessageError;
};
