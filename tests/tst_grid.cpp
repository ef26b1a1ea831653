// Tests of the string grid and the labelled grid: cell storage, the row and
// column views, current row and selection, scrolling, user input through the
// select-cell handler, batched view updates and the texts shown in place of
// the cells'; and of the list box's item operations.
#include "platform/Errors.h"
#include "platform/ListBox.h"
#include "platform/StringGrid.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/MarkingTranslator.h"
#include "support/ProgramTexts.h"
#include "support/SimTestSupport.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct HandlerCall {
    int col;
    int row;
};

// A select-cell handler that records its calls and lets only `allowed` pass
// (any row when allowed is negative).
struct LockingHandler {
    int allowed = -1;
    std::vector<HandlerCall> calls;

    void install(StringGrid& grid)
    {
        grid.setOnSelectCell([this](int col, int row, bool& canSelect) {
            calls.push_back({col, row});
            if (allowed >= 0 && row != allowed)
                canSelect = false;
        });
    }
};

bool sameSelection(const StringGrid::Selection& a, const StringGrid::Selection& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

QString modelText(const StringGrid& grid, int gridRow, int col)
{
    const QAbstractItemModel* model = grid.model();
    return model->data(model->index(gridRow - 1, col), Qt::DisplayRole).toString();
}

QPoint rowCenter(const StringGrid& grid, int gridRow, int col)
{
    return grid.visualRect(grid.model()->index(gridRow - 1, col)).center();
}

// A labelled grid of the listing's size, shown on the offscreen screen.
std::unique_ptr<TVertGrid> shownGrid(int rowCount)
{
    auto grid = std::make_unique<TVertGrid>(nullptr);
    grid->setFixedCols(0);
    grid->setRowCount(rowCount);
    grid->resize(449, 226);
    grid->show();
    if (!QTest::qWaitForWindowExposed(grid.get()))
        return nullptr;
    return grid;
}

// Where `grid` first differs from `reference`: the row count, a cell of
// columns 0 .. 4 and rows 0 .. 11 (read one by one), and with `lists` a
// column handed out whole; "" when nowhere.
QString firstDifference(StringGrid& grid, StringGrid& reference, bool lists)
{
    if (grid.rowCount() != reference.rowCount())
        return QStringLiteral("row count %1 against %2").arg(grid.rowCount()).arg(reference.rowCount());
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 12; ++r) {
            if (grid.cell(c, r) != reference.cell(c, r))
                return QStringLiteral("cell %1, %2: \"%3\" against \"%4\"")
                    .arg(c)
                    .arg(r)
                    .arg(grid.cell(c, r), reference.cell(c, r));
        }
    }
    for (int c = 0; lists && c < 4; ++c) {
        if (grid.cols(c).toList() != reference.cols(c).toList())
            return QStringLiteral("column %1 handed out: %2 against %3")
                .arg(c)
                .arg(grid.cols(c).toList().join(QLatin1Char('|')), reference.cols(c).toList().join(QLatin1Char('|')));
    }
    return {};
}

} // namespace

class GridTest : public QObject {
    Q_OBJECT

private slots:
    void splitDelimited_data();
    void splitDelimited();
    void rowFromDelimitedText();
    void columnViewAddAssignFind();
    void clearAndRefusedInsertDelete();
    void moveRow_data();
    void moveRow();
    void replaceRowsAsRowByRow_data();
    void replaceRowsAsRowByRow();
    void bulkWritesAsReplaceRows_data();
    void bulkWritesAsReplaceRows();
    void columnListIsACopy();
    void countsKeepCellsAndMoveSelection();
    void setRowRangeAndHandler();
    void setSelectionBypassesHandler();
    void topRowAndVisibleRows();
    void labelledGridDefaults();
    void labelsAndTitlesWriting();
    void labelsAndTitlesLoading();
    void mouseAndKeysAskTheHandler();
    void viewMirrorsCells();
    void batchedUpdates();
    void largeBatch();
    void cellAnnotations_data();
    void cellAnnotations();
    void annotationBackgroundsAndRepaint();
    void displayTextIsShownNotStored();
    void windowTablesStayAsKeptWhenTranslated();
    void listBoxItems_data();
    void listBoxItems();
};

void GridTest::splitDelimited_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("quoted fields keep blanks")
        << QStringLiteral("\"       0\";\"      Memory\";\"  Disk \"")
        << QStringList{"       0", "      Memory", "  Disk "};
    QTest::newRow("doubled quote") << QStringLiteral("\"a\"\"b\";\"\"\"\"")
                                   << QStringList{"a\"b", "\""};
    QTest::newRow("trailing delimiter adds empty field") << QStringLiteral("\"a\";\"b\";")
                                                         << QStringList{"a", "b", ""};
    QTest::newRow("delimiter followed by blanks at end") << QStringLiteral("a; ")
                                                         << QStringList{"a"};
    QTest::newRow("lone delimiter") << QStringLiteral(";") << QStringList{"", ""};
    QTest::newRow("empty fields between delimiters") << QStringLiteral("a;;b")
                                                     << QStringList{"a", "", "b"};
    QTest::newRow("unquoted field ends at blank") << QStringLiteral("ab cd;e")
                                                  << QStringList{"ab", "cd", "e"};
    QTest::newRow("blanks around delimiter") << QStringLiteral("a ; b") << QStringList{"a", "b"};
    QTest::newRow("quote inside unquoted field") << QStringLiteral("x\"y\";z")
                                                 << QStringList{"x\"y\"", "z"};
    QTest::newRow("text after closing quote") << QStringLiteral("\"a\"b;c")
                                              << QStringList{"a", "b", "c"};
    QTest::newRow("unterminated quote") << QStringLiteral("\"ab; c") << QStringList{"ab; c"};
    QTest::newRow("empty text") << QString() << QStringList{};
    QTest::newRow("only blanks and controls") << QStringLiteral("  \t\r\n") << QStringList{};
    QTest::newRow("leading blanks and controls") << QStringLiteral("  \t\x01\"a\";b")
                                                 << QStringList{"a", "b"};
}

void GridTest::splitDelimited()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QCOMPARE(GridStrings::splitDelimited(text, QLatin1Char('"'), QLatin1Char(';')), fields);
}

void GridTest::rowFromDelimitedText()
{
    StringGrid grid(nullptr);
    grid.setColCount(6);
    for (int c = 0; c < 6; ++c)
        grid.setCell(c, 2, QStringLiteral("old"));
    grid.setCell(9, 2, QStringLiteral("beyond"));

    GridStrings row = grid.rows(2);
    row.setQuoteChar(QLatin1Char('"'));
    row.setDelimiter(QLatin1Char(';'));
    row.setDelimitedText(QStringLiteral("\"a\";\" b \";\"\";"));
    // The empty field and the trailing one are stored as blanks; the old
    // texts are gone, also the one beyond ColCount.
    QCOMPARE(row.toList(), (QStringList{"a", " b ", " ", " ", "", ""}));
    QCOMPARE(grid.cell(9, 2), QString());

    // Three columns, three fields and a trailing delimiter: the empty item
    // finds no empty cell and is dropped.
    grid.setColCount(3);
    row.setDelimitedText(QStringLiteral("\"         0\";\"      Memory\";\"              0\";"));
    QCOMPARE(row.toList(), (QStringList{"         0", "      Memory", "              0"}));
    QCOMPARE(grid.cell(3, 2), QString());
}

