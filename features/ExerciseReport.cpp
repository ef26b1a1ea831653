/*
 * Turns the exercise in its window into a paged PDF. content() copies what the window shows into
 * one value, and BuildExerciseReport sets that value as three parts: the introduction and the
 * check as HTML documents, and the step table drawn cell by cell by TablePages. All parts are laid
 * out and their pages counted before the first is painted, because every footer names the total
 * and the table may start on the introduction's last page. Saving needs a built table and at least
 * one reference, and the menu action is enabled by the same rule.
 */
#include "features/ExerciseReport.h"

#include "analysis/Comparison.h"
#include "analysis/Strategies.h"
#include "features/ExerciseWindow.h"
#include "features/ReferenceTableView.h"
#include "features/ReportPages.h"
#include "io/FileSave.h"
#include "io/Language.h"
#include "platform/ErrorHandler.h"
#include "platform/Errors.h"
#include "platform/FileChooser.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>


namespace {

// Labels and messages go through here before they are put between tags, so that an ampersand or an
// angle bracket in them prints as itself.
QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

QString formatTitle(ReferenceFormat format)
{
    switch (format) {
    case ReferenceFormat::Pages: return ExerciseReport::tr("номера страниц");
    case ReferenceFormat::Addresses: return ExerciseReport::tr("адреса, по одному в строке");
    case ReferenceFormat::Lackey: return ExerciseReport::tr("трасса valgrind lackey");
    }
    return QString();
}

QString verdictText(CheckVerdict v)
{
    switch (v) {
    case CheckVerdict::Right: return ExerciseReport::tr("верно");
    case CheckVerdict::Wrong: return ExerciseReport::tr("✗ неверно");
    case CheckVerdict::Unanswered: return ExerciseReport::tr("без ответа");
    // A question that was not asked leaves the switch and gets the dash below.
    case CheckVerdict::NotAsked: break;
    }
    return QStringLiteral("—");
}

// Without a label function the bare page number is printed.
QString pageText(const ExerciseReportContent& c, int page)
{
    return c.label ? c.label(PageNumber(page)) : QString::number(page);
}

// The answers, one question a row: hit or fault, then on a fault the page
// sent back; a wrong one in red.
QString answersTable(const ExerciseReportContent& c)
{
    QString html = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                  "style=\"border-collapse:collapse; border-color:#9a9a9a\">"
                                  "<thead><tr bgcolor=\"#e4e8ee\">");
    const QStringList header{ExerciseReport::tr("Шаг"), ExerciseReport::tr("Вопрос"), ExerciseReport::tr("Ответ"),
                             ExerciseReport::tr("Верный ответ"), ExerciseReport::tr("Отметка")};
    for (const QString& h : header)
        html += QStringLiteral("<th align=\"left\">%1</th>").arg(esc(h));
    html += QStringLiteral("</tr></thead>");
    const auto row = [&html](int step, const QString& question, const QString& answer, const QString& expected,
                             CheckVerdict verdict) {
        const bool wrong = verdict == CheckVerdict::Wrong;
        html += wrong ? QStringLiteral("<tr bgcolor=\"#fbe9e7\">") : QStringLiteral("<tr>");
        for (const QString& cell : {QString::number(step), question, answer, expected})
            html += QStringLiteral("<td>%1</td>").arg(esc(cell));
        const QString mark = esc(verdictText(verdict));
        html += QStringLiteral("<td>%1</td></tr>")
                    .arg(wrong ? QStringLiteral("<span style=\"color:#c00000\"><b>%1</b></span>").arg(mark) : mark);
    };
    const QString hit = ExerciseReport::tr("попадание");
    const QString fault = ExerciseReport::tr("прерывание");
    // The limit counts answered steps, not table rows: a step with a judged victim takes two rows.
    const int shown = std::min(int(c.answers.size()), ExerciseReportReferences);
    for (int i = 0; i < shown; ++i) {
        const ExerciseAnswerLine& a = c.answers[std::size_t(i)];
        const CheckMark& m = a.mark;
        const QString said = m.answer.said == CheckAnswer::Said::Hit     ? hit
                             : m.answer.said == CheckAnswer::Said::Fault ? fault
                                                                         : QStringLiteral("—");
        row(a.step, ExerciseReport::tr("стр. %1: попадание или прерывание").arg(a.reference), said, a.fault ? fault : hit,
            m.hitOrFault);
        // Only a judged answer gets a second row; a victim question left unanswered or not asked
        // adds none.
        if (m.victim == CheckVerdict::Right || m.victim == CheckVerdict::Wrong) {
            const QString nothing = ExerciseReport::tr("ничего, кадр свободен");
            // A negative page in the answer and an empty label in the expected value both mean
            // that no page was sent out.
            row(a.step, ExerciseReport::tr("стр. %1: выгружаемая страница").arg(a.reference),
                m.answer.victim >= 0 ? ExerciseReport::tr("стр. %1").arg(pageText(c, m.answer.victim)) : nothing,
                a.victim.isEmpty() ? nothing : ExerciseReport::tr("стр. %1").arg(a.victim), m.victim);
        }
    }
    html += QStringLiteral("</table>");
    if (shown < int(c.answers.size()))
        html += QStringLiteral("<p>%1</p>")
                    .arg(esc(ExerciseReport::tr("Всего шагов с ответами: %1; показаны первые %2.")
                                 .arg(c.answers.size())
                                 .arg(shown)));
    return html;
}

