/*
 * Builds the PDF report of the current run and adds the menu command that saves it. A save asks
 * for a file name, gathers the figures, trace, answers and window picture into one ReportContent,
 * lays that out as PDF bytes and writes them. The layout has two halves: the headings, tables,
 * chart and picture pass through HTML into a text document, and the trace follows as a table
 * painted on pages of its own. Both halves are counted before painting starts, because each footer
 * names the total. The command is enabled only while the recorder is active.
 */
#include "features/RunReport.h"

#include "analysis/Comparison.h"
#include "analysis/RunRecorder.h"
#include "analysis/StepExplanation.h"
#include "analysis/StrategyReplay.h"
#include "features/ClockStrategy.h"
#include "features/CompareDialog.h"
#include "features/KnowledgeCheck.h"
#include "features/ReportPages.h"
#include "features/SimulatorFeatures.h"
#include "features/TaskFiles.h"
#include "model/SimParams.h"
#include "platform/ErrorHandler.h"
#include "platform/FileChooser.h"
#include "io/FileSave.h"
#include "io/Language.h"
#include "platform/WindowPicture.h"
#include "ui/VertGrid1.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QUrl>

namespace {

// The report's texts are RunReport's, in the language spoken when it is
// made; so are its numbers and dates (LanguageLocale).

// The page's device units: dots per inch of the PDF's coordinates. The text
// and the chart are vectors; the window's picture keeps its own pixels.
constexpr int Resolution = ReportResolution;
// The chart is laid out at this widget size (its fonts in pixels), then
// scaled to the width of the text.
constexpr int ChartWidth = 680;
// The two sizes also fix the chart's shape in the document: a place 1360 units wide gets a height
// of 1360 * 350 / 680 = 700.
constexpr int ChartHeight = 350;
// Qt leaves the numbers from UserObject up to applications. The handler's registration and the
// format of the inserted character must both use this one, or the layout finds no handler for the
// chart.
constexpr int ChartObjectType = QTextFormat::UserObject + 1;
// Marks the chart's place in the document's HTML; never in a text we show.
constexpr char16_t ChartMark = u'\uE000';

// Draws the chart as vectors in the chart's place in the document, on the
// page being drawn only: the widget's paint does not keep to the painter's
// clip.
class ChartObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // Keeps a reference to the chart, so the chart must outlive this object. The size is in the
    // document's units, not in the chart's pixels.
    ChartObject(FaultChart& chart, QSizeF size) : m_chart(chart), m_size(size) {}

    // Must be called before each page's drawContents, with that page's area in document
    // coordinates.
    void setPage(const QRectF& page) { m_page = page; }

    // The layout reserves this much room for the chart, so the page count already includes it.
    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override { return m_size; }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat&) override
    {
        // The centre lies on one page only, so the chart is drawn once even if the layout offers
        // it on several. Before the first setPage the area is empty and nothing is drawn.
        if (!m_page.contains(rect.center()))
            return;
        painter->save();
        painter->translate(rect.topLeft());
        // Maps the chart's pixels to the reserved place: with a chart 680 wide and a place 1360
        // wide the factor is 2. The place has the chart's own proportions, so both factors agree
        // and nothing is stretched.
        painter->scale(rect.width() / m_chart.width(), rect.height() / m_chart.height());
        // The widget's own paint, through QWidget (the chart hides the name).
        static_cast<QWidget&>(m_chart).render(painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter->restore();
    }

private:
    FaultChart& m_chart;
    QSizeF m_size;
    // In document coordinates, the same as the rectangle drawObject receives.
    QRectF m_page;
};

// For plain text on its way into the HTML. Apply it before the markup is put around the text,
// otherwise the tags would be shown as letters.
QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

QString numberText(double value)
{
    return ShareText(value, LanguageLocale().decimalPoint());
}

// Turns the trace's language-free key into a word of the language spoken now; an unknown key is
// shown as it is.
QString commandName(const QString& key)
{
    if (key == QLatin1String("load"))
        return RunReport::tr("загрузка");
    if (key == QLatin1String("simple"))
        return RunReport::tr("простая");
    if (key == QLatin1String("data"))
        return RunReport::tr("данные");
    if (key == QLatin1String("jump"))
        return RunReport::tr("переход");
    return key;
}

