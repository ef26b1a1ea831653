#pragma once
// The check mode "Проверка знаний" ("Задание → Проверка знаний"): while it is
// on, a dock on the window's right asks, before each run command, about
// every page the command will reference (the data page of a data row, then
// the page of the row's next instruction): hit or fault, and on a fault which
// page goes back to disk, chosen among the pages that can. The user answers
// and gives the run command any way it is given (button, menu, F5,
// autoplay); the command runs as always, and the dock marks each answer
// right or wrong beside the right answer and the sentence that explains the
// reference. The score, "верно 7 из 9", counts the questions answered
// (analysis/CheckQuestions.h) and stands in the dock and in the statistics
// box.
//
// The mode only listens: it changes no table, no command and nothing of the
// simulation. The marks belong to the steps since the last Load: an undo
// takes the last step's back, a Load or a reset starts afresh, and a move in
// the history shows the score of the steps up to the one shown (the history
// announces its steps again through the window's signals; those are not new
// answers). Like the log, the dock widens the window by its width while it is
// shown, so that no control of the window moves.
#include "analysis/CheckQuestions.h"


#include <QDockWidget>
#include <QPoint>

#include <array>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class RunHistory;
class RunRecorder;
class StatisticsBox;
class TVMSimulator;

class KnowledgeCheck : public QDockWidget {
    Q_OBJECT
public:
    // Docks itself on the window's right, hidden, and puts the mode's item
    // into menu. The recorder is updated by the window's signals before this
    // feature hears them.
    KnowledgeCheck(TVMSimulator& window, const RunRecorder& recorder, StatisticsBox& statistics,
                   const RunHistory& history, QMenu& menu);

    // The mode is on (the dock is shown).
    bool active() const;
    // The score of the steps the window shows: answers right, answers given.
    int right() const;
    int asked() const;
    QString scoreText() const; // "верно 7 из 9"

    // "Проверка знаний", checked while the mode is on.
    QAction* modeAction() const { return toggleViewAction(); }
    // What the dock asks about the next run command, and the answers as the
    // controls stand.
    const CheckQuestions& questions() const { return m_questions; }
    CheckAnswers answers() const;
    // The marks of the step the window shows; null when it has none (the
    // Load, or a command run while the mode was off).
    const CheckStepMarks* lastMarks() const;
    // The width the window gained when the dock was shown (0 while hidden).
    int addedWidth() const;
    // The width it asks for, and the width it gets beside the log (no less).
    static constexpr int DockWidth = 280;
    void setDockWidth(int width);
    // Brings the questions, the marks and the score up to date at once.
    void flush();

    QLabel* ScoreText = nullptr;
    QLabel* CommandText = nullptr;  // the next command, or why nothing is asked
    std::array<QGroupBox*, 2> ReferenceBox{};
    std::array<QRadioButton*, 2> HitButton{};
    std::array<QRadioButton*, 2> FaultButton{};
    std::array<QComboBox*, 2> VictimBox{};
    QLabel* ResultText = nullptr;   // the marks of the last step, rich text

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    // Every text in the language spoken now: the controls', and the
    // questions, the marks and the score made anew.
    void retranslateUi();
    void showScore();
    void subscribe();
    void scheduleRefresh();
    void shownChanged(bool shown);
    int shownStep() const;
    // The questions are stale: rebuilt at the next refresh.
    void invalidate();
    void clearAnswers();
    void showQuestions(const CheckQuestions& q);
    // The texts of the questions shown, in the language spoken now.
    void showQuestionTexts();
    void showResult();
    void victimEnabling();

    // The window's events, outside a move in the history.
    void commandStarted(int row);
    void commandFinished();

    std::array<QLabel*, 2> m_victimLabel{};
    QLabel* m_hint = nullptr;
    QLabel* m_heading = nullptr;
    TVMSimulator& m_window;
    const RunRecorder& m_recorder;
    StatisticsBox& m_statistics;
    const RunHistory& m_history;
    CheckRecord m_record;
    CheckQuestions m_questions;   // on show
    bool m_questionsLoaded = false; // a run was loaded when they were asked
    bool m_fresh = false;         // m_questions hold for the window as it is
    // What the command in progress was asked and answered.
    bool m_taken = false;
    CheckQuestions m_takenQuestions;
    CheckAnswers m_takenAnswers{};
    bool m_refreshPending = false;
};