// The first strategy speaks for the whole table; without any strategy the count is 0.
int framesOf(const ExerciseReportContent& c)
{
    return c.table.strategies.empty() ? 0 : c.table.strategies.front().frames();
}

// The pages before the table: the title, the exercise and the totals.
QString introHtml(const ExerciseReportContent& c)
{
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h1 style=\"font-size:20pt; margin-bottom:2px\">%1</h1>").arg(esc(ExerciseReport::tr("Отчёт об упражнении")));
    html += QStringLiteral("<p style=\"color:#505050; margin-top:0px\">%1</p>")
                .arg(esc(ExerciseReport::tr("Симулятор виртуальной памяти · составлен %1")
                             .arg(LanguageLocale().toString(c.created, QStringLiteral("d MMMM yyyy, HH:mm")))));

    html += ReportHeadingHtml(ExerciseReport::tr("Упражнение"));
    std::vector<std::pair<QString, QString>> rows;
    // An empty file name means that the string was typed in: the rows about the file are left out
    // here and the string itself is printed further down.
    if (!c.fileName.isEmpty()) {
        rows.emplace_back(ExerciseReport::tr("Файл обращений"), c.fileName);
        rows.emplace_back(ExerciseReport::tr("Вид входа"), formatTitle(c.format));
        // The page size matters only where addresses are turned into pages; an input of page
        // numbers has no use for it.
        if (c.format != ReferenceFormat::Pages)
            rows.emplace_back(ExerciseReport::tr("Размер страницы, байт"), QString::number(qulonglong(c.pageSize)));
        if (c.format == ReferenceFormat::Lackey && c.dataOnly)
            rows.emplace_back(ExerciseReport::tr("Выборка команд"), ExerciseReport::tr("не учитывается (только данные)"));
    }
    rows.emplace_back(ExerciseReport::tr("Обращений"), QString::number(c.referenceCount));
    const int frames = framesOf(c);
    rows.emplace_back(ExerciseReport::tr("Кадров"), QString::number(frames));
    // The place %1 stands twice in the text and one arg() fills both: 4 frames give "0–3" for the
    // pages and for the frames.
    rows.emplace_back(ExerciseReport::tr("Начало"), c.table.start == ReplayStart::Cold
                                        ? ExerciseReport::tr("кадры пусты")
                                        : ExerciseReport::tr("страницы 0–%1 в кадрах 0–%1, как после Загрузки").arg(frames - 1));
    QStringList strategies;
    for (const StrategyTable& s : c.table.strategies)
        strategies << StrategyTitle(s.strategy());
    rows.emplace_back(strategies.size() > 1 ? ExerciseReport::tr("Стратегии") : ExerciseReport::tr("Стратегия"), strategies.join(QStringLiteral(", ")));
    html += ReportPairTableHtml(rows);

    if (c.fileName.isEmpty()) {
        // The string as typed, a few hundred references a paragraph.
        QStringList labels;
        for (const QString& l : c.references)
            labels << l;
        // Two spaces apart, so that the references stand apart in print.
        html += QStringLiteral("<p><b>%1</b></p><p style=\"white-space:pre-wrap\">%2</p>")
                    .arg(esc(ExerciseReport::tr("Строка обращений:")), esc(labels.join(QStringLiteral("  "))));
        // content() cuts the list at ExerciseReportReferences but keeps the full count, so a
        // shorter list means that the string was cut.
        if (int(c.references.size()) < c.referenceCount)
            html += QStringLiteral("<p>%1</p>")
                        .arg(esc(ExerciseReport::tr("Показаны первые %1 обращений из %2.").arg(c.references.size()).arg(c.referenceCount)));
    }

    html += ReportHeadingHtml(ExerciseReport::tr("Страничные прерывания"));
    std::vector<QStringList> totals;
    const QString point = LanguageLocale().decimalPoint();
    for (const StrategyTable& s : c.table.strategies)
        totals.push_back({StrategyTitle(s.strategy()), QString::number(s.faults()),
                          ShareText(FaultShare(s.faults(), c.referenceCount), point) + QStringLiteral(" %")});
    html += ReportFigureTableHtml({ExerciseReport::tr("Стратегия"), ExerciseReport::tr("Прерывания"), ExerciseReport::tr("Доля прерываний")}, totals);
    return html + QStringLiteral("</body></html>");
}