void GridTest::columnViewAddAssignFind()
{
    StringGrid grid(nullptr);
    grid.setRowCount(4);
    GridStrings col = grid.cols(1);
    QCOMPARE(col.count(), 4);
    QCOMPARE(grid.rows(0).count(), 5);

    // add fills the first empty cell; an empty string becomes a blank.
    grid.setCell(1, 1, QStringLiteral("kept"));
    QCOMPARE(col.add(QStringLiteral("a")), 0);
    QCOMPARE(col.add(QString()), 2);
    QCOMPARE(grid.cell(1, 2), QStringLiteral(" "));
    QCOMPARE(col.add(QStringLiteral("b")), 3);
    QCOMPARE(col.add(QStringLiteral("c")), -1);
    QCOMPARE(col.toList(), (QStringList{"a", "kept", " ", "b"}));
    QCOMPARE(grid.rowCount(), 4);

    // addStrings goes past filled cells and drops what finds no place.
    col.clear();
    grid.setCell(1, 1, QStringLiteral("kept"));
    col.addStrings({"w", "x", "y", "z"});
    QCOMPARE(col.toList(), (QStringList{"w", "kept", "x", "y"}));
    QCOMPARE(grid.cell(1, 4), QString());

    // assign copies up to the smaller count and empties nothing else.
    grid.setCell(1, 4, QStringLiteral("hidden"));
    col.assign({"1", "", "3", "4", "5", "6"});
    QCOMPARE(col.toList(), (QStringList{"1", "", "3", "4"}));
    QCOMPARE(grid.cell(1, 4), QStringLiteral("hidden"));
    col.assign({"A"});
    QCOMPARE(col.toList(), (QStringList{"A", "", "3", "4"}));
    QCOMPARE(grid.rowCount(), 4);

    // indexOf: whole text, lowest index, letter case ignored.
    col.assign({"    3", "memory", "3", "MEMORY"});
    QCOMPARE(col.indexOf(QStringLiteral("3")), 2);
    QCOMPARE(col.indexOf(QStringLiteral("    3")), 0);
    QCOMPARE(col.indexOf(QStringLiteral("Memory")), 1);
    QCOMPARE(col.indexOf(QStringLiteral("Memor")), -1);
    QCOMPARE(col.indexOf(QStringLiteral("hidden")), -1); // beyond RowCount
    QCOMPARE(grid.rows(0).indexOf(QString()), 0);

    // An empty text is found in rows that were never written.
    StringGrid fresh(nullptr);
    fresh.setCell(2, 0, QStringLiteral("a"));
    fresh.setCell(2, 1, QStringLiteral("b"));
    QCOMPARE(fresh.cols(2).indexOf(QString()), 2);
    QCOMPARE(fresh.cols(2).indexOf(QStringLiteral("B")), 1);
}

void GridTest::clearAndRefusedInsertDelete()
{
    StringGrid grid(nullptr);
    for (int r = 0; r < 7; ++r)
        grid.setCell(0, r, QString::number(r));
    grid.setCell(8, 0, QStringLiteral("far"));

    // A column view empties rows 0 .. RowCount-1 only.
    grid.cols(0).clear();
    QCOMPARE(grid.cols(0).toList(), QStringList(5, QString()));
    QCOMPARE(grid.cell(0, 5), QStringLiteral("5"));

    // A row view empties the whole stored row.
    grid.setCell(1, 0, QStringLiteral("t"));
    grid.rows(0).clear();
    QCOMPARE(grid.cell(1, 0), QString());
    QCOMPARE(grid.cell(8, 0), QString());

    GridStrings col = grid.cols(0);
    try {
        col.insert(0, QStringLiteral("x"));
        QFAIL("insert was not refused");
    } catch (const GridError& e) {
        QCOMPARE(e.text(), QStringLiteral("Cannot insert or delete rows from grid"));
    }
    try {
        grid.rows(1).remove(0);
        QFAIL("remove was not refused");
    } catch (const GridError& e) {
        QCOMPARE(e.text(), QStringLiteral("Cannot insert or delete rows from grid"));
    }
    QCOMPARE(grid.rowCount(), 5);
    QCOMPARE(grid.colCount(), 5);
}

void GridTest::moveRow_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("column0");
    QTest::addColumn<QStringList>("column1");

    // Rows 0 .. 5 hold "a0".."a5" in column 0 and "b0".."b4" in column 1
    // (row 5 of column 1 never written).
    QTest::newRow("up") << 4 << 1 << QStringList{"a0", "a4", "a1", "a2", "a3", "a5"}
                        << QStringList{"b0", "b4", "b1", "b2", "b3", ""};
    QTest::newRow("down") << 1 << 4 << QStringList{"a0", "a2", "a3", "a4", "a1", "a5"}
                          << QStringList{"b0", "b2", "b3", "b4", "b1", ""};
    QTest::newRow("neighbours") << 3 << 2 << QStringList{"a0", "a1", "a3", "a2", "a4", "a5"}
                                << QStringList{"b0", "b1", "b3", "b2", "b4", ""};
    QTest::newRow("same row") << 2 << 2 << QStringList{"a0", "a1", "a2", "a3", "a4", "a5"}
                              << QStringList{"b0", "b1", "b2", "b3", "b4", ""};
    // An unwritten cell moves like any other.
    QTest::newRow("empty cell up") << 5 << 0 << QStringList{"a5", "a0", "a1", "a2", "a3", "a4"}
                                   << QStringList{"", "b0", "b1", "b2", "b3", "b4"};
    QTest::newRow("beyond the rows") << 7 << 3 << QStringList{"a0", "a1", "a2", "", "a3", "a4"}
                                     << QStringList{"b0", "b1", "b2", "", "b3", "b4"};
}

void GridTest::moveRow()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, column0);
    QFETCH(QStringList, column1);

    // The same move on a grid whose columns are its own and on one whose
    // columns were just handed out as lists (and so are shared with them).
    for (const bool shared : {false, true}) {
        StringGrid grid(nullptr);
        grid.setRowCount(6);
        grid.setColCount(2);
        for (int r = 0; r < 6; ++r) {
            grid.setCell(0, r, QStringLiteral("a%1").arg(r));
            if (r < 5)
                grid.setCell(1, r, QStringLiteral("b%1").arg(r));
        }
        // A hidden column beyond ColCount does not move.
        grid.setCell(2, from, QStringLiteral("hidden"));
        grid.setRow(2);
        QStringList held0, held1;
        if (shared) {
            held0 = grid.cols(0).toList();
            held1 = grid.cols(1).toList();
        }
        grid.moveRow(from, to);

        QCOMPARE(grid.cols(0).toList(), column0);
        QCOMPARE(grid.cols(1).toList(), column1);
        QCOMPARE(grid.cell(2, from), QStringLiteral("hidden"));
        if (from != to)
            QCOMPARE(grid.cell(2, to), QString());
        QCOMPARE(grid.rowCount(), 6);
        QCOMPARE(grid.row(), 2);
        // A move from beyond the last row brings an empty row in and pushes
        // the last row out of sight, where it is kept like any hidden cell.
        QCOMPARE(grid.cell(0, 6), from == 7 ? QStringLiteral("a5") : QString());
        QCOMPARE(grid.cell(0, 7), QString());
        if (shared) {
            QCOMPARE(held0, (QStringList{"a0", "a1", "a2", "a3", "a4", "a5"}));
            QCOMPARE(held1, (QStringList{"b0", "b1", "b2", "b3", "b4", ""}));
        }

        try {
            grid.moveRow(-1, 2);
            QFAIL("a negative row was accepted");
        } catch (const GridError& e) {
            QCOMPARE(e.text(), QStringLiteral("Grid index out of range"));
        }
    }
}