// "данные, стр. 2: попадание или прерывание".
QString questionText(const AnswerLine& a)
{
    // The page goes into the phrase first and the phrase into the question, so a data reference to
    // page 2 asked for its victim reads "данные, стр. 2: выгружаемая страница".
    const QString reference = a.reference == AnswerLine::Reference::Data ? RunReport::tr("данные, стр. %1").arg(a.page)
                                                                         : RunReport::tr("команда, стр. %1").arg(a.page);
    return a.question == AnswerLine::Question::Result ? RunReport::tr("%1: попадание или прерывание").arg(reference)
                                                      : RunReport::tr("%1: выгружаемая страница").arg(reference);
}

// What a key means depends on the question. For a victim "3" is page 3; for a result "fault" is a
// fault and every other non-empty key reads as a hit. An empty key gives a dash for either.
QString answerText(const QString& key, AnswerLine::Question question)
{
    if (key.isEmpty())
        return QStringLiteral("—");
    if (question == AnswerLine::Question::Victim)
        return RunReport::tr("стр. %1").arg(key);
    return key == QLatin1String("fault") ? RunReport::tr("прерывание") : RunReport::tr("попадание");
}

// Who did the work, on which variant: the first lines of the report.
QString workTable(const WorkHeading& w)
{
    std::vector<std::pair<QString, QString>> rows;
    if (!w.identity.student.isEmpty())
        rows.emplace_back(RunReport::tr("Студент"), w.identity.student);
    if (!w.identity.group.isEmpty())
        rows.emplace_back(RunReport::tr("Группа"), w.identity.group);
    if (!w.taskFile.isEmpty())
        rows.emplace_back(RunReport::tr("Файл задания"), w.taskFile);
    if (!w.variant.isEmpty())
        rows.emplace_back(RunReport::tr("Вариант"), w.variant);
    // With no field filled in, the result is an empty string, so the report starts without an
    // empty table.
    return rows.empty() ? QString() : ReportPairTableHtml(rows);
}