QString checkHtml(const ExerciseReportContent& c)
{
    QString html = QStringLiteral("<html><body>");
    html += ReportHeadingHtml(ExerciseReport::tr("Проверка знаний"));
    QString about = ExerciseReport::tr("Счёт: %1.").arg(c.score);
    // content() takes only the first strategy's note and mark of each step, so with several
    // strategies in the table the reader is told which one the answers belong to.
    if (c.table.strategies.size() > 1)
        about += QLatin1Char(' ')
                 + ExerciseReport::tr("Вопросы — о первой из показанных стратегий, %1.").arg(StrategyTitle(c.table.strategies.front().strategy()));
    html += QStringLiteral("<p>%1</p>").arg(esc(about));
    if (c.answers.empty())
        html += QStringLiteral("<p>%1</p>").arg(esc(ExerciseReport::tr("Ответов нет.")));
    else
        html += answersTable(c);
    return html + QStringLiteral("</body></html>");
}

// The textbook table on its own pages, in blocks of as many columns as the
// page's width holds. A block is headed by the numbers of its references
// and every row by its title; a strategy's rows stay on one page when they
// fit one, and a block that goes on to the next page repeats its heading.
class TablePages {
public:
    // The table begins `top` down its first page (below the text before it).
    TablePages(const ExerciseReportContent& c, const QSizeF& body, QPaintDevice* device, qreal top)
        : m_top(top), m_body(body), m_font(ReportFont(8)), m_bold(ReportFont(8, true)), m_headingFont(ReportFont(13, true)),
          m_noteFont(ReportFont(9))
    {
        ReferenceTable table = c.table;
        // Only the printed columns are limited; m_total keeps the real number, which the notes
        // name as "of N".
        m_columns = std::min(c.referenceCount, ExerciseReportReferences);
        m_total = c.referenceCount;
        m_model.setTable(std::move(table), c.label);
        m_model.setStep(m_model.references());

        // The sizes are measured on the PDF device, since the painting uses its units; metrics of
        // the screen would give rows and columns of the wrong size.
        const QFontMetricsF fm(m_font, device);
        const QFontMetricsF bm(m_bold, device);
        m_padding = ReportResolution / 25.0; // a millimetre
        m_rowHeight = fm.height() * 1.45;
        m_gap = m_rowHeight * 0.5;
        // The least column width holds three digits, so that step numbers up to 999 fit even where
        // the cells below are narrower.
        qreal widest = bm.horizontalAdvance(QStringLiteral("888"));
        const int rows = m_model.rowCount();
        for (int r = 0; r < rows; ++r)
            m_headerWidth = std::max(m_headerWidth, bm.horizontalAdvance(
                                                        m_model.headerData(r, Qt::Vertical, Qt::DisplayRole).toString()));
        m_headerWidth += 2 * m_padding;
        // One width for all columns, taken from the widest cell of the whole table, in bold
        // because paintRow() prints some cells bold.
        for (int col = 0; col < m_columns; ++col)
            for (int r = 0; r < rows; ++r)
                widest = std::max(widest, bm.horizontalAdvance(m_model.cellText(r, col)));
        m_columnWidth = widest + 2 * m_padding;
        // Long row titles may take at most half the page; paintRow() shortens those that do not
        // fit.
        m_headerWidth = std::min(m_headerWidth, body.width() / 2);
        // A body 1000 wide with titles of 200 and columns of 30 holds 800 / 30, that is 26
        // columns. There is at least one even when none fits, since layOut() moves on by this
        // number and would never end with 0.
        m_perBlock = std::max(1, int((body.width() - m_headerWidth) / m_columnWidth));
        const QFontMetricsF heading(m_headingFont, device);
        const QFontMetricsF note(m_noteFont, device);
        m_headingHeight = heading.height() + heading.descent();
        m_noteHeight = note.height() * 1.5;
        // Comes last, because the layout uses every size worked out above.
        layOut(c);
    }

