#pragma once
// What the program's PDF documents share (the run's report, features/
// RunReport, and the printable listing, features/ListingReport): A4 pages
// at one resolution, the font that covers Cyrillic, a table of names and
// values, the footer with the page's number, and a table painted page by
// page with its header row repeated on every page it reaches.
//
// The texts are the callers' own: every word drawn here is given.
#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QPaintDevice;
class QPainter;
class QPdfWriter;
class QRectF;
class QTextDocument;

// The page's device units: dots per inch of the PDF's coordinates.
inline constexpr int ReportResolution = 300;

// DejaVu Sans, or a font standing in for it, at this size.
QFont ReportFont(qreal pointSize, bool bold = false);

// The writer set to A4 portrait with the documents' margins, at
// ReportResolution, titled; returns the painted area in device units.
QRectF SetUpReportPages(QPdfWriter& writer, const QString& title, const QString& creator);

// The height the footer takes at the bottom of the painted area.
qreal ReportFooterHeight(QPaintDevice* device);
// The footer of one page: a rule, `left` at the left and `right` (the
// page's number) at the right.
void PaintReportFooter(QPainter& painter, const QRectF& page, const QString& left, const QString& right);

// A two-column table of names and values (the values bold), as HTML for a
// QTextDocument.
QString ReportPairTableHtml(const std::vector<std::pair<QString, QString>>& rows);
// A section's heading.
QString ReportHeadingHtml(const QString& text);
// A table with a header row and thin rules: a name, then right-aligned
// figures.
QString ReportFigureTableHtml(const QStringList& header, const std::vector<QStringList>& rows);

// A document laid out for the report's pages: on the writer's device, in
// the report's type, without margins, a page of `body`.
void SetUpReportDocument(QTextDocument& doc, QPaintDevice* device, const QSizeF& body);
// A heading that would end a page moves to the next one, with what it heads.
void KeepReportHeadingsWithNext(QTextDocument& doc, qreal pageHeight);

// A table painted page by page as rows of one height: above its first page
// a heading and a note (either may be empty) below `firstTop`, the header
// row on every page; each page's table ends with its last row and the next
// page begins with the header again.
class ReportTablePages {
public:
    struct Table {
        QString heading;
        QString note;
        QStringList header;
        QString align;              // per column: 'l' left, 'r' right
        std::vector<int> percents;  // per column: its share of the width
        std::vector<QStringList> rows;
        std::vector<bool> marked;   // rows shaded (a fault); may be empty
    };

    // body: the area of a page above the footer; firstTop: where the table
    // begins on its first page (below what the page shows before it).
    ReportTablePages(Table table, const QSizeF& body, QPaintDevice* device, qreal firstTop = 0);

    int pageCount() const;
    // Page 0 is the table's first.
    void paint(QPainter& painter, int page) const;

private:
    void drawRow(QPainter& painter, qreal y, const QStringList& cells, const QFont& font) const;

    Table m_table;
    QSizeF m_body;
    qreal m_firstTop = 0;
    QFont m_font;
    QFont m_bold;
    QFont m_headingFont;
    QFont m_noteFont;
    qreal m_rowHeight = 1;
    qreal m_padding = 0;
    qreal m_headingHeight = 0;
    qreal m_noteHeight = 0;
    int m_firstRows = 1;
    int m_fullRows = 1;
    std::vector<qreal> m_columns; // the left edge of every column, then the right edge of the last
};
