#include "platform/GridCells.h"

#include "platform/Errors.h"
#include "platform/ListMove.h"

#include <algorithm>
#include <utility>

void throwGridIndexError()
{
    throw GridError(QStringLiteral("Grid index out of range"));
}

const QString& GridCells::at(int col, int row) const
{
    static const QString empty;
    if (row < 0 || col < 0 || static_cast<std::size_t>(col) >= m_columns.size())
        return empty;
    const QStringList& column = m_columns[static_cast<std::size_t>(col)];
    if (row >= column.size())
        return empty;
    return column.at(row);
}

const QStringList& GridCells::column(int col) const
{
    static const QStringList none;
    if (col < 0 || static_cast<std::size_t>(col) >= m_columns.size())
        return none;
    return m_columns[static_cast<std::size_t>(col)];
}

void GridCells::store(int col, int row, const QString& text)
{
    if (col < 0 || row < 0)
        throwGridIndexError();
    if (text.isEmpty()) {
        // An absent cell already reads as empty.
        if (static_cast<std::size_t>(col) >= m_columns.size())
            return;
        QStringList& column = m_columns[static_cast<std::size_t>(col)];
        if (row >= column.size() || std::as_const(column).at(row).isEmpty())
            return;
        column[row] = text;
        trimColumn(col);
        return;
    }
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
        QStringList& column = m_columns[c];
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
    QStringList& column = m_columns[static_cast<std::size_t>(col)];
    if (column.size() <= rows) {
        // Every stored cell is emptied: the column holds nothing more.
        column = QStringList();
    } else {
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
        if (m_columns[static_cast<std::size_t>(c)].size() <= low)
            continue;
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
    const qsizetype end = static_cast<qsizetype>(first) + count;
    const std::size_t cols = std::max(m_columns.size(), texts.size());
    for (std::size_t c = 0; c < cols; ++c) {
        QStringList given;
        if (c < texts.size())
            given = std::move(texts[c]);
        if (given.size() > count)
            given.resize(count);
        // The rows up to the last text given; the rest of the range is
        // emptied.
        qsizetype filled = given.size();
        while (filled > 0 && given.at(filled - 1).isEmpty())
            --filled;
        if (c >= m_columns.size()) {
            if (filled == 0)
                continue;
            m_columns.resize(c + 1);
        }
        QStringList& column = m_columns[c];
        if (column.size() <= first) {
            // Nothing stored from the first row on: the texts follow.
            if (filled == 0)
                continue;
            given.resize(filled);
            column.resize(first);
            column.append(std::move(given));
            continue;
        }
        if (column.size() <= end) {
            // The rows from the first on are all replaced: the rows above
            // it and the texts make the column, and the stored texts are
            // released, not copied first (the column may be shared).
            QStringList made;
            made.reserve(first + filled);
            made.append(column.cbegin(), column.cbegin() + first);
            given.resize(filled);
            made.append(std::move(given));
            column = std::move(made);
            trimColumn(static_cast<int>(c));
            continue;
        }
        if (column.size() < first + filled)
            column.resize(first + filled);
        const qsizetype stored = std::min(column.size(), end);
        for (qsizetype r = first; r < stored; ++r) {
            const qsizetype i = r - first;
            if (i < filled)
                column[r] = std::move(given[i]);
            else if (!std::as_const(column).at(r).isEmpty())
                column[r] = QString();
        }
        trimColumn(static_cast<int>(c));
    }
}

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
    if (n == 0)
        column = QStringList();
    else if (n < column.size())
        column.resize(n);
}