    int pageCount() const { return m_pages; }

    // Draws what layOut() placed on one page. The number counts from the table's own first page,
    // not from the report's, so the caller subtracts the pages before it.
    void paint(QPainter& painter, int page) const
    {
        for (const Item& item : m_items) {
            if (item.page != page)
                continue;
            switch (item.kind) {
            case Item::Kind::Heading:
                painter.setPen(Qt::black);
                painter.setFont(m_headingFont);
                painter.drawText(QRectF(0, item.y, m_body.width(), m_headingHeight), Qt::AlignLeft | Qt::AlignTop,
                                 item.text);
                break;
            case Item::Kind::Note:
                painter.setPen(QColor(0x50, 0x50, 0x50));
                painter.setFont(m_noteFont);
                painter.drawText(QRectF(0, item.y, m_body.width(), m_noteHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                 item.text);
                break;
            case Item::Kind::Steps: paintSteps(painter, item); break;
            case Item::Kind::Row: paintRow(painter, item); break;
            }
        }
    }

private:
    // One thing to paint, its place settled before the painting starts. The default columns, 0 to
    // -1, are an empty range, which suits the items that span no columns.
    struct Item {
        enum class Kind { Heading, Note, Steps, Row };
        Kind kind = Kind::Row;
        int page = 0;
        qreal y = 0;
        int first = 0; // the block's columns
        int last = -1;
        int row = 0;   // the model's row
        QString text;
    };

    // Walks a cursor of page and y over the body and records an item at each stop. Nothing is
    // painted here, so the page count is known before the painting.
    void layOut(const ExerciseReportContent&)
    {
        qreal y = m_top;
        int page = 0;
        // Puts the item at the cursor and moves the cursor down. It does not look whether there is
        // room; the tests before the calls do that.
        const auto add = [&](Item item, qreal height) {
            item.page = page;
            item.y = y;
            m_items.push_back(std::move(item));
            y += height;
        };
        // The two zeros after the kind are the page and y, which add() overwrites.
        add({Item::Kind::Heading, 0, 0, 0, -1, 0, ExerciseReport::tr("Таблица по шагам")}, m_headingHeight);
        add({Item::Kind::Note, 0, 0, 0, -1, 0,
             (m_columns < m_total ? ExerciseReport::tr("Показаны первые %1 обращений из %2.").arg(m_columns).arg(m_total) + QLatin1Char(' ') : QString())
                 + ExerciseReport::tr("F — страничное прерывание, +стр. — загруженная страница, −стр. — выгруженная.")},
             m_noteHeight);
        const int strategies = int(m_model.table().strategies.size());
        // 100 columns at 26 a block give 0–25, 26–51, 52–77 and 78–99; the last block is cut to
        // what is left.
        for (int first = 0; first < m_columns; first += m_perBlock) {
            const int last = std::min(m_columns, first + m_perBlock) - 1;
            // Must equal the height of the two items that head() adds, since the tests for room
            // below count on it.
            const qreal blockHead = m_noteHeight + m_rowHeight;
            const auto head = [&] {
                add({Item::Kind::Note, 0, 0, first, last, 0,
                     ExerciseReport::tr("Обращения %1–%2 из %3").arg(first + 1).arg(last + 1).arg(m_total)},
                    m_noteHeight);
                add({Item::Kind::Steps, 0, 0, first, last, 0, QString()}, m_rowHeight);
            };
            const auto newPage = [&] {
                ++page;
                y = 0;
                head();
            };
            // The heading and at least the first strategy's reference row
            // and a frame row on one page.
            if (y + blockHead + 2 * m_rowHeight > m_body.height() && y > 0) {
                // Not newPage(), which would print the block's heading now and once more by the
                // call below.
                ++page;
                y = 0;
            }
            head();
            for (int s = 0; s < strategies; ++s) {
                const int from = m_model.firstRow(s);
                // Also asked for after the last strategy, where it has to give the row past the
                // end.
                const int to = m_model.firstRow(s + 1);
                const qreal height = (to - from) * m_rowHeight;
                if (s > 0)
                    y += m_gap;
                // A new page is taken only when it helps. With a body of 1000, a heading of 50 and
                // rows of 20, a strategy of 30 rows (600) at y = 500 moves on, since 600 fits into
                // the 950 under a new heading. One of 50 rows (1000) fits no page and starts where
                // it is.
                if (y + height > m_body.height() && height <= m_body.height() - blockHead)
                    newPage();
                for (int r = from; r < to; ++r) {
                    // Splits a strategy too high for one page; its rows go on under a repeated
                    // heading.
                    if (y + m_rowHeight > m_body.height())
                        newPage();
                    add({Item::Kind::Row, 0, 0, first, last, r, QString()}, m_rowHeight);
                }
            }
            // This may pass the end of the body; the next block's test for room then turns the
            // page.
            y += 2 * m_gap;
        }
        // The page counter starts at 0, so the count is one more.
        m_pages = page + 1;
    }

    // The column is the table's, not the block's: in a block that begins at 26, column 28 stands
    // third, two widths right of the titles.
    QRectF cell(const Item& item, int column) const
    {
        return QRectF(m_headerWidth + (column - item.first) * m_columnWidth, item.y, m_columnWidth, m_rowHeight);
    }

    void paintSteps(QPainter& painter, const Item& item) const
    {
        painter.setFont(m_font);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawText(QRectF(m_padding, item.y, m_headerWidth - 2 * m_padding, m_rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, ExerciseReport::tr("Шаг"));
        // Columns count from 0, steps from 1.
        for (int c = item.first; c <= item.last; ++c)
            painter.drawText(cell(item, c), Qt::AlignCenter, QString::number(c + 1));
    }

    void paintRow(QPainter& painter, const Item& item) const
    {
        using Kind = ReferenceTableModel::CellKind;
        const bool reference = m_model.rowInfo(item.row).kind == ReferenceTableModel::RowKind::Reference;
        painter.setPen(Qt::black);
        painter.setFont(reference ? m_bold : m_font);
        // Made after the font is set, so that the title is shortened by the widths of the font it
        // is printed in, bold for a reference row.
        const QFontMetricsF fm(painter.font(), painter.device());
        const QRectF title(m_padding, item.y, m_headerWidth - 2 * m_padding, m_rowHeight);
        painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                         fm.elidedText(m_model.headerData(item.row, Qt::Vertical, Qt::DisplayRole).toString(),
                                       Qt::ElideRight, title.width()));
        const qreal rule = ReportResolution / 300.0;
        for (int c = item.first; c <= item.last; ++c) {
            const QRectF r = cell(item, c);
            const QVariant background = m_model.data(m_model.index(item.row, c), Qt::BackgroundRole);
            // The fill comes before the frame and the text, or it would cover them.
            painter.fillRect(r, background.isValid() ? background.value<QColor>() : QColor(Qt::white));
            // Set again for every cell, because the text below changes the pen to black.
            painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), rule));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            const Kind kind = m_model.cellKind(item.row, c);
            // These kinds stand out in bold, the font the column width was measured with, so they
            // still fit.
            const bool marked = kind == Kind::BroughtIn || kind == Kind::Fault || kind == Kind::Victim;
            painter.setFont(marked || reference ? m_bold : m_font);
            painter.setPen(Qt::black);
            painter.drawText(r, Qt::AlignCenter, m_model.cellText(item.row, c));
        }
    }

    ReferenceTableModel m_model;
    qreal m_top = 0;
    QSizeF m_body;
    QFont m_font;
    QFont m_bold;
    QFont m_headingFont;
    QFont m_noteFont;
    // The columns printed, at most ExerciseReportReferences.
    int m_columns = 0;
    // All references of the exercise, printed or not.
    int m_total = 0;
    qreal m_padding = 0;
    qreal m_rowHeight = 1;
    qreal m_gap = 0;
    qreal m_headerWidth = 0;
    qreal m_columnWidth = 1;
    // Columns in a full block, at least 1.
    int m_perBlock = 1;
    qreal m_headingHeight = 0;
    qreal m_noteHeight = 0;
    std::vector<Item> m_items;
    int m_pages = 1;
};

