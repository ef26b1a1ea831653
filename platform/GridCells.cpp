/*
 * Stores grid cell texts in one list per column, where a column is either a plain string list in
 * m_columns or a coded record in m_coded with its plain list left empty. Reads and length queries
 * therefore look at the coded form first, and writers decode a coded column before touching its
 * list. Both forms drop empty cells at their end, so a column's length also tells a writer where
 * nothing is stored. The bulk replacements go column by column and take over whole lists or codes
 * where no stored row lies beyond the range, falling back to replaceInColumn() otherwise.
 */
#include "platform/GridCells.h"

#include "platform/Errors.h"
#include "platform/ListMove.h"

#include <algorithm>
#include <utility>

void throwGridIndexError()
{
    throw GridError(QStringLiteral("Grid index out of range"));
}

// The reference points into the storage or to a static empty string, so it holds only until the
// column is next written or decoded.
const QString& GridCells::at(int col, int row) const
{
    static const QString empty;
    if (row < 0 || col < 0 || static_cast<std::size_t>(col) >= m_columns.size())
        return empty;
    if (isCoded(static_cast<std::size_t>(col))) {
        const Coded& coded = *m_coded[static_cast<std::size_t>(col)];
        if (row < coded.head.size())
            return coded.head.at(row);
        // Codes count from the end of the head: with a head of 2 rows, row 5 reads codes[3].
        const auto i = static_cast<std::size_t>(row - coded.head.size());
        return i < coded.codes.size() ? coded.texts.at(coded.codes[i]) : empty;
    }
    const QStringList& column = m_columns[static_cast<std::size_t>(col)];
    if (row >= column.size())
        return empty;
    return column.at(row);
}

// Handing out a list needs the plain form, so this const call may decode the column for good. The
// reference is to the live list, not a snapshot; a caller that keeps the texts across writes must
// copy the list, which shares its data.
const QStringList& GridCells::column(int col) const
{
    static const QStringList none;
    if (col < 0 || static_cast<std::size_t>(col) >= m_columns.size())
        return none;
    decode(static_cast<std::size_t>(col));
    return m_columns[static_cast<std::size_t>(col)];
}

void GridCells::store(int col, int row, const QString& text)
{
    if (col < 0 || row < 0)
        throwGridIndexError();
    // A coded column's plain list is empty, so writing there without decoding would lose the
    // stored rows.
    decode(static_cast<std::size_t>(col));
    if (text.isEmpty()) {
        // An absent cell already reads as empty.
        if (static_cast<std::size_t>(col) >= m_columns.size())
            return;
        QStringList& column = m_columns[static_cast<std::size_t>(col)];
        if (row >= column.size() || std::as_const(column).at(row).isEmpty())
            return;
        column[row] = text;
        // Emptying the last filled cell can expose empty ones above it: "a", "", "b" with row 2
        // emptied shrinks to one row.
        trimColumn(col);
        return;
    }
    // Asks for row cells, not row + 1, so that a text past the end is appended. For a column of 3
    // rows and row 5, the list grows to 5 and the text becomes the sixth.
    QStringList& column = columnForWrite(col, row);
    if (row == column.size())
        column.append(text);
    else {
        if (row > column.size())
            column.resize(row + 1);
        column[row] = text;
    }
}

void GridCells::clearRow(int row)
{
    if (row < 0)
        return;
    const auto index = static_cast<qsizetype>(row);
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        // A coded column that ends above the row has nothing to clear and keeps its codes.
        if (isCoded(c) && index < storedRows(c))
            decode(c);
        QStringList& column = m_columns[c];
        // The read through as_const does not detach a shared list; only a cell that really changes
        // causes a copy.
        if (index < column.size() && !std::as_const(column).at(index).isEmpty()) {
            column[index] = QString();
            trimColumn(static_cast<int>(c));
        }
    }
}

void GridCells::clearColumn(int col, int rows)
{
    if (col < 0 || static_cast<std::size_t>(col) >= m_columns.size())
        return;
    // When the range covers all stored rows, the codes are dropped without first being expanded
    // into texts that would be thrown away.
    if (isCoded(static_cast<std::size_t>(col)) && storedRows(static_cast<std::size_t>(col)) <= rows)
        m_coded[static_cast<std::size_t>(col)].reset();
    decode(static_cast<std::size_t>(col));
    QStringList& column = m_columns[static_cast<std::size_t>(col)];
    if (column.size() <= rows) {
        // Every stored cell is emptied: the column holds nothing more.
        column = QStringList();
    } else {
        // No trimming is needed here: the column's last cell lies below the cleared rows and is
        // not empty.
        for (qsizetype r = 0; r < rows; ++r)
            column[r] = QString();
    }
}

