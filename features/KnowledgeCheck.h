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
//
// Turning the mode on asks who answers and in which form (CheckStartDialog);
// the name and the group are kept while the program runs. Every answer goes
// into the book of answers (analysis/StudentWork.h) with its tries, which an
// undo or a move in the history does not take back. In the exam form the
// window's aids (ExamAids) are hidden while a step's questions are open: the
// student gives the answers ("Принять ответы" fixes them) and the aids come
// back until the command is given; under RND no victim is asked. The exam
// stays in force, the mode on or off, until new parameters or another task.
#include "analysis/CheckQuestions.h"
#include "analysis/StudentWork.h"

#include "features/CheckStartDialog.h"

#include <QDockWidget>
#include <QPoint>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QPushButton;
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

    // What turning the mode on asks: the dialog, unless a prompt is set
    // (the tests answer so). No value: cancelled.
    using StartPrompt = std::function<std::optional<CheckStart>(const CheckStart& proposed, bool formFixed)>;
    void setStartPrompt(StartPrompt prompt) { m_prompt = std::move(prompt); }
    // Asks, then turns the mode on in the form chosen (the open task's when
    // it names one); false, with nothing changed, when cancelled.
    bool requestStart();
    // Turns the mode on (or changes its form) without asking.
    void start(const CheckStart& start);
    // Turns the mode off.
    void stop();
    CheckForm form() const { return m_form; }
    const StudentIdentity& identity() const { return m_identity; }
    // The form the open task names; none when no task names one.
    void setTaskForm(std::optional<CheckForm> form) { m_taskForm = form; }
    std::optional<CheckForm> taskForm() const { return m_taskForm; }
    // From turning the mode on as an exam until new parameters, another
    // task or a start in practice.
    bool examInForce() const { return m_examInForce; }
    // The window's aids are hidden now.
    bool aidsConcealed() const { return m_concealed; }
    // The answers on record of the steps the window shows.
    std::vector<AnswerLine> answerLines() const;
    // Any answer is on record since the last reset.
    bool anyAnswers() const;

    QLabel* ScoreText = nullptr;
    QLabel* CommandText = nullptr;  // the next command, or why nothing is asked
    std::array<QGroupBox*, 2> ReferenceBox{};
    std::array<QRadioButton*, 2> HitButton{};
    std::array<QRadioButton*, 2> FaultButton{};
    std::array<QComboBox*, 2> VictimBox{};
    QLabel* ResultText = nullptr;   // the marks of the last step, rich text
    QPushButton* AcceptBtn = nullptr; // "Принять ответы", in the exam form
    QLabel* FormText = nullptr;     // the form and the student

signals:
    // The exam came into force or left it.
    void examChanged(bool inForce);
    // The aids are to be hidden (true) or shown again.
    void aidsConcealedChanged(bool concealed);
    // The mode was turned on, or its form or its student changed.
    void started();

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
    // The exam form: the answers given are fixed, the aids shown.
    void acceptAnswers();
    void answersEnabling();
    void setConcealed(bool concealed);
    // Whether the aids are hidden as the questions stand.
    bool concealing() const;
    void setExam(bool inForce);
    void showForm();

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
    StartPrompt m_prompt;
    CheckForm m_form = CheckForm::Practice;
    StudentIdentity m_identity;
    std::optional<CheckForm> m_taskForm;
    bool m_examInForce = false;
    bool m_concealed = false;
    bool m_accepted = false; // the exam form: this step's answers are fixed
    AnswerBook m_book;
};