// A document laid out on the body of the pages: its page count and the
// painting of one of them.
struct DocumentPages {
    // Only referred to, so the document has to outlive this object.
    QTextDocument& doc;
    QSizeF body;

    int pageCount() const { return doc.pageCount(); }
    void paint(QPainter& painter, int page) const
    {
        // Page 2 of a body 1000 high is the strip from 2000 to 3000 of the document; moving the
        // painter up by 2000 brings it to the top, and the rectangle cuts off the other pages. The
        // shift stays in the painter, so the caller saves and restores it around the call.
        painter.translate(0, -page * body.height());
        doc.drawContents(&painter, QRectF(QPointF(0, page * body.height()), body));
    }
};

} // namespace

// Lays out all parts, gives each its range of pages and then paints page by page. Ranges may
// overlap on one page only, the introduction's last, which the table can share.
QByteArray BuildExerciseReport(const ExerciseReportContent& content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const QRectF page = SetUpReportPages(writer, ExerciseReport::tr("Отчёт об упражнении"),
                                         ExerciseReport::tr("Симулятор виртуальной памяти"));
    // The footer's height is taken off first, so that neither the text nor the table runs into it.
    const QSizeF body(page.width(), page.height() - ReportFooterHeight(&writer));

    QTextDocument intro;
    SetUpReportDocument(intro, &writer, body);
    intro.setHtml(introHtml(content));
    KeepReportHeadingsWithNext(intro, body.height());
    // Made even without a check, since checkPages refers to it; its page count is then taken as 0
    // below.
    QTextDocument check;
    SetUpReportDocument(check, &writer, body);
    if (content.check) {
        check.setHtml(checkHtml(content));
        KeepReportHeadingsWithNext(check, body.height());
    }
    const DocumentPages introPages{intro, body};
    const DocumentPages checkPages{check, body};
    // The table goes on below the totals when most of their last page is
    // free, else on a page of its own.
    const int introCount = introPages.pageCount();
    // The height used on the last page: a document of 2 pages, 1400 high on a body of 1000, leaves
    // 1400 - 1000 = 400.
    const qreal introBottom =
        intro.documentLayout()->documentSize().height() - (introCount - 1) * body.height();
    // In that example 400 is less than 600, so the table shares the page and starts at 400 + 30 =
    // 430.
    const bool shared = introBottom < body.height() * 0.6;
    const qreal tableTop = shared ? introBottom + body.height() * 0.03 : 0;
    const TablePages table(content, body, &writer, tableTop);
    // Page numbers count from 0 here: with 2 introduction pages a shared table begins on page 1,
    // otherwise on page 2.
    const int tableFirst = shared ? introCount - 1 : introCount;
    // TablePages has its title and note even for an exercise without references; a count of 0
    // keeps them out of the report.
    const int tableCount = content.referenceCount > 0 ? table.pageCount() : 0;
    // With 2 introduction pages and a shared table of 3 pages the check begins on max(2, 1 + 3) =
    // 4. The maximum matters when there is no table: tableFirst may then be the introduction's
    // last page, and the check would be painted over it.
    const int checkFirst = std::max(introCount, tableFirst + tableCount);
    const int checkCount = content.check ? checkPages.pageCount() : 0;
    const int pages = checkFirst + checkCount;

    const QString footerLeft =
        ExerciseReport::tr("Отчёт об упражнении · %1")
            .arg(LanguageLocale().toString(content.created, QStringLiteral("dd.MM.yyyy HH:mm")));
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        // The writer begins with a page of its own, so a new one is asked for only from the second
        // on.
        if (i > 0)
            writer.newPage();
        if (i < introCount) {
            painter.save();
            introPages.paint(painter, i);
            painter.restore();
        }
        // Not an else: on a shared page both the introduction and the table are painted.
        if (i >= tableFirst && i < tableFirst + tableCount) {
            painter.save();
            table.paint(painter, i - tableFirst);
            painter.restore();
        }
        // Without a check the loop ends before this page, so nothing of the empty document is
        // painted.
        if (i >= checkFirst) {
            painter.save();
            checkPages.paint(painter, i - checkFirst);
            painter.restore();
        }
        PaintReportFooter(painter, page, footerLeft,
                    ExerciseReport::tr("Страница %1 из %2").arg(i + 1).arg(pages));
    }
    // The end of the PDF is written when the painting ends, so this has to happen before the bytes
    // are returned.
    painter.end();
    return bytes;
}

