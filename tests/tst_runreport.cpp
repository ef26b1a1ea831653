// The PDF report of a run ("Задание → Сохранить отчёт (PDF)…"): saved
// through the menu item for runs of several lengths and read back with
// poppler's tools (pdfinfo, pdftotext, pdftoppm; skipped where they are
// missing): the parameters, the statistics, the comparison's figures, the
// trace and its total, the score, the page numbers, the trace's header on
// every page it reaches, and pages that are not blank. Also when the item
// is enabled, and a cancelled or failed save.
#include "analysis/RunTrace.h"
#include "features/ClockStrategy.h"
#include "features/CompareDialog.h"
#include "features/RunReport.h"
#include "model/SimParams.h"
#include "platform/FileChooser.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/PdfText.h"
#include "support/ProgramTexts.h"
#include "support/SimTestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

constexpr int Pages = 10;

// The listing of a program on Pages pages of 10 instructions: plain commands, a data access
// on every seventh row (to pages in turn), and a jump from the last row back
// to the first, so that the run never reaches the end of the file.
void writeProgram(TVMSimulator& w, int frames)
{
    runParameterCommand(w, parameterTexts(Pages, 1, 1, frames, 1));
    QVERIFY(w.Load->isEnabled());
    TVertGrid& g = *w.WorkMemoryGrid;
    const int last = g.rowCount() - 1;
    for (int r = 1; r < last; ++r) {
        if (r % 7 == 0)
            setInstruction(g, r, Texts::Data, (r * 3) % Pages);
        else
            setInstruction(g, r, Texts::Simple);
    }
    setInstruction(g, last, Texts::Jump, 0, 0);
}

void loadProgram(TVMSimulator& w, int frames)
{
    writeProgram(w, frames);
    w.LoadClick();
}

int countWord(const QString& text, const QString& word)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return static_cast<int>(text.split(space, Qt::SkipEmptyParts).count(word));
}

// The rows of the runs the report is checked on: frames, run commands, the
// command from which CLOCK is chosen (-1: LRU throughout), the check mode's
// score, the strategies the report names, its pages (0: a trace of many).
void addRuns()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("commands");
    QTest::addColumn<int>("clockFrom");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("strategies");
    QTest::addColumn<int>("pages");
    QTest::newRow("the Load alone") << 3 << 0 << -1 << QString() << "LRU" << 3;
    QTest::newRow("a few commands") << 3 << 5 << -1 << QString() << "LRU" << 3;
    QTest::newRow("with the check's score, CLOCK later")
        << 4 << 12 << 6 << QStringLiteral("Верных ответов: 7 из 10") << "LRU, CLOCK" << 3;
    QTest::newRow("more references than the trace shows") << 3 << 1200 << -1 << QString() << "LRU" << 0;
}

} // namespace

class TestRunReport : public QObject {
    Q_OBJECT

    // Runs the row's program and saves its report through the menu item;
    // the file's name, empty on failure.
    QString saveReport(TVMSimulator& w, SimulatorFeatures& f)
    {
        QFETCH(int, frames);
        QFETCH(int, commands);
        QFETCH(int, clockFrom);
        QFETCH(QString, score);
        loadProgram(w, frames);
        for (int i = 0; i < commands; ++i) {
            if (i == clockFrom)
                f.Clock->choose();
            w.RunClick();
        }
        f.Report->setScoreText([score] { return score; });
        const QString name = m_dir.filePath(QStringLiteral("report"));
        SetFileChooserHook([name](const FileChoice&) { return std::optional<QString>(name); });
        f.Report->action()->trigger();
        SetFileChooserHook({});
        return QFileInfo::exists(name + ".pdf") ? name + ".pdf" : QString();
    }

    QTemporaryDir m_dir;
    QStringList m_messages;
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

private slots:
    void init()
    {
        m_messages.clear();
        m_catcher.emplace(m_messages);
        SeedRandom(5);
    }
    void cleanup()
    {
        m_catcher.reset();
        SetFileChooserHook({});
    }

    // In "Задание" after a separator; enabled from a Load to the reset.
    void enabledWhileThereIsARun()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        QAction* item = f.Report->action();
        const QList<QAction*> items = f.TaskMenu->actions();
        const qsizetype at = items.indexOf(item);
        QVERIFY(at > 0);
        QVERIFY(items.at(at - 1)->isSeparator());
        QCOMPARE(shownText(item), QStringLiteral("Сохранить отчёт (PDF)…"));