void GridTest::replaceRowsAsRowByRow_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("given"); // rows of texts given per column

    // The grid holds rows 0 .. 5 in columns 0 .. 2 (column 2 beyond ColCount)
    // before the rows are replaced.
    QTest::newRow("inside the stored rows") << 1 << 3 << 3;
    QTest::newRow("up to the last stored row") << 2 << 4 << 4;
    QTest::newRow("past the stored rows") << 3 << 6 << 6;
    QTest::newRow("fewer texts than rows") << 1 << 5 << 2;
    QTest::newRow("only emptied") << 1 << 5 << 0;
    QTest::newRow("beyond the stored rows") << 8 << 2 << 2;
    QTest::newRow("no row") << 2 << 0 << 0;
}

// Replacing rows at once leaves the cells that emptying each row and
// writing its cells one by one leave, whether the columns are the grid's
// own or shared with lists handed out, and the lists stay as they were.
void GridTest::replaceRowsAsRowByRow()
{
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, given);
    for (const bool shared : {false, true}) {
        StringGrid bulk(nullptr);
        StringGrid byRow(nullptr);
        for (StringGrid* grid : {&bulk, &byRow}) {
            grid->setRowCount(6);
            grid->setColCount(2);
            for (int r = 0; r < 6; ++r) {
                for (int c = 0; c < 3; ++c)
                    grid->setCell(c, r, QStringLiteral("%1%2").arg(QChar('a' + c)).arg(r));
            }
            grid->setRow(2);
        }
        const QStringList before = bulk.cols(0).toList();
        const QStringList held = shared ? before : QStringList();
        // Column 0 gets texts, column 1 texts with an empty one among them,
        // column 2 (beyond ColCount) none.
        std::vector<QStringList> texts(2);
        for (int i = 0; i < given; ++i) {
            texts[0] << QStringLiteral("n%1").arg(i);
            texts[1] << (i == 1 ? QString() : QStringLiteral("m%1").arg(i));
        }
        bulk.replaceRows(first, count, texts);
        for (int r = first; r < first + count; ++r) {
            byRow.rows(r).clear();
            const int i = r - first;
            if (i < given) {
                for (int c = 0; c < 2; ++c)
                    byRow.setCell(c, r, texts[std::size_t(c)].at(i));
            }
        }
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 16; ++r)
                QVERIFY2(bulk.cell(c, r) == byRow.cell(c, r), qPrintable(QString("cell %1, %2").arg(c).arg(r)));
        }
        QCOMPARE(bulk.rowCount(), 6);
        QCOMPARE(bulk.row(), 2);
        if (shared)
            QCOMPARE(held, before);
    }
    StringGrid grid(nullptr);
    QVERIFY_THROWS_EXCEPTION(GridError, grid.replaceRows(-1, 2));
}

void GridTest::bulkWritesAsReplaceRows_data()
{
    QTest::addColumn<QString>("then");

    QTest::newRow("nothing more") << "";
    QTest::newRow("a cell written") << "write";
    QTest::newRow("the last text emptied") << "empty last";
    QTest::newRow("a row moved up") << "move up";
    QTest::newRow("a row moved below the texts") << "move down";
    QTest::newRow("a row cleared") << "clear row";
    QTest::newRow("a column cleared") << "clear column";
    QTest::newRow("a column cleared above its end") << "clear column above end";
    QTest::newRow("a column handed out, then written") << "list";
    QTest::newRow("a column searched") << "indexOf";
    QTest::newRow("part written again") << "replace part";
    QTest::newRow("rows from 3 on emptied") << "empty from 3";
    QTest::newRow("rows from 1 on emptied") << "empty from 1";
    QTest::newRow("every row emptied") << "empty all";
    QTest::newRow("the title row written again") << "replace title";
    QTest::newRow("written whole again") << "whole";
    QTest::newRow("written as codes again") << "coded";
    QTest::newRow("fewer rows") << "fewer";
    QTest::newRow("more rows") << "more";
}