ExerciseReport::ExerciseReport(ExerciseWindow& window, QMenu& menu) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("ExerciseReport"));
    m_action = menu.addAction(tr("Сохранить отчёт (&PDF)…"));
    m_action->setObjectName(QStringLiteral("SaveExerciseReport"));
    connect(&LanguageNotifier::instance(), &LanguageNotifier::changed, this,
            [this] { m_action->setText(tr("Сохранить отчёт (&PDF)…")); });
    connect(m_action, &QAction::triggered, this, Guarded([this] { save(); }));
    connect(&window, &ExerciseWindow::exerciseBuilt, this, &ExerciseReport::follow);
    // Called once by hand, since the exercise may have been built before this object began to
    // listen.
    follow();
}

void ExerciseReport::follow()
{
    m_action->setEnabled(!m_window.table().strategies.empty() && m_window.input().references.size() > 0);
}

// Takes a copy of the window's exercise as it stands now, with the labels already made, so that
// building the report asks the window nothing more.
ExerciseReportContent ExerciseReport::content() const
{
    const ReferenceInput& input = m_window.input();
    // The label function keeps its own copy of the input, shared by all copies of the content, and
    // so stays usable when the window goes on to another exercise.
    const std::shared_ptr<const ReferenceInput> shown = std::make_shared<ReferenceInput>(input);
    ExerciseReportContent c;
    c.created = QDateTime::currentDateTime();
    if (m_window.fromFile())
        c.fileName = QFileInfo(m_window.fileName()).fileName();
    c.format = input.format;
    c.pageSize = input.pageSize;
    // The form's choice counts only for a lackey trace; for other formats it is dropped, whatever
    // the form holds.
    c.dataOnly = input.format == ReferenceFormat::Lackey && m_window.form().dataOnly;
    c.label = [shown](PageNumber page) { return shown->pageLabel(page); };
    // The full number, while the list below is cut at the limit; introHtml() tells from the
    // difference that something is missing.
    c.referenceCount = int(input.references.size());
    const std::size_t listed = std::min<std::size_t>(input.references.size(), ExerciseReportReferences);
    for (std::size_t i = 0; i < listed; ++i)
        c.references.push_back(input.pageLabel(input.references[i]));
    c.table = m_window.table();
    c.check = m_window.checkMode();
    if (c.check) {
        c.score = CheckScoreText(m_window.score());
        // Steps count from 1, and the current one is included.
        for (int s = 1; s <= m_window.step(); ++s) {
            const CheckStepMarks* marks = m_window.checkRecord().marksOf(s);
            // Steps without a question are skipped, and so are those without a note, since the
            // first note is read next.
            if (marks == nullptr || marks->asked == 0 || marks->done.notes.empty())
                continue;
            const ReferenceNote& n = marks->done.notes[0];
            ExerciseAnswerLine a;
            a.step = s;
            a.reference = input.pageLabel(PageNumber(n.page));
            a.mark = marks->marks[0];
            a.fault = n.fault;
            // A negative page means that nothing was evicted; the empty label carries this on to
            // answersTable().
            a.victim = n.evicted >= 0 ? input.pageLabel(PageNumber(n.evicted)) : QString();
            c.answers.push_back(a);
        }
    }
    return c;
}

