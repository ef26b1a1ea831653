/*
 * Lays out a task's listing as a PDF in memory. The title and parameters are set as rich text and
 * measured first, because their height decides how much of page one remains for the table.
 * ReportTablePages then splits the rows into pages, and the paint loop draws title, table part and
 * footer page by page.
 */
#include "features/ListingReport.h"

#include "features/ReportPages.h"
#include "features/RunReport.h"
#include "model/CastFun.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

// The listing's texts as the window's table has them (its context).
QString windowText(const char* source)
{
    // The lookup needs the source string exactly as written, spaces included, so trimming comes
    // after the translation: "Номер вирт. стр. " keeps its trailing space as a key and loses it on
    // paper.
    return QCoreApplication::translate("TVMSimulator", source).trimmed();
}

QString commandText(ProgramRow::Kind kind)
{
    switch (kind) {
    case ProgramRow::Kind::Data:
        return windowText(CmdDataSource);
    case ProgramRow::Kind::Jump:
        return windowText(CmdJumpSource);
    case ProgramRow::Kind::Simple:
        break;
    }
    return windowText(CmdSimpleSource);
}

QString titleHtml(const Task& task, const QString& fileName)
{
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h1 style=\"font-size:20pt; margin-bottom:2px\">%1</h1>")
                .arg(ListingReport::tr("Листинг задания").toHtmlEscaped());
    html += QStringLiteral("<p style=\"color:#505050; margin-top:0px\">%1</p>")
                .arg(ListingReport::tr("Симулятор виртуальной памяти").toHtmlEscaped());
    std::vector<std::pair<QString, QString>> work;
    // A task without a file gets no file row, while the variant row is always present.
    if (!fileName.isEmpty())
        work.emplace_back(ListingReport::tr("Файл задания"), fileName);
    work.emplace_back(ListingReport::tr("Вариант"), TaskVariantId(task));
    html += ReportPairTableHtml(work);
    html += QStringLiteral("<h2 style=\"font-size:13pt; margin-top:14px; margin-bottom:6px\">%1</h2>")
                .arg(ListingReport::tr("Параметры").toHtmlEscaped());
    std::vector<std::pair<QString, QString>> parameters = ReportParameterRows(task);
    parameters.emplace_back(ListingReport::tr("Стратегия"), StrategyTitle(task.strategy));
    html += ReportPairTableHtml(parameters);
    // The empty closing paragraph adds to the measured height and so keeps the listing's heading
    // off the parameter table.
    return html + QStringLiteral("<p></p></body></html>");
}

ReportTablePages::Table listingTable(const Task& task)
{
    ReportTablePages::Table t;
    t.heading = ListingReport::tr("Листинг");
    t.note = ListingReport::tr("Строк: %1. Смещения — в байтах; страница и смещение перехода — адрес, куда передаётся "
                               "управление, страница доступа к данным — страница данных.")
                 .arg(task.listing.size());
    t.header = QStringList{ListingReport::tr("Строка"),        windowText("Вирт. стр."), windowText("Смещение"),
                           windowText("Команда"),               windowText("Номер вирт. стр. "),
                           windowText("Смещение")};
    // One letter and one percentage per column, in the header's order: numbers to the right, the
    // command to the left. The widths add up to 100, so a new column needs a header, a letter, a
    // share and a cell in each row.
    t.align = QStringLiteral("rrrlrr");
    t.percents = {11, 13, 14, 28, 20, 14};
    t.rows.reserve(task.listing.size());
    int number = 0;
    for (const ProgramRow& row : task.listing) {
        const bool data = row.kind == ProgramRow::Kind::Data;
        const bool jump = row.kind == ProgramRow::Kind::Jump;
        // The reference page is filled for data and jump rows, the target offset for jumps alone.
        // Other cells stay blank, since a printed 0 would read as a real page or offset.
        t.rows.push_back({QString::number(++number), QString::number(row.page), QString::number(row.offset),
                          commandText(row.kind), data || jump ? QString::number(row.refPage) : QString(),
                          jump ? QString::number(row.refOffset) : QString()});
    }
    return t;
}

} // namespace

QByteArray BuildListingPdf(const Task& task, const QString& fileName)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const QString variant = TaskVariantId(task);
    const QString title = fileName.isEmpty() ? ListingReport::tr("Листинг задания, вариант %1").arg(variant)
                                             : ListingReport::tr("Листинг задания %1, вариант %2").arg(fileName, variant);
    const QRectF page = SetUpReportPages(writer, title, ListingReport::tr("Симулятор виртуальной памяти"));
    // The footer's height is taken off here, so neither the title nor the table can run into it.
    const QSizeF body(page.width(), page.height() - ReportFooterHeight(&writer));

    // The title and the parameters at the top of the first page, the
    // listing's table below them.
    QTextDocument doc;
    // The layout must measure with the writer's metrics. With the screen's resolution the height
    // found below would not match what is painted.
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setDefaultFont(ReportFont(10));
    doc.setDocumentMargin(0);
    doc.setTextWidth(body.width());
    doc.setHtml(titleHtml(task, fileName));
    // Valid only after the font, width and HTML are set, as each of them changes the line breaks.
    const qreal titleHeight = doc.size().height();

    const ReportTablePages table(listingTable(task), body, &writer, titleHeight);
    const int pages = table.pageCount();
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        // The writer starts with a page already open, so a new one is asked for from the second
        // page on.
        if (i > 0)
            writer.newPage();
        if (i == 0)
            doc.drawContents(&painter, QRectF(QPointF(0, 0), QSizeF(body.width(), titleHeight)));
        // Whatever pen, font or shift the table leaves in the painter is undone before the footer
        // is drawn in page coordinates.
        painter.save();
        table.paint(painter, i);
        painter.restore();
        PaintReportFooter(painter, page, title, ListingReport::tr("Страница %1 из %2").arg(i + 1).arg(pages));
    }
    // Ending the painter writes the PDF's closing part into the buffer, so it must come before
    // bytes is returned.
    painter.end();
    return bytes;
}
