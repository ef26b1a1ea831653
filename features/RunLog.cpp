/*
 * Turns the steps kept by a RunRecorder into a flat, read-only table for a Qt view, one line per
 * page reference, so a command with two references takes two lines. A line stores just its step,
 * its note number and the running fault count; the other cells are looked up in the recorder when
 * the view asks for them. refresh() brings the lines level with the recorder, by cutting and
 * appending at the end where it can and by a full rebuild where it cannot. The command texts are
 * kept beside the lines, one per step, and their count tells how far the recorder has been
 * indexed.
 */
#include "features/RunLog.h"

#include "analysis/RunRecorder.h"
#include "analysis/StepExplanation.h"
#include "model/CastFun.h"
#include "io/Language.h"

#include <QBrush>
#include <QCoreApplication>
#include <QFont>

#include <algorithm>

RunLog::RunLog(const RunRecorder& recorder, QObject* parent) : QAbstractTableModel(parent), m_recorder(recorder)
{
    setObjectName(QStringLiteral("RunLog"));
    connect(&LanguageNotifier::instance(), &LanguageNotifier::changed, this, &RunLog::languageChanged);
}

// The lines hold no translated text, since words are translated when a cell is read, so telling
// the view to read again is enough and nothing is rebuilt. The guard is needed because with no
// lines the last row would be -1, which gives an invalid index.
void RunLog::languageChanged()
{
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_lines.empty())
        emit dataChanged(index(0, 0), index(static_cast<int>(m_lines.size()) - 1, ColumnCount - 1),
                         {Qt::DisplayRole});
}

void RunLog::refresh()
{
    // Once the flag is set, the lines can't be matched to the recorder step by step, so it is
    // cleared and the whole log is read again.
    if (m_replaced) {
        m_replaced = false;
        rebuild();
        return;
    }
    const StepRecords& steps = m_recorder.steps();

    // An undo: the steps the recorder gave back take their lines with them.
    // The step that is last then was not the last one, so it is the same.
    const bool undone = m_commands.size() > steps.size();
    // With steps 0 to 5 indexed and the last one undone, 6 texts stand against 5 steps:
    // truncate(5) drops the lines of step 5, and indexing goes on from step 4 with the lines it
    // already has.
    if (undone)
        truncate(steps.size());
    // The number of lines of the last step indexed; that step may have more
    // notes by now (a command that an error ended is indexed as far as it
    // went), or be another command in its place.
    std::size_t fromStep = m_commands.size();
    int haveNotes = 0;
    if (fromStep > 0) {
        --fromStep;
        // Lines are in step order, so those of the last step are together at the end. A step
        // without references has a text but no line, and the count stays 0.
        for (auto it = m_lines.rbegin(); it != m_lines.rend() && static_cast<std::size_t>(it->step) == fromStep; ++it)
            ++haveNotes;
        // After an undo the comparison is skipped because m_lastStep still holds the step that was
        // taken back, which would make an unchanged step look different.
        if (!undone && !sameAsIndexed(steps[fromStep], haveNotes)) {
            truncate(fromStep);
            haveNotes = 0;
        }
    }

    std::vector<Line> added;
    collect(fromStep, haveNotes, added);
    // Qt needs a non-empty range for an insertion, so nothing is announced when no line came. The
    // new lines are collected apart first because their number must be known before
    // beginInsertRows().
    if (added.empty())
        return;
    const int first = static_cast<int>(m_lines.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(added.size()) - 1);
    m_lines.insert(m_lines.end(), added.begin(), added.end());
    endInsertRows();
}

// Drops the given step and those after it, leaving exactly that many command texts. The step must
// not exceed the number indexed, or resize() would add empty texts for steps not yet read. The
// binary search relies on the lines ascending by step.
void RunLog::truncate(std::size_t step)
{
    const auto first = std::lower_bound(m_lines.begin(), m_lines.end(), step, [](const Line& l, std::size_t s) {
        return static_cast<std::size_t>(l.step) < s;
    });
    const int from = static_cast<int>(first - m_lines.begin());
    if (from < static_cast<int>(m_lines.size())) {
        beginRemoveRows(QModelIndex(), from, static_cast<int>(m_lines.size()) - 1);
        m_lines.erase(first, m_lines.end());
        endRemoveRows();
    }
    // Done even when no line was removed, since a step without references still has its text here.
    m_commands.resize(step);
}

