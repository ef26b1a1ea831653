#include "analysis/TableChanges.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace {

// The same text object: a copy of the other (QString shares its text), not
// only the same characters.
bool same(const QString& a, const QString& b)
{
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(QString)) == 0;
}

// The same key: the same object or, a key written anew, the same characters
// (the keys of one table are distinct texts).
bool sameKey(const QString& a, const QString& b)
{
    return same(a, b) || a == b;
}

// The objects of rows from .. to-1 are the same in both.
bool sameRun(const QString* a, const QString* b, int from, int to)
{
    return std::memcmp(static_cast<const void*>(a + from), static_cast<const void*>(b + from),
                       sizeof(QString) * static_cast<std::size_t>(to - from))
           == 0;
}

constexpr int Block = 32;

// The first row from `from` on whose objects differ, or `to`.
int firstDifference(const QString* a, const QString* b, int from, int to)
{
    int row = from;
    while (row < to) {
        const int end = std::min(to, row + Block);
        if (!sameRun(a, b, row, end)) {
            while (same(a[row], b[row]))
                ++row;
            return row;
        }
        row = end;
    }
    return to;
}

// One past the last row below `to` whose objects differ, or `from`.
int lastDifference(const QString* a, const QString* b, int from, int to)
{
    int row = to;
    while (row > from) {
        const int begin = std::max(from, row - Block);
        if (!sameRun(a, b, begin, row)) {
            while (same(a[row - 1], b[row - 1]))
                --row;
            return row;
        }
        row = begin;
    }
    return from;
}

// More moves than this in one table and one step: kept whole instead. A run
// command moves a row or an item at most twice.
constexpr int MostMoves = 8;

} // namespace

std::uint32_t TextStore::index(const QString& text)
{
    auto it = m_index.constFind(text);
    if (it == m_index.constEnd()) {
        const auto index = static_cast<std::uint32_t>(m_texts.size());
        m_texts.append(text);
        it = m_index.insert(text, index);
    }
    return it.value();
}

TextStore::Column TextStore::encode(const QStringList& column)
{
    std::vector<std::uint32_t> indexes;
    indexes.reserve(static_cast<std::size_t>(column.size()));
    for (const QString& text : column)
        indexes.push_back(index(text));
    Column out;
    if (m_texts.size() <= 0x10000)
        out.narrow.assign(indexes.begin(), indexes.end());
    else
        out.wide = std::move(indexes);
    return out;
}

QStringList TextStore::decode(const Column& column) const
{
    QStringList out;
    const auto add = [&](const auto& indexes) {
        out.reserve(static_cast<qsizetype>(indexes.size()));
        for (const auto index : indexes)
            out.append(m_texts.at(static_cast<qsizetype>(index)));
    };
    if (column.wide.empty())
        add(column.narrow);
    else
        add(column.wide);
    return out;
}

void TextStore::clear()
{
    m_texts.clear();
    m_index.clear();
}

TableChanges::TableChanges(std::vector<TableLayout> layout, int spacing)
    : m_layout(std::move(layout)), m_spacing(std::max(1, spacing))
{
    for (const TableLayout& table : m_layout) {
        m_firstColumn.push_back(m_columnCount);
        m_columnCount += table.columns;
    }
}

void TableChanges::clear()
{
    m_moves.clear();
    m_writes.clear();
    m_wholes.clear();
    m_offsets.clear();
    m_copies.clear();
    m_store.clear();
    m_near.clear();
    m_nearState = -1;
    m_applied = 0;
}

void TableChanges::record(const Columns& state, const Columns* before)
{
    if (static_cast<int>(state.size()) != m_columnCount
        || (before && static_cast<int>(before->size()) != m_columnCount))
        throw std::invalid_argument("TableChanges::record: wrong number of columns");
    if (last() >= 0) {
        if (before) {
            describe(*before, state);
        } else {
            if (m_nearState != last())
                m_near = at(last());
            describe(m_near, state);
        }
    }
    m_offsets.push_back(Offsets{static_cast<std::uint32_t>(m_moves.size()),
                                static_cast<std::uint32_t>(m_writes.size()),
                                static_cast<std::uint32_t>(m_wholes.size())});
    const int recorded = last();
    if (before) {
        m_near.clear();
        m_nearState = -1;
    } else {
        m_near = state;
        m_nearState = recorded;
    }
    if (recorded % m_spacing == 0) {
        Copy copy;
        copy.state = recorded;
        if (copy.state == 0) {
            copy.plain = state;
        } else {
            copy.columns.reserve(state.size());
            for (const QStringList& column : state)
                copy.columns.push_back(m_store.encode(column));
        }
        m_copies.push_back(std::move(copy));
    }
}

