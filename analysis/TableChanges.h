#pragma once
// The states of a few tables of texts over a run, kept small: the change
// each step made (the rows it moved and the cells it wrote, with their texts
// before and after) and, every so often, a compact copy of the whole state.
// Any state of the run comes back from the nearest copy or from a state at
// hand, with the changes in between made forward or taken back, so going
// to a step costs at most half the copies' spacing in changes, whatever the
// run's length.
//
// A table is a few columns of one length (the columns of a grid, or a list
// as a table of one column). Its rows can move when it has a key column: a
// column whose texts are distinct text objects (QString shares its text
// between copies; the key of a row is the text object, not only its
// characters). The changes are found by comparing the text objects of the
// two states; a cell that holds another object counts as written, even
// with the same characters, which is never wrong, only a little larger.
// The columns of all tables are given as one flat array, table by table.
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

struct TableLayout {
    int columns = 1;
    int keyColumn = -1; // the column whose text objects name the rows; -1: the rows never move
};

// A compact copy of the columns' texts: each distinct text once, the cells
// as its index (16 bits wide while there are few enough texts).
class TextStore {
public:
    struct Column {
        std::vector<std::uint16_t> narrow;
        std::vector<std::uint32_t> wide; // used once there are more texts than 16 bits number
    };
    Column encode(const QStringList& column);
    QStringList decode(const Column& column) const;
    // One text's index, the text kept from then on; and back.
    std::uint32_t index(const QString& text);
    const QString& text(std::uint32_t index) const { return m_texts.at(static_cast<qsizetype>(index)); }
    void clear();
    std::size_t texts() const { return static_cast<std::size_t>(m_texts.size()); }

private:
    QStringList m_texts;
    QHash<QString, std::uint32_t> m_index;
};

class TableChanges {
public:
    using Columns = std::vector<QStringList>; // every table's columns, table by table

    static constexpr int DefaultSpacing = 512; // states between two compact copies
    // Decoding a copy costs about as much as making this many changes: a
    // state at hand nearer than a copy by less is taken instead.
    static constexpr int CopyCost = 32;

    explicit TableChanges(std::vector<TableLayout> layout, int spacing = DefaultSpacing);

    int columnCount() const { return m_columnCount; }
    // The states recorded: 0 .. last(); -1 while none.
    int last() const { return static_cast<int>(m_offsets.size()) - 1; }
    int spacing() const { return m_spacing; }
    int copies() const { return static_cast<int>(m_copies.size()); }

    // Forgets every state; the next one recorded is state 0.
    void clear();
    // The next state (columns as columnCount() lists, table by table).
    // before, when the caller has it: texts equal to the last state's, which
    // the change is found against; then nothing is kept at hand, so that
    // the state's lists stay shared with the caller alone (a write of the
    // caller's into them copies nothing on their account).
    void record(const Columns& state, const Columns* before = nullptr);
    // Keeps states 0 .. state only. stateColumns, when the caller has them
    // at hand (texts equal to that state's, e.g. the tables an undo wrote
    // back), save working it out from the states after it.
    void cutAfter(int state, const Columns* stateColumns = nullptr);
    // State `state` (0 .. last()), from the nearest copy or from the last
    // state recorded or asked for, whichever is nearer: at most
    // spacing() / 2 + CopyCost changes.
    Columns at(int state);
    // How many changes the last at() made or took back.
    int changesApplied() const { return m_applied; }

private:
    struct Move {
        std::uint16_t table = 0;
        std::int32_t from = 0;
        std::int32_t to = 0;
    };
    // A cell written: its texts before and after, as indexes into the
    // store (each distinct text kept once, not one text object a step).
    struct Write {
        std::uint16_t column = 0;
        std::int32_t row = 0;
        std::uint32_t before = 0;
        std::uint32_t after = 0;
    };
    // A column whose length changed, or a table whose rows moved too much
    // to describe: the whole column before and after.
    struct Whole {
        std::uint16_t column = 0;
        QStringList before;
        QStringList after;
    };
    // Where the change that led to a state ends in each list (the change of
    // state s runs from the ends of state s-1).
    struct Offsets {
        std::uint32_t moves = 0;
        std::uint32_t writes = 0;
        std::uint32_t wholes = 0;
    };
    // The first state's copy is the columns themselves (they share their
    // texts with whoever recorded them; the start of a run stays quick);
    // the others are compact.
    struct Copy {
        int state = 0;
        std::vector<TextStore::Column> columns;
        Columns plain;
    };

    void describe(const Columns& before, const Columns& after);
    void describeTable(int table, const Columns& before, const Columns& after);
    void forward(int state, Columns& columns) const;  // state-1 -> state
    void backward(int state, Columns& columns) const; // state -> state-1

    std::vector<TableLayout> m_layout;
    std::vector<int> m_firstColumn; // of each table in the flat array
    int m_columnCount = 0;
    int m_spacing = DefaultSpacing;

    // In blocks, like every record of a run: no spare room of a growing array.
    std::deque<Move> m_moves;
    std::deque<Write> m_writes;
    std::deque<Whole> m_wholes;
    std::deque<Offsets> m_offsets; // per state
    std::vector<Copy> m_copies;     // by state, ascending
    TextStore m_store;

    // A state at hand: the last one recorded or asked for.
    Columns m_near;
    int m_nearState = -1;
    int m_applied = 0;
};
