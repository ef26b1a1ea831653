#pragma once
// Short notes of ours in the window's free places, beside the controls they
// are about, without moving or changing one of them:
// - the legend of the colours and marks (below the strategy panel): the
//   green and red rows of the page table, the "◄" on amber beside the
//   strategy's list;
// - what the undo and the history each do with the steps (right of
//   "Один шаг назад"): the undo takes the step out of the history, "◄"
//   and "►" only move in it;
// - under RND, which has no list of its own and so no tab, a note over the
//   empty strategy panel.
// - the listing's current row and the rows in view (in the listing's tab
//   strip), so that "Строка 77" of the log and the check mode can be found.
// Each follows the panels: shown while the window shows the tables.
#include <QObject>
#include <QPointer>

class QLabel;
class RadioGroup;
class TVMSimulator;
class TVertGrid;

class WindowNotes : public QObject {
    Q_OBJECT
public:
    explicit WindowNotes(TVMSimulator& window);

    QLabel* Legend = nullptr;
    QLabel* HistoryNote = nullptr;
    QLabel* RndNote = nullptr;
    QLabel* RowIndicator = nullptr; // the listing's current row and the rows in view

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    // Shown or hidden as the panels and the strategy stand now.
    void follow();
    void showRow();

    TVMSimulator& m_window;
    // The controls the notes follow, kept apart from the window: they send
    // their Hide events while the window is being destroyed, when it is no
    // longer a TVMSimulator to read them from.
    QPointer<TVertGrid> m_listing;
    QPointer<QWidget> m_pagePanel;
    QPointer<QWidget> m_stackPanel;
    QPointer<RadioGroup> m_strategies;
    // The window as a plain widget, to tell (dynamic_cast) that it is being
    // destroyed.
    QWidget* m_widget = nullptr;
};
