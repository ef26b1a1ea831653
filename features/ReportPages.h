#pragma once
// The pieces the program's PDF reports share (RunReport, ExerciseReport):
// A4 pages at one resolution with the same margins, the fonts, the footer
// with the page's number, and the HTML of their headings and tables for a
// QTextDocument laid out on those pages.
#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QPainter;
class QPdfWriter;
class QTextDocument;

namespace ReportPages {

// The page's device units: dots per inch of the PDF's coordinates.
inline constexpr int Resolution = 300;

// DejaVu Sans (it covers Cyrillic) at a size in points.
QFont reportFont(qreal pointSize, bool bold = false);

// Sets the writer to A4 portrait with the reports' margins and resolution.
void setUpWriter(QPdfWriter& writer);

// The page of a writer set up so: the whole printable area, and the body
// above the footer.
struct PageArea {
    QSizeF page;
    QSizeF body;
};
PageArea pageArea(QPdfWriter& writer);

// Lays the document out on the body of the pages, in the body text's font.
void setUpDocument(QTextDocument& doc, QPdfWriter& writer, const QSizeF& body);

// The footer at the foot of the page: a rule, then `left` and, on the
// right, `right` (the page's number).
void paintFooter(QPainter& painter, QPdfWriter& writer, const QSizeF& page, const QString& left,
                 const QString& right);

// A heading that ends a page moves to the next one, with what it heads.
void keepHeadingsWithNext(QTextDocument& doc, qreal pageHeight);

QString esc(const QString& text);
QString heading(const QString& text);
// A two-column table of names and values.
QString pairTable(const std::vector<std::pair<QString, QString>>& rows);
// A table with a header row and thin rules: name, then right-aligned
// figures.
QString figureTable(const QStringList& header, const std::vector<QStringList>& rows);

} // namespace ReportPages