// The same texts written as codes (replaceRowsCoded) and as whole columns
// (replaceRowsWhole) leave the cells, row counts and column lists that
// replaceRows leaves, and keep doing so through what the grid does next.
void GridTest::bulkWritesAsReplaceRows()
{
    QFETCH(QString, then);

    // Column 0: a repeated text and an empty one among them; column 1: empty
    // texts at the end; column 2: only empty texts; column 3 (beyond
    // ColCount): none.
    const std::vector<QStringList> texts{
        {"n0", "", "n2", "n0", "n4"}, {"m0", "m1", "", ""}, {"", ""}};
    struct Range {
        int first;
        int count;
        bool staleHead; // the whole lists' rows above `first` not the grid's
    };
    // The grid holds rows 0 .. 6 in columns 0 .. 3 before: rows written from
    // 1 and from the title row on, past every stored row; rows with a stored
    // row below them, filled by the texts or cutting them.
    for (const Range range : {Range{1, 7, false}, Range{0, 8, false}, Range{1, 5, false}, Range{2, 2, false},
                              Range{1, 7, true}}) {
        const QString where = QStringLiteral(" (rows %1 .. %2%3)")
                                  .arg(range.first)
                                  .arg(range.first + range.count - 1)
                                  .arg(range.staleHead ? QStringLiteral(", stale title") : QString());
        StringGrid plain(nullptr);
        StringGrid coded(nullptr);
        StringGrid whole(nullptr);
        for (StringGrid* grid : {&plain, &coded, &whole}) {
            grid->setRowCount(6);
            grid->setColCount(3);
            for (int c = 0; c < 4; ++c) {
                for (int r = 0; r < 7; ++r)
                    grid->setCell(c, r, QStringLiteral("o%1%2").arg(c).arg(r));
            }
        }
        plain.replaceRows(range.first, range.count, texts);
        std::vector<CodedTexts> codes;
        std::vector<QStringList> lists;
        for (std::size_t c = 0; c < texts.size(); ++c) {
            CodedTexts made;
            made.texts = QStringList{QString(), QStringLiteral("unused")};
            for (const QString& text : texts[c]) {
                qsizetype code = made.texts.indexOf(text);
                if (code < 0) {
                    code = made.texts.size();
                    made.texts.append(text);
                }
                made.codes.push_back(static_cast<std::uint32_t>(code));
            }
            codes.push_back(made);
            QStringList list;
            for (int r = 0; r < range.first; ++r)
                list.append(range.staleHead ? QStringLiteral("stale") : whole.cell(static_cast<int>(c), r));
            lists.push_back(list + texts[c]);
        }
        coded.replaceRowsCoded(range.first, range.count, codes);
        whole.replaceRowsWhole(range.first, range.count, lists);
        for (StringGrid* grid : {&coded, &whole}) {
            const QString difference = firstDifference(*grid, plain, false);
            QVERIFY2(difference.isEmpty(), qPrintable(difference + where));
        }

        int lastStored = 0; // of column 0
        for (int r = 0; r < 12; ++r) {
            if (!plain.cell(0, r).isEmpty())
                lastStored = r;
        }
        // What the grid does next; returns what it hands out.
        const auto next = [&](StringGrid& grid) {
            QStringList out;
            if (then == QLatin1String("write")) {
                grid.setCell(0, 3, QStringLiteral("x"));
            } else if (then == QLatin1String("empty last")) {
                grid.setCell(0, lastStored, QString());
            } else if (then == QLatin1String("move up")) {
                grid.moveRow(4, 1);
            } else if (then == QLatin1String("move down")) {
                grid.moveRow(1, 8);
            } else if (then == QLatin1String("clear row")) {
                grid.rows(2).clear();
            } else if (then == QLatin1String("clear column")) {
                grid.cols(0).clear();
            } else if (then == QLatin1String("clear column above end")) {
                grid.setRowCount(3);
                grid.cols(0).clear();
                grid.setRowCount(6);
            } else if (then == QLatin1String("list")) {
                out = grid.cols(0).toList() + grid.cols(1).toList();
                grid.setCell(0, 2, QStringLiteral("y"));
                grid.moveRow(1, 3);
            } else if (then == QLatin1String("indexOf")) {
                for (int c = 0; c < 4; ++c) {
                    for (const char* text : {"n0", "N2", "", "m1", "o06", "x"})
                        out.append(QString::number(grid.cols(c).indexOf(QString::fromLatin1(text))));
                }
            } else if (then == QLatin1String("replace part")) {
                grid.replaceRows(2, 2, {{"p", "q"}, {"r"}});
            } else if (then == QLatin1String("empty from 3")) {
                grid.replaceRows(3, 10);
            } else if (then == QLatin1String("empty from 1")) {
                grid.replaceRows(1, 12);
            } else if (then == QLatin1String("empty all")) {
                grid.replaceRows(0, 12);
            } else if (then == QLatin1String("replace title")) {
                grid.replaceRows(0, 2, {{"T"}});
            } else if (then == QLatin1String("whole")) {
                if (&grid == &plain)
                    grid.replaceRows(1, 10, {{"w1", "w2"}, {}, {"w"}});
                else
                    grid.replaceRowsWhole(1, 10, {{grid.cell(0, 0), "w1", "w2"}, {}, {grid.cell(2, 0), "w"}});
            } else if (then == QLatin1String("coded")) {
                if (&grid == &plain)
                    grid.replaceRows(2, 3, {{"c1", "", "c1"}});
                else
                    grid.replaceRowsCoded(2, 3, {CodedTexts{{QString(), "c1"}, {1, 0, 1}}});
            } else if (then == QLatin1String("fewer")) {
                grid.setRowCount(3);
            } else if (then == QLatin1String("more")) {
                grid.setRowCount(10);
            } else if (!then.isEmpty()) {
                qFatal("unknown step %s", qPrintable(then));
            }
            return out;
        };
        const QStringList expected = next(plain);
        for (StringGrid* grid : {&coded, &whole}) {
            QCOMPARE(next(*grid), expected);
            const QString difference = firstDifference(*grid, plain, true);
            QVERIFY2(difference.isEmpty(), qPrintable(difference + where));
        }
    }
}

void GridTest::columnListIsACopy()
{
    // A column's list stays as it was taken, whatever the grid does next.
    StringGrid grid(nullptr);
    grid.setRowCount(4);
    for (int r = 0; r < 4; ++r)
        grid.setCell(1, r, QString::number(r));
    const QStringList taken = grid.cols(1).toList();
    grid.setCell(1, 2, QStringLiteral("x"));
    grid.moveRow(3, 0);
    grid.rows(1).clear();
    QCOMPARE(taken, (QStringList{"0", "1", "2", "3"}));
    QCOMPARE(grid.cols(1).toList(), (QStringList{"3", "", "1", "x"}));

    // And it can be written back into the grid it came from.
    GridStrings col = grid.cols(1);
    const QStringList again = col.toList();
    col.clear();
    col.addStrings(again);
    QCOMPARE(col.toList(), (QStringList{"3", " ", "1", "x"}));
    col.clear();
    QCOMPARE(col.toList(), QStringList(4, QString()));
    QCOMPARE(col.indexOf(QString()), 0);
}