// The answers, one question a row; a wrong one in red with its mark.
QString answersTable(const std::vector<AnswerLine>& answers)
{
    // The answers share the trace's limit of lines. When some are left out, a note under the table
    // gives the full number.
    const int shown = qMin(static_cast<int>(answers.size()), ReportTraceLines);
    QString html = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                  "style=\"border-collapse:collapse; border-color:#9a9a9a\">"
                                  "<thead><tr bgcolor=\"#e4e8ee\">");
    const QStringList header{RunReport::tr("Шаг"),   RunReport::tr("Строка"),       RunReport::tr("Вопрос"),
                             RunReport::tr("Ответ"), RunReport::tr("Верный ответ"), RunReport::tr("Попыток"),
                             RunReport::tr("Отметка")};
    for (const QString& h : header)
        html += QStringLiteral("<th align=\"left\">%1</th>").arg(esc(h));
    html += QStringLiteral("</tr></thead>");
    for (int i = 0; i < shown; ++i) {
        const AnswerLine& a = answers[static_cast<std::size_t>(i)];
        const bool wrong = a.verdict == CheckVerdict::Wrong;
        const QString mark = a.verdict == CheckVerdict::Right   ? RunReport::tr("верно")
                             : a.verdict == CheckVerdict::Wrong ? RunReport::tr("✗ неверно")
                                                                : RunReport::tr("без ответа");
        html += wrong ? QStringLiteral("<tr bgcolor=\"#fbe9e7\">") : QStringLiteral("<tr>");
        // The order must match the header above, and the mark must stay last: the loop below picks
        // out the last cell of a wrong answer for the red text.
        const QStringList cells{QString::number(a.step), QString::number(a.row), questionText(a),
                                answerText(a.answer, a.question), answerText(a.expected, a.question),
                                QString::number(a.tries), mark};
        for (int c = 0; c < cells.size(); ++c) {
            const QString text = esc(cells.at(c));
            html += QStringLiteral("<td>%1</td>")
                        .arg(wrong && c == cells.size() - 1
                                 ? QStringLiteral("<span style=\"color:#c00000\"><b>%1</b></span>").arg(text)
                                 : text);
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    if (shown < static_cast<int>(answers.size()))
        html += QStringLiteral("<p>%1</p>")
                    .arg(esc(RunReport::tr("Всего вопросов: %1; показаны первые %2.").arg(answers.size()).arg(shown)));
    return html;
}

QString traceNote(int shown, int total)
{
    // Filling %1 replaces both of its places, so 1200 references with 500 shown read "1200;
    // показаны первые 500 из 1200".
    if (shown < total)
        return RunReport::tr("Всего обращений к страницам: %1; показаны первые %2 из %1.").arg(total).arg(shown);
    return RunReport::tr("Всего обращений к страницам: %1; показаны все.").arg(total);
}

// The pages before the trace: everything but the trace, as a document.
QString reportHtml(const ReportContent& c, int pictureWidth, bool withChart)
{
    const ProgramParameters& p = c.parameters;
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h1 style=\"font-size:20pt; margin-bottom:2px\">%1</h1>").arg(esc(RunReport::tr("Отчёт о прогоне")));
    html += QStringLiteral("<p style=\"color:#505050; margin-top:0px\">%1</p>")
                .arg(esc(RunReport::tr("Симулятор виртуальной памяти · составлен %1")
                             .arg(LanguageLocale().toString(c.created, QStringLiteral("d MMMM yyyy, HH:mm")))));
    html += workTable(c.work);

    html += ReportHeadingHtml(RunReport::tr("Параметры"));
    html += ReportPairTableHtml(ReportParameterRows(p));

    html += ReportHeadingHtml(RunReport::tr("Статистика"));
    // The label turns plural on a comma, which relies on content() joining several titles with ",
    // ". An empty strategy shows a dash.
    html += ReportPairTableHtml({{RunReport::tr("Выполнено команд"), QString::number(c.commands)},
                       {RunReport::tr("Обращений к страницам"), QString::number(c.references)},
                       {RunReport::tr("Страничных прерываний"), QString::number(c.faults)},
                       {RunReport::tr("Доля прерываний"), numberText(c.faultPercent) + QStringLiteral(" %")},
                       {c.strategy.contains(QLatin1Char(',')) ? RunReport::tr("Стратегии") : RunReport::tr("Стратегия"),
                        c.strategy.isEmpty() ? QStringLiteral("—") : c.strategy}});

    // Either one is enough: answers without a score text still get their table, and a score
    // without answers stands alone.
    if (!c.score.isEmpty() || !c.answers.empty()) {
        html += ReportHeadingHtml(RunReport::tr("Проверка знаний"));
        // The score comes before the chart in the document, and BuildRunReport puts the chart at
        // the first mark it finds. A mark left in the score would pull the chart up here.
        QString score = c.score;
        score.remove(QChar(ChartMark));
        html += QStringLiteral("<p>%1").arg(esc(RunReport::tr("Форма проверки: %1").arg(CheckFormTitle(c.work.form))));
        // Line breaks become tags only after the escaping; the other way round the tags would be
        // escaped too and appear as text.
        if (!score.isEmpty())
            html += QStringLiteral("<br>") + esc(score).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        html += QStringLiteral("</p>");
        if (!c.answers.empty())
            html += answersTable(c.answers);
    }

    if (!c.comparison.empty()) {
        html += ReportHeadingHtml(RunReport::tr("Сравнение стратегий"));
        // The last page loaded is one less than the frames: 4 frames give "0–3". With a single
        // frame a range would read "0–0", so that case has its own sentence.
        const int frames = p.physicalFrames;
        html += QStringLiteral("<p>%1</p>")
                    .arg(esc(frames > 1 ? RunReport::tr("Стратегии повторяют обращения прогона с той же памяти, что и загрузка: "
                                             "страницы 0–%1 в кадрах с теми же номерами.")
                                              .arg(frames - 1)
                                        : RunReport::tr("Стратегии повторяют обращения прогона с той же памяти, что и загрузка: "
                                             "страница 0 в кадре 0.")));
        html += ReportFigureTableHtml({RunReport::tr("Стратегия"), RunReport::tr("Прерывания"), RunReport::tr("Доля прерываний")}, c.comparison);
        // The mark is written only together with the comparison's table. A chart without table
        // rows leaves no mark, which BuildRunReport has to allow for.
        if (withChart)
            html += QStringLiteral("<p align=\"center\" style=\"margin-top:10px\">%1</p>").arg(QChar(ChartMark));
    }

    if (!c.picture.isNull()) {
        html += ReportHeadingHtml(RunReport::tr("Окно программы"));
        // Keeps the picture's proportions: 600 wide for a picture of 1200 by 800 gives 400. The
        // lower bound of 1 keeps the division off zero.
        const int height = qRound(double(pictureWidth) * c.picture.height() / qMax(1, c.picture.width()));
        html += QStringLiteral("<p align=\"center\"><img src=\"report:picture\" width=\"%1\" height=\"%2\"></p>")
                    .arg(pictureWidth)
                    .arg(height);
    }
    return html + QStringLiteral("</body></html>");
}

