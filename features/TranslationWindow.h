#pragma once
// "Трансляция адресов": a translation task (analysis/TranslationTask.h)
// taken reference by reference on the model of analysis/Translation.h. The
// window shows the setup, the address of the reference in binary with its
// fields coloured and named (directory index | table index | offset), the
// TLB with the entry used marked, the page table with V, P, R, M and the
// frame, the walk step by step, the physical address made of the frame and
// the offset, the victim and its write-back with the reason, the running
// totals and the effective access time with its formula as the model gives
// it. Step forward, back (the run made again from the start: the model is
// deterministic with its seed), to any step, autoplay, the history of the
// steps; the main window's keys (F5 forward, Ctrl+Z back). The check mode
// asks the page number, the offset, TLB hit or miss, fault or not, the
// victim and the physical address of the next reference before it is
// taken, and scores them.
#include "analysis/Translation.h"
#include "analysis/TranslationTask.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

// An answer of the check mode as typed: numbers decimal, 0x hex or 0b
// binary; the victim empty or "-" for none; the physical address a number
// or "invalid" (or its Russian word).
struct TranslationAnswer {
    QString page;
    QString offset;
    TlbOutcome tlb = TlbOutcome::None; // None: not answered (or no TLB)
    AccessOutcome result = AccessOutcome::Hit;
    QString victim;
    QString physical;
};

struct TranslationMarks {
    bool page = false, offset = false, tlb = false, result = false, victim = false, physical = false;
    bool tlbAsked = false; // only with a TLB and a valid reference
    int right() const;
    int asked() const;
};

// The answer against the step the model took; withTlb: the setup has a TLB.
TranslationMarks MarkTranslationAnswer(const TranslationAnswer& answer, const TranslationStep& step, bool withTlb);

class TranslationWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TranslationWindow(QWidget* parent = nullptr);
    ~TranslationWindow() override;

    // A task in place of the one shown, at its start.
    void setTask(const TranslationTask& task);
    // A .vmtrans file read whole and checked (ReadFileBounded,
    // ParseTranslationTask); raises PlatformError naming the file and the
    // fault, and then changes nothing.
    void openFile(const QString& path);
    const TranslationTask& task() const { return m_task; }

    // The references taken; 0 at the start.
    int position() const { return int(m_steps.size()); }
    int count() const { return int(m_task.references.size()); }
    void stepForward();
    void stepBack();
    // To right after the n-th reference (0: the start), clamped.
    void goToStep(int n);
    const std::vector<TranslationStep>& steps() const { return m_steps; }
    const TranslationMemory& memory() const { return *m_memory; }

    void togglePlay();
    bool playing() const { return m_play.isActive(); }

    // The check mode: the next reference is asked before it is taken.
    void setCheckMode(bool on);
    bool checkMode() const;
    // Scores the form against the next reference, then takes it.
    void checkAnswer();
    const TranslationMarks& lastMarks() const { return m_marks; }
    int rightAnswers() const { return m_right; }
    int askedAnswers() const { return m_asked; }

    QLabel* SetupText = nullptr;
    QLabel* AddressText = nullptr;  // the fields of the address, coloured and named
    QLabel* PhysicalText = nullptr; // frame | offset
    QListWidget* WalkList = nullptr;
    QLabel* VictimText = nullptr;
    QTableWidget* TlbTable = nullptr;
    QTableWidget* PageTable = nullptr;
    QLabel* TotalsText = nullptr;
    QLabel* FormulaText = nullptr;
    QListWidget* HistoryList = nullptr;
    QPushButton* FirstButton = nullptr;
    QPushButton* BackButton = nullptr;
    QPushButton* ForwardButton = nullptr;
    QPushButton* PlayButton = nullptr;
    QSpinBox* StepBox = nullptr;
    QCheckBox* CheckModeBox = nullptr;
    QGroupBox* CheckGroup = nullptr;
    QLabel* QuestionText = nullptr;
    QLineEdit* PageAnswer = nullptr;
    QLineEdit* OffsetAnswer = nullptr;
    QComboBox* TlbAnswer = nullptr;
    QComboBox* ResultAnswer = nullptr;
    QLineEdit* VictimAnswer = nullptr;
    QLineEdit* PhysicalAnswer = nullptr;
    QPushButton* CheckButton = nullptr;
    QLabel* MarksText = nullptr;
    QAction* OpenAction = nullptr;
    QAction* ForwardAction = nullptr;
    QAction* BackAction = nullptr;
    QAction* PlayAction = nullptr;
    QAction* CheckAction = nullptr; // the check mode, Ctrl+K, as CheckModeBox

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void retranslate();
    void restart();
    // Takes the next reference; `last`: the one shown after, whose victim's
    // bits are kept for its reason.
    void take(bool last);
    void show_();
    void showSetup();
    void showAddress();
    void showWalk();
    void showTlb();
    void showPageTable();
    void showTotals();
    void showQuestion();
    void updateControls();
    QString stepLine(const TranslationStep& step) const;
    QString victimReason(const TranslationStep& step) const;

    TranslationTask m_task;
    QString m_fileName; // the file the task came from, for the title
    std::unique_ptr<TranslationMemory> m_memory;
    std::vector<TranslationStep> m_steps;
    // The R and M bits of the last step's victim before it was taken.
    bool m_victimR = false, m_victimM = false;
    QTimer m_play;
    TranslationMarks m_marks;
    int m_right = 0;
    int m_asked = 0;
};