void GridCells::moveRow(int from, int to, int cols)
{
    if (from == to)
        return;
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    cols = std::min<int>(cols, static_cast<int>(m_columns.size()));
    for (int c = 0; c < cols; ++c) {
        // Rows at or beyond a column's end are empty: nothing moves there.
        if (storedRows(static_cast<std::size_t>(c)) <= low)
            continue;
        decode(static_cast<std::size_t>(c));
        // Both indexes must exist for the move, so the column is lengthened first and trimmed
        // after. Moving row 5 to row 1 in "a", "b", "c" grows it to 6 rows, gives "a", "", "b",
        // "c", "", "" and trims it to 4.
        MoveListItem(columnForWrite(c, high + 1), from, to);
        trimColumn(c);
    }
}

void GridCells::replaceRows(int first, int count, std::vector<QStringList> texts)
{
    if (first < 0 || count < 0)
        throwGridIndexError();
    if (count == 0)
        return;
    // The larger count matters both ways: columns without a given list still have the range
    // emptied, and lists beyond the known columns create new ones.
    const std::size_t cols = std::max(m_columns.size(), texts.size());
    for (std::size_t c = 0; c < cols; ++c)
        replaceInColumn(c, first, count, c < texts.size() ? std::move(texts[c]) : QStringList());
}

void GridCells::replaceRowsCoded(int first, int count, std::vector<CodedTexts> texts)
{
    if (first < 0 || count < 0)
        throwGridIndexError();
    if (count == 0)
        return;
    const qsizetype end = static_cast<qsizetype>(first) + count;
    const std::size_t cols = std::max(m_columns.size(), texts.size());
    for (std::size_t c = 0; c < cols; ++c) {
        CodedTexts given;
        if (c < texts.size())
            given = std::move(texts[c]);
        if (given.codes.size() > static_cast<std::size_t>(count))
            given.codes.resize(static_cast<std::size_t>(count));
        std::size_t filled = given.codes.size();
        // Trailing codes that name an empty text are cut, since a coded column must not end in an
        // empty cell.
        while (filled > 0 && given.texts.at(given.codes[filled - 1]).isEmpty())
            --filled;
        given.codes.resize(filled);
        if (filled > 0 && storedRows(c) <= end) {
            // Every stored row from the first on is replaced: the rows above
            // it as they are, then the codes.
            Coded coded;
            coded.head.reserve(first);
            // at() gives "" past the column's end, so the head has exactly first rows and the
            // codes start at the right row. This must run before the old forms of the column are
            // replaced below.
            for (int r = 0; r < first; ++r)
                coded.head.append(at(static_cast<int>(c), r));
            coded.texts = std::move(given.texts);
            coded.codes = std::move(given.codes);
            // m_columns must cover each coded column too, because at() and column() check the
            // index against its size.
            if (c >= m_columns.size())
                m_columns.resize(c + 1);
            if (c >= m_coded.size())
                m_coded.resize(c + 1);
            m_columns[c] = QStringList();
            m_coded[c] = std::move(coded);
            continue;
        }
        QStringList list;
        list.reserve(static_cast<qsizetype>(filled));
        for (std::size_t i = 0; i < filled; ++i)
            list.append(given.texts.at(given.codes[i]));
        replaceInColumn(c, first, count, std::move(list));
    }
}

void GridCells::replaceRowsWhole(int first, int count, std::vector<QStringList> columns)
{
    if (first < 0 || count < 0)
        throwGridIndexError();
    if (count == 0)
        return;
    const qsizetype end = static_cast<qsizetype>(first) + count;
    const std::size_t cols = std::max(m_columns.size(), columns.size());
    for (std::size_t c = 0; c < cols; ++c) {
        QStringList given;
        if (c < columns.size())
            given = std::move(columns[c]);
        // The list as it is, when it is what the column is to hold: its rows
        // above the first those of the column, its rows from the first on
        // within the range and not ending in an empty one.
        bool whole = given.size() > first && given.size() <= end && !given.constLast().isEmpty()
                     && storedRows(c) <= end;
        // A single differing row above the range rules out taking the list, as it would change
        // cells outside the range.
        for (int r = 0; whole && r < first; ++r)
            whole = given.at(r) == at(static_cast<int>(c), r);
        if (whole) {
            if (c >= m_columns.size())
                m_columns.resize(c + 1);
            // A coded form left in place would hide the new list from at().
            if (isCoded(c))
                m_coded[c].reset();
            m_columns[c] = std::move(given);
            continue;
        }
        replaceInColumn(c, first, count, given.size() > first ? given.mid(first) : QStringList());
    }
}