// Tells whether the last step indexed is still the same command, perhaps with more notes. Just the
// notes that already have lines are compared: a step indexed with one note that now has two passes
// if the first is unchanged, and collect() then adds the second alone. Fewer notes than lines
// means another command.
bool RunLog::sameAsIndexed(const StepRecord& step, int haveNotes) const
{
    const StepSummary& now = step.summary;
    const StepSummary& then = m_lastStep.summary;
    if (step.row != m_lastStep.row || now.strategy != then.strategy || now.noteCount < haveNotes
        || (now.kind == StepSummary::Kind::Load) != (then.kind == StepSummary::Kind::Load))
        return false;
    for (std::size_t n = 0; n < static_cast<std::size_t>(haveNotes); ++n) {
        const ReferenceNote& a = now.notes[n];
        const ReferenceNote& b = then.notes[n];
        if (a.page != b.page || a.fault != b.fault || a.frame != b.frame || a.evicted != b.evicted)
            return false;
    }
    return true;
}

void RunLog::rebuild()
{
    beginResetModel();
    m_lines.clear();
    m_commands.clear();
    // Collecting straight into m_lines is allowed here because the reset covers the change; both
    // lists must be empty first, so that steps and faults count from zero.
    collect(0, 0, m_lines);
    endResetModel();
}

// Appends the lines from fromStep on, skipping the first haveNotes notes of that step alone, and
// remembers the last step for the next comparison. After a line with 4 faults, a step whose two
// references both fault gives lines with 5 and 6.
void RunLog::collect(std::size_t fromStep, int haveNotes, std::vector<Line>& lines)
{
    const StepRecords& steps = m_recorder.steps();
    // The running count goes on from the last line there is.
    const std::vector<Line>& before = lines.empty() ? m_lines : lines;
    std::int32_t faults = before.empty() ? 0 : before.back().faults;
    m_commands.reserve(steps.size());
    for (std::size_t s = fromStep; s < steps.size(); ++s) {
        const StepRecord& step = steps[s];
        // False just for a resumed step, whose text is already there. Each new step adds one
        // entry, an empty one for the Load, so that a step's number is also its index in
        // m_commands.
        if (s == m_commands.size()) {
            const bool load = step.summary.kind == StepSummary::Kind::Load;
            // The text is trimmed because commandName() compares it whole with the known commands.
            m_commands.push_back(load || !m_commandText ? QString() : m_commandText(step.row).trimmed());
        }
        for (int n = s == fromStep ? haveNotes : 0; n < step.summary.noteCount; ++n) {
            if (step.summary.notes[static_cast<std::size_t>(n)].fault)
                ++faults;
            lines.push_back(Line{static_cast<std::int32_t>(s), faults, n});
        }
    }
    if (!steps.empty())
        m_lastStep = steps.back();
}