void GridTest::countsKeepCellsAndMoveSelection()
{
    StringGrid grid(nullptr);
    grid.setRowCount(10);
    for (int r = 0; r < 10; ++r)
        grid.setCell(0, r, QStringLiteral("r%1").arg(r));
    grid.setRow(8);

    grid.setRowCount(2);
    QCOMPARE(grid.model()->rowCount(), 1);
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.selection().top, 1);
    QCOMPARE(grid.selection().bottom, 1);
    QCOMPARE(grid.cols(0).count(), 2);

    // Adding rows does not move the selection; the old texts come back.
    grid.setRowCount(10);
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.cols(0).toList().mid(2),
             (QStringList{"r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}));
    QCOMPARE(modelText(grid, 9, 0), QStringLiteral("r9"));

    grid.setRowCount(0);
    QCOMPARE(grid.rowCount(), 1);
    QCOMPARE(grid.row(), 0);
    grid.setColCount(-3);
    QCOMPARE(grid.colCount(), 1);
}

void GridTest::setRowRangeAndHandler()
{
    TVertGrid grid(nullptr);
    grid.setFixedCols(0);
    grid.setColCount(6);
    grid.setRowCount(8);
    LockingHandler handler;
    handler.install(grid);

    // Already current: nothing, not even the handler.
    QCOMPARE(grid.row(), 1);
    grid.setRow(1);
    QVERIFY(handler.calls.empty());

    for (int bad : {-1, 8, 100}) {
        try {
            grid.setRow(bad);
            QFAIL("no error for an index out of range");
        } catch (const GridError& e) {
            QCOMPARE(e.text(), QStringLiteral("Grid index out of range"));
        }
    }
    QVERIFY(handler.calls.empty());
    QCOMPARE(grid.row(), 1);

    handler.allowed = 3;
    const StringGrid::Selection before = grid.selection();
    grid.setRow(5);
    QCOMPARE(handler.calls.size(), std::size_t(1));
    QCOMPARE(handler.calls.back().row, 5);
    QCOMPARE(grid.row(), 1);
    QVERIFY(sameSelection(grid.selection(), before));

    grid.setRow(3);
    QCOMPARE(grid.row(), 3);
    QVERIFY(sameSelection(grid.selection(), StringGrid::Selection{0, 3, 5, 3}));
}

void GridTest::setSelectionBypassesHandler()
{
    auto grid = shownGrid(100);
    QVERIFY(grid);
    LockingHandler handler;
    handler.allowed = 1;
    handler.install(*grid);

    grid->setSelection({0, 60, 4, 60});
    QCOMPARE(grid->row(), 60);
    QCOMPARE(grid->selection().top, 60);
    QCOMPARE(grid->topRow(), 1); // no scrolling
    // Not tested against the counts either.
    grid->setSelection({0, 500, 4, 500});
    QCOMPARE(grid->selection().top, 500);
    QVERIFY(handler.calls.empty());
}

void GridTest::topRowAndVisibleRows()
{
    auto grid = shownGrid(5);
    QVERIFY(grid);
    QCOMPARE(grid->topRow(), 1);
    QCOMPARE(grid->visibleRowCount(), 4); // only four scrollable rows exist

    grid->setRowCount(100);
    QCOMPARE(grid->visibleRowCount(), 12);
    grid->setTopRow(50);
    QCOMPARE(grid->topRow(), 50);
    QCOMPARE(grid->verticalScrollBar()->value(), 49);
    QCOMPARE(grid->rowAt(0), 49);
    grid->setTopRow(1000);
    QCOMPARE(grid->topRow(), 88);
    QCOMPARE(grid->visibleRowCount(), 12);
    grid->setTopRow(-4);
    QCOMPARE(grid->topRow(), 1);

    // setRow scrolls by the standard rule.
    grid->setRow(30);
    QCOMPARE(grid->topRow(), 19);
    grid->setRow(25);
    QCOMPARE(grid->topRow(), 19);
    grid->setRow(5);
    QCOMPARE(grid->topRow(), 5);

    // Fewer rows clamp the top row at once.
    grid->setTopRow(80);
    grid->setRowCount(20);
    QCOMPARE(grid->topRow(), 8);
    QCOMPARE(grid->visibleRowCount(), 12);
    grid->setTopRow(20);
    QCOMPARE(grid->topRow(), 8);
}

void GridTest::labelledGridDefaults()
{
    TVertGrid grid(nullptr);
    QCOMPARE(grid.colCount(), 5);
    QCOMPARE(grid.rowCount(), 5);
    QCOMPARE(grid.fixedCols(), 1);
    QCOMPARE(grid.fixedRows(), 1);
    QCOMPARE(grid.defaultRowHeight(), 16);
    QCOMPARE(grid.defaultColWidth(), 64);
    QCOMPARE(grid.rowHeight(0), 16);
    QCOMPARE(grid.horizontalHeader()->height(), 16);
    QCOMPARE(grid.columnWidth(4), 64);
    QCOMPARE(grid.model()->rowCount(), 4);
    QCOMPARE(grid.model()->columnCount(), 5);

    grid.setColCount(6);
    const int widths[] = {64, 64, 138, 92, 84, 64};
    for (int c = 0; c < 6; ++c)
        grid.setColWidth(c, widths[c]);
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(grid.colWidth(c), widths[c]);
        QCOMPARE(grid.columnWidth(c), widths[c]);
    }
    // Widths survive the columns going away and coming back.
    grid.setColCount(2);
    grid.setColCount(6);
    QCOMPARE(grid.columnWidth(2), 138);
}

void GridTest::labelsAndTitlesWriting()
{
    TVertGrid grid(nullptr);
    for (int r = 0; r < 5; ++r)
        grid.setCell(0, r, QStringLiteral("old%1").arg(r));

    // A shorter list changes only its rows.
    grid.setLabels({"a", "b", "c"});
    QCOMPARE(grid.rowCount(), 5);
    QCOMPARE(grid.Labels().toList(), (QStringList{"a", "b", "c", "old3", "old4"}));

    const QStringList seven{"0", "1", "2", "3", "4", "5", "6"};
    grid.setLabels(seven);
    QCOMPARE(grid.rowCount(), 7);
    QCOMPARE(grid.Labels().toList(), seven);

    // Titles: only the first two cells of row 0 change.
    grid.setColCount(6);
    grid.Titles().assign(QStringList(6, QStringLiteral("t")));
    grid.setTitles({"A", "B"});
    QCOMPARE(grid.colCount(), 6);
    QCOMPARE(grid.Titles().toList(), (QStringList{"A", "B", "t", "t", "t", "t"}));
    grid.setTitles({"1", "2", "3", "4", "5", "6", "7"});
    QCOMPARE(grid.colCount(), 7);
    QCOMPARE(grid.cell(6, 0), QStringLiteral("7"));
    QCOMPARE(grid.cell(0, 0), grid.Labels().get(0)); // the shared corner cell

    // Writing copies an empty string as empty; adding stores a blank.
    grid.setLabels({"x", ""});
    QCOMPARE(grid.cell(0, 1), QString());
    QCOMPARE(grid.Labels().add(QString()), 1);
    QCOMPARE(grid.cell(0, 1), QStringLiteral(" "));
}