// The trace as a table painted page by page: its heading and note above
// its first page, the header row on every page, the faults shaded.
ReportTablePages::Table traceTable(const ReportContent& content)
{
    const int shown = qMin(static_cast<int>(content.trace.size()), ReportTraceLines);
    ReportTablePages::Table t;
    t.heading = RunReport::tr("Трасса прогона");
    // The trace may arrive already cut to the limit, so the full number comes separately in
    // traceTotal. Taking the larger of the two keeps the note from naming a total below the lines
    // shown.
    t.note = traceNote(shown, qMax(content.traceTotal, shown));
    t.header = QStringList{RunReport::tr("Шаг"),      RunReport::tr("Строка"),    RunReport::tr("Команда"),   RunReport::tr("Страница"),  RunReport::tr("Результат"),
                           RunReport::tr("Кадр"),     RunReport::tr("Выгружена"), RunReport::tr("Стратегия"), RunReport::tr("Прерываний")};
    // One letter a column, in the header's order: "l" for the three columns of words (command,
    // result, strategy), "r" for the numbers. A new column needs an entry here, in the header, in
    // the percents and in each row.
    t.align = QStringLiteral("rrlrlrrlr");
    // The shares of the width, 100 in all; widening one column means narrowing another.
    t.percents = {8, 9, 12, 11, 13, 8, 13, 12, 14};
    t.rows.reserve(static_cast<std::size_t>(shown));
    t.marked.reserve(static_cast<std::size_t>(shown));
    for (int i = 0; i < shown; ++i) {
        const TraceLine& l = content.trace[static_cast<std::size_t>(i)];
        // Rows count from 1, so 0 means no listing row and the cell stays empty. Frames and pages
        // count from 0, so there only a negative number means none.
        t.rows.push_back({QString::number(l.step), l.row > 0 ? QString::number(l.row) : QString(), commandName(l.command),
                          QString::number(l.page), l.fault ? RunReport::tr("прерывание") : RunReport::tr("попадание"),
                          l.frame >= 0 ? QString::number(l.frame) : QString(),
                          l.evicted >= 0 ? QString::number(l.evicted) : QString(), l.strategy ? StrategyTitle(*l.strategy) : QString(),
                          QString::number(l.faults)});
        // Runs parallel to the rows, one flag for each, and must be added in the same pass.
        t.marked.push_back(l.fault);
    }
    return t;
}

} // namespace

std::vector<std::pair<QString, QString>> ReportParameterRows(const ProgramParameters& p)
{
    return {{RunReport::tr("Количество виртуальных страниц"), QString::number(p.virtualPages)},
            {RunReport::tr("Количество операций перехода в сегменте команд"), QString::number(p.jumps)},
            {RunReport::tr("Количество операций доступа к данным"), QString::number(p.dataAccesses)},
            {RunReport::tr("Количество кадров (выделенных физических страниц)"), QString::number(p.physicalFrames)},
            {RunReport::tr("Размер страницы, КБ"), QString::number(p.pageSizeKb)}};
}

