#pragma once
// The CSV files the program writes and reads (RFC 4180: commas, fields
// quoted where they need it, their quotes doubled): the trace, the answers
// of the check mode, a class's list and its marks. Written with a byte
// order mark and CRLF line ends, as spreadsheets open them; read strictly.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A field as RFC 4180 wants it: quoted, with its quotes doubled, when it
// holds a comma, a quote or a line break.
QString CsvField(const QString& text);

// The file: BOM, then each record's fields joined by commas, CRLF after each.
QByteArray WriteCsv(const std::vector<QStringList>& records);

struct CsvReadResult {
    bool ok = false;
    std::vector<QStringList> records; // the header first
    QString error;                    // "строка 3: …" when not ok
};

// Reads a whole CSV file: valid UTF-8 (a leading byte order mark skipped),
// CRLF or LF line ends, the last one optional; a quoted field may hold
// commas, doubled quotes and line breaks, and ends at its closing quote,
// which a comma or the line's end follows. An empty line, a quote inside an
// unquoted field, a quote left open and more than maxRecords records are
// refused, named by the line. Every record must have as many fields as the
// first.
CsvReadResult ReadCsv(const QByteArray& bytes, int maxRecords);