void GridTest::labelsAndTitlesLoading()
{
    TVertGrid grid(nullptr);
    grid.setColCount(6);
    const QStringList titles = Texts::ListingTitles;
    const QStringList labels{"Вирт. стр.", " ", " ", " ", " "};
    grid.loadTitles(titles);
    grid.loadLabels(labels);
    QCOMPARE(grid.rowCount(), 5);
    QCOMPARE(grid.colCount(), 6);
    QCOMPARE(grid.Titles().toList(), titles);
    QCOMPARE(grid.Labels().toList(), labels);
    QCOMPARE(grid.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Номер вирт. стр. "));

    // Loading never changes the counts: extra strings are dropped.
    grid.loadLabels({"a", "b", "c", "d", "e", "f", "g"});
    QCOMPARE(grid.rowCount(), 5);
    QCOMPARE(grid.Labels().toList(), (QStringList{"a", "b", "c", "d", "e"}));
    QCOMPARE(grid.cell(0, 5), QString());
}

void GridTest::mouseAndKeysAskTheHandler()
{
    auto grid = shownGrid(30);
    QVERIFY(grid);
    LockingHandler handler;
    handler.install(*grid);
    QWidget* viewport = grid->viewport();

    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCenter(*grid, 3, 2));
    QCOMPARE(grid->row(), 3);
    QCOMPARE(handler.calls.back().col, 2);
    QCOMPARE(handler.calls.back().row, 3);
    QVERIFY(sameSelection(grid->selection(), StringGrid::Selection{0, 3, 4, 3}));

    // Dragging moves the current row along.
    QTest::mousePress(viewport, Qt::LeftButton, {}, rowCenter(*grid, 5, 1));
    const QPoint to = rowCenter(*grid, 7, 1);
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    QCOMPARE(grid->row(), 7);

    struct KeyStep {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
        int top;
    };
    const KeyStep steps[] = {
        {Qt::Key_Down, Qt::NoModifier, 8, 1},
        {Qt::Key_Up, Qt::NoModifier, 7, 1},
        {Qt::Key_End, Qt::NoModifier, 29, 18},
        {Qt::Key_Down, Qt::NoModifier, 29, 18},
        {Qt::Key_Home, Qt::ControlModifier, 1, 1},
        {Qt::Key_Up, Qt::NoModifier, 1, 1},
        {Qt::Key_PageDown, Qt::NoModifier, 13, 2},
        {Qt::Key_PageUp, Qt::NoModifier, 1, 1},
        {Qt::Key_End, Qt::ControlModifier, 29, 18},
        {Qt::Key_Home, Qt::NoModifier, 1, 1},
    };
    for (const KeyStep& step : steps) {
        QTest::keyClick(grid.get(), step.key, step.modifiers);
        QCOMPARE(grid->row(), step.row);
        QCOMPARE(grid->topRow(), step.top);
    }

    // Locked on row 1: every move is asked for and refused, silently.
    handler.allowed = 1;
    handler.calls.clear();
    const StringGrid::Selection locked = grid->selection();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCenter(*grid, 6, 3));
    QTest::keyClick(grid.get(), Qt::Key_Down);
    QTest::keyClick(grid.get(), Qt::Key_End);
    QCOMPARE(handler.calls.size(), std::size_t(3));
    QCOMPARE(handler.calls.front().row, 6);
    QCOMPARE(handler.calls.back().row, 29);
    QCOMPARE(grid->row(), 1);
    QCOMPARE(grid->topRow(), 1);
    QVERIFY(sameSelection(grid->selection(), locked));
    QVERIFY(!grid->selectionModel()->hasSelection());

    // Clicks on a fixed column select nothing.
    handler.allowed = -1;
    grid->setFixedCols(1);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCenter(*grid, 4, 0));
    QCOMPARE(grid->row(), 1);
}

void GridTest::viewMirrorsCells()
{
    auto grid = shownGrid(10);
    QVERIFY(grid);
    const QAbstractItemModel* model = grid->model();
    QSignalSpy dataChanged(model, &QAbstractItemModel::dataChanged);

    grid->setCell(2, 4, QStringLiteral("  x "));
    grid->setCell(1, 0, QStringLiteral("Title"));
    grid->cols(3).addStrings({"a", "b", "c"});
    QCOMPARE(modelText(*grid, 4, 2), QStringLiteral("  x "));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Title"));
    QCOMPARE(modelText(*grid, 2, 3), QStringLiteral("c"));
    QCOMPARE(dataChanged.count(), 0);

    // The selected rows are highlighted across the row, the others not.
    grid->setRow(4);
    const QColor highlight = grid->palette().color(QPalette::Highlight);
    const auto background = [&](int row, int col) {
        return model->data(model->index(row - 1, col), Qt::BackgroundRole).value<QBrush>().color();
    };
    QCOMPARE(background(4, 0), highlight);
    QCOMPARE(background(4, 4), highlight);
    QVERIFY(!model->data(model->index(2, 0), Qt::BackgroundRole).isValid());
    grid->setSelection({0, 6, 4, 7});
    QCOMPARE(background(7, 1), highlight);
    QVERIFY(!model->data(model->index(3, 0), Qt::BackgroundRole).isValid());

    grid->setRowColor(2, Qt::yellow);
    QCOMPARE(background(2, 1), QColor(Qt::yellow));
    QCOMPARE(grid->rowColor(2), QColor(Qt::yellow));
    grid->clearRowColors();
    QVERIFY(!grid->rowColor(2).isValid());
    QCOMPARE(grid->cell(2, 4), QStringLiteral("  x ")); // colours leave texts alone
    QVERIFY(!(model->flags(model->index(1, 1)) & (Qt::ItemIsEditable | Qt::ItemIsSelectable)));

    grid->setLineOptions(true, true, true, true);
    grid->repaintNow();
    QVERIFY(!grid->grab().isNull());
}

void GridTest::batchedUpdates()
{
    auto grid = shownGrid(100);
    QVERIFY(grid);
    const QAbstractItemModel* model = grid->model();
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);

    // Growing inside a batch: the view learns it once, at the end, and
    // keeps its scroll position.
    grid->setTopRow(40);
    grid->beginUpdate();
    grid->beginUpdate();
    grid->setRowCount(1000);
    grid->setCell(1, 600, QStringLiteral("x"));
    grid->endUpdate();
    QCOMPARE(model->rowCount(), 99);
    grid->setRowCount(2000);
    grid->endUpdate();
    QCOMPARE(model->rowCount(), 1999);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(modelText(*grid, 600, 1), QStringLiteral("x"));
    QCOMPARE(grid->topRow(), 40);

    // Shrinking inside a batch: the view keeps the old count until the end
    // and reads empty texts beyond the real rows meanwhile.
    grid->setTopRow(1500);
    grid->beginUpdate();
    grid->setRowCount(3);
    QCOMPARE(model->rowCount(), 1999);
    QCOMPARE(modelText(*grid, 600, 1), QString());
    grid->repaintNow();
    QVERIFY(!grid->grab().isNull());
    grid->endUpdate();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(grid->topRow(), 1);
    QCOMPARE(grid->cell(1, 600), QStringLiteral("x"));

    // A top row set inside a batch takes effect at its end.
    grid->beginUpdate();
    grid->setRowCount(300);
    grid->setTopRow(250);
    grid->endUpdate();
    QCOMPARE(grid->topRow(), 250);

    // Shrinking and growing back inside one batch leaves the count as it
    // was, but the top row has followed the shrink.
    grid->beginUpdate();
    grid->setRowCount(2);
    grid->setRowCount(300);
    grid->endUpdate();
    QCOMPARE(grid->topRow(), 1);
    grid->setTopRow(250);

    // Outside a batch every count change reaches the view at once.
    grid->setRowCount(301);
    QCOMPARE(model->rowCount(), 300);
    QCOMPARE(reset.count(), 0);
}

void GridTest::largeBatch()
{
    // The largest listing: 65,530 instruction rows written one by one, the
    // table growing by one row after each, as the generator does.
    auto grid = shownGrid(2);
    QVERIFY(grid);
    grid->setColCount(6);
    grid->loadTitles(Texts::ListingTitles);
    constexpr int rows = 65530;
    QElapsedTimer timer;
    timer.start();
    grid->beginUpdate();
    for (int j = 0; j < rows; ++j) {
        GridStrings row = grid->rows(grid->rowCount() - 1);
        row.setQuoteChar(QLatin1Char('"'));
        row.setDelimiter(QLatin1Char(';'));
        row.setDelimitedText(QStringLiteral("\"%1\";\"%2\";\"Простая команда\"").arg(j / 10, 8).arg(j % 10 * 100, 10));
        grid->setRowCount(grid->rowCount() + 1);
    }
    grid->setRowCount(grid->rowCount() - 1);
    grid->endUpdate();
    qInfo("generated %d rows in %lld ms", rows, static_cast<long long>(timer.elapsed()));

    QCOMPARE(grid->rowCount(), rows + 1);
    QCOMPARE(grid->model()->rowCount(), rows);
    QCOMPARE(modelText(*grid, rows, 0), QStringLiteral("%1").arg((rows - 1) / 10, 8));
    QCOMPARE(grid->row(), 1);

    grid->setRow(rows);
    QCOMPARE(grid->topRow(), rows - 11);
    const QRect last = grid->visualRect(grid->model()->index(rows - 1, 0));
    QVERIFY(last.top() >= 0 && last.bottom() < grid->viewport()->height());

    // A whole column emptied and filled again puts entry k back on row k.
    const QStringList saved = grid->cols(1).toList();
    grid->cols(1).clear();
    grid->cols(1).addStrings(saved);
    QCOMPARE(grid->cols(1).toList(), saved);
    QCOMPARE(grid->cols(1).indexOf(saved.at(rows)), 10); // first row with the same offset
}