void TableChanges::cutAfter(int state, const Columns* stateColumns)
{
    if (state < 0) {
        clear();
        return;
    }
    if (state >= last())
        return;
    if (stateColumns && static_cast<int>(stateColumns->size()) == m_columnCount) {
        m_near = *stateColumns;
        m_nearState = state;
    } else if (m_nearState > state) {
        m_near = at(state);
        m_nearState = state;
    }
    const Offsets& end = m_offsets[static_cast<std::size_t>(state)];
    m_moves.resize(end.moves);
    m_writes.resize(end.writes);
    m_wholes.resize(end.wholes);
    m_offsets.resize(static_cast<std::size_t>(state) + 1);
    while (!m_copies.empty() && m_copies.back().state > state)
        m_copies.pop_back();
}

TableChanges::Columns TableChanges::at(int state)
{
    if (state < 0 || state > last())
        throw std::out_of_range("TableChanges::at: no such state");
    // The nearest source: the state at hand, or a copy below or above.
    int from = m_nearState;
    int cost = from >= 0 ? std::abs(state - from) : -1;
    const Copy* copy = nullptr;
    const auto above = std::lower_bound(m_copies.begin(), m_copies.end(), state,
                                        [](const Copy& c, int s) { return c.state < s; });
    const auto consider = [&](const Copy& c) {
        const int c_cost = std::abs(state - c.state) + CopyCost;
        if (cost < 0 || c_cost < cost) {
            cost = c_cost;
            copy = &c;
        }
    };
    if (above != m_copies.end())
        consider(*above);
    if (above != m_copies.begin())
        consider(*(above - 1));

    Columns columns;
    if (copy && copy->state == 0) {
        from = 0;
        columns = copy->plain;
    } else if (copy) {
        from = copy->state;
        columns.reserve(copy->columns.size());
        for (const TextStore::Column& column : copy->columns)
            columns.push_back(m_store.decode(column));
    } else {
        columns = m_near;
    }
    m_applied = 0;
    for (int s = from + 1; s <= state; ++s, ++m_applied)
        forward(s, columns);
    for (int s = from; s > state; --s, ++m_applied)
        backward(s, columns);
    m_near = columns;
    m_nearState = state;
    return columns;
}

void TableChanges::describe(const Columns& before, const Columns& after)
{
    for (int t = 0; t < static_cast<int>(m_layout.size()); ++t)
        describeTable(t, before, after);
}