        QVERIFY(!item->isEnabled());
        writeProgram(w, 3);
        QVERIFY(!item->isEnabled());
        w.LoadClick();
        QVERIFY(item->isEnabled());
        w.RunClick();
        w.UnDoBtnClick();
        QVERIFY(item->isEnabled());
        w.Erase1Click();
        QVERIFY(!item->isEnabled());
        // Disabled, the command writes nothing.
        int asked = 0;
        SetFileChooserHook([&asked](const FileChoice&) {
            ++asked;
            return std::optional<QString>();
        });
        f.Report->save();
        QCOMPARE(asked, 0);
    }

    void report_data() { addRuns(); }
    // What the report says, read back from the PDF's text.
    void report()
    {
        if (!haveTools({QStringLiteral("pdftotext"), QStringLiteral("pdfinfo")}))
            QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the report back");
        QFETCH(QString, score);
        QFETCH(QString, strategies);
        QFETCH(int, pages);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        QVERIFY(showWindow(w));
        const QString file = saveReport(w, f);
        QVERIFY2(!file.isEmpty(), qPrintable(m_messages.join('\n')));
        QVERIFY(m_messages.isEmpty());
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");

        const RunRecorder& r = f.recorder();
        const QString text = pdfText(file);
        QVERIFY(text.contains(QStringLiteral("Отчёт о прогоне")));
        const ProgramParameters p = w.CurrentParameters();
        QVERIFY(hasRow(text, {QStringLiteral("Количество виртуальных страниц"), QString::number(p.virtualPages)}));
        QVERIFY(hasRow(text, {QStringLiteral("(выделенных физических страниц)"), QString::number(p.physicalFrames)}));
        QVERIFY(hasRow(text, {QStringLiteral("Размер страницы, КБ"), QString::number(p.pageSizeKb)}));
        QVERIFY(hasRow(text, {QStringLiteral("Выполнено команд"), QString::number(r.commands())}));
        QVERIFY(hasRow(text, {QStringLiteral("Обращений к страницам"), QString::number(r.references())}));
        QVERIFY(hasRow(text, {QStringLiteral("Страничных прерываний"), QString::number(r.faults())}));
        QVERIFY(hasRow(text, {strategies.contains(',') ? QStringLiteral("Стратегии") : QStringLiteral("Стратегия"),
                              strategies}));

        // The comparison's figures, as its dialog shows them.
        TCompareDialog compare(nullptr);
        compare.setRun(SimParams.PhysicalPages, SimParams.VirtualPages, r.referencePages(), r.referenceFaults());
        for (int row = 0; row < TCompareDialog::StrategyRows; ++row)
            QVERIFY2(hasRow(text, {compare.cellText(row, 0), compare.cellText(row, 1), compare.cellText(row, 2)}),
                     qPrintable(compare.cellText(row, 0)));

        QCOMPARE(text.contains(QStringLiteral("Проверка знаний")), !score.isEmpty());
        if (!score.isEmpty())
            QVERIFY(text.contains(score));

        // The trace: its first lines and the total, every fault among them.
        const int total = TraceLineCount(r);
        QCOMPARE(total, r.references());
        const int shown = qMin(total, ReportTraceLines);
        const QString note = shown < total
                                 ? QStringLiteral("показаны первые %1 из %2").arg(shown).arg(total)
                                 : QStringLiteral("Всего обращений к страницам: %1; показаны все").arg(total);
        QVERIFY2(text.contains(note), qPrintable(note));
        int faultsShown = 0;
        for (const TraceLine& l : TraceOf(r, {}, ReportTraceLines))
            faultsShown += l.fault ? 1 : 0;
        QCOMPARE(countWord(text, QStringLiteral("прерывание")), faultsShown);
        QCOMPARE(countWord(text, QStringLiteral("попадание")), shown - faultsShown);

        // The summary, the window and the trace, or a trace of many pages;
        // every page numbered, the trace's header on every page it reaches.
        const int count = pdfPages(file);
        if (pages > 0)
            QCOMPARE(count, pages);
        else
            QVERIFY(count > 2 + ReportTraceLines / 60);
        bool inTrace = false;
        for (int page = 1; page <= count; ++page) {
            const QString pageText = pdfText(file, page);
            QVERIFY2(pageText.contains(QStringLiteral("Страница %1 из %2").arg(page).arg(count)), qPrintable(pageText));
            inTrace = inTrace || pageText.contains(QStringLiteral("Трасса прогона"));
            if (inTrace)
                QVERIFY2(hasRow(pageText, {QStringLiteral("Шаг"), QStringLiteral("Строка"), QStringLiteral("Команда")}),
                         qPrintable(QStringLiteral("page %1").arg(page)));
        }
        QVERIFY(inTrace);
    }

    // Whose work it is, on the first page: the student, the group, the task
    // file and the variant; the check's section names the form and lists
    // the answers on record, a wrong one marked, with the score while the
    // mode is on and without it once the mode is off.
    void identifiedWork_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("title");
        QTest::newRow("exam, the mode on") << "exam" << "экзамен";
        QTest::newRow("practice, the mode off since") << "practice" << "тренировка";
    }
    void identifiedWork()
    {
        if (!haveTools({QStringLiteral("pdftotext")}))
            QSKIP("pdftotext (poppler-utils) is needed to read the report back");
        QFETCH(QString, form);
        QFETCH(QString, title);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        loadProgram(w, 3);
        w.RunClick();
        ReportContent c = f.Report->content();
        const QString score = form == QLatin1String("exam") ? QStringLiteral("верно 1 из 2") : QString();
        c.score = score;
        c.work.variant = QStringLiteral("1A2B-3C4D");
        c.work.taskFile = QStringLiteral("вариант-07.vmtask");
        c.work.form = *CheckFormFromKey(form);
        c.work.identity = {QStringLiteral("Иванов Пётр"), QStringLiteral("ИВТ-21")};
        AnswerLine right;
        right.step = 1;
        right.row = 4;
        right.page = 2;
        right.answer = right.expected = QStringLiteral("fault");
        right.verdict = CheckVerdict::Right;
        right.tries = 1;
        AnswerLine wrong = right;
        wrong.question = AnswerLine::Question::Victim;
        wrong.answer = QStringLiteral("3");
        wrong.expected = QStringLiteral("1");
        wrong.verdict = CheckVerdict::Wrong;
        wrong.tries = 2;
        c.answers = {right, wrong};
        const QString file = m_dir.filePath(QStringLiteral("work.pdf"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(BuildRunReport(c));
        out.close();

        const QString first = pdfText(file, 1);
        QVERIFY2(hasRow(first, {QStringLiteral("Студент"), QStringLiteral("Иванов Пётр")}), qPrintable(first));
        QVERIFY(hasRow(first, {QStringLiteral("Группа"), QStringLiteral("ИВТ-21")}));
        QVERIFY(hasRow(first, {QStringLiteral("Файл задания"), QStringLiteral("вариант-07.vmtask")}));
        QVERIFY(hasRow(first, {QStringLiteral("Вариант"), QStringLiteral("1A2B-3C4D")}));
        const QString text = pdfText(file);
        QVERIFY2(text.contains(QStringLiteral("Форма проверки: ") + title), qPrintable(text));
        QCOMPARE(text.contains(QStringLiteral("верно 1 из 2")), !score.isEmpty());
        QVERIFY(hasRow(text, {QStringLiteral("Шаг"), QStringLiteral("Строка"), QStringLiteral("Вопрос"),
                              QStringLiteral("Ответ"), QStringLiteral("Верный ответ"), QStringLiteral("Попыток"),
                              QStringLiteral("Отметка")}));
        QVERIFY(hasRow(text, {QStringLiteral("прерывание"), QStringLiteral("прерывание"), QStringLiteral("1"),
                              QStringLiteral("верно")}));
        QVERIFY(hasRow(text, {QStringLiteral("стр. 3"), QStringLiteral("стр. 1"), QStringLiteral("2"),
                              QStringLiteral("✗ неверно")}));
        QCOMPARE(text.count(QStringLiteral("неверно")), 1);
    }

    void pages_data() { addRuns(); }
    // Every page drawn: ink above the footer, and the colours of the chart
    // and the window's picture somewhere.
    void pages()
    {
        if (!haveTools({QStringLiteral("pdftoppm")}))
            QSKIP("pdftoppm (poppler-utils) is needed to draw the report's pages");
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        QVERIFY(showWindow(w));
        const QString file = saveReport(w, f);
        QVERIFY(!file.isEmpty());
        const QString prefix = m_dir.filePath(QStringLiteral("page"));
        QProcess p;
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), file, prefix});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        const QStringList images = QDir(m_dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
        QVERIFY(!images.isEmpty());
        int colourful = 0;
        for (const QString& name : images) {
            QImage image(m_dir.filePath(name));
            QVERIFY(!image.isNull());
            QCOMPARE(image.size(), QSize(496, 702)); // A4 at 60 dots per inch
            int ink = 0;
            const int body = image.height() * 9 / 10; // above the footer
            for (int y = 0; y < body; ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    ink += c.lightness() < 160 ? 1 : 0;
                    colourful += c.hsvSaturation() > 120 && c.value() > 60 ? 1 : 0;
                }
            QVERIFY2(ink > image.width() * body / 200, qPrintable(name));
            QFile::remove(m_dir.filePath(name));
        }
        QVERIFY(colourful > 500);
    }

    void failedSave_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("no such folder") << false;
    }
    // Nothing is written; a failure is told in Russian with the file's name.
    void failedSave()
    {
        QFETCH(bool, cancel);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        loadProgram(w, 3);
        const QString name = m_dir.filePath(QStringLiteral("missing/report.pdf"));
        SetFileChooserHook([cancel, name](const FileChoice& choice) {
            return cancel || choice.mode != FileChoice::Mode::Save ? std::optional<QString>() : std::optional<QString>(name);
        });
        f.Report->action()->trigger();
        QVERIFY(!QFileInfo::exists(name));
        if (cancel) {
            QVERIFY(m_messages.isEmpty());
        } else {
            QCOMPARE(m_messages.size(), 1);
            QVERIFY2(m_messages.first().contains(QDir::toNativeSeparators(name)), qPrintable(m_messages.first()));
            QVERIFY(m_messages.first().contains(QRegularExpression(QStringLiteral("[а-яё]{4}"))));
        }
    }
};

QTEST_MAIN(TestRunReport)
#include "tst_runreport.moc"
