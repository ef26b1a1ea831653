#pragma once
// The log of the run ("Журнал") beside the main window: a dock on the
// window's right, hidden at start. Showing it widens the window by the
// dock's width and hiding it narrows the window again, so the client area
// keeps its size and no control of the window moves. The log follows the
// run once each command is over (one queued refresh), and keeps its newest
// line in view unless the user has scrolled up.
#include "features/DockWidening.h"

#include <QDockWidget>
#include <QPoint>

class QAction;
class QTableView;
class RunLog;
class RunRecorder;
class TVMSimulator;

class RunLogPanel : public QDockWidget {
    Q_OBJECT
public:
    // Docks itself on the window's right, hidden; reads the recorder, which
    // the window's signals have updated by the time the refresh runs.
    RunLogPanel(TVMSimulator& window, const RunRecorder& recorder);

    RunLog* log() const { return m_log; }
    // "Журнал" (Ctrl+J), checked while the log is shown.
    QAction* showAction() const { return toggleViewAction(); }
    // The width the window gained when the log was shown (0 while hidden).
    int addedWidth() const { return m_widening.addedWidth(); }
    // Brings the log level with the recorder at once.
    void flush();

    QTableView* View = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    // Sizes every column to its header and widest sample in the language
    // spoken now; returns the width of them all.
    int fitColumns();
    void scheduleRefresh();
    void shownChanged(bool shown);

    TVMSimulator& m_window;
    RunLog* m_log = nullptr;
    bool m_refreshPending = false;
    int m_fullWidth = 0;       // every column in view
    static constexpr int MinimumWidth = 240;
    DockWidening m_widening;
};
