#pragma once
// The log of the run since the last Load ("Журнал"): one line per page
// reference, the Load's own reference of page 0 first. A table model over
// the run recorder; a line is three numbers (which command, which of its
// references, the faults so far) and its texts are made only when shown.
// refresh() brings the lines level with the recorder: it drops the lines of
// the commands the recorder no longer has (an undo) and appends those of
// the new ones, so a command costs the lines it adds, however long the log.
// Between two refreshes an undo and another command can put a different
// command in the place of the last one the lines show (the undo goes back
// one command only); the refresh compares that one with the recorder's. A
// Load or a reset replaces the run; after runReplaced() the next refresh
// starts the lines afresh. A change of language shows the headers and the
// words of the lines in the new language.
#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/RunRecorder.h"

class RunLog : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        StepColumn,     // the command's number since the Load, the Load itself 0
        RowColumn,      // the listing row it executed (empty for the Load)
        CommandColumn,  // the listing's command text of that row, "Загрузка" for the Load
        PageColumn,     // the page referenced
        ResultColumn,   // "попадание" or "прерывание"
        FrameColumn,    // the frame that holds the page afterwards
        EvictedColumn,  // the page sent back to disk (empty when none)
        StrategyColumn, // the strategy the command ran under (empty for the Load)
        FaultsColumn,   // the faults since the Load, this line's included
        ColumnCount
    };

    // The command text of a listing row, read when the command's lines are
    // first added.
    using CommandText = std::function<QString(int row)>;

    explicit RunLog(const RunRecorder& recorder, QObject* parent = nullptr);

    void setCommandText(CommandText text) { m_commandText = std::move(text); }
    // The recorder's run was replaced (a Load or a reset): the next refresh
    // rebuilds the lines instead of keeping the ones it has.
    void runReplaced() { m_replaced = true; }
    // Brings the lines level with the recorder.
    void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Whether a line's reference was a page fault.
    bool faultAt(int line) const;
    // The colours of a fault's line and of its result.
    static constexpr QRgb FaultBackground = 0xfbdcdc;
    static constexpr QRgb FaultText = 0x9a0000;

    // One line's text in one column, as the log shows it.
    QString text(int line, int column) const;
    // The recorder's step and note a line shows.
    int stepOf(int line) const { return m_lines[static_cast<std::size_t>(line)].step; }
    int noteOf(int line) const { return m_lines[static_cast<std::size_t>(line)].note; }
    int faultsUpTo(int line) const { return m_lines[static_cast<std::size_t>(line)].faults; }

    // The strategy's title ("LRU", …, "CLOCK"); empty for none (the Load).
    static QString strategyName(std::optional<StrategyId> strategy);
    // A command text of the listing (which holds the Russian names) as the
    // log shows it, in the language spoken now.
    static QString commandName(const QString& command);
    // "попадание" or "прерывание".
    static QString resultText(bool fault);

private:
    struct Line {
        std::int32_t step = 0;
        std::int32_t faults = 0; // since the Load, this line's included
        std::int32_t note = 0;
    };

    void languageChanged();
    void rebuild();
    // Drops the lines of the steps from `step` on.
    void truncate(std::size_t step);
    // Whether the recorder's step still is the one the lines show, as far
    // as they show it.
    bool sameAsIndexed(const StepRecord& step, int haveNotes) const;
    // Appends the lines not yet indexed to `lines`, from the step `fromStep`
    // (whose first `haveNotes` notes are indexed already).
    void collect(std::size_t fromStep, int haveNotes, std::vector<Line>& lines);

    const RunRecorder& m_recorder;
    CommandText m_commandText;
    bool m_replaced = false;
    std::vector<Line> m_lines;
    // The command text of every step indexed, as the listing has it (empty
    // for the Load); its size is the number of steps the lines cover.
    std::vector<QString> m_commands;
    StepRecord m_lastStep; // the last step indexed, as it was then
};
