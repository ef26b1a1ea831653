#include "analysis/LoopDetector.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {
// A listing holds at most 65535 commands; a row past this bound is no row
// of one and only restarts the flow.
constexpr int MaxRow = 1 << 20;
} // namespace

LoopDetector::Entry LoopDetector::entryOf(int row, long long previous, const State& before)
{
    Entry e;
    e.row = row;
    e.previous = static_cast<std::int32_t>(previous);
    e.chainStart = static_cast<std::uint32_t>(before.chainStart);
    e.lastFault = static_cast<std::int32_t>(before.lastFault);
    e.expectedNext = before.expectedNext;
    e.loopFirst = static_cast<std::uint32_t>(before.loop.first);
    e.loadAt = static_cast<std::uint32_t>(before.loadAt);
    e.loopKind = static_cast<std::uint8_t>(before.loop.kind);
    return e;
}

LoopDetector::State LoopDetector::stateBefore(const Entry& e, std::size_t index)
{
    State s;
    s.size = index;
    s.chainStart = e.chainStart;
    s.lastFault = e.lastFault;
    s.expectedNext = e.expectedNext;
    s.loop.kind = static_cast<Loop::Kind>(e.loopKind);
    if (s.loop.kind != Loop::Kind::None) {
        s.loop.first = e.loopFirst;
        s.loop.last = index - 1;
    }
    s.loadAt = e.loadAt;
    return s;
}

void LoopDetector::reset()
{
    m_future.clear();
    m_history.clear();
    m_dropped = 0;
    m_lastExecution.clear();
    m_now = State();
    m_saved = State();
    m_hasCheckpoint = false;
}

void LoopDetector::restartFlow()
{
    m_now.chainStart = m_now.size;
    m_now.expectedNext = -1;
    m_now.loop = Loop();
}

void LoopDetector::runLoaded()
{
    restartFlow();
    m_now.loadAt = m_now.size;
}

void LoopDetector::interrupted()
{
    restartFlow();
}

void LoopDetector::checkpoint()
{
    m_saved = m_now;
    m_hasCheckpoint = true;
    // Neither this flow nor an undo back to here reads a command before the
    // flow's start (a row's execution before it counts as none), nor does
    // rewind() one before the Load: those are dropped once they are at least
    // as many as the others, so that each command is moved once on average.
    const std::size_t start = std::min(m_now.chainStart, m_now.loadAt);
    const std::size_t dead = start > m_dropped ? start - m_dropped : 0;
    if (dead > 0 && dead >= m_history.size() - dead) {
        m_history.erase(m_history.begin(), m_history.begin() + static_cast<std::ptrdiff_t>(dead));
        m_dropped = start;
    }
}

void LoopDetector::step(int row, bool faulted, int nextRow)
{
    if (row < 0 || row >= MaxRow) {
        restartFlow();
        return;
    }
    const std::size_t index = m_now.size;
    const State before = m_now;
    if (row != m_now.expectedNext)
        m_now.chainStart = index; // not the row the flow selected: the flow starts here
    if (static_cast<std::size_t>(row) >= m_lastExecution.size())
        m_lastExecution.resize(static_cast<std::size_t>(row) + 1, -1);
    std::int32_t& last = m_lastExecution[static_cast<std::size_t>(row)];
    const long long previous = last;
    // The command the future begins with is this one.
    if (futureContinues()) {
        m_future.pop_front();
        ++m_futureFrom;
    } else {
        m_future.clear();
    }
    m_history.push_back(entryOf(row, previous, before));
    last = static_cast<std::int32_t>(index);
    m_now.size = index + 1;
    if (faulted)
        m_now.lastFault = static_cast<long long>(index);
    m_now.loop = Loop();

    if (nextRow < 0) {
        // The end of the file: nothing was referenced and the selection
        // stays; the next command starts a flow of its own.
        m_now.expectedNext = -1;
        m_now.chainStart = index + 1;
        return;
    }
    m_now.expectedNext = nextRow;
    if (nextRow == row) {
        m_now.loop = Loop{Loop::Kind::SelfJump, index, index};
    } else if (previous >= static_cast<long long>(m_now.chainStart) && m_now.lastFault <= previous) {
        // Executed before in this flow, and no command since that one has
        // faulted, this one included: the memory holds what it held then.
        m_now.loop = Loop{Loop::Kind::Cycle, static_cast<std::size_t>(previous) + 1, index};
    }
}

