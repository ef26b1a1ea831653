/*
 * Turns records of text fields into CSV bytes and back. Writing quotes a field only where the
 * format needs it; reading is a single pass over the decoded text with one index, which takes a
 * record's fields up to a line end and then checks the finished record. The first fault ends the
 * reading with a message and a line number.
 */
#include "analysis/CsvRecords.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace {

class CsvText {
    Q_DECLARE_TR_FUNCTIONS(Csv)
};

// The result is built afresh, so records read before the fault are not handed back with the error.
CsvReadResult refused(int line, const QString& why)
{
    CsvReadResult result;
    result.error = CsvText::tr("строка %1: %2").arg(line).arg(why);
    return result;
}

} // namespace

QString CsvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: a"b becomes "a""b".
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray WriteCsv(const std::vector<QStringList>& records)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QStringList& record : records) {
        QStringList fields;
        fields.reserve(record.size());
        for (const QString& field : record)
            fields.append(CsvField(field));
        bytes += fields.join(QLatin1Char(',')).toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

CsvReadResult ReadCsv(const QByteArray& bytes, int maxRecords)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // The byte order mark is skipped above, once: a field may begin with U+FEFF.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // Storing the result in a QString runs the conversion, so the error flag can be asked for only
    // after this.
    const QString text = decoder.decode(view);
    if (decoder.hasError())
        return refused(1, CsvText::tr("текст не в UTF-8"));
    CsvReadResult result;
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // Tested before another record is begun, so exactly maxRecords records pass; the header
        // counts as one of them.
        if (static_cast<int>(result.records.size()) >= maxRecords)
            return refused(line, CsvText::tr("записей больше %1").arg(maxRecords));
        // A quoted field can move line on, so faults of the whole record are reported at the line
        // where it began.
        const int recordLine = line;
        QStringList record;
        for (;;) {
            QString field;
            if (i < n && text[i] == u'"') {
                ++i;
                for (;;) {
                    if (i >= n)
                        return refused(recordLine, CsvText::tr("кавычка не закрыта"));
                    const QChar c = text[i++];
                    if (c == u'"') {
                        // A quote followed by another stands for one quote in the field; a quote
                        // followed by anything else closes it.
                        if (i < n && text[i] == u'"') {
                            field += u'"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == u'\n')
                        ++line;
                    field += c;
                }
                if (i < n && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n')
                    return refused(line, CsvText::tr("после закрывающей кавычки не запятая и не конец строки"));
            } else {
                while (i < n && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n') {
                    if (text[i] == u'"')
                        return refused(line, CsvText::tr("кавычка внутри поля без кавычек"));
                    field += text[i++];
                }
            }
            record.append(field);
            // A comma promises one more field, so "a," ends as two fields, the second empty.
            if (i < n && text[i] == u',') {
                ++i;
                continue;
            }
            break;
        }
        // The line's end: CRLF or LF (a lone CR is no line end).
        if (i < n && text[i] == u'\r') {
            if (i + 1 >= n || text[i + 1] != u'\n')
                return refused(line, CsvText::tr("знак CR без LF"));
            ++i;
        }
        if (i < n)
            ++i; // the LF
        ++line;
        // A line that holds just "" also gives one empty field and is refused as empty.
        if (record.size() == 1 && record.first().isEmpty())
            return refused(recordLine, CsvText::tr("пустая строка"));
        if (!result.records.empty() && record.size() != result.records.front().size())
            return refused(recordLine, CsvText::tr("полей %1, а в заголовке %2").arg(record.size()).arg(result.records.front().size()));
        result.records.push_back(std::move(record));
    }
    if (result.records.empty())
        return refused(1, CsvText::tr("файл пуст"));
    result.ok = true;
    return result;
}
