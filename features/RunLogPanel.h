#pragma once
// The log of the run ("Журнал") beside the main window: a dock on the
// window's right, hidden at start. Showing it widens the window by the
// dock's width and hiding it narrows the window again, so the client area
// keeps its size and no control of the window moves (DockArrangement); where
// the screen leaves it less than every column needs, the columns narrow to
// the width it gets, in a smaller type, the command's text cut short (whole
// under the pointer), so that every column stays in view. The log follows the
// run once each command is over (one queued refresh), and keeps its newest
// line in view unless the user has scrolled up.
#include <QDockWidget>
#include <QFont>
#include <QPoint>

#include <array>

#include "features/RunLog.h"

class QAction;
class QTableView;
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
    int addedWidth() const;
    // The width with every column whole.
    int fullWidth() const { return m_fullWidth; }
    static constexpr int MinimumWidth = 240;
    // Gives the dock this width, its columns fitted into it.
    void setDockWidth(int width);
    // Brings the log level with the recorder at once.
    void flush();

    QTableView* View = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    // Sizes every column to its header and widest sample in the language
    // spoken now; returns the width of them all. With a room (the width the
    // columns may take), narrows them into it when they need more.
    int fitColumns(int room = 0);
    std::array<int, RunLog::ColumnCount> naturalWidths() const;
    // The room of the columns in a dock of this width.
    int columnsRoom(int dockWidth) const;
    void scheduleRefresh();
    void shownChanged(bool shown);

    TVMSimulator& m_window;
    RunLog* m_log = nullptr;
    bool m_refreshPending = false;
    int m_fullWidth = 0;       // every column in view
    int m_columnsWidth = 0;    // the columns' part of it
    int m_dockWidth = 0;       // the width the dock has now (0: its full width)
    QFont m_font;              // the view's own type, kept for the full width
};
