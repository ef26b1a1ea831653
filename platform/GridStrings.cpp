#include "platform/GridStrings.h"

#include "platform/Errors.h"
#include "platform/StringGrid.h"
#include "platform/WholeTextMatch.h"

#include <algorithm>
#include <utility>

namespace {

bool isBlankOrControl(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// Splits a delimited text into fields and hands each to sink, which returns
// false to stop early. A NUL character ends the text.
template <typename Sink>
void parseDelimited(const QString& text, QChar quote, QChar delimiter, Sink&& sink)
{
    qsizetype n = text.indexOf(QChar(0));
    if (n < 0)
        n = text.size();
    qsizetype i = 0;
    while (i < n && isBlankOrControl(text.at(i)))
        ++i;
    while (i < n) {
        QString field;
        if (text.at(i) == quote) {
            // Quoted: up to the closing quote, a doubled quote standing for
            // one; an unterminated quote runs to the end of the text.
            ++i;
            while (i < n) {
                qsizetype close = text.indexOf(quote, i);
                if (close < 0 || close >= n)
                    close = n;
                if (field.isEmpty())
                    field = text.mid(i, close - i);
                else
                    field.append(QStringView(text).mid(i, close - i));
                i = close;
                if (i >= n)
                    break;
                if (i + 1 < n && text.at(i + 1) == quote) {
                    field.append(quote);
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
        } else {
            const qsizetype start = i;
            while (i < n && text.at(i).unicode() > 32 && text.at(i) != delimiter)
                ++i;
            field = text.mid(start, i - start);
        }
        if (!sink(std::move(field)))
            return;
        while (i < n && isBlankOrControl(text.at(i)))
            ++i;
        if (i < n && text.at(i) == delimiter) {
            ++i;
            if (i == n && !sink(QString()))
                return;
            while (i < n && isBlankOrControl(text.at(i)))
                ++i;
        }
    }
}

[[noreturn]] void refuseInsertDelete()
{
    throw GridError(QStringLiteral("Cannot insert or delete rows from grid"));
}

} // namespace

GridStrings::GridStrings(StringGrid* grid, Axis axis, int index)
    : m_grid(grid), m_axis(axis), m_index(index)
{
}

const QString& GridStrings::at(int i) const
{
    return m_axis == Axis::Row ? m_grid->m_cells.at(i, m_index) : m_grid->m_cells.at(m_index, i);
}

void GridStrings::store(int i, const QString& s)
{
    if (m_axis == Axis::Row)
        m_grid->m_cells.store(i, m_index, s);
    else
        m_grid->m_cells.store(m_index, i, s);
}

void GridStrings::changed()
{
    if (m_axis == Axis::Row)
        m_grid->cellsChanged(m_index == 0, m_index != 0);
    else
        m_grid->cellsChanged(true, true);
}

int GridStrings::count() const
{
    return m_axis == Axis::Row ? m_grid->colCount() : m_grid->rowCount();
}

QString GridStrings::get(int i) const
{
    return at(i);
}

void GridStrings::put(int i, const QString& s)
{
    store(i, s);
    changed();
}

QStringList GridStrings::toList() const
{
    const int n = count();
    if (m_axis == Axis::Column && m_index >= 0) {
        const QStringList& column = m_grid->m_cells.column(m_index);
        // A column exactly RowCount long is handed out as it is: the list
        // shares the grid's texts until the grid writes the column again.
        if (column.size() == n)
            return column;
        if (column.size() > n)
            return column.mid(0, n);
        QStringList list = column;
        list.resize(n); // rows never stored read as empty
        return list;
    }
    QStringList list;
    list.reserve(n);
    for (int i = 0; i < n; ++i)
        list.append(at(i));
    return list;
}

void GridStrings::clear()
{
    if (m_index < 0)
        return;
    if (m_axis == Axis::Row)
        m_grid->m_cells.clearRow(m_index);
    else
        m_grid->m_cells.clearColumn(m_index, m_grid->rowCount());
    changed();
}

bool GridStrings::storeInNextEmpty(int& pos, int count, const QString& s)
{
    while (pos < count && !at(pos).isEmpty())
        ++pos;
    if (pos >= count)
        return false;
    static const QString blank = QStringLiteral(" ");
    store(pos++, s.isEmpty() ? blank : s);
    return true;
}

int GridStrings::add(const QString& s)
{
    int pos = 0;
    if (!storeInNextEmpty(pos, count(), s))
        return -1;
    changed();
    return pos - 1;
}

void GridStrings::addStrings(const QStringList& list)
{
    // Every cell before pos is known to be filled, so the search for the
    // next empty cell goes on from there: one pass over the view in all.
    // The loop is written out here, not through storeInNextEmpty(): the undo
    // refills whole columns with it.
    const int n = count();
    const QString blank = QStringLiteral(" ");
    int pos = 0;
    bool written = false;
    for (const QString& s : list) {
        while (pos < n && !at(pos).isEmpty())
            ++pos;
        if (pos >= n)
            break; // no empty cell left: this and the remaining strings are dropped
        store(pos++, s.isEmpty() ? blank : s);
        written = true;
    }
    if (written)
        changed();
}

void GridStrings::assign(const QStringList& list)
{
    const int n = static_cast<int>(std::min<qsizetype>(count(), list.size()));
    for (int i = 0; i < n; ++i)
        store(i, list.at(i));
    if (n > 0)
        changed();
}

void GridStrings::setDelimitedText(const QString& text)
{
    clear();
    // The fields go straight into the cells, by the same rule as
    // addStrings(), without a list in between.
    const int n = count();
    int pos = 0;
    bool written = false;
    parseDelimited(text, m_quote, m_delimiter, [&](const QString& field) {
        if (!storeInNextEmpty(pos, n, field))
            return false;
        written = true;
        return true;
    });
    if (written)
        changed();
}

int GridStrings::indexOf(const QString& s) const
{
    const WholeTextMatch matches(s);
    const int n = count();
    if (m_axis == Axis::Column && m_index >= 0) {
        // Straight down the stored column; rows never stored read as empty.
        const QStringList& column = m_grid->m_cells.column(m_index);
        const int stored = static_cast<int>(std::min<qsizetype>(column.size(), n));
        for (int i = 0; i < stored; ++i) {
            if (matches(column.at(i)))
                return i;
        }
        return stored < n && s.isEmpty() ? stored : -1;
    }
    for (int i = 0; i < n; ++i) {
        if (matches(at(i)))
            return i;
    }
    return -1;
}

void GridStrings::insert(int, const QString&)
{
    refuseInsertDelete();
}

void GridStrings::remove(int)
{
    refuseInsertDelete();
}

QStringList GridStrings::splitDelimited(const QString& text, QChar quote, QChar delimiter)
{
    QStringList fields;
    parseDelimited(text, quote, delimiter, [&fields](QString field) {
        fields.append(std::move(field));
        return true;
    });
    return fields;
}
