// The states of tables over a run, kept as changes and compact copies: every
// state comes back text for text, reached from a copy below or above or
// from the state at hand, after cuts, whatever the tables' rows did (moved
// near and far, keys written anew with the same characters, cells written
// with the same or other texts, lengths changed, more moves than described).
#include "analysis/TableChanges.h"

#include <QtTest>

#include <random>

namespace {

// Two tables: a list whose items move (one column, its own key) and a grid
// of three columns whose rows move by the key in column 1; a third table
// of two columns whose rows never move.
std::vector<TableLayout> layout()
{
    return {TableLayout{1, 0}, TableLayout{3, 1}, TableLayout{2, -1}};
}

class Run {
public:
    Run(std::uint32_t seed, int rows, int bigChanges) : m_rng(seed), m_rows(rows), m_big(bigChanges)
    {
        for (int t = 0; t < 6; ++t) {
            QStringList column;
            for (int r = 0; r < rows; ++r)
                column << text(t, r);
            state.push_back(column);
        }
    }

    // One step: a few random edits, as a run command makes them.
    void step()
    {
        const int edits = pick(0, 3);
        for (int e = 0; e < edits; ++e) {
            const int kind = pick(0, 99);
            const int items = static_cast<int>(state[0].size());
            if (kind < 30) {
                state[0].move(pick(0, items - 1), pick(0, std::min(2, items - 1))); // to the front, as LRU does
            } else if (kind < 45) {
                state[0].move(pick(0, items - 1), pick(0, items - 1));
            } else if (kind < 65) {
                // A row of the grid up to its place, its counter and its key
                // written anew (the key with the same characters).
                const int from = pick(0, m_rows - 1);
                const int to = pick(0, from);
                for (int c = 1; c <= 3; ++c)
                    state[static_cast<std::size_t>(c)].move(from, to);
                state[1][to] = QString::number(pick(0, 9));
                state[2][to] = QString(state[2][to].constData(), state[2][to].size());
            } else if (kind < 85) {
                // Cells of the fixed table: another text, or the same one anew.
                const int row = pick(0, m_rows - 1);
                QString& cell = state[static_cast<std::size_t>(4 + pick(0, 1))][row];
                cell = pick(0, 1) ? QString::number(pick(0, 5)) : QString(cell.constData(), cell.size());
            } else if (kind < 85 + m_big) {
                if (pick(0, 1)) {
                    // A longer or shorter list.
                    if (pick(0, 1) || state[0].size() < 2)
                        state[0].append(QString("extra %1").arg(pick(0, 1000)));
                    else
                        state[0].removeLast();
                } else {
                    // Many moves at once.
                    for (int m = 0; m < 12; ++m)
                        state[0].move(pick(0, int(state[0].size()) - 1), pick(0, int(state[0].size()) - 1));
                }
            }
        }
    }

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    TableChanges::Columns state;

private:
    static QString text(int column, int row) { return QString("c%1 r%2").arg(column).arg(row); }

    std::mt19937 m_rng;
    int m_rows;
    int m_big;
};

QString difference(const TableChanges::Columns& want, const TableChanges::Columns& got)
{
    if (want.size() != got.size())
        return QString("%1 columns, now %2").arg(want.size()).arg(got.size());
    for (std::size_t c = 0; c < want.size(); ++c) {
        if (want[c] != got[c])
            return QString("column %1 differs").arg(c);
    }
    return {};
}

} // namespace

class TestTableChanges : public QObject {
    Q_OBJECT
private slots:
    void everyStateComesBack_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("big"); // per cent of the edits that change a length or move much
        QTest::newRow("copies every 8 states") << 12 << 8 << 300 << 0;
        QTest::newRow("a copy at every state") << 5 << 1 << 100 << 0;
        QTest::newRow("one copy only") << 40 << 100000 << 200 << 0;
        QTest::newRow("lengths change, many moves") << 20 << 16 << 300 << 10;
        QTest::newRow("one row") << 1 << 4 << 80 << 0;
        QTest::newRow("300 rows") << 300 << 64 << 400 << 2;
    }
    void everyStateComesBack()
    {
        QFETCH(int, rows);
        QFETCH(int, spacing);
        QFETCH(int, steps);
        QFETCH(int, big);
        Run run(std::uint32_t(rows * 31 + steps), rows, big);
        TableChanges changes(layout(), spacing);
        std::vector<TableChanges::Columns> states;
        for (int s = 0; s <= steps; ++s) {
            if (s > 0)
                run.step();
            changes.record(run.state);
            states.push_back(run.state);
        }
        QCOMPARE(changes.last(), steps);
        QCOMPARE(changes.copies(), steps / spacing + 1);

        std::vector<int> order;
        for (int s = steps; s >= 0; --s)
            order.push_back(s);
        std::vector<int> shuffled(order);
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(std::uint32_t(steps)));
        order.insert(order.end(), shuffled.begin(), shuffled.end());
        for (int s = 0; s <= steps; ++s)
            order.push_back(s);
        for (const int s : order) {
            const QString d = difference(states[std::size_t(s)], changes.at(s));
            QVERIFY2(d.isEmpty(), qPrintable(QString("state %1: %2").arg(s).arg(d)));
            // From the state at hand or the nearest copy, never farther.
            QVERIFY2(changes.changesApplied() <= spacing / 2 + TableChanges::CopyCost,
                     qPrintable(QString::number(changes.changesApplied())));
        }
    }

    // Cut back to a state, the run going on from there differently: the new
    // states come back, and so do the ones before the cut.
    void cutAndGoOn()
    {
        Run run(7, 30, 3);
        TableChanges changes(layout(), 10);
        std::vector<TableChanges::Columns> states;
        for (int s = 0; s <= 60; ++s) {
            if (s > 0)
                run.step();
            changes.record(run.state);
            states.push_back(run.state);
        }
        for (const int cut : {45, 40, 3, 0}) {
            // The state at the cut given by the caller, or worked out.
            if (cut % 2 == 0)
                changes.cutAfter(cut, &states[std::size_t(cut)]);
            else
                changes.cutAfter(cut);
            QCOMPARE(changes.last(), cut);
            states.resize(std::size_t(cut) + 1);
            run.state = states.back();
            for (int s = 0; s < 25; ++s) {
                run.step();
                changes.record(run.state);
                states.push_back(run.state);
            }
            for (int s = changes.last(); s >= 0; --s)
                QVERIFY2(difference(states[std::size_t(s)], changes.at(s)).isEmpty(), qPrintable(QString::number(s)));
        }
        changes.cutAfter(-1);
        QCOMPARE(changes.last(), -1);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, changes.at(0));
    }

    // More distinct texts than 16 bits number: the copies hold them all.
    void manyTexts()
    {
        QStringList column;
        for (int r = 0; r < 70000; ++r)
            column << QString::number(r);
        TableChanges changes({TableLayout{1, 0}}, 2);
        changes.record({column});
        const QStringList first = column;
        column.move(69999, 0);
        column[5] = QStringLiteral("new");
        changes.record({column});
        changes.record({column});
        QCOMPARE(changes.copies(), 2);
        QCOMPARE(changes.at(2).front(), column);
        QCOMPARE(changes.at(0).front(), first);
        QCOMPARE(changes.at(2).front(), column);
    }
};

QTEST_GUILESS_MAIN(TestTableChanges)
#include "tst_tablechanges.moc"
