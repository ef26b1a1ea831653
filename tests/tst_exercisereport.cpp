// The exercise window's PDF report ("Файл → Сохранить отчёт (PDF)…"), saved
// from the window and read back with poppler's tools (pdftotext, pdfinfo,
// pdftoppm; skipped where they are missing): the title, the exercise, the
// totals, the textbook table cell by cell for Belady's string, a long string
// wrapped into blocks of columns with their headings repeated, the check
// mode's score and answers, the page numbers, and a page drawn in colour.
#include "features/ExerciseReport.h"
#include "features/ExerciseWindow.h"
#include "features/ReferenceTableView.h"
#include "io/Errors.h"
#include "support/PdfText.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Belady = QStringLiteral("1 2 3 4 1 2 5 1 2 3 4 5");

// The text in the order drawn (pdftotext -raw).
QString pdfRawText(const QString& file)
{
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), file, QStringLiteral("-")});
}

bool havePdfTools()
{
    return haveTools({QStringLiteral("pdftotext"), QStringLiteral("pdfinfo"), QStringLiteral("pdftoppm")});
}

// The words after `title` on every line that begins with it, line by line.
std::vector<QStringList> rowsAfter(const QString& text, const QString& title)
{
    std::vector<QStringList> rows;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.startsWith(title))
            rows.push_back(t.mid(title.size()).split(space, Qt::SkipEmptyParts));
    }
    return rows;
}

void build(ExerciseWindow& w, const QString& refs, int frames, std::vector<StrategyId> strategies)
{
    ExerciseForm form;
    form.frames = frames;
    form.strategies = std::move(strategies);
    w.setForm(form);
    w.setReferenceText(refs);
    w.build();
}

ExerciseReport& reportOf(ExerciseWindow& w)
{
    ExerciseReport* r = w.findChild<ExerciseReport*>();
    if (r == nullptr)
        qFatal("the exercise window has no report");
    return *r;
}

} // namespace

