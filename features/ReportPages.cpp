/*
 * Builds the parts of a paginated PDF report in two ways. Text sections go through HTML strings
 * into a QTextDocument that Qt breaks into pages, while long tables are measured once in the
 * ReportTablePages constructor and then painted directly, a page at a time. Both measure fonts
 * against the output device, so the device given for measuring must match the one painted on. A
 * document has to go through SetUpReportDocument before KeepReportHeadingsWithNext, which relies
 * on its page positions. Painting coordinates start at the top left of the printable area.
 */
#include "features/ReportPages.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QRectF>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

QFont ReportFont(qreal pointSize, bool bold)
{
    QFont font;
    // DejaVu Sans covers Cyrillic; the others stand in where it is missing.
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QFont().family()});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// The margins are in millimetres and the result is in pixels at ReportResolution. Its left and top
// hold the margin offsets, and PaintReportFooter uses only its width and height.
QRectF SetUpReportPages(QPdfWriter& writer, const QString& title, const QString& creator)
{
    writer.setResolution(ReportResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 18, 12),
                                     QPageLayout::Millimeter));
    writer.setTitle(title);
    writer.setCreator(creator);
    return writer.pageLayout().paintRectPixels(ReportResolution);
}

qreal ReportFooterHeight(QPaintDevice* device)
{
    // The footer's rule lies 1.7 lines above the bottom (1.3 for the text, 0.4 above it), so 2.2
    // lines leave half a line free between the body and the rule.
    return 2.2 * QFontMetricsF(ReportFont(8), device).height();
}

void PaintReportFooter(QPainter& painter, const QRectF& page, const QString& left, const QString& right)
{
    const QFont footerFont = ReportFont(8);
    const qreal footerLine = QFontMetricsF(footerFont, painter.device()).height();
    const qreal top = page.height() - footerLine * 1.3;
    painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), ReportResolution / 150.0));
    painter.drawLine(QPointF(0, top - footerLine * 0.4), QPointF(page.width(), top - footerLine * 0.4));
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.setFont(footerFont);
    const QRectF line(0, top, page.width(), footerLine * 1.3);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, left);
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, right);
}

QString ReportPairTableHtml(const std::vector<std::pair<QString, QString>>& rows)
{
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">");
    // Both values go into one arg() call, which fills the places in a single pass: a "%2" inside a
    // name stays as text. Escaping keeps "<" and "&" from being read as markup.
    for (const auto& [name, value] : rows)
        html += QStringLiteral("<tr><td style=\"padding-right:24px\">%1</td><td><b>%2</b></td></tr>")
                    .arg(name.toHtmlEscaped(), value.toHtmlEscaped());
    return html + QStringLiteral("</table>");
}

QString ReportHeadingHtml(const QString& text)
{
    return QStringLiteral("<h2 style=\"font-size:13pt; margin-top:14px; margin-bottom:6px\">%1</h2>")
        .arg(text.toHtmlEscaped());
}

QString ReportFigureTableHtml(const QStringList& header, const std::vector<QStringList>& rows)
{
    // Qt repeats the rows of a thead when the table breaks across pages.
    QString html = QStringLiteral("<table width=\"75%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                  "style=\"border-collapse:collapse; border-color:#9a9a9a\">"
                                  "<thead><tr bgcolor=\"#e4e8ee\">");
    const auto alignOf = [](int c) { return c == 0 ? QStringLiteral("left") : QStringLiteral("right"); };
    for (int c = 0; c < header.size(); ++c)
        html += QStringLiteral("<th align=\"%1\">%2</th>").arg(alignOf(c), header.at(c).toHtmlEscaped());
    html += QStringLiteral("</tr></thead>");
    for (const QStringList& row : rows) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < row.size(); ++c)
            html += QStringLiteral("<td align=\"%1\">%2</td>").arg(alignOf(c), row.at(c).toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

void SetUpReportDocument(QTextDocument& doc, QPaintDevice* device, const QSizeF& body)
{
    // Without the device the layout would measure fonts at the screen's resolution, and the body,
    // given in device units, would not fit the text.
    doc.documentLayout()->setPaintDevice(device);
    doc.setDefaultFont(ReportFont(10));
    doc.setDocumentMargin(0);
    doc.setPageSize(body);
}

// Compares the page of each heading's first line with that of the block after it, and puts a page
// break before the heading when they differ. pageHeight must be the height of the document's own
// page size.
void KeepReportHeadingsWithNext(QTextDocument& doc, qreal pageHeight)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const auto pageOf = [layout, pageHeight](const QTextBlock& block) {
        qreal y = layout->blockBoundingRect(block).top();
        // A line pushed to the next page can leave its block's top on the page before, so the
        // line's own offset counts. With pages of 3000, a block at 2990 whose first line is at 10
        // gives 3001, page 1; the added unit keeps a line on the boundary from rounding down.
        if (block.layout() && block.layout()->lineCount() > 0)
            y += block.layout()->lineAt(0).y() + 1;
        return static_cast<int>(y / pageHeight);
    };
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.headingLevel() == 0 || (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            || !block.next().isValid() || pageOf(block.next()) == pageOf(block))
            continue;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // The change lays the document out again, so the headings further down are tested at their
        // new positions. This is why the walk goes from front to back.
        QTextCursor(block).setBlockFormat(format);
    }
}

