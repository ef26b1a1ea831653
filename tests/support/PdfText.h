#pragma once
// Reading a PDF back with poppler's tools (pdfinfo, pdftotext; the tests
// skip where they are missing): its text, columns kept in place, its pages,
// and the rows of a table in that text.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// The standard output of a tool that succeeded, else an empty text.
inline QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of the PDF, or of one of its pages, columns kept in place.
inline QString pdfText(const QString& file, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return runTool(QStringLiteral("pdftotext"), args << file << QStringLiteral("-"));
}

inline int pdfPages(const QString& file)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(runTool(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

inline bool haveTools(const QStringList& tools)
{
    for (const QString& t : tools)
        if (QStandardPaths::findExecutable(t).isEmpty())
            return false;
    return true;
}

// A line of the text that holds these fields in this order, apart by spaces.
inline bool hasRow(const QString& text, const QStringList& fields)
{
    QStringList quoted;
    for (const QString& f : fields)
        quoted << QRegularExpression::escape(f);
    return QRegularExpression(QStringLiteral("(^|\\s)") + quoted.join(QStringLiteral("\\s+")) + QStringLiteral("(\\s|$)"),
                              QRegularExpression::MultilineOption)
        .match(text)
        .hasMatch();
}