class TestExerciseReport : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString save(ExerciseWindow& w, const QString& name)
    {
        const QString file = m_dir.filePath(name);
        reportOf(w).saveTo(file);
        return file;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (!havePdfTools())
            QSKIP("pdftotext, pdfinfo and pdftoppm (poppler-utils) are needed to read the report back");
    }

    // The menu item is there with the table the window starts with; a save
    // that fails raises and leaves no file.
    void itemAndFailedSave()
    {
        ExerciseWindow w;
        QAction* item = w.ReportAction;
        QVERIFY(item != nullptr);
        QVERIFY(item->isEnabled());
        QVERIFY(w.findChild<QMenu*>(QStringLiteral("ExerciseFileMenu"))->actions().contains(item));
        const QString blocked = m_dir.filePath(QStringLiteral("file"));
        QFile f(blocked);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY_THROWS_EXCEPTION(FileError, reportOf(w).saveTo(blocked + QStringLiteral("/report.pdf")));
        QVERIFY(!QFile::exists(blocked + QStringLiteral("/report.pdf")));
    }

    // Belady's string under FIFO with 3 frames: every cell of the table.
    void beladyTable()
    {
        ExerciseWindow w;
        build(w, Belady, 3, {StrategyId::Fifo});
        const QString file = save(w, QStringLiteral("belady.pdf"));
        const QString text = pdfText(file);
        QVERIFY2(text.contains(QStringLiteral("Отчёт об упражнении")), qPrintable(text));
        const QString raw = pdfRawText(file);
        QVERIFY2(raw.contains(QStringLiteral("Строка обращений:\n") + Belady + QLatin1Char('\n')), qPrintable(raw));
        QVERIFY(hasRow(text, {QStringLiteral("Обращений"), QStringLiteral("12")}));
        QVERIFY(hasRow(text, {QStringLiteral("Кадров"), QStringLiteral("3")}));
        QVERIFY(hasRow(text, {QStringLiteral("Начало"), QStringLiteral("кадры"), QStringLiteral("пусты")}));
        QVERIFY(hasRow(text, {QStringLiteral("FIFO"), QStringLiteral("9"), QStringLiteral("75,0 %")})
                || hasRow(text, {QStringLiteral("FIFO"), QStringLiteral("9"), QStringLiteral("75.0 %")}));
        // The table: the references, a row per frame, the faults, the victims.
        QVERIFY(hasRow(text, QStringList{QStringLiteral("FIFO — прерываний: 9")} + Belady.split(QLatin1Char(' '))));
        QVERIFY(hasRow(text, QStringLiteral("Кадр 0 +1 1 1 +4 4 4 +5 5 5 5 5 5").split(QLatin1Char(' '))));
        QVERIFY(hasRow(text, QStringLiteral("Кадр 1 +2 2 2 +1 1 1 1 1 +3 3 3").split(QLatin1Char(' '))));
        QVERIFY(hasRow(text, QStringLiteral("Кадр 2 +3 3 3 +2 2 2 2 2 +4 4").split(QLatin1Char(' '))));
        QVERIFY(hasRow(text, QStringLiteral("Прерывание F F F F F F F F F").split(QLatin1Char(' '))));
        const QString minus = QStringLiteral("\u2212");
        QVERIFY(hasRow(text, {QStringLiteral("Выгружена"), minus + "1", minus + "2", minus + "3", minus + "4",
                              minus + "1", minus + "2"}));
        QVERIFY(hasRow(text, {QStringLiteral("Обращения 1–12 из 12")}));
        QVERIFY(!text.contains(QStringLiteral("Проверка знаний")));
        const int pages = pdfPages(file);
        // The table goes on below the totals.
        QCOMPARE(pages, 1);
        QVERIFY(text.contains(QStringLiteral("Страница 1 из 1")));

        // The page in colour: the fault row's and the new pages' marks.
        const QString prefix = m_dir.filePath(QStringLiteral("belady"));
        runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                         QStringLiteral("-singlefile"), file, prefix});
        const QImage page(prefix + QStringLiteral(".png"));
        QVERIFY(!page.isNull());
        int fault = 0;
        int broughtIn = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb p = page.pixel(x, y);
                fault += qAbs(qRed(p) - 0xf4) < 8 && qAbs(qGreen(p) - 0xc7) < 8 && qAbs(qBlue(p) - 0xc3) < 8;
                broughtIn += qAbs(qRed(p) - 0xc8) < 8 && qAbs(qGreen(p) - 0xe6) < 8 && qAbs(qBlue(p) - 0xc9) < 8;
            }
        QVERIFY(fault > 50);
        QVERIFY(broughtIn > 50);
    }

    // 200 references under three strategies: blocks of columns that fit the
    // width, each headed by its references and every row's title, the
    // references and the frames of every block as the window shows them.
    void longStringWraps()
    {
        QStringList refs;
        for (int i = 0; i < 200; ++i)
            refs << QString::number((i * 7 + i / 5) % 13);
        ExerciseWindow w;
        build(w, refs.join(QLatin1Char(' ')), 4, {StrategyId::Fifo, StrategyId::Lru, StrategyId::Opt});
        w.goToStep(200);
        const ReferenceTableModel& m = *w.tableModel();
        const QString file = save(w, QStringLiteral("long.pdf"));
        const QString text = pdfText(file);

        // The blocks cover the references in order, one after the other.
        static const QRegularExpression blockHeading(QStringLiteral("Обращения (\\d+)–(\\d+) из 200"));
        std::vector<std::pair<int, int>> blocks;
        for (auto it = blockHeading.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch b = it.next();
            // A block that goes on to the next page repeats its heading there.
            const std::pair<int, int> block(b.captured(1).toInt(), b.captured(2).toInt());
            if (blocks.empty() || blocks.back() != block)
                blocks.push_back(block);
        }
        QVERIFY2(blocks.size() >= 4, qPrintable(text.left(3000)));
        QCOMPARE(blocks.front().first, 1);
        QCOMPARE(blocks.back().second, 200);
        for (std::size_t b = 1; b < blocks.size(); ++b)
            QCOMPARE(blocks[b].first, blocks[b - 1].second + 1);

        // Each strategy's title and rows in every block (in the
        // comparison's order, as the window shows them).
        for (int s = 0; s < 3; ++s) {
            const StrategyTable& t = m.table().strategies[std::size_t(s)];
            const QString title = QStringLiteral("%1 — прерываний: %2").arg(StrategyTitle(t.strategy())).arg(t.faults());
            const std::vector<QStringList> rows = rowsAfter(text, title);
            QCOMPARE(rows.size(), blocks.size());
            QStringList all;
            for (const QStringList& r : rows)
                all += r;
            QCOMPARE(all, refs);
        }
        // Frame 2 of every strategy after the first block (its frames are
        // full by then): the page in it after each reference.
        const std::vector<QStringList> frameRows = rowsAfter(text, QStringLiteral("Кадр 2"));
        QCOMPARE(frameRows.size(), 3 * blocks.size());
        for (std::size_t b = 1; b < blocks.size(); ++b)
            for (int s = 0; s < 3; ++s) {
                QStringList expected;
                for (int c = blocks[b].first - 1; c < blocks[b].second; ++c)
                    expected << m.cellText(m.firstRow(s) + 3, c);
                QCOMPARE(frameRows[3 * b + std::size_t(s)], expected);
            }
        const int pages = pdfPages(file);
        QVERIFY(pages >= 3);
        QVERIFY(text.contains(QStringLiteral("Страница %1 из %1").arg(pages)));
        QCOMPARE(text.count(QStringLiteral("Страница ")), pages);
    }

    // A file of addresses: its name and count instead of a string, the
    // pages as the window writes them (hex), warm start, the suggested name.
    void addressFile()
    {
        const QString refs = m_dir.filePath(QStringLiteral("addresses.txt"));
        QFile f(refs);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("0x1000\n0x2fff\n0x1004\n0x9000\n0x2000\n");
        f.close();
        ExerciseWindow w;
        ExerciseForm form;
        form.format = ReferenceFormat::Addresses;
        form.frames = 2;
        form.start = ReplayStart::Warm;
        form.strategies = {StrategyId::Lru};
        w.setForm(form);
        w.openReferenceFile(refs);
        const QString text = pdfText(save(w, QStringLiteral("addresses.pdf")));
        QVERIFY2(hasRow(text, {QStringLiteral("Файл обращений"), QStringLiteral("addresses.txt")}), qPrintable(text));
        QVERIFY(hasRow(text, {QStringLiteral("Вид входа"), QStringLiteral("адреса,"), QStringLiteral("по")}));
        QVERIFY(hasRow(text, {QStringLiteral("Размер страницы, байт"), QStringLiteral("4096")}));
        QVERIFY(hasRow(text, {QStringLiteral("Обращений"), QStringLiteral("5")}));
        QVERIFY(hasRow(text, {QStringLiteral("Начало"), QStringLiteral("страницы"), QStringLiteral("0–1")}));
        QVERIFY(!text.contains(QStringLiteral("Строка обращений:")));
        QVERIFY(hasRow(text, QStringList{QStringLiteral("LRU — прерываний: %1").arg(w.table().strategies[0].faults())}
                                 + QStringLiteral("0x1 0x2 0x1 0x9 0x2").split(QLatin1Char(' '))));
        QCOMPARE(reportOf(w).suggestedName(), QStringLiteral("addresses.pdf"));
        ExerciseWindow typed;
        QCOMPARE(reportOf(typed).suggestedName(), QStringLiteral("отчёт об упражнении.pdf"));
    }

    // The check mode: the score and each step's answers with their marks;
    // the questions are about the first strategy shown, LRU.
    void checkModeAnswers()
    {
        ExerciseWindow w;
        build(w, Belady, 3, {StrategyId::Fifo, StrategyId::Lru});
        w.setCheckMode(true);
        w.setAnswer({CheckAnswer::Said::Fault, -1}); // step 1: right
        w.stepForward();
        w.setAnswer({CheckAnswer::Said::Hit, -1});   // step 2: a fault, wrong
        w.stepForward();
        w.setAnswer({CheckAnswer::Said::Fault, -1}); // step 3: right
        w.stepForward();
        w.setAnswer({CheckAnswer::Said::Fault, 2});  // step 4: LRU sends 1 back, not 2
        w.stepForward();
        QCOMPARE(w.score(), (CheckRecord::Score{3, 5}));
        const QString text = pdfText(save(w, QStringLiteral("check.pdf")));
        QVERIFY2(text.contains(QStringLiteral("Проверка знаний")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Счёт: верно 3 из 5.")));
        QVERIFY2(text.simplified().contains(QStringLiteral("о первой из показанных стратегий, LRU")), qPrintable(text));
        // A row a question: the step, the question, the answer, the right one, the mark.
        const auto question = [&text](const QString& row) {
            return hasRow(text, row.split(QLatin1Char('|')));
        };
        QVERIFY2(question(QStringLiteral("1|стр. 1: попадание или прерывание|прерывание|прерывание|верно")), qPrintable(text));
        QVERIFY(question(QStringLiteral("2|стр. 2: попадание или прерывание|попадание|прерывание|✗ неверно")));
        QVERIFY(question(QStringLiteral("4|стр. 4: попадание или прерывание|прерывание|прерывание|верно")));
        QVERIFY(question(QStringLiteral("4|стр. 4: выгружаемая страница|стр. 2|стр. 1|✗ неверно")));
        // A victim is asked only of a fault answered as one; step 5 is not shown yet.
        QVERIFY(!text.contains(QStringLiteral("стр. 2: выгружаемая")));
        QVERIFY(!text.contains(QStringLiteral("стр. 1: выгружаемая")));
        // Both strategies' totals and tables.
        QVERIFY(hasRow(text, {QStringLiteral("FIFO — прерываний: 9")}));
        QVERIFY(hasRow(text, {QStringLiteral("LRU — прерываний: 10")}));
    }
};

QTEST_MAIN(TestExerciseReport)
#include "tst_exercisereport.moc"