// Throws when there is no table, unlike save(), which just returns. The whole PDF is built in
// memory before the writing starts, so a failure while building it does not touch the file.
void ExerciseReport::saveTo(const QString& fileName) const
{
    if (m_window.table().strategies.empty() || m_window.input().references.empty())
        throw PlatformError(tr("Отчёт не сохранён: таблицы нет. Нажмите «Построить»."));
    SaveFileBytes(BuildExerciseReport(content()), fileName);
}

QString ExerciseReport::suggestedName() const
{
    // Only the last suffix is dropped: "trace.2.txt" suggests "trace.2.pdf". A typed string has no
    // file name and gets the general one.
    const QString base = QFileInfo(m_window.fileName()).completeBaseName();
    return (base.isEmpty() ? tr("отчёт об упражнении") : base) + QStringLiteral(".pdf");
}

void ExerciseReport::save()
{
    if (m_window.table().strategies.empty() || m_window.input().references.empty())
        return;
    FileChoice choice;
    choice.mode = FileChoice::Mode::Save;
    choice.title = tr("Сохранить отчёт");
    choice.filter = tr("Документы PDF (*.pdf)");
    choice.defaultSuffix = QStringLiteral("pdf");
    choice.kind = QStringLiteral("exercise-report");
    choice.suggestedName = suggestedName();
    const std::optional<QString> name = ChooseFile(&m_window, choice);
    // No name was chosen, so nothing is built or written.
    if (!name)
        return;
    QString fileName = *name;
    // "report" becomes "report.pdf", while a name with a suffix of its own, such as "report.txt",
    // is kept as it is.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    saveTo(fileName);
}
