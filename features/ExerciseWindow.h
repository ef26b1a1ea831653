#pragma once
// "Упражнение: строка обращений": an exercise of the textbook kind. A
// reference string typed or pasted, or read from a file of page numbers, of
// addresses or of a valgrind lackey trace (analysis/ReferenceInput), is
// replayed under the strategies chosen, cold (empty frames, the textbook's)
// or warm (as the Load leaves the memory), and drawn as the textbook table
// (ReferenceTableView): a column per reference, a row per frame, the marks of
// the faults, the pages brought in and sent back. The table is one
// ReferenceTable made by the stepwise memory; the window steps through it
// forward and back, to any step and on its own (autoplay), and explains each
// step's victim in the main window's sentences (ExerciseExplainer). The table
// is saved as a picture (PNG, SVG) and as CSV (ReferenceTableCsv).
//
// Bad input (a letter in the string, an unreadable line, no strategy) gets a
// message naming its place and leaves the window as it was.
#include "analysis/CheckQuestions.h"
#include "analysis/ExerciseExplanation.h"
#include "analysis/ExerciseFile.h"
#include "analysis/ReferenceInput.h"
#include "analysis/ReferenceTable.h"
#include "platform/Errors.h"

#include <QMainWindow>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTextBrowser;
class QTimer;
class ReferenceTableModel;
class ReferenceTableView;

// An exercise that cannot be built: the text names the place.
class ExerciseError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// What the window's form says: the input, frames, start and strategies.
struct ExerciseForm {
    ReferenceFormat format = ReferenceFormat::Pages;
    std::uint64_t pageSize = 4096;
    bool dataOnly = false;
    int frames = 3;
    ReplayStart start = ReplayStart::Cold;
    std::vector<StrategyId> strategies; // in the order shown, the comparison's
};

class ExerciseWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int MaxFrames = 64;
    // A picture of more columns would be too wide to look at: CSV then.
    static constexpr int MaxPictureColumns = 2000;
    static constexpr qint64 MaxFileBytes = qint64(256) * 1024 * 1024;

    explicit ExerciseWindow(QWidget* parent = nullptr);
    ~ExerciseWindow() override;

    // The form as set now, and set from outside (a file or the command line).
    ExerciseForm form() const;
    void setForm(const ExerciseForm& form);
    // The string in the edit; setting it makes the edit the input again.
    void setReferenceText(const QString& text);
    // Reads the file with the form's kind of input and builds its table; a
    // file that cannot be read or is refused raises ExerciseError and
    // changes nothing.
    void openReferenceFile(const QString& fileName);
    // Opens an exercise file (.vmex): its references, frames, start and
    // strategies; raises ExerciseError, changing nothing, when it cannot be
    // read or is refused.
    void openExercise(const QString& fileName);
    // What "Сохранить упражнение…" writes: the exercise of the table shown.
    // Raises PlatformError while there is none.
    Exercise currentExercise() const;
    void saveExercise(const QString& fileName) const;
    // The opening of `vmsim exercise …`: a file (an exercise or references)
    // or a string, with the settings given; raises ExerciseError.
    void open(const ExerciseOpening& opening);
    // "Построить": the table of the input (the edit, or the file opened last)
    // with the form's settings. Raises ExerciseError, changing nothing.
    void build();

    // The steps done, 0 … references; the moves stop autoplay.
    int step() const;
    void goToStep(int step);
    void stepForward();
    void stepBack();
    // To the next step where the first strategy shown faults.
    void toNextFault();
    bool playing() const;
    void setPlaying(bool on);

    // The check mode: before each step the window asks about the next
    // reference of the first strategy shown, hit or fault and, on a fault,
    // the page sent back; a step forward marks the answers (CheckQuestions)
    // and the score counts the steps up to the one shown.
    bool checkMode() const;
    void setCheckMode(bool on);
    // The questions about the next step; count 0 at the end or while the
    // check mode is off.
    const CheckQuestions& questions() const { return m_questions; }
    // The answers as the form gives them now.
    CheckAnswer answer() const;
    void setAnswer(const CheckAnswer& answer);
    CheckRecord::Score score() const { return m_record.scoreUpTo(step()); }
    // The marks of every step asked about (the report lists them).
    const CheckRecord& checkRecord() const { return m_record; }
    // What the check mode says of the step shown: its marks and the score.
    QString checkText() const;

    // What is shown: the input read, the table, its model and view.
    const ReferenceInput& input() const { return *m_input; }
    const ReferenceTable& table() const;
    // Whether the references come from a file (of references or an
    // exercise's trace) rather than the edit; the name of that file or of
    // the exercise opened last.
    bool fromFile() const { return m_source != Source::Text; }
    QString fileName() const { return m_fileName; }
    ReferenceTableModel* tableModel() const { return m_model; }
    ReferenceTableView* tableView() const { return m_view; }
    // The explanation of the current step, as shown.
    QString explanation() const;
    // The tabs under the form: "Таблица" first; other views of the same
    // exercise are added here.
    QTabWidget* tabs() const { return m_tabs; }

    // The saves; a failure raises (FileError, PlatformError) and keeps the
    // old file. The picture's kind comes from the name's suffix.
    void saveCsv(const QString& fileName) const;
    void savePicture(const QString& fileName) const;
    QByteArray csv() const;
    QByteArray picture(const QString& suffix) const;

    // The menu commands: the file dialog, then the file.
    void OpenFileClick();
    void OpenExerciseClick();
    void SaveExerciseClick();
    void SavePictureClick();
    void SaveCsvClick();

    QLineEdit* RefsEdit = nullptr;
    QPushButton* OpenButton = nullptr;
    QComboBox* FormatBox = nullptr;
    QComboBox* PageSizeBox = nullptr;
    QCheckBox* DataOnlyBox = nullptr;
    QSpinBox* FramesBox = nullptr;
    QComboBox* StartBox = nullptr;
    std::vector<QCheckBox*> StrategyBoxes; // in the comparison's order
    QPushButton* BuildButton = nullptr;
    QLabel* SourceLabel = nullptr;
    QPushButton* FirstButton = nullptr;
    QPushButton* BackButton = nullptr;
    QPushButton* ForwardButton = nullptr;
    QPushButton* LastButton = nullptr;
    QSpinBox* StepBox = nullptr;
    QSlider* StepSlider = nullptr;
    QPushButton* PlayButton = nullptr;
    QSpinBox* SpeedBox = nullptr;
    QPushButton* FaultButton = nullptr;
    QTextBrowser* ExplanationText = nullptr;
    QLabel* LegendLabel = nullptr;
    QCheckBox* CheckBox = nullptr;      // "Проверка знаний"
    QGroupBox* QuestionBox = nullptr;   // the questions, while the check mode is on
    QLabel* QuestionLabel = nullptr;
    QRadioButton* HitAnswer = nullptr;
    QRadioButton* FaultAnswer = nullptr;
    QComboBox* VictimAnswer = nullptr;  // "—", then the pages in memory
    QLabel* CheckLabel = nullptr;       // the marks of the step shown and the score

    QAction* OpenAction = nullptr;
    QAction* OpenExerciseAction = nullptr;
    QAction* SaveExerciseAction = nullptr;
    QAction* PictureAction = nullptr;
    QAction* CsvAction = nullptr;
    QAction* ReportAction = nullptr; // "Сохранить отчёт (PDF)…" (ExerciseReport)
    QAction* CloseAction = nullptr;
    QAction* ForwardAction = nullptr;
    QAction* BackAction = nullptr;
    QAction* FirstAction = nullptr;
    QAction* LastAction = nullptr;
    QAction* PlayAction = nullptr;
    QAction* FaultAction = nullptr;

signals:
    // A new table is shown.
    void exerciseBuilt();
    // The window was closed (it is kept, hidden).
    void closed();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void makeForm(QWidget* parent);
    void makeActions();
    void retranslate();
    void showStep();
    void updateCommands();
    void tick();
    std::vector<StrategyId> shownStrategies() const;
    void makeCheck(QWidget* parent, QLayout* layout);
    // The marks of the steps from `from` (done) to `to`, the first with the
    // answers given when it is the one step asked about.
    void markSteps(int from, int to);
    void updateQuestions();
    // The input read with the form's settings; raises ExerciseError.
    ReferenceInput readInput(const ExerciseForm& form) const;

    std::shared_ptr<const ReferenceInput> m_input;
    std::vector<std::unique_ptr<ExerciseExplainer>> m_explainers;
    ReplayStart m_start = ReplayStart::Cold;
    int m_virtualPages = 1;
    // Where the references come from: the edit, the file of references
    // opened last, or an exercise file whose references are not a string.
    enum class Source { Text, File, Exercise };
    Source m_source = Source::Text;
    QByteArray m_fileBytes; // the file of references, while it is the input
    QString m_fileName;     // that file's or the exercise's name
    std::shared_ptr<const ReferenceInput> m_loaded; // the exercise's references
    ExerciseForm m_built;   // the form the table was built with
    bool m_check = false;   // the exercise asks before each step (the check mode's switch)
    CheckQuestions m_questions;
    CheckRecord m_record;

    ReferenceTableModel* m_model = nullptr;
    ReferenceTableView* m_view = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTimer* m_timer = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_stepMenu = nullptr;
    bool m_ticking = false;
};