void TableChanges::describeTable(int t, const Columns& before, const Columns& after)
{
    const TableLayout& table = m_layout[static_cast<std::size_t>(t)];
    const int first = m_firstColumn[static_cast<std::size_t>(t)];
    const int columns = table.columns;
    const auto column = [first](const Columns& state, int c) -> const QStringList& {
        return state[static_cast<std::size_t>(first + c)];
    };

    bool differs = false;
    bool sameLength = true;
    const qsizetype length = column(before, 0).size();
    for (int c = 0; c < columns; ++c) {
        const QStringList& a = column(before, c);
        const QStringList& b = column(after, c);
        if (a.size() != b.size() || a.constData() != b.constData())
            differs = true;
        if (a.size() != length || b.size() != length)
            sameLength = false;
    }
    if (!differs)
        return;
    const auto keepWhole = [&] {
        for (int c = 0; c < columns; ++c) {
            const QStringList& a = column(before, c);
            const QStringList& b = column(after, c);
            if (a.size() != b.size() || a.constData() != b.constData())
                m_wholes.push_back(Whole{static_cast<std::uint16_t>(first + c), a, b});
        }
    };
    if (!sameLength || length > INT32_MAX) {
        keepWhole();
        return;
    }
    const int rows = static_cast<int>(length);

    // The rows moved, found in the key column: between the first and the
    // last row whose objects differ, each row that is not yet the one the
    // new state has there is either one taken out and put in further down
    // (the row after it is the one wanted), or one that came up from below.
    // perm[i]: the row of the window in the old state that stands at row i
    // of the window now.
    std::vector<Move> moves;
    std::vector<int> perm;
    int windowBegin = 0;
    int windowEnd = 0;
    if (table.keyColumn >= 0) {
        const QString* a = column(before, table.keyColumn).constData();
        const QString* b = column(after, table.keyColumn).constData();
        windowBegin = firstDifference(a, b, 0, rows);
        windowEnd = lastDifference(a, b, windowBegin, rows);
        const int width = windowEnd - windowBegin;
        perm.resize(static_cast<std::size_t>(std::max(width, 0)));
        std::iota(perm.begin(), perm.end(), 0);
        a += windowBegin;
        b += windowBegin;
        int unmatched = 0;
        const auto old = [&](int i) -> const QString& { return a[perm[static_cast<std::size_t>(i)]]; };
        // The row after j whose key is `key`, or -1: the same object looked
        // for first (an item moved), the same characters only then (a key
        // written anew), since comparing characters costs more.
        const auto find = [width](int j, const auto& at, const QString& key) {
            for (int m = j + 1; m < width; ++m) {
                if (same(at(m), key))
                    return m;
            }
            for (int m = j + 1; m < width; ++m) {
                if (at(m) == key)
                    return m;
            }
            return -1;
        };
        for (int j = 0; j < width;) {
            if (sameKey(old(j), b[j])) {
                ++j;
                continue;
            }
            bool moved = false;
            if (j + 1 < width && sameKey(old(j + 1), b[j])) {
                // Row j went down: to where the new state has it.
                const int m = find(j, [&](int i) -> const QString& { return b[i]; }, old(j));
                if (m >= 0) {
                    moves.push_back(Move{static_cast<std::uint16_t>(t), windowBegin + j, windowBegin + m});
                    std::rotate(perm.begin() + j, perm.begin() + j + 1, perm.begin() + m + 1);
                    moved = true;
                }
            }
            if (!moved) {
                // The row wanted at j came up from below.
                const int m = find(j, old, b[j]);
                if (m >= 0) {
                    moves.push_back(Move{static_cast<std::uint16_t>(t), windowBegin + m, windowBegin + j});
                    std::rotate(perm.begin() + j, perm.begin() + m, perm.begin() + m + 1);
                    moved = true;
                }
            }
            if (!moved) {
                // A key written anew: a write, below.
                ++unmatched;
                ++j;
            }
            if (static_cast<int>(moves.size()) + unmatched > MostMoves) {
                keepWhole();
                return;
            }
        }
    }

    m_moves.insert(m_moves.end(), moves.begin(), moves.end());
    // The cells written, in the new state's rows: compared with the old row
    // that moved there.
    for (int c = 0; c < columns; ++c) {
        const QString* a = column(before, c).constData();
        const QString* b = column(after, c).constData();
        if (a == b && windowBegin >= windowEnd)
            continue; // the very same column
        // Another object with the same characters changes nothing a state
        // holds: only other characters are kept.
        const auto write = [&](int row, const QString& old) {
            if (same(old, b[row]))
                return;
            const std::uint32_t before = m_store.index(old);
            const std::uint32_t after = m_store.index(b[row]);
            if (before != after)
                m_writes.push_back(Write{static_cast<std::uint16_t>(first + c), row, before, after});
        };
        int row = firstDifference(a, b, 0, windowBegin);
        const int lastBefore = lastDifference(a, b, row, windowBegin);
        for (; row < lastBefore; ++row)
            write(row, a[row]);
        for (row = windowBegin; row < windowEnd; ++row)
            write(row, a[windowBegin + perm[static_cast<std::size_t>(row - windowBegin)]]);
        row = firstDifference(a, b, windowEnd, rows);
        const int lastAfter = lastDifference(a, b, row, rows);
        for (; row < lastAfter; ++row)
            write(row, a[row]);
    }
}

void TableChanges::forward(int state, Columns& columns) const
{
    const Offsets& from = m_offsets[static_cast<std::size_t>(state - 1)];
    const Offsets& to = m_offsets[static_cast<std::size_t>(state)];
    for (std::uint32_t i = from.moves; i < to.moves; ++i) {
        const Move& m = m_moves[i];
        const TableLayout& table = m_layout[m.table];
        const int first = m_firstColumn[m.table];
        for (int c = 0; c < table.columns; ++c)
            columns[static_cast<std::size_t>(first + c)].move(m.from, m.to);
    }
    for (std::uint32_t i = from.writes; i < to.writes; ++i) {
        const Write& w = m_writes[i];
        columns[w.column][w.row] = m_store.text(w.after);
    }
    for (std::uint32_t i = from.wholes; i < to.wholes; ++i)
        columns[m_wholes[i].column] = m_wholes[i].after;
}

void TableChanges::backward(int state, Columns& columns) const
{
    const Offsets& from = m_offsets[static_cast<std::size_t>(state - 1)];
    const Offsets& to = m_offsets[static_cast<std::size_t>(state)];
    for (std::uint32_t i = to.wholes; i-- > from.wholes;)
        columns[m_wholes[i].column] = m_wholes[i].before;
    for (std::uint32_t i = to.writes; i-- > from.writes;) {
        const Write& w = m_writes[i];
        columns[w.column][w.row] = m_store.text(w.before);
    }
    for (std::uint32_t i = to.moves; i-- > from.moves;) {
        const Move& m = m_moves[i];
        const TableLayout& table = m_layout[m.table];
        const int first = m_firstColumn[m.table];
        for (int c = 0; c < table.columns; ++c)
            columns[static_cast<std::size_t>(first + c)].move(m.to, m.from);
    }
}