int RunLog::rowCount(const QModelIndex& parent) const
{
    // A table has no children, so a valid parent gets 0 rows, as Qt expects of a flat model.
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int RunLog::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString RunLog::strategyName(std::optional<StrategyId> strategy)
{
    return strategy ? StrategyTitle(*strategy) : QString();
}

QString RunLog::commandName(const QString& command)
{
    // The listing's own translations, so that the log names a command as
    // the listing shows it.
    if (command == CmdSimple)
        return QCoreApplication::translate("TVMSimulator", CmdSimpleSource);
    if (command == CmdData)
        return QCoreApplication::translate("TVMSimulator", CmdDataSource);
    if (command == CmdJump)
        return QCoreApplication::translate("TVMSimulator", CmdJumpSource);
    return command;
}

QString RunLog::resultText(bool fault)
{
    return fault ? tr("прерывание") : tr("попадание");
}

QString RunLog::text(int line, int column) const
{
    if (line < 0 || line >= static_cast<int>(m_lines.size()))
        return QString();
    const Line& l = m_lines[static_cast<std::size_t>(line)];
    const StepRecords& steps = m_recorder.steps();
    if (static_cast<std::size_t>(l.step) >= steps.size())
        return QString(); // the recorder moved on; the next refresh follows it
    const StepRecord& step = steps[static_cast<std::size_t>(l.step)];
    const ReferenceNote& note = step.summary.notes[static_cast<std::size_t>(l.note)];
    const bool load = step.summary.kind == StepSummary::Kind::Load;
    switch (column) {
    case StepColumn:
        return QString::number(l.step);
    case RowColumn:
        return load ? QString() : QString::number(step.row);
    case CommandColumn:
        return load ? tr("Загрузка") : commandName(m_commands[static_cast<std::size_t>(l.step)]);
    case PageColumn:
        return QString::number(note.page);
    case ResultColumn:
        return resultText(note.fault);
    case FrameColumn:
        return note.frame >= 0 ? QString::number(note.frame) : QString();
    case EvictedColumn:
        // An evicted page is shown for a fault alone; a negative number, here as for the frame,
        // leaves the cell empty.
        return note.fault && note.evicted >= 0 ? QString::number(note.evicted) : QString();
    case StrategyColumn:
        return load ? QString() : strategyName(step.summary.strategy);
    case FaultsColumn:
        // Taken from the line and not from the recorder, so no earlier steps have to be counted to
        // draw a cell.
        return QString::number(l.faults);
    default:
        return QString();
    }
}

bool RunLog::faultAt(int line) const
{
    if (line < 0 || line >= static_cast<int>(m_lines.size()))
        return false;
    const Line& l = m_lines[static_cast<std::size_t>(line)];
    const StepRecords& steps = m_recorder.steps();
    if (static_cast<std::size_t>(l.step) >= steps.size())
        return false;
    return steps[static_cast<std::size_t>(l.step)].summary.notes[static_cast<std::size_t>(l.note)].fault;
}

QVariant RunLog::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_lines.size()))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == CommandColumn || index.column() == ResultColumn || index.column() == StrategyColumn)
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // A fault's line stands out: a pale red line, its result in bold dark
    // red, so that it reads without the colour too (the word differs).
    case Qt::BackgroundRole:
        return faultAt(index.row()) ? QVariant(QBrush(QColor(FaultBackground))) : QVariant();
    case Qt::ForegroundRole:
        return faultAt(index.row()) && index.column() == ResultColumn ? QVariant(QBrush(QColor(FaultText))) : QVariant();
    case Qt::FontRole:
        if (faultAt(index.row()) && index.column() == ResultColumn) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    case Qt::ToolTipRole:
        // The command's text whole where the column is too narrow for it.
        return index.column() == CommandColumn ? QVariant(text(index.row(), index.column())) : QVariant();
    default:
        return QVariant();
    }
}

QVariant RunLog::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header is left to Qt, which numbers the rows from 1; these numbers differ from
    // the step column, which starts at 0 and repeats for a command with two references.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        switch (section) {
        case StepColumn: return tr("Шаг");
        case RowColumn: return tr("Строка");
        case CommandColumn: return tr("Команда");
        case PageColumn: return tr("Стр.");
        case ResultColumn: return tr("Результат");
        case FrameColumn: return tr("Кадр");
        case EvictedColumn: return tr("Выгр.");
        case StrategyColumn: return tr("Стратегия");
        case FaultsColumn: return tr("Прерываний");
        default: break;
        }
    } else if (role == Qt::ToolTipRole) {
        switch (section) {
        case StepColumn: return tr("Номер команды после Загрузки; 0 — сама Загрузка");
        case RowColumn: return tr("Строка листинга, которую выполнила команда");
        case CommandColumn: return tr("Команда этой строки листинга");
        case PageColumn: return tr("Виртуальная страница, к которой было обращение");
        case ResultColumn: return tr("Попадание: страница была в памяти; прерывание: её пришлось загрузить");
        case FrameColumn: return tr("Кадр, в котором страница теперь");
        case EvictedColumn: return tr("Страница, выгруженная на диск при прерывании");
        case StrategyColumn: return tr("Стратегия отгрузки, выбранная при команде");
        case FaultsColumn: return tr("Страничных прерываний после Загрузки, включая это обращение");
        default: break;
        }
    }
    return QVariant();
}
