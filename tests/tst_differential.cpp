// Whole programs run through the window's Load and run commands, step by
// step against a plain model of memory and of the replacement strategies.
#include "model/SimParams.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/RadioGroup.h"
#include "platform/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QAction>
#include <QtTest>

#include <algorithm>
#include <vector>

namespace {

enum Strategy { Lru, Lfu, Fifo };

// One instruction as the model reads it from the listing's cells.
struct Instruction {
    enum Kind { Simple, Data, Jump } kind = Simple;
    int ref = 0;       // data page or target page
    int refOffset = 0; // target offset index
};

// Memory with pages in frames and the bookkeeping of all three strategies,
// in plain arrays. The LFU order is kept as a counter and the time the
// frame reached it; the victim has the lowest counter and, among equal
// ones, the oldest time.
class Model {
public:
    Model(int pages, int frames, Strategy strategy)
        : m_strategy(strategy), frameOf(pages, -1), pageIn(frames), counter(frames, 0), reached(frames)
    {
        for (int f = 0; f < frames; ++f) {
            frameOf[f] = f;
            pageIn[f] = f;
            // Untouched frames stand in the order the table is filled:
            // the highest frame on top.
            reached[f] = f - frames;
        }
        for (int f = frames - 1; f >= 0; --f) {
            lru.push_back(f);
            fifo.push_back(f);
        }
        touch(0); // Load's reference, a hit
    }

    void touch(int page)
    {
        if (frameOf[page] < 0) {
            ++faults;
            const int v = victim();
            frameOf[pageIn[v]] = -1;
            frameOf[page] = v;
            pageIn[v] = page;
            toFront(fifo, v);
        }
        const int f = frameOf[page];
        toFront(lru, f);
        ++counter[f];
        reached[f] = ++m_clock;
    }

    // Frames in LFU table order, top first.
    std::vector<int> lfuOrder() const
    {
        std::vector<int> order(pageIn.size());
        for (std::size_t f = 0; f < order.size(); ++f)
            order[f] = int(f);
        std::sort(order.begin(), order.end(), [this](int a, int b) {
            return counter[a] != counter[b] ? counter[a] > counter[b] : reached[a] > reached[b];
        });
        return order;
    }

    Strategy m_strategy;
    std::vector<int> frameOf; // per page, -1 on disk
    std::vector<int> pageIn;  // per frame
    std::vector<int> lru;     // most recent first
    std::vector<int> fifo;    // most recent page-in first
    std::vector<long long> counter;
    std::vector<long long> reached;
    long long faults = 0;

private:
    static void toFront(std::vector<int>& list, int f)
    {
        const auto it = std::find(list.begin(), list.end(), f);
        std::rotate(list.begin(), it, it + 1);
    }
    int victim() const
    {
        switch (m_strategy) {
        case Lru:
            return lru.back();
        case Fifo:
            return fifo.back();
        case Lfu:
            break;
        }
        return lfuOrder().back();
    }

    long long m_clock = 0;
};

// Reads the listing's rows; the model decodes them on its own.
std::vector<Instruction> readListing(const TVertGrid& g)
{
    std::vector<Instruction> program(std::size_t(g.rowCount()));
    for (int r = 1; r < g.rowCount(); ++r) {
        Instruction& in = program[std::size_t(r)];
        const QString command = g.cell(2, r).trimmed();
        if (command == QStringLiteral("Доступ к данным")) {
            in.kind = Instruction::Data;
            in.ref = g.cell(3, r).trimmed().toInt();
        } else if (command == QStringLiteral("Передача управления")) {
            in.kind = Instruction::Jump;
            in.ref = g.cell(3, r).trimmed().toInt();
            in.refOffset = g.cell(4, r).trimmed().toInt() / 100;
        }
    }
    return program;
}

QString right(long long value, int width)
{
    return QStringLiteral("%1").arg(value, width);
}

// The first difference between the window's tables and the model, or an
// empty text.
QString difference(const TVMSimulator& w, const Model& m, const std::vector<QString>& frameTexts)
{
    static const QString memory = QStringLiteral("      Memory");
    static const QString disk = QStringLiteral("        Disk ");
    static const QString onDisk = right(-1, 15);
    const TVertGrid& p = *w.PageState;
    for (std::size_t page = 0; page < m.frameOf.size(); ++page) {
        const int row = int(page) + 1;
        const int f = m.frameOf[page];
        if (p.cell(1, row) != (f >= 0 ? memory : disk) || p.cell(2, row) != (f >= 0 ? frameTexts[std::size_t(f)] : onDisk))
            return QString("page %1: window '%2'/'%3', model frame %4").arg(page).arg(p.cell(1, row), p.cell(2, row)).arg(f);
    }
    for (std::size_t i = 0; i < m.lru.size(); ++i) {
        if (w.LRUStack->item(int(i)) != right(m.lru[i], 5))
            return QString("LRU item %1: window '%2', model %3").arg(i).arg(w.LRUStack->item(int(i))).arg(m.lru[i]);
        if (w.FIFOStack->item(int(i)) != right(m.fifo[i], 5))
            return QString("FIFO item %1: window '%2', model %3").arg(i).arg(w.FIFOStack->item(int(i))).arg(m.fifo[i]);
    }
    const std::vector<int> order = m.lfuOrder();
    const TVertGrid& l = *w.LFUStack;
    if (l.rowCount() != int(order.size()) + 1)
        return QString("LFU rows: window %1, model %2").arg(l.rowCount() - 1).arg(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int row = int(i) + 1;
        const int f = order[i];
        if (l.cell(1, row) != right(f, 5) || l.cell(0, row) != right(m.counter[std::size_t(f)], 5))
            return QString("LFU row %1: window '%2'/'%3', model %4/%5")
                .arg(row)
                .arg(l.cell(0, row), l.cell(1, row))
                .arg(m.counter[std::size_t(f)])
                .arg(f);
    }
    return {};
}

int pagesInMemory(const TVertGrid& p)
{
    int n = 0;
    for (int r = 1; r < p.rowCount(); ++r)
        n += p.cell(1, r).trimmed() == QStringLiteral("Memory");
    return n;
}

} // namespace

