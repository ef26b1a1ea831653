#include "features/SimulatorFeatures.h"

#include "features/CompareDialog.h"
#include "features/PageHighlight.h"
#include "features/StartHint.h"
#include "features/StatisticsBox.h"
#include "model/SimParams.h"
#include "platform/ErrorHandler.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

SimulatorFeatures::SimulatorFeatures(TVMSimulator& window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("SimulatorFeatures"));
    QWidget* client = window.clientArea();

    // Below the strategy group, in the window's free lower right corner,
    // last in the tab order.
    StatBox = new StatisticsBox(client);
    StatBox->setObjectName(QStringLiteral("StatBox"));
    StatBox->setGeometry(470, 462, 214, 150);
    QWidget::setTabOrder(window.UnDoBtn, StatBox->CompareBtn);
    CompareDialog = new TCompareDialog(&window);
    // In the listing's place, while there is no listing.
    StartText = new StartHint(window.WorkMemoryGrid, window.FilePanel->geometry(), client);
    Highlight = new PageHighlight(window);

    subscribe();
    refreshStatistics();
}

void SimulatorFeatures::subscribe()
{
    TVMSimulator* w = &m_window;
    RunRecorder& r = m_recorder;
    connect(w, &TVMSimulator::simulationReset, this, [this, &r] {
        r.reset();
        refreshStatistics();
    });
    connect(w, &TVMSimulator::runLoaded, this, [this, &r](int physicalPages) {
        r.runLoaded(physicalPages);
        refreshStatistics();
    });
    connect(w, &TVMSimulator::commandStarted, this, [&r](int row, int strategy) { r.commandStarted(row, strategy); });
    connect(w, &TVMSimulator::pageIn, this, [&r](int page, int frame, int evictedPage) {
        r.pageIn(static_cast<std::uint16_t>(page), frame, evictedPage);
    });
    connect(w, &TVMSimulator::pageReferenced, this, [&r](int page, bool fault, int frame) {
        r.pageReferenced(static_cast<std::uint16_t>(page), fault, frame);
    });
    connect(w, &TVMSimulator::commandFinished, this, [this, &r](bool endOfFile) {
        r.commandFinished(endOfFile);
        refreshStatistics();
    });
    connect(w, &TVMSimulator::commandUndone, this, [this, &r] {
        r.commandUndone();
        refreshStatistics();
    });
    connect(w, &TVMSimulator::aboutToCapture, this, &SimulatorFeatures::flushStatistics);
    // Before the first Load the statistics box names the next command.
    connect(w->Load, &QAction::enabledChanged, StatBox, &StatisticsBox::setLoadAvailable);
    connect(StatBox->CompareBtn, &QPushButton::clicked, this, Guarded([this] { CompareBtnClick(); }));
}

void SimulatorFeatures::refreshStatistics()
{
    // The comparison command follows at once, like every command state.
    StatBox->CompareBtn->setEnabled(m_recorder.active());
    if (m_statisticsPending)
        return;
    m_statisticsPending = true;
    QMetaObject::invokeMethod(this, &SimulatorFeatures::flushStatistics, Qt::QueuedConnection);
}

void SimulatorFeatures::flushStatistics()
{
    if (!m_statisticsPending)
        return;
    m_statisticsPending = false;
    StatBox->showStatistics(m_recorder);
}

void SimulatorFeatures::CompareBtnClick()
{
    CompareDialog->setRun(SimParams.PhysicalPages, SimParams.VirtualPages, m_recorder.referencePages(),
                          m_recorder.referenceFaults());
    CompareDialog->exec();
}