void GridCells::replaceInColumn(std::size_t c, int first, int count, QStringList given)
{
    const qsizetype end = static_cast<qsizetype>(first) + count;
    if (given.size() > count)
        given.resize(count);
    // The rows up to the last text given; the rest of the range is
    // emptied.
    qsizetype filled = given.size();
    while (filled > 0 && given.at(filled - 1).isEmpty())
        --filled;
    if (isCoded(c)) {
        Coded& coded = *m_coded[c];
        if (filled == 0 && storedRows(c) <= end && first >= coded.head.size()) {
            // Only coded rows are emptied, and every one from the first on.
            coded.codes.resize(static_cast<std::size_t>(first - coded.head.size()));
            trimCoded(c);
            return;
        }
        decode(c);
    }
    if (c >= m_columns.size()) {
        if (filled == 0)
            return;
        m_columns.resize(c + 1);
    }
    QStringList& column = m_columns[c];
    if (column.size() <= first) {
        // Nothing stored from the first row on: the texts follow.
        if (filled == 0)
            return;
        if (given.size() != filled)
            given.resize(filled);
        // Pads the gap with empty cells: 2 stored rows, first 4 and 3 texts make 7 rows. The last
        // text is not empty, so no trim follows.
        column.resize(first);
        column.append(std::move(given));
        return;
    }
    if (column.size() <= end) {
        // The rows from the first on are all replaced: the rows above
        // it and the texts make the column, and the stored texts are
        // released, not copied first (the column may be shared).
        QStringList made;
        made.reserve(first + filled);
        made.append(column.cbegin(), column.cbegin() + first);
        if (given.size() != filled)
            given.resize(filled);
        made.append(std::move(given));
        column = std::move(made);
        // With no texts given, the rows kept above the range may end in empty cells.
        trimColumn(static_cast<int>(c));
        return;
    }
    if (column.size() < first + filled)
        column.resize(first + filled);
    const qsizetype stored = std::min(column.size(), end);
    // The column reaches past the range here, and those later rows stay: first 2 and count 3 write
    // rows 2 to 4 only.
    for (qsizetype r = first; r < stored; ++r) {
        const qsizetype i = r - first;
        if (i < filled)
            column[r] = std::move(given[i]);
        else if (!std::as_const(column).at(r).isEmpty())
            column[r] = QString();
    }
    trimColumn(static_cast<int>(c));
}

qsizetype GridCells::storedRows(std::size_t c) const
{
    if (isCoded(c)) {
        const Coded& coded = *m_coded[c];
        return coded.head.size() + static_cast<qsizetype>(coded.codes.size());
    }
    return c < m_columns.size() ? m_columns[c].size() : 0;
}

// Const because the cells read the same afterwards; only the mutable storage changes form. The
// list is built in full before the coded record it reads from is reset.
void GridCells::decode(std::size_t c) const
{
    if (!isCoded(c))
        return;
    const Coded& coded = *m_coded[c];
    QStringList list;
    list.reserve(coded.head.size() + static_cast<qsizetype>(coded.codes.size()));
    list.append(coded.head);
    for (const std::uint32_t code : coded.codes)
        list.append(coded.texts.at(code));
    m_columns[c] = std::move(list);
    m_coded[c].reset();
}

void GridCells::trimCoded(std::size_t c)
{
    Coded& coded = *m_coded[c];
    while (!coded.codes.empty() && coded.texts.at(coded.codes.back()).isEmpty())
        coded.codes.pop_back();
    // While a code remains, its text is not empty and the column ends properly. With none left the
    // head becomes the plain column, and it may itself end in padding, hence the trim.
    if (!coded.codes.empty())
        return;
    m_columns[c] = std::move(coded.head);
    m_coded[c].reset();
    trimColumn(static_cast<int>(c));
}

// The column must already be plain. Growing can leave empty cells at the end, so the caller either
// writes a text last or calls trimColumn().
QStringList& GridCells::columnForWrite(int col, int rows)
{
    const auto c = static_cast<std::size_t>(col);
    if (c >= m_columns.size())
        m_columns.resize(c + 1);
    QStringList& column = m_columns[c];
    if (column.size() < rows)
        column.resize(rows);
    return column;
}

void GridCells::trimColumn(int col)
{
    QStringList& column = m_columns[static_cast<std::size_t>(col)];
    qsizetype n = column.size();
    while (n > 0 && std::as_const(column).at(n - 1).isEmpty())
        --n;
    // Assigning a new list lets go of the old storage, which a resize to zero could keep
    // allocated.
    if (n == 0)
        column = QStringList();
    else if (n < column.size())
        column.resize(n);
}