// Lays out and paints the whole report in memory; no file is touched here. It creates a widget for
// the chart, so it must run on the GUI thread.
QByteArray BuildRunReport(const ReportContent& content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const QRectF page =
        SetUpReportPages(writer, RunReport::tr("Отчёт о прогоне"), RunReport::tr("Симулятор виртуальной памяти"));
    // The footer's height is taken off first, and both the document and the trace are paged to
    // this smaller body, so neither runs into the footer.
    const QSizeF body(page.width(), page.height() - ReportFooterHeight(&writer));

    QTextDocument doc;
    SetUpReportDocument(doc, &writer, body);

    // The chart of the comparison, drawn into the document as vectors.
    FaultChart chart;
    QFont chartFont = ReportFont(8);
    chartFont.setPixelSize(12); // in the chart's own pixels, scaled with it
    chart.setFont(chartFont);
    chart.resize(ChartWidth, ChartHeight);
    // The series must be set before painting, since the chart is rendered only when its page is
    // drawn.
    chart.setSeries(content.chart);
    const bool withChart = !content.chart.empty();
    const qreal chartWidth = page.width() * 0.9;
    ChartObject chartObject(chart, QSizeF(chartWidth, chartWidth * ChartHeight / ChartWidth));
    // Registered before the document is laid out, because the layout asks this handler for the
    // chart's size. The document does not own the handler.
    doc.documentLayout()->registerHandler(ChartObjectType, &chartObject);

    // The address must be the same as the image's source in reportHtml, and the resource is added
    // before the HTML that refers to it.
    if (!content.picture.isNull())
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("report:picture")), content.picture);
    // Image sizes in the HTML count pixels of 96 to the inch.
    const int pictureWidth = static_cast<int>(page.width() * 0.9 * 96 / Resolution);
    doc.setHtml(reportHtml(content, pictureWidth, withChart));
    if (withChart) {
        // The search returns a cursor with the mark selected, so the insertion below replaces the
        // mark instead of standing beside it. A null cursor means that the HTML has no mark, and
        // the chart is left out.
        QTextCursor mark = doc.find(QString(QChar(ChartMark)));
        if (!mark.isNull()) {
            QTextCharFormat object;
            object.setObjectType(ChartObjectType);
            mark.insertText(QString(QChar::ObjectReplacementCharacter), object);
        }
    }
    // Comes after the chart is in place, since its height moves everything below it, and before
    // the pages are counted, since keeping a heading with its text can move it to the next page.
    KeepReportHeadingsWithNext(doc, body.height());

    const int documentPages = doc.pageCount();
    const ReportTablePages trace(traceTable(content), body, &writer);
    // The trace's pages follow the document's: with 3 and 2 the report has 5, and index 3 is the
    // trace's page 0.
    const int pages = documentPages + trace.pageCount();
    const QString footerLeft =
        RunReport::tr("Отчёт о прогоне · %1")
            .arg(LanguageLocale().toString(content.created, QStringLiteral("dd.MM.yyyy HH:mm")));
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        // The painter starts on the first page by itself; a new page before it would leave a blank
        // one in front.
        if (i > 0)
            writer.newPage();
        painter.save();
        if (i < documentPages) {
            // The document is one tall strip cut into body heights. With a body 1000 high, page
            // index 2 covers 2000 to 3000 and is moved up by 2000 to the top of the sheet.
            painter.translate(0, -i * body.height());
            const QRectF area(QPointF(0, i * body.height()), body);
            chartObject.setPage(area);
            doc.drawContents(&painter, area);
        } else {
            trace.paint(painter, i - documentPages);
        }
        // Undoes the shift, so that the footer is placed by the page's own coordinates.
        painter.restore();

        PaintReportFooter(painter, page, footerLeft, RunReport::tr("Страница %1 из %2").arg(i + 1).arg(pages));
    }
    // Ending the painter completes the PDF in the buffer; the bytes would be cut short if they
    // were returned before.
    painter.end();
    return bytes;
}

RunReport::RunReport(TVMSimulator& window, SimulatorFeatures& features, QMenu& menu)
    : QObject(&window), m_window(window), m_features(features)
{
    setObjectName(QStringLiteral("RunReport"));
    m_action = menu.addAction(tr("Сохранить отчёт (PDF)…"));
    m_action->setObjectName(QStringLiteral("SaveReport"));
    // An action does not translate itself, so its text is set again at each change of language.
    connect(&LanguageNotifier::instance(), &LanguageNotifier::changed, this,
            [this] { m_action->setText(tr("Сохранить отчёт (PDF)…")); });
    connect(m_action, &QAction::triggered, this, Guarded([this] { save(); }));
    // After the recorder: the features connected it before this object.
    connect(&window, &TVMSimulator::simulationReset, this, &RunReport::follow);
    connect(&window, &TVMSimulator::runLoaded, this, &RunReport::follow);
    connect(&window, &TVMSimulator::commandFinished, this, &RunReport::follow);
    connect(&window, &TVMSimulator::commandUndone, this, &RunReport::follow);
    // No signal may have come yet, so the command's first state is set by hand.
    follow();
}