void GridTest::cellAnnotations_data()
{
    QTest::addColumn<int>("width");       // of column 1
    QTest::addColumn<QString>("text");    // of cell (1, 2)
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("drawn");   // the note that shows, "" for none
    QTest::newRow("room beside the text") << 90 << "  12" << "n 345" << "" << "n 345";
    QTest::newRow("no text: the whole cell") << 60 << "" << "n 3" << "" << "n 3";
    QTest::newRow("the fallback when the note does not fit") << 60 << "  12" << "a long note 12345" << "45" << "45";
    QTest::newRow("no room: nothing") << 40 << "1234567" << "n" << "" << "";
    // The column runs beyond the viewport: the note stays in view.
    QTest::newRow("under the edge of the view") << 900 << "  12" << "n 345" << "" << "n 345";
}

void GridTest::cellAnnotations()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QString, note);
    QFETCH(QString, fallback);
    QFETCH(QString, drawn);

    auto grid = shownGrid(6);
    QVERIFY(grid);
    grid->setColWidth(1, width);
    grid->setCell(1, 2, text);
    const QRect cell = grid->visualRect(grid->model()->index(1, 1)).intersected(grid->viewport()->rect());
    const auto render = [&grid](const QString& noteText, const QString& fallbackText) {
        if (noteText.isEmpty()) {
            grid->setCellAnnotation({});
        } else {
            grid->setCellAnnotation([noteText, fallbackText](int col, int row) {
                StringGrid::CellAnnotation a;
                if (col == 1 && row == 2) {
                    a.text = noteText;
                    a.fallback = fallbackText;
                }
                return a;
            });
        }
        return grid->viewport()->grab().toImage();
    };
    const QImage plain = render({}, {});
    const QImage annotated = render(note, fallback);

    // The note changes pixels right of the cell's text only, inside the
    // cell as far as it is in view.
    const int textEnd = cell.left() + 2 + grid->fontMetrics().horizontalAdvance(text);
    QRect changed;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != annotated.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    QCOMPARE(changed.isEmpty(), drawn.isEmpty());
    if (!drawn.isEmpty()) {
        QVERIFY(cell.contains(changed));
        QVERIFY(changed.left() > textEnd);
        QCOMPARE(annotated, render(drawn, {})); // the fallback, when it is the one drawn
    }
    QCOMPARE(modelText(*grid, 2, 1), text);
}

