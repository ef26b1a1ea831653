#pragma once
// The comparison of the replacement strategies on the references that the
// run since the last Load has actually made. Two views: the faults
// accumulated over the run (LRU, LFU, FIFO, the optimum, CLOCK and AGING
// beside the run's own line), and the faults versus the number of frames
// (every strategy at every frame count, the run's own count marked, and
// Belady's anomaly wherever FIFO or CLOCK fault more with one frame more).
// A switch chooses the start: the memory as the Load leaves it (as the run
// itself), or empty frames (the textbook convention).
#include "analysis/Comparison.h"
#include "analysis/FrameSweep.h"
#include "features/FaultChart.h"

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <vector>

class QComboBox;
class FramesView;
class StackDistanceChart;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

class TCompareDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCompareDialog(QWidget* parent);
    ~TCompareDialog() override;

    // Takes the run: its frame count, the virtual pages, the references
    // since the Load and whether each faulted. Shows the run view at once;
    // the frames view is computed when it is shown.
    void setRun(int frames, int virtualPages, const std::vector<std::uint16_t>& references,
                const std::vector<bool>& runFaults);

    // The run view's table: one row per strategy and the run's own, columns
    // name, faults, fault ratio.
    QString cellText(int row, int col) const;
    static constexpr int StrategyRows = 7;
    // The run view drawn from a comparison beside a run (CompareRun): the
    // table's rows (name, faults, fault ratio, the run's own last) and the
    // chart's lines, one per row. The run's report shows the same.
    static std::vector<QStringList> runRows(const Comparison& comparison);
    static std::vector<FaultChart::Series> runSeries(const Comparison& comparison);
    static constexpr int RunViewTab = 0;
    static constexpr int FramesViewTab = 1;

    ReplayStart start() const;
    void setStart(ReplayStart start);
    // The frames view's last completed sweep, and whether one is running.
    const SweepResult& sweep() const;
    bool sweepRunning() const;

    QComboBox* StartBox = nullptr;
    FramesView* Frames = nullptr; // the frames view; the pointers below are its parts
    QTabWidget* Views = nullptr;
    QWidget* ResultTable = nullptr;
    FaultChart* Chart = nullptr;       // the faults over the run
    FaultChart* FramesChart = nullptr; // the faults versus frames
    // Beside it, where the curve bends: the references' LRU stack distances
    // and the working-set size over the run.
    StackDistanceChart* Distances = nullptr;
    QProgressBar* SweepProgress = nullptr;
    QPushButton* CancelSweep = nullptr;
    QPushButton* RestartSweep = nullptr; // after "Прервать": computes the view anew
    QLabel* FramesText = nullptr; // the anomalies, or why there is no curve
    QLabel* Summary = nullptr;
    QLabel* ConventionsNote = nullptr; // what LFU and AGING count, below the table
    QPushButton* SaveChart = nullptr;

    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // Every text in the language spoken now, the figures' texts included.
    void retranslateUi();
    void showRunView();
    void startSweepIfShown();

    QLabel* m_startLabel = nullptr;
    QLabel* m_headers[3] = {};
    QPushButton* m_close = nullptr;
    QLabel* m_cells[StrategyRows][3] = {};
    bool m_hasRun = false; // setRun() was called
    int m_frames = 0;
    int m_virtualPages = 0;
    std::vector<PageNumber> m_references;
    std::vector<bool> m_runFaults;
};
