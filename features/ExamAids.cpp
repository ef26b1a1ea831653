/*
 * Switches the window's aids and its history controls off and on as the check mode's two signals
 * tell it to, without the owners of those controls taking part. The two holds are separate, each
 * with its own flag. The undo and comparison buttons may be enabled by their owners during a hold,
 * so an event filter on both disables them again, and for the undo it remembers the wish for the
 * release.
 */
#include "features/ExamAids.h"

#include "analysis/RunRecorder.h"
#include "features/FramePages.h"
#include "features/KnowledgeCheck.h"
#include "features/RunHistory.h"
#include "features/RunLogPanel.h"
#include "features/StatisticsBox.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableView>

ExamAids::ExamAids(TVMSimulator& window, KnowledgeCheck& check, const RunRecorder& recorder,
                   StatisticsBox& statistics, FramePages& pages, RunLogPanel& log, RunHistory& history)
    : QObject(&window), m_window(window), m_recorder(recorder), m_statistics(statistics), m_pages(pages),
      m_log(log), m_history(history)
{
    m_widget = &window;
    setObjectName(QStringLiteral("ExamAids"));
    window.UnDoBtn->installEventFilter(this);
    statistics.CompareBtn->installEventFilter(this);
    connect(&check, &KnowledgeCheck::aidsConcealedChanged, this, &ExamAids::conceal);
    connect(&check, &KnowledgeCheck::examChanged, this, &ExamAids::holdHistory);
    // The window's own rule for the undo, followed while it is held: a reset
    // and an undo leave nothing to undo.
    connect(&window, &TVMSimulator::simulationReset, this, [this] { m_undoWanted = false; });
    connect(&window, &TVMSimulator::commandUndone, this, [this] { m_undoWanted = false; });
}

bool ExamAids::windowAlive() const
{
    return dynamic_cast<const TVMSimulator*>(m_widget) != nullptr;
}

void ExamAids::conceal(bool concealed)
{
    if (concealed == m_concealed || !windowAlive())
        return;
    // Set before the comparison button is touched: on release the filter would otherwise still see
    // the hold and disable the button again.
    m_concealed = concealed;
    for (QWidget* aid : {static_cast<QWidget*>(m_pages.LruPages.data()), static_cast<QWidget*>(m_pages.FifoPages.data()),
                         static_cast<QWidget*>(m_pages.LruHeading.data()), static_cast<QWidget*>(m_pages.FifoHeading.data()),
                         static_cast<QWidget*>(m_statistics.Explanation), static_cast<QWidget*>(m_log.View)}) {
        if (aid)
            aid->setVisible(!concealed);
    }
    // The LFU table's notes and its next victim's colour.
    TVertGrid& lfu = *m_window.LFUStack;
    if (concealed) {
        lfu.setCellAnnotation({});
    } else {
        FramePages* pages = &m_pages;
        lfu.setCellAnnotation([pages](int col, int row) { return pages->lfuAnnotation(col, row); });
    }
    lfu.annotationsChanged();
    QPushButton* compare = m_statistics.CompareBtn;
    // Worked out afresh from the recorder instead of being remembered, so a run that ended during
    // the hold leaves the button disabled.
    compare->setEnabled(!concealed && m_recorder.active());
}

void ExamAids::holdHistory(bool held)
{
    if (held == m_historyHeld || !windowAlive())
        return;
    // Set first for the same reason as in conceal(): enabling the undo below sends an
    // EnabledChange through the filter.
    m_historyHeld = held;
    for (QWidget* control : {static_cast<QWidget*>(m_history.BackBtn), static_cast<QWidget*>(m_history.ForwardBtn),
                             static_cast<QWidget*>(m_history.Slider), static_cast<QWidget*>(m_history.PositionText)}) {
        if (control)
            control->setVisible(!held);
    }
    // Out of the menu, and their keys with them.
    for (QAction* action : {m_history.BackAction, m_history.ForwardAction}) {
        if (action)
            action->setVisible(!held);
    }
    QPushButton* undo = m_window.UnDoBtn;
    if (held) {
        // Read before the button is disabled, or the state to give back would be lost.
        m_undoWanted = undo->isEnabled();
        undo->setEnabled(false);
    } else {
        // After a reset (which ends an exam) there is nothing to undo.
        undo->setEnabled(m_undoWanted && m_recorder.active() && m_recorder.steps().size() > 1);
    }
}

bool ExamAids::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // The filter is installed on two push buttons only, so the cast holds.
        auto* button = static_cast<QPushButton*>(watched);
        const bool held = watched == m_window.UnDoBtn ? m_historyHeld : m_concealed;
        if (held && button->isEnabled()) {
            // Its owner enabled it: that is what it gets back when the hold
            // ends; for now it stays disabled.
            if (watched == m_window.UnDoBtn)
                m_undoWanted = true;
            // This sends another EnabledChange through the filter, which finds the button disabled
            // and stops there.
            button->setEnabled(false);
        }
    }
    return QObject::eventFilter(watched, event);
}