ReportTablePages::ReportTablePages(Table table, const QSizeF& body, QPaintDevice* device, qreal firstTop)
    : m_table(std::move(table)), m_body(body), m_firstTop(firstTop), m_font(ReportFont(8.5)),
      m_bold(ReportFont(8.5, true)), m_headingFont(ReportFont(13, true)), m_noteFont(ReportFont(10))
{
    const QFontMetricsF fm(m_font, device);
    m_rowHeight = fm.height() * 1.5;
    m_padding = ReportResolution / 25.0; // a millimetre
    const QFontMetricsF heading(m_headingFont, device);
    const QFontMetricsF note(m_noteFont, device);
    m_headingHeight = m_table.heading.isEmpty() ? 0 : heading.height() + heading.descent();
    // The note wraps at the table's width.
    m_noteHeight = m_table.note.isEmpty()
        ? 0
        : note.boundingRect(QRectF(0, 0, body.width(), body.height()), Qt::TextWordWrap, m_table.note).height()
            + note.height() * 0.6;
    // One row is taken off for the header. With 2250 units left and rows of 50, 45 fit and 44 are
    // data. The minimum of 1 also keeps the division in pageCount() defined.
    m_firstRows = qMax(1, static_cast<int>((body.height() - firstTop - m_headingHeight - m_noteHeight) / m_rowHeight) - 1);
    m_fullRows = qMax(1, static_cast<int>(body.height() / m_rowHeight) - 1);
    qreal x = 0;
    for (const int percent : m_table.percents) {
        m_columns.push_back(x);
        x += body.width() * percent / 100;
    }
    // The last edge is the body's width whatever the percents add up to, so the last column takes
    // up any remainder. A width of 2000 with 10, 30, 60 gives the edges 0, 200, 800, 2000.
    m_columns.push_back(body.width());
}

int ReportTablePages::pageCount() const
{
    const int shown = static_cast<int>(m_table.rows.size());
    // The rows after the first page are divided rounding up. With 44 rows on the first page and 59
    // on the others, 103 rows take 2 pages and 104 take 3. An empty table still takes one page,
    // for its heading and note.
    return shown <= m_firstRows ? 1 : 1 + (shown - m_firstRows + m_fullRows - 1) / m_fullRows;
}

void ReportTablePages::paint(QPainter& painter, int page) const
{
    const int shown = static_cast<int>(m_table.rows.size());
    qreal y = 0;
    int from = 0;
    int to = qMin(shown, m_firstRows);
    if (page == 0) {
        y = m_firstTop;
        painter.setPen(Qt::black);
        painter.setFont(m_headingFont);
        painter.drawText(QRectF(0, y, m_body.width(), m_headingHeight), Qt::AlignLeft | Qt::AlignTop, m_table.heading);
        painter.setFont(m_noteFont);
        painter.drawText(QRectF(0, y + m_headingHeight, m_body.width(), m_noteHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         m_table.note);
        y += m_headingHeight + m_noteHeight;
    } else {
        // Continues the same split as pageCount(): with 44 and 59, page 1 starts at row 44 and
        // page 2 at row 103.
        from = m_firstRows + (page - 1) * m_fullRows;
        to = qMin(shown, from + m_fullRows);
    }
    // A table without rows ends here with its heading and note painted but no header row; a page
    // past the last paints nothing.
    if (from >= to)
        return;

    const qreal top = y;
    const qreal width = m_body.width();
    painter.fillRect(QRectF(0, y, width, m_rowHeight), QColor(0xe4, 0xe8, 0xee));
    drawRow(painter, y, m_table.header, m_bold);
    y += m_rowHeight;
    for (int i = from; i < to; ++i, y += m_rowHeight) {
        const auto index = static_cast<std::size_t>(i);
        // The marks may be fewer than the rows; a row without one is not shaded. The shading comes
        // before the text, which it would otherwise cover.
        if (index < m_table.marked.size() && m_table.marked[index])
            painter.fillRect(QRectF(0, y, width, m_rowHeight), QColor(0xfb, 0xe9, 0xe7));
        drawRow(painter, y, m_table.rows[index], m_font);
    }

    // The rules: between the rows, between the columns, and the frame.
    const qreal rule = ReportResolution / 300.0;
    painter.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), rule));
    // Starts below the first data row, since the line under the header is drawn darker later, and
    // stops short of y so that the bottom edge is left to the frame.
    for (qreal ry = top + 2 * m_rowHeight; ry < y - rule; ry += m_rowHeight)
        painter.drawLine(QPointF(0, ry), QPointF(width, ry));
    // Only the inner edges: the first and the last belong to the frame.
    for (std::size_t c = 1; c + 1 < m_columns.size(); ++c)
        painter.drawLine(QPointF(m_columns[c], top), QPointF(m_columns[c], y));
    painter.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 2 * rule));
    painter.drawLine(QPointF(0, top + m_rowHeight), QPointF(width, top + m_rowHeight));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, top, width, y - top));
}

void ReportTablePages::drawRow(QPainter& painter, qreal y, const QStringList& cells, const QFont& font) const
{
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF fm(font, painter.device());
    // The percents decide how many columns there are: cells beyond them are not drawn, and a short
    // row leaves its remaining columns blank.
    for (int c = 0; c < cells.size() && c + 1 < static_cast<int>(m_columns.size()); ++c) {
        const auto column = static_cast<std::size_t>(c);
        const QRectF cell(m_columns[column] + m_padding, y, m_columns[column + 1] - m_columns[column] - 2 * m_padding,
                          m_rowHeight);
        const Qt::Alignment horizontal =
            c < m_table.align.size() && m_table.align.at(c) == QLatin1Char('r') ? Qt::AlignRight : Qt::AlignLeft;
        // Rows have one fixed height, so a long text is cut with an ellipsis instead of wrapping;
        // the page split depends on that height.
        painter.drawText(cell, horizontal | Qt::AlignVCenter, fm.elidedText(cells.at(c), Qt::ElideRight, cell.width()));
    }
}
