#pragma once
// The faults versus the number of frames for one reference string: every
// strategy of the comparison at every frame count (analysis/FrameSweep's
// RunSweep on a worker thread, with a progress bar, "Прервать" and
// "Рассчитать заново"), the frame count in use marked, Belady's anomaly
// named wherever FIFO or CLOCK fault more with one frame more, and beside
// the curve where it bends (StackDistanceChart). The strategy comparison's
// frames view and the exercise window's tab are both this widget.
#include "analysis/FrameSweep.h"
#include "features/FaultChart.h"

#include <QColor>
#include <QWidget>
#include <atomic>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;
class StackDistanceChart;

// How a strategy is drawn in every chart of the comparison.
struct StrategyLook {
    QColor color;
    Qt::PenStyle style = Qt::SolidLine;
};
StrategyLook LookOf(StrategyId strategy);

class FramesView : public QWidget {
    Q_OBJECT
public:
    explicit FramesView(QWidget* parent = nullptr);
    ~FramesView() override;

    // The string to sweep: frames the count marked on the curve, the sweep
    // over 1 … maxFrames (at most virtualPages - 1). Stops a sweep running
    // and forgets the last one; nothing is computed until startIfNeeded().
    void setReferences(int frames, int virtualPages, ReplayStart start, std::vector<PageNumber> references,
                       int maxFrames);
    // The start of the replays; a change forgets the last sweep.
    void setStart(ReplayStart start);
    ReplayStart start() const { return m_start; }
    // Whose frame count the marker line shows ("Ваш запуск", "Упражнение"),
    // in the language in force.
    void setMarkerTitle(const QString& title);

    // Starts a sweep unless the last one is of the string set or one runs.
    void startIfNeeded();
    void stopSweep();
    const SweepResult& sweep() const { return m_sweep; }
    bool sweepRunning() const { return m_thread != nullptr; }
    bool sweepValid() const { return m_sweepValid; }

    FaultChart* FramesChart = nullptr;
    StackDistanceChart* Distances = nullptr;
    QProgressBar* SweepProgress = nullptr;
    QPushButton* CancelSweep = nullptr;
    QPushButton* RestartSweep = nullptr;
    QLabel* FramesText = nullptr; // the anomalies, or why there is no curve

signals:
    // A sweep has ended, completed or cancelled.
    void sweepEnded();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void startSweep();
    void endSweep();
    void sweepFinished();
    void showSweep();
    enum class Note { None, NoReferences, Running, Cancelled, Result };
    void showNote(Note note);

    Note m_note = Note::None;
    int m_frames = 0;
    int m_virtualPages = 0;
    int m_maxFrames = 0;
    ReplayStart m_start = ReplayStart::Warm;
    QString m_markerTitle;
    std::vector<PageNumber> m_references;

    QThread* m_thread = nullptr;
    QTimer* m_progressTimer = nullptr;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_done{0};
    std::atomic<int> m_total{0};
    SweepResult m_pending; // written by the worker, read once it has finished
    SweepResult m_sweep;
    bool m_sweepValid = false;
};
