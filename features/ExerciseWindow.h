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
// is saved as a picture (PNG, SVG) and as CSV (ReferenceTableCsv). A file
// of references is read through TraceLoading (a progress dialog, "Отмена").
// The second tab (FramesView) shows the faults at every frame count for the
// exercise's references beside their stack distances.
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
class FramesView;
class ReferenceTableModel;
class TraceLoading;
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
    // Reads the file with the form's kind of input (TraceLoading: on a
    // worker thread, a progress dialog with "Отмена" over the window) and
    // builds its table; a file that cannot be read or is refused raises
    // ExerciseError and changes nothing. False when the reading was
    // cancelled: nothing has changed either.
    bool openReferenceFile(const QString& fileName);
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
    // with the form's settings. Raises ExerciseError, changing nothing; a
    // file read again (another kind of input chosen) whose reading is
    // cancelled changes nothing either.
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
    static constexpr int TableTab = 0;
    static constexpr int FramesTab = 1;
    // The sweep of the frames tab goes up to this many frames at most.
    static constexpr int MaxSweepFrames = 2 * MaxFrames;
    // "Кадры и расстояния": the faults of every strategy at every frame count
    // for the exercise's references, from the exercise's start, beside their
    // stack distances; computed when the tab is shown.
    FramesView* framesView() const { return m_frames; }
    // The reading of files of references, while one runs.
    TraceLoading* loading() const { return m_loading; }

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
    // The input read with the form's settings; raises ExerciseError, null
    // when a file's reading was cancelled.
    std::shared_ptr<const ReferenceInput> readInput(const ExerciseForm& form);
    // The file read through TraceLoading, waited for; null when cancelled.
    std::shared_ptr<const ReferenceInput> loadFile(const QString& fileName, const ExerciseForm& form);
    static bool sameReading(const ExerciseForm& a, const ExerciseForm& b);

    std::shared_ptr<const ReferenceInput> m_input;
    std::vector<std::unique_ptr<ExerciseExplainer>> m_explainers;
    ReplayStart m_start = ReplayStart::Cold;
    int m_virtualPages = 1;
    // Where the references come from: the edit, the file of references
    // opened last, or an exercise file whose references are not a string.
    enum class Source { Text, File, Exercise };
    Source m_source = Source::Text;
    QString m_fileName;     // the file's or the exercise's name
    // The references of the file or the exercise, while it is the input; a
    // file's as read with m_loadedWith's kind of input.
    std::shared_ptr<const ReferenceInput> m_loaded;
    ExerciseForm m_loadedWith;
    ExerciseForm m_built;   // the form the table was built with
    bool m_check = false;   // the exercise asks before each step (the check mode's switch)
    CheckQuestions m_questions;
    CheckRecord m_record;

    ReferenceTableModel* m_model = nullptr;
    ReferenceTableView* m_view = nullptr;
    QTabWidget* m_tabs = nullptr;
    FramesView* m_frames = nullptr;
    TraceLoading* m_loading = nullptr;
    QTimer* m_timer = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_stepMenu = nullptr;
    bool m_ticking = false;
};