void LoopDetector::restore()
{
    m_future.clear();
    if (!m_hasCheckpoint)
        return;
    m_hasCheckpoint = false;
    // Back over the commands fed since the checkpoint, the last first.
    while (m_dropped + m_history.size() > m_saved.size) {
        const Entry& e = m_history.back();
        m_lastExecution[static_cast<std::size_t>(e.row)] = e.previous;
        m_history.pop_back();
    }
    m_now = m_saved;
}

bool LoopDetector::rewind(std::size_t step)
{
    if (!futureContinues())
        m_future.clear();
    const std::size_t target = m_now.loadAt + step;
    const std::size_t size = m_dropped + m_history.size();
    if (target > size + m_future.size() || target < m_dropped)
        return false;
    if (target < size && m_history[target - m_dropped].loadAt != m_now.loadAt)
        return false;
    if (target > size && m_future.front().loadAt != m_now.loadAt)
        return false;
    m_hasCheckpoint = false;
    if (target == size)
        return true;
    if (target < size) {
        if (m_future.empty())
            m_futureEnd = m_now;
        while (m_dropped + m_history.size() > target) {
            const Entry& e = m_history.back();
            m_lastExecution[static_cast<std::size_t>(e.row)] = e.previous;
            m_future.push_front(e);
            m_history.pop_back();
        }
        m_now = stateBefore(m_future.front(), target);
    } else {
        for (std::size_t index = size; index < target; ++index) {
            const Entry& e = m_future.front();
            m_lastExecution[static_cast<std::size_t>(e.row)] = static_cast<std::int32_t>(index);
            m_history.push_back(e);
            m_future.pop_front();
        }
        m_now = m_future.empty() ? m_futureEnd : stateBefore(m_future.front(), target);
    }
    m_futureFrom = target;
    return true;
}

std::vector<int> LoopDetector::loopRows() const
{
    std::vector<int> rows;
    if (!looping())
        return rows;
    const Loop& l = m_now.loop;
    for (std::size_t i = std::max(l.first, m_dropped); i <= l.last && i < steps(); ++i)
        rows.push_back(m_history[i - m_dropped].row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QString RowRanges(const std::vector<int>& sortedRows, int maxRanges)
{
    QStringList parts;
    std::size_t i = 0;
    const std::size_t n = sortedRows.size();
    while (i < n) {
        if (maxRanges > 0 && parts.size() >= maxRanges) {
            parts.append(QCoreApplication::translate("LoopDetector", "… (всего %1)").arg(n));
            break;
        }
        std::size_t j = i;
        while (j + 1 < n && sortedRows[j + 1] == sortedRows[j] + 1)
            ++j;
        if (j - i >= 2) {
            parts.append(QStringLiteral("%1–%2").arg(sortedRows[i]).arg(sortedRows[j]));
        } else {
            for (std::size_t k = i; k <= j; ++k)
                parts.append(QString::number(sortedRows[k]));
        }
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QString DescribeLoop(const LoopDetector& detector)
{
    switch (detector.loop().kind) {
    case LoopDetector::Loop::Kind::None: return QString();
    case LoopDetector::Loop::Kind::SelfJump: {
        const std::vector<int> rows = detector.loopRows();
        return QCoreApplication::translate("LoopDetector",
                                           "Переход на себя в строке %1: выполнение зациклилось — выберите "
                                           "другую строку.")
            .arg(rows.empty() ? 0 : rows.front());
    }
    case LoopDetector::Loop::Kind::Cycle:
        return QCoreApplication::translate("LoopDetector",
                                           "Выполнение зациклилось: строки %1 повторяются без страничных "
                                           "прерываний — выберите другую строку.")
            .arg(RowRanges(detector.loopRows()));
    }
    return QString();
}
