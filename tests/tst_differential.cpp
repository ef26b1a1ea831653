// Whole programs run through the window's Load and run commands, step by
// step against a plain model of memory and of the replacement strategies,
// and against the stepwise memory of the replays under the same strategy.
#include "analysis/StepwiseMemory.h"
#include "model/SimParams.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/RadioGroup.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/MemoryOracle.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/ProgramTexts.h"
#include "support/SimTestSupport.h"

#include <QAction>
#include <QtTest>

#include <optional>
#include <vector>

namespace {

using Strategy = MemoryOracle::Strategy;
using Instruction = MemoryOracle::Instruction;

// Reads the listing's rows; the model decodes them on its own. A row's
// place comes from its row number, a jump's target is read as the address
// it names: offset index refOffset past the start of page ref.
std::vector<Instruction> readListing(const TVertGrid& g)
{
    // Must not be zero, as it divides below, so valid parameters have to be accepted before the
    // listing is read.
    const int perPage = SimParams.InstructionsPerPage;
    // Indexed by grid row: entry 0 stands for the header row and stays unused, so a row number
    // from the window or the model can be used directly.
    std::vector<Instruction> program(std::size_t(g.rowCount()));
    for (int r = 1; r < g.rowCount(); ++r) {
        Instruction& in = program[std::size_t(r)];
        // Row 1 is the first instruction of page 0. With 50 instructions per page, row 50 is page
        // 0 offset 49, and row 51 is page 1 offset 0.
        in.page = (r - 1) / perPage;
        in.offset = (r - 1) % perPage;
        const QString command = g.cell(2, r).trimmed();
        if (command == Texts::Data) {
            in.kind = Instruction::Data;
            in.ref = g.cell(3, r).trimmed().toInt();
        } else if (command == Texts::Jump) {
            // Instructions lie 100 addresses apart, so the offset is turned into an index first.
            // An index past the end of the page carries into later pages: with 50 instructions per
            // page, page 2 and offset 5200 give index 52, which is page 3, index 2.
            const int refOffset = g.cell(4, r).trimmed().toInt() / 100;
            in.kind = Instruction::Jump;
            in.ref = g.cell(3, r).trimmed().toInt() + refOffset / perPage;
            in.refOffset = refOffset % perPage;
        }
    }
    return program;
}

// The first difference between the window's tables and the model, or an
// empty text.
QString difference(const TVMSimulator& w, const MemoryOracle& m, const std::vector<QString>& frameTexts)
{
    // The frame column's text for a page that is on disk: -1 formatted to the same width of 15 as
    // the frame numbers.
    static const QString onDisk = field(-1, 15);
    const TVertGrid& p = *w.PageState;
    for (std::size_t page = 0; page < m.frameOfPage.size(); ++page) {
        const int row = int(page) + 1;
        const int f = m.frameOfPage[page];
        if (p.cell(1, row) != (f >= 0 ? Texts::Memory : Texts::Disk)
            || p.cell(2, row) != (f >= 0 ? frameTexts[std::size_t(f)] : onDisk))
            return QString("page %1: window '%2'/'%3', model frame %4").arg(page).arg(p.cell(1, row), p.cell(2, row)).arg(f);
    }
    // One loop serves both lists, so the model's fifo must have at least as many entries as its
    // lru.
    for (std::size_t i = 0; i < m.lru.size(); ++i) {
        if (w.LRUStack->item(int(i)) != field(m.lru[i], 5))
            return QString("LRU item %1: window '%2', model %3").arg(i).arg(w.LRUStack->item(int(i))).arg(m.lru[i]);
        if (w.FIFOStack->item(int(i)) != field(m.fifo[i], 5))
            return QString("FIFO item %1: window '%2', model %3").arg(i).arg(w.FIFOStack->item(int(i))).arg(m.fifo[i]);
    }
    const TVertGrid& l = *w.LFUStack;
    // Compared before the cells, so that a missing or extra row is reported as such. The grid has
    // a header row, hence the 1.
    if (l.rowCount() != int(m.lfu.size()) + 1)
        return QString("LFU rows: window %1, model %2").arg(l.rowCount() - 1).arg(m.lfu.size());
    for (std::size_t i = 0; i < m.lfu.size(); ++i) {
        const int row = int(i) + 1;
        const MemoryOracle::LfuRow& e = m.lfu[i];
        if (l.cell(1, row) != field(e.frame, 5) || l.cell(0, row) != field(e.counter, 5))
            return QString("LFU row %1: window '%2'/'%3', model %4/%5")
                .arg(row)
                .arg(l.cell(0, row), l.cell(1, row))
                .arg(e.counter)
                .arg(e.frame);
    }
    return {};
}

// Counts in the window's own table, without the model, so that the number of occupied frames is
// checked independently.
int pagesInMemory(const TVertGrid& p)
{
    int n = 0;
    for (int r = 1; r < p.rowCount(); ++r)
        n += p.cell(1, r).trimmed() == QStringLiteral("Memory");
    return n;
}

} // namespace

