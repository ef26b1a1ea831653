#pragma once
// The exam form's hold on the window's aids and second tries: while the
// check mode (KnowledgeCheck) hides the aids, the pages beside the frames
// and the next victim's marks (FramePages), the explanation of the last step
// (StatisticsBox), the log (RunLogPanel) and the comparison are out of
// sight or out of reach; while the exam is in force the history's controls
// and commands are not offered and "Один шаг назад" stays in its place,
// disabled, whatever the window's own routines would make of it. When the
// hold ends, each gets the state its owner gave it meanwhile.
//
// Everything here acts on the controls from outside: the window's routines
// and the other features go on as they do without an exam.
#include <QObject>

class FramePages;
class KnowledgeCheck;
class QWidget;
class RunHistory;
class RunLogPanel;
class RunRecorder;
class StatisticsBox;
class TVMSimulator;

class ExamAids : public QObject {
    Q_OBJECT
public:
    ExamAids(TVMSimulator& window, KnowledgeCheck& check, const RunRecorder& recorder, StatisticsBox& statistics,
             FramePages& pages, RunLogPanel& log, RunHistory& history);

    bool concealed() const { return m_concealed; }
    bool historyHeld() const { return m_historyHeld; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void conceal(bool concealed);
    void holdHistory(bool held);

    TVMSimulator& m_window;
    // The window as a plain widget: while it is being destroyed (its
    // children hide and the check mode follows) it is no TVMSimulator any
    // more, which dynamic_cast tells.
    QWidget* m_widget = nullptr;
    bool windowAlive() const;
    const RunRecorder& m_recorder;
    StatisticsBox& m_statistics;
    FramePages& m_pages;
    RunLogPanel& m_log;
    RunHistory& m_history;
    bool m_concealed = false;
    bool m_historyHeld = false;
    // What the window made of the undo while it was held: enabled by a
    // command, disabled again by the reset or the undo.
    bool m_undoWanted = false;
};
