#pragma once
// Moving one item of a string list to another place, the items in between
// shifting by one: the same items as QList::move, at the cost of one pass.
#include <QStringList>

#include <algorithm>

// A list whose items are shared with a copy (an implicitly shared list
// taken earlier) is built anew in its moved order, each item copied once,
// instead of being copied whole and then rotated; a list of its own is
// rotated in place. from and to must be valid indexes.
inline void MoveListItem(QStringList& list, qsizetype from, qsizetype to)
{
    if (from == to)
        return;
    const qsizetype low = std::min(from, to);
    const qsizetype high = std::max(from, to);
    if (list.isDetached()) {
        const auto first = list.begin() + low;
        const auto last = list.begin() + high + 1;
        if (from > to)
            std::rotate(first, last - 1, last);
        else
            std::rotate(first, first + 1, last);
        return;
    }
    const QStringList& source = list;
    QStringList moved;
    moved.reserve(source.size());
    const auto begin = source.cbegin();
    moved.append(begin, begin + low);
    if (from > to) {
        moved.append(source.at(from));
        moved.append(begin + low, begin + high);
    } else {
        moved.append(begin + low + 1, begin + high + 1);
        moved.append(source.at(from));
    }
    moved.append(begin + high + 1, source.cend());
    list = std::move(moved);
}