// Runs each generated program in lockstep through the window, the oracle and the stepwise memory,
// and compares them after the Load and after every step.
class TestDifferential : public QObject {
    Q_OBJECT
private:
    // One text per message, with "I:" or "E:" in front for its type, so that a whole list can be
    // compared and printed at once.
    QStringList m_messages;
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

private slots:
    void init()
    {
        m_messages.clear();
        m_catcher.emplace([this](MessageType type, const QString& text) {
            m_messages.append(QString(type == MessageType::Information ? "I:" : "E:") + text);
        });
    }
    // Undoes the SeedRandom() of wholeProgram(). It stands here because a failed check leaves the
    // test function early, while cleanup() still runs.
    void cleanup()
    {
        m_catcher.reset();
        ReleaseRandomSeed();
    }

    // Five sizes with three seeds each, run under three strategies, make 45 rows.
    void wholeProgram_data()
    {
        QTest::addColumn<QStringList>("parameters"); // pages, jumps, accesses, frames, kb
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("strategy");
        // Per size, seeds whose run reaches the end of the file and one whose
        // jumps loop until the bound.
        struct Config {
            const char* name;
            QStringList parameters;
            QList<quint64> seeds;
        };
        const Config configs[] = {
            {"7 pages, 4 frames, 5 KB", {"7", "30", "10", "4", "5"}, {100, 104, 101}},
            {"20 pages, 5 frames, 1 KB", {"20", "12", "40", "5", "1"}, {128, 117, 103}},
            {"50 pages, 49 frames, 2 KB", {"50", "25", "300", "49", "2"}, {124, 102, 106}},
            {"9 pages, 1 frame, 1 KB", {"9", "4", "30", "1", "1"}, {102, 107, 109}},
            {"40 pages, 6 frames, 1 KB", {"40", "3", "200", "6", "1"}, {13, 17, 1}},
        };
        // Indexed by the strategy's enum value. The loop below, the window's radio group and the
        // list of StrategyId in wholeProgram() rely on the same order: LRU, LFU, FIFO.
        const char* names[] = {"LRU", "LFU", "FIFO"};
        for (const Config& c : configs) {
            for (quint64 seed : c.seeds) {
                for (int s = MemoryOracle::Lru; s <= MemoryOracle::Fifo; ++s)
                    QTest::addRow("%s, seed %llu, %s", c.name, seed, names[s]) << c.parameters << seed << s;
            }
        }
    }
    void wholeProgram()
    {
        QFETCH(QStringList, parameters);
        QFETCH(quint64, seed);
        QFETCH(int, strategy);
        // Ends runs whose jumps loop. Reaching it is no failure; the row then passes on the steps
        // compared so far.
        const long bound = 20000;

        TVMSimulator w;
        setParameters(w, parameters);
        // Seeding comes before the listing, so that the program drawn there is the same in every
        // run of the row.
        SeedRandom(seed);
        listProgram(w);
        // The strategy is chosen before the Load, as the model and the engine follow the same one
        // from the first reference on.
        w.UpLoadSt->setItemIndex(strategy);

        const int pages = SimParams.VirtualPages;
        const int frames = SimParams.PhysicalPages;
        const int perPage = SimParams.InstructionsPerPage;
        const int count = SimParams.InstructionCount;
        // Read once and then used for the whole run, so the model takes nothing more from the
        // window after this.
        const std::vector<Instruction> program = readListing(*w.WorkMemoryGrid);
        std::vector<QString> frameTexts;
        for (int f = 0; f < frames; ++f)
            frameTexts.push_back(field(f, 15));

        w.Load->trigger();
        MemoryOracle m = MemoryOracle::afterLoad(pages, frames, Strategy(strategy));
        // The replays' engine, warm as a Load leaves the memory, with the
        // Load's own reference of page 0.
        const StrategyId ids[] = {StrategyId::Lru, StrategyId::Lfu, StrategyId::Fifo};
        StepwiseMemory engine(ids[strategy], frames, pages, PolicySetup());
        engine.reference(0);
        QString diff = difference(w, m, frameTexts);
        QVERIFY2(diff.isEmpty(), qPrintable("after Load: " + diff));

        int row = 1;
        long steps = 0;
        // Both count pages that were on disk before a step and are in memory after it, one from
        // the window's table and one from the model's.
        long windowFaults = 0, modelNewPages = 0;
        bool ended = false;
        while (steps < bound) {
            // The model's step.
            const std::vector<int> residentBefore = m.frameOfPage;
            const MemoryOracle::Step modelStep = m.step(program[std::size_t(row)], perPage, count);
            const int next = modelStep.nextRow;
            // An ordinary step makes up to two references: the data page first, if there is one,
            // then the page of the next instruction. The order matters, as it decides which page
            // was used last. The step that runs off the end passes nothing to the engine.
            if (!modelStep.endOfFile) {
                if (modelStep.dataPage >= 0)
                    engine.reference(modelStep.dataPage);
                engine.reference(modelStep.nextPage);
            }
            for (int p = 0; p < pages; ++p)
                modelNewPages += residentBefore[std::size_t(p)] < 0 && m.frameOfPage[std::size_t(p)] >= 0;

            // The window's step, through the run command.
            std::vector<bool> inMemory(std::size_t(pages), false);
            // Taken before the command is triggered, because the table shows only the present
            // state.
            for (int p = 0; p < pages; ++p)
                inMemory[std::size_t(p)] = w.PageState->cell(1, p + 1).trimmed() == QStringLiteral("Memory");
            w.Run->trigger();
            ++steps;
            for (int p = 0; p < pages; ++p)
                windowFaults += !inMemory[std::size_t(p)]
                                && w.PageState->cell(1, p + 1).trimmed() == QStringLiteral("Memory");

            const QString at = QString("step %1 (row %2): ").arg(steps).arg(row);
            // A next row beyond the last instruction means the end of the file: exactly that one
            // message must appear. After an ordinary step there must be none, and the window must
            // have selected the row the model goes to.
            if (next > count) {
                QVERIFY2(m_messages == QStringList{"I:" + Texts::EndOfFile}, qPrintable(at + m_messages.join(", ")));
                ended = true;
            } else {
                QVERIFY2(m_messages.isEmpty(), qPrintable(at + m_messages.join(", ")));
                QVERIFY2(w.WorkMemoryGrid->row() == next,
                         qPrintable(at + QString("window selects row %1, model %2").arg(w.WorkMemoryGrid->row()).arg(next)));
            }
            diff = difference(w, m, frameTexts);
            QVERIFY2(diff.isEmpty(), qPrintable(at + diff));
            for (int p = 0; p < pages; ++p) {
                QVERIFY2(engine.frameOf(p) == m.frameOfPage[std::size_t(p)],
                         qPrintable(at + QString("page %1: the stepwise memory's frame %2, the model's %3")
                                             .arg(p).arg(engine.frameOf(p)).arg(m.frameOfPage[std::size_t(p)])));
            }
            // The Load leaves memory warm, and a replacement swaps one page for another, so all
            // frames stay occupied throughout.
            QCOMPARE(pagesInMemory(*w.PageState), frames);
            // Leaves only after the tables have been compared, so the final step is checked too.
            if (ended)
                break;
            row = next;
        }
        QCOMPARE(windowFaults, modelNewPages);
        // Not an equality: a page brought in and replaced within the same step is a fault, but the
        // comparison before and after does not see it. With a single frame, a data page is
        // replaced again as soon as the next instruction's page is needed.
        QVERIFY(m.faults >= modelNewPages);
        qInfo("%ld steps, %lld faults, %s", steps, static_cast<long long>(m.faults), ended ? "ended" : "stopped at the bound");
    }
};

// Supplies the QApplication that the window under test needs.
QTEST_MAIN(TestDifferential)
#include "tst_differential.moc"
