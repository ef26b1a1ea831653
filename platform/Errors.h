#pragma once
// Errors raised by the platform layer. A command handler that runs into one
// ends at that point; the application's error handler shows its text.
#include <QString>
#include <exception>

class PlatformError : public std::exception {
public:
    explicit PlatformError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const QString& text() const noexcept { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

// A text that is not a signed 32-bit decimal integer.
class ConvertError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// A grid row or column index out of range, or a refused insert/delete.
class GridError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// A file that could not be written.
class FileError : public PlatformError {
public:
    using PlatformError::PlatformError;
};