void GridTest::annotationBackgroundsAndRepaint()
{
    auto grid = shownGrid(6);
    QVERIFY(grid);
    for (int r = 1; r < 6; ++r)
        grid->setCell(0, r, QString::number(r));
    QString note = QStringLiteral("a");
    QSet<int> askedRows;
    grid->setCellAnnotation([&note, &askedRows](int col, int row) {
        askedRows.insert(row);
        StringGrid::CellAnnotation a;
        if (row <= 2)
            a.background = Qt::yellow;
        if (col == 0 && row == 3)
            a.text = note;
        return a;
    });
    const QImage image = grid->viewport()->grab().toImage();
    const auto pixel = [&](int row, int col) {
        return image.pixelColor(grid->visualRect(grid->model()->index(row - 1, col)).center() + QPoint(20, 0));
    };
    // Grid rows are asked for; the current row keeps its highlight.
    QVERIFY(!askedRows.isEmpty() && *std::min_element(askedRows.begin(), askedRows.end()) == 1);
    QCOMPARE(pixel(2, 0), QColor(Qt::yellow));
    QCOMPARE(pixel(1, 0), grid->palette().color(QPalette::Highlight));
    QCOMPARE(modelText(*grid, 3, 0), QStringLiteral("3"));

    // A changed note reaches the screen once annotationsChanged() says so.
    const auto onScreen = [&grid] {
        return grid->screen()->grabWindow(grid->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto fresh = [&grid] { return grid->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    settle();
    QCOMPARE(onScreen(), fresh());
    note = QStringLiteral("changed");
    settle();
    QVERIFY(onScreen() != fresh());
    grid->annotationsChanged();
    settle();
    QCOMPARE(onScreen(), fresh());
}

void GridTest::displayTextIsShownNotStored()
{
    auto grid = shownGrid(6);
    QVERIFY(grid);
    const QString title = QStringLiteral("Команда");
    const QString command = Texts::Simple;
    grid->setCell(1, 0, title);
    grid->setCell(1, 3, command);
    grid->setCell(2, 3, command); // another column: left as it is
    grid->repaintNow();
    const QImage plain = grid->grab().toImage();

    const QAbstractItemModel* model = grid->model();
    QSignalSpy headerChanged(model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy dataChanged(model, &QAbstractItemModel::dataChanged);
    const auto shown = [](int col, int row, const QString& text) {
        if (col != 1)
            return text;
        if (row == 0)
            return text == QStringLiteral("Команда") ? QStringLiteral("Instruction") : text;
        return text == Texts::Simple ? QStringLiteral("Simple instruction") : text;
    };
    grid->setDisplayText(shown);
    QCOMPARE(headerChanged.count(), 1);
    QCOMPARE(dataChanged.count(), 1);
    grid->repaintNow();
    const QImage translated = grid->grab().toImage();

    // The view shows the provider's texts, title row included; the cells
    // and everything reading them keep their own.
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Instruction"));
    QCOMPARE(modelText(*grid, 3, 1), QStringLiteral("Simple instruction"));
    QCOMPARE(modelText(*grid, 3, 2), command);
    QCOMPARE(grid->displayText(1, 3), QStringLiteral("Simple instruction"));
    QCOMPARE(grid->cell(1, 0), title);
    QCOMPARE(grid->cell(1, 3), command);
    QCOMPARE(grid->cols(1).indexOf(command), 3);
    QVERIFY(translated != plain);

    // Drawn exactly as cells that hold the shown texts would be.
    grid->setDisplayText({});
    grid->setCell(1, 0, QStringLiteral("Instruction"));
    grid->setCell(1, 3, QStringLiteral("Simple instruction"));
    grid->repaintNow();
    QCOMPARE(grid->grab().toImage(), translated);

    // Without a provider the grid is drawn from its cells again.
    grid->setCell(1, 0, title);
    grid->setCell(1, 3, command);
    grid->repaintNow();
    QVERIFY(!grid->hasDisplayText());
    QCOMPARE(grid->grab().toImage(), plain);
    QCOMPARE(modelText(*grid, 3, 1), command);
}

void GridTest::windowTablesStayAsKeptWhenTranslated()
{
    // Four pages of 1 KB: row 2 reads data page 3, row 4 jumps to row 2.
    std::vector<ProgramRow> program(40);
    for (std::size_t i = 0; i < program.size(); ++i) {
        program[i].page = static_cast<std::uint16_t>(i / 10);
        program[i].offset = static_cast<std::uint16_t>(100 * (i % 10));
    }
    program[1].kind = ProgramRow::Kind::Data;
    program[1].refPage = 3;
    program[3].kind = ProgramRow::Kind::Jump;
    program[3].refOffset = 100;
    TVMSimulator w;
    w.ShowProgram({4, 1, 1, 2, 1}, program);
    QVERIFY(showWindow(w));
    w.LoadClick();
    w.RunClick();
    const QStringList loaded = tables(w);
    w.RunClick();
    const QStringList stepped = tables(w);
    w.UnDoBtnClick();
    QCOMPARE(tables(w), loaded);
    QVERIFY(!w.WorkMemoryGrid->hasDisplayText()); // in the cells' own language nothing is replaced

    MarkingTranslator marking({QStringLiteral("TVMSimulator")});
    QVERIFY(QCoreApplication::installTranslator(&marking));
    QCoreApplication::processEvents();
    const QAbstractItemModel* listing = w.WorkMemoryGrid->model();
    const auto header = [](const TVertGrid* grid, int col) {
        return grid->model()->headerData(col, Qt::Horizontal).toString();
    };
    QCOMPARE(header(w.WorkMemoryGrid, 2), MarkingTranslator::marked(Texts::ListingTitles.at(2)));
    QCOMPARE(header(w.WorkMemoryGrid, 5), QStringLiteral(" "));
    QCOMPARE(header(w.PageState, 0), MarkingTranslator::marked(Texts::PageTitles.at(0)));
    QCOMPARE(header(w.PageState, 1), QStringLiteral("MEM/DISK"));
    QCOMPARE(header(w.LFUStack, 0), MarkingTranslator::marked(Texts::LfuTitles.at(0)));
    QCOMPARE(modelText(*w.WorkMemoryGrid, 1, 2), MarkingTranslator::marked(Texts::Simple));
    QCOMPARE(modelText(*w.WorkMemoryGrid, 2, 2), MarkingTranslator::marked(Texts::Data));
    QCOMPARE(modelText(*w.WorkMemoryGrid, 4, 2), MarkingTranslator::marked(Texts::Jump));
    QCOMPARE(listing->data(listing->index(0, 0)).toString(), w.WorkMemoryGrid->cell(0, 1));

    // The tables keep the texts they had: the run reads its commands and
    // the undo writes its snapshot back as before the switch.
    QCOMPARE(tables(w), loaded);
    QCOMPARE(w.ProgramListing(), program);
    w.RunClick();
    QCOMPARE(tables(w), stepped);
    w.UnDoBtnClick();
    QCOMPARE(tables(w), loaded);
    QCOMPARE(w.captureTables().SavedPageNumbers.at(0), Texts::PageTitles.at(0));

    QVERIFY(QCoreApplication::removeTranslator(&marking));
    QCoreApplication::processEvents();
    QCOMPARE(header(w.WorkMemoryGrid, 2), Texts::ListingTitles.at(2));
    QCOMPARE(modelText(*w.WorkMemoryGrid, 2, 2), Texts::Data);
    QVERIFY(!w.WorkMemoryGrid->hasDisplayText());
    QCOMPARE(tables(w), loaded);
}

void GridTest::listBoxItems_data()
{
    QTest::addColumn<QString>("op"); // "append", "insert" or "remove"
    QTest::addColumn<int>("index");  // for insert and remove
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("currentAfter");
    QTest::addColumn<int>("notifiedRow"); // the row the view is told of, -1 for none

    // Starting from a, b, c with the given current item.
    QTest::newRow("append") << "append" << 0 << 2 << QStringList{"a", "b", "c", "x"} << 2 << 3;
    QTest::newRow("insert at 0 keeps current") << "insert" << 0 << 0 << QStringList{"x", "a", "b", "c"} << 1 << 0;
    QTest::newRow("insert at current") << "insert" << 1 << 1 << QStringList{"a", "x", "b", "c"} << 2 << 1;
    QTest::newRow("insert after current") << "insert" << 2 << 1 << QStringList{"a", "b", "x", "c"} << 1 << 2;
    QTest::newRow("insert, no current") << "insert" << 0 << -1 << QStringList{"x", "a", "b", "c"} << -1 << 0;
    QTest::newRow("insert beyond end appends") << "insert" << 7 << 2 << QStringList{"a", "b", "c", "x"} << 2 << 3;
    QTest::newRow("insert before start at 0") << "insert" << -3 << 2 << QStringList{"x", "a", "b", "c"} << 3 << 0;
    QTest::newRow("remove before current keeps it") << "remove" << 0 << 2 << QStringList{"b", "c"} << 1 << 0;
    QTest::newRow("remove after current") << "remove" << 2 << 1 << QStringList{"a", "b"} << 1 << 2;
    QTest::newRow("remove current: none") << "remove" << 1 << 1 << QStringList{"a", "c"} << -1 << 1;
    QTest::newRow("remove out of range") << "remove" << 3 << 1 << QStringList{"a", "b", "c"} << 1 << -1;
    QTest::newRow("remove negative") << "remove" << -1 << 1 << QStringList{"a", "b", "c"} << 1 << -1;
}

void GridTest::listBoxItems()
{
    QFETCH(QString, op);
    QFETCH(int, index);
    QFETCH(int, current);
    QFETCH(QStringList, items);
    QFETCH(int, currentAfter);
    QFETCH(int, notifiedRow);

    ListBox box(nullptr);
    box.setItems({"a", "b", "c"});
    box.setItemIndex(current);
    QSignalSpy inserted(box.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(box.model(), &QAbstractItemModel::rowsRemoved);
    if (op == QLatin1String("append"))
        box.append(QStringLiteral("x"));
    else if (op == QLatin1String("insert"))
        box.insert(index, QStringLiteral("x"));
    else
        box.remove(index);

    QCOMPARE(box.items(), items);
    QCOMPARE(box.itemIndex(), currentAfter);
    // The view is told of the one row, not of a new list.
    QSignalSpy& told = op == QLatin1String("remove") ? removed : inserted;
    QCOMPARE(inserted.count() + removed.count(), notifiedRow >= 0 ? 1 : 0);
    if (notifiedRow >= 0) {
        QCOMPARE(told.at(0).at(1).toInt(), notifiedRow);
        QCOMPARE(told.at(0).at(2).toInt(), notifiedRow);
    }
    QCOMPARE(box.model()->rowCount(), items.size());
}

QTEST_MAIN(GridTest)
#include "tst_grid.moc"
