#include "features/ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace ReportPages {

QFont reportFont(qreal pointSize, bool bold)
{
    QFont font;
    // DejaVu Sans covers Cyrillic; the others stand in where it is missing.
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QFont().family()});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void setUpWriter(QPdfWriter& writer)
{
    writer.setResolution(Resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 18, 12),
                                     QPageLayout::Millimeter));
}

namespace {

QFont footerFont()
{
    return reportFont(8);
}

} // namespace

PageArea pageArea(QPdfWriter& writer)
{
    const QRectF page = writer.pageLayout().paintRectPixels(Resolution);
    const qreal footerLine = QFontMetricsF(footerFont(), &writer).height();
    const qreal footerHeight = 2.2 * footerLine;
    return {page.size(), QSizeF(page.width(), page.height() - footerHeight)};
}

void setUpDocument(QTextDocument& doc, QPdfWriter& writer, const QSizeF& body)
{
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setDefaultFont(reportFont(10));
    doc.setDocumentMargin(0);
    doc.setPageSize(body);
}

void paintFooter(QPainter& painter, QPdfWriter& writer, const QSizeF& page, const QString& left,
                 const QString& right)
{
    const QFont font = footerFont();
    const qreal footerLine = QFontMetricsF(font, &writer).height();
    const qreal top = page.height() - footerLine * 1.3;
    painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), Resolution / 150.0));
    painter.drawLine(QPointF(0, top - footerLine * 0.4), QPointF(page.width(), top - footerLine * 0.4));
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.setFont(font);
    const QRectF line(0, top, page.width(), footerLine * 1.3);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, left);
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, right);
}

void keepHeadingsWithNext(QTextDocument& doc, qreal pageHeight)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const auto pageOf = [layout, pageHeight](const QTextBlock& block) {
        qreal y = layout->blockBoundingRect(block).top();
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
        QTextCursor(block).setBlockFormat(format);
    }
}

QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

QString heading(const QString& text)
{
    return QStringLiteral("<h2 style=\"font-size:13pt; margin-top:14px; margin-bottom:6px\">%1</h2>").arg(esc(text));
}

QString pairTable(const std::vector<std::pair<QString, QString>>& rows)
{
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">");
    for (const auto& [name, value] : rows)
        html += QStringLiteral("<tr><td style=\"padding-right:24px\">%1</td><td><b>%2</b></td></tr>")
                    .arg(esc(name), esc(value));
    return html + QStringLiteral("</table>");
}

QString figureTable(const QStringList& header, const std::vector<QStringList>& rows)
{
    QString html = QStringLiteral("<table width=\"75%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                  "style=\"border-collapse:collapse; border-color:#9a9a9a\">"
                                  "<thead><tr bgcolor=\"#e4e8ee\">");
    const auto alignOf = [](int c) { return c == 0 ? QStringLiteral("left") : QStringLiteral("right"); };
    for (int c = 0; c < header.size(); ++c)
        html += QStringLiteral("<th align=\"%1\">%2</th>").arg(alignOf(c), esc(header.at(c)));
    html += QStringLiteral("</tr></thead>");
    for (const QStringList& row : rows) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < row.size(); ++c)
            html += QStringLiteral("<td align=\"%1\">%2</td>").arg(alignOf(c), esc(row.at(c)));
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace ReportPages