class TestDifferential : public QObject {
    Q_OBJECT
private:
    QStringList m_messages;

private slots:
    void init()
    {
        m_messages.clear();
        SetMessageHook([this](MessageType type, const QString& text) {
            m_messages.append(QString(type == MessageType::Information ? "I:" : "E:") + text);
        });
    }
    void cleanup()
    {
        SetMessageHook({});
        ReleaseRandomSeed();
    }

    void wholeProgram_data()
    {
        QTest::addColumn<QStringList>("parameters"); // pages, jumps, kb, frames, accesses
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
            {"7 pages, 4 frames, 5 KB", {"7", "30", "5", "4", "10"}, {100, 104, 101}},
            {"20 pages, 5 frames, 1 KB", {"20", "12", "1", "5", "40"}, {128, 117, 103}},
            {"50 pages, 49 frames, 2 KB", {"50", "25", "2", "49", "300"}, {124, 102, 106}},
            {"9 pages, 1 frame, 1 KB", {"9", "4", "1", "1", "30"}, {102, 107, 109}},
            {"40 pages, 6 frames, 1 KB", {"40", "3", "1", "6", "200"}, {13, 17, 1}},
        };
        const char* names[] = {"LRU", "LFU", "FIFO"};
        for (const Config& c : configs) {
            for (quint64 seed : c.seeds) {
                for (int s = Lru; s <= Fifo; ++s)
                    QTest::addRow("%s, seed %llu, %s", c.name, seed, names[s]) << c.parameters << seed << s;
            }
        }
    }
    void wholeProgram()
    {
        QFETCH(QStringList, parameters);
        QFETCH(quint64, seed);
        QFETCH(int, strategy);
        const long bound = 20000;

        TVMSimulator w;
        w.ResetSimulation();
        ApplyParameters(parameters[0], parameters[1], parameters[2], parameters[3], parameters[4]);
        SeedRandom(seed);
        w.GenerateListing();
        w.Load->setEnabled(true);
        w.UpLoadSt->setItemIndex(strategy);

        const int pages = SimParams.VirtualPages;
        const int frames = SimParams.PhysicalPages;
        const int perPage = SimParams.InstructionsPerPage;
        const int count = SimParams.InstructionCount;
        const std::vector<Instruction> program = readListing(*w.WorkMemoryGrid);
        std::vector<QString> frameTexts;
        for (int f = 0; f < frames; ++f)
            frameTexts.push_back(right(f, 15));

        w.Load->trigger();
        Model m(pages, frames, Strategy(strategy));
        QString diff = difference(w, m, frameTexts);
        QVERIFY2(diff.isEmpty(), qPrintable("after Load: " + diff));

        int row = 1;
        long steps = 0;
        long windowFaults = 0, modelNewPages = 0;
        bool ended = false;
        while (steps < bound) {
            // The model's step.
            const Instruction& in = program[std::size_t(row)];
            const int next = in.kind == Instruction::Jump ? perPage * in.ref + in.refOffset + 1 : row + 1;
            std::vector<int> residentBefore = m.frameOf;
            if (next <= count) {
                if (in.kind == Instruction::Data)
                    m.touch(in.ref);
                m.touch((next - 1) / perPage);
            }
            for (int p = 0; p < pages; ++p)
                modelNewPages += residentBefore[std::size_t(p)] < 0 && m.frameOf[std::size_t(p)] >= 0;

            // The window's step, through the run command.
            std::vector<bool> inMemory(std::size_t(pages), false);
            for (int p = 0; p < pages; ++p)
                inMemory[std::size_t(p)] = w.PageState->cell(1, p + 1).trimmed() == QStringLiteral("Memory");
            w.Run->trigger();
            ++steps;
            for (int p = 0; p < pages; ++p)
                windowFaults += !inMemory[std::size_t(p)]
                                && w.PageState->cell(1, p + 1).trimmed() == QStringLiteral("Memory");

            const QString at = QString("step %1 (row %2): ").arg(steps).arg(row);
            if (next > count) {
                QVERIFY2(m_messages == QStringList{"I: Конец Файла... "}, qPrintable(at + m_messages.join(", ")));
                ended = true;
            } else {
                QVERIFY2(m_messages.isEmpty(), qPrintable(at + m_messages.join(", ")));
                QVERIFY2(w.WorkMemoryGrid->row() == next,
                         qPrintable(at + QString("window selects row %1, model %2").arg(w.WorkMemoryGrid->row()).arg(next)));
            }
            diff = difference(w, m, frameTexts);
            QVERIFY2(diff.isEmpty(), qPrintable(at + diff));
            QCOMPARE(pagesInMemory(*w.PageState), frames);
            if (ended)
                break;
            row = next;
        }
        QCOMPARE(windowFaults, modelNewPages);
        QVERIFY(m.faults >= modelNewPages);
        qInfo("%ld steps, %lld faults, %s", steps, m.faults, ended ? "ended" : "stopped at the bound");
    }
};

QTEST_MAIN(TestDifferential)
#include "tst_differential.moc"