void RunReport::follow()
{
    m_action->setEnabled(m_features.recorder().active());
}

// Takes a snapshot of the run as it is now, so that building the report no longer reads the
// recorder. Although const, it flushes the pending statistics of the features.
ReportContent RunReport::content() const
{
    const RunRecorder& recorder = m_features.recorder();
    ReportContent c;
    c.created = QDateTime::currentDateTime();
    c.parameters = m_window.CurrentParameters();
    c.commands = recorder.commands();
    c.references = recorder.references();
    c.faults = recorder.faults();
    c.faultPercent = recorder.faultPercent();

    QStringList used;
    for (const StepRecord& step : recorder.steps()) {
        // The Load ran under no strategy and is skipped. Each title is kept once, in the order of
        // first use: commands under LRU, CLOCK and LRU again give "LRU, CLOCK".
        const QString name = step.summary.kind == StepSummary::Kind::Load || !step.summary.strategy
                                 ? QString()
                                 : StrategyTitle(*step.summary.strategy);
        if (!name.isEmpty() && !used.contains(name))
            used << name;
    }
    if (used.isEmpty()) {
        // No run command yet: the strategy the next one would use.
        used << StrategyTitle(m_window.strategyInForce());
    }
    c.strategy = used.join(QStringLiteral(", "));

    // The comparison's figures from the memory the Load leaves, worded and
    // drawn as its dialog's run view.
    const std::vector<std::uint16_t>& pages = recorder.referencePages();
    const Comparison comparison =
        CompareRun(SimParams.PhysicalPages, SimParams.VirtualPages, ReplayStart::Warm,
                   std::vector<PageNumber>(pages.begin(), pages.end()), recorder.referenceFaults());
    // The table and the chart come from the same comparison, so their figures agree.
    c.comparison = TCompareDialog::runRows(comparison);
    c.chart = TCompareDialog::runSeries(comparison);

    // Cut to the limit here; the full count is taken separately below for the note above the
    // table.
    c.trace = TraceOf(recorder, ListingTraceCommands(*m_window.WorkMemoryGrid), ReportTraceLines);
    c.traceTotal = TraceLineCount(recorder);
    c.score = m_score ? m_score() : QString();
    // Without the task feature the heading keeps its default values.
    if (m_features.Tasks)
        c.work = m_features.Tasks->workHeading();
    // The answers on record, the mode on or turned off since.
    if (m_features.Check && m_features.Check->anyAnswers())
        c.answers = m_features.Check->answerLines();

    // The picture shows the figures of the last command, as a saved picture does.
    m_features.flushStatistics();
    // If no picture could be taken, the null picture makes the report leave out its section.
    c.picture = CapturePicture(m_window.clientArea());
    return c;
}

void RunReport::save()
{
    // Checked again here, so a call that does not come through the menu command writes no report
    // without a run.
    if (!m_features.recorder().active())
        return;
    FileChoice choice;
    choice.mode = FileChoice::Mode::Save;
    choice.title = tr("Сохранить отчёт");
    choice.filter = tr("Документы PDF (*.pdf)");
    choice.defaultSuffix = QStringLiteral("pdf");
    choice.kind = QStringLiteral("report");
    const QString fallback = tr("Отчёт о прогоне.pdf");
    choice.suggestedName = m_features.Tasks ? m_features.Tasks->suggestedName(QString(), QStringLiteral("pdf"), fallback)
                                            : fallback;
    // The name is asked for first: a cancelled choice costs no layout, and the time and the
    // picture in the report are those after the dialog.
    std::optional<QString> name = ChooseFile(&m_window, choice);
    if (!name)
        return;
    QString fileName = *name;
    // Only a name without a suffix gets one: "run" becomes "run.pdf", while "run.txt" stays as
    // typed.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    SaveFileBytes(BuildRunReport(content()), fileName);
}

#include "RunReport.moc"
