#pragma once
// The task files and the trace of the run, in the menu "Задание":
// "Открыть задание…" reads a .vmtask file (analysis/TaskFile) and shows its
// listing as an accepted parameter dialog would, with the task's strategy
// chosen; "Сохранить задание…" writes the parameters, the listing and the
// strategy in force; "Листинг для печати (PDF)…" prints them
// (features/ListingReport); "Сохранить ход (CSV)…" writes the references since the
// Load (analysis/RunTrace); "Сохранить ответы (CSV)…" the answers of the
// check mode on record (analysis/StudentWork). Files are written through
// SaveFileBytes, so a failed save leaves the old file as it was. A file that
// cannot be read or is refused leaves the window exactly as it was.
//
// While a task opened from a file is shown (until new parameters, a reset
// or another task), the window's title names the file, «задание.vmtask —
// Симулятор Виртуальной Памяти», and the save dialogs of the trace, the
// answers and the report start in the task's folder with names made of the
// task and the student's; a task that names a form of the check mode turns
// the mode on in that form.
#include "analysis/RunTrace.h"
#include "analysis/StudentWork.h"
#include "analysis/TaskFile.h"
#include "platform/Errors.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class ClockStrategy;
class ExerciseWindow;
class TranslationWindow;
class KnowledgeCheck;
class RunRecorder;
class TVMSimulator;
class TVertGrid;

// The command of a row of the window's listing as the trace names it
// ("simple", "data", "jump"; empty outside the listing): what the saved
// trace and the report's trace read.
TraceCommandOf ListingTraceCommands(const TVertGrid& listing);

// A task file that could not be read or was refused; the text names the
// file and what is wrong, in the language spoken.
class TaskFileError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

class TaskFiles : public QObject {
    Q_OBJECT
public:
    // Adds its three items to the menu. A child of the window; reads the
    // recorder's run when the trace is saved.
    TaskFiles(TVMSimulator& window, ClockStrategy& clock, const RunRecorder& recorder, QMenu& menu);

    // The menu's commands: the file dialog, then the file. Cancelled: nothing.
    // A failure raises (the menu items run them guarded: the error box).
    void OpenTaskClick();
    void SaveTaskClick();
    void SaveListingClick();
    void SaveTraceClick();
    void SaveAnswersClick();

    // The same without the dialog. openTask raises TaskFileError and
    // changes nothing when the file is unreadable or refused; the saves
    // raise FileError (SaveFileBytes) and keep the old file.
    void openTask(const QString& fileName);
    void saveTask(const QString& fileName) const;
    void saveListing(const QString& fileName) const;
    void saveTrace(const QString& fileName) const;
    void saveAnswers(const QString& fileName) const;

    // The check mode, whose answers are saved and whose mode a task turns on.
    void setCheck(KnowledgeCheck* check);
    // The task file shown (its path), empty while none is.
    QString openedFile() const { return m_openedFile; }
    // The title the window has while the task is shown, or the classic one.
    QString titleText() const;
    // Who, on which variant, in which form: the heading of the answers and
    // the report. The variant is the open task's, else the program shown
    // with the strategy in force; empty without a program.
    WorkHeading workHeading() const;
    // A save dialog's suggested name: beside the open task, made of the
    // task's name and the student's ("what" after them), else fallback.
    QString suggestedName(const QString& what, const QString& suffix, const QString& fallback) const;
    // What "Сохранить ответы (CSV)…" writes.
    QByteArray answersCsv() const;

    // What "Сохранить задание…" writes: the shown program, the strategy in
    // force and, while the check mode is on, its form. Raises PlatformError
    // while no listing is shown.
    Task currentTask() const;
    // The strategy in force as the file names it: "lru", "lfu", "fifo",
    // "rnd" or "clock".
    QString strategyKey() const;
    // What "Листинг для печати (PDF)…" writes: the shown program and the
    // strategy in force, titled with the open task's file name. Raises
    // PlatformError while no listing is shown.
    QByteArray listingPdf() const;
    // What "Сохранить ход (CSV)…" writes.
    QByteArray traceCsv() const;

    QAction* OpenAction = nullptr;  // "Открыть задание…", Ctrl+O, always enabled
    QAction* SaveAction = nullptr;  // "Сохранить задание…", while a listing is shown
    QAction* ListingAction = nullptr; // "Листинг для печати (PDF)…", while a listing is shown
    QAction* TraceAction = nullptr; // "Сохранить ход (CSV)…", after a Load
    QAction* ExerciseAction = nullptr; // "Упражнение: строка обращений…", always enabled

    // The exercise window, made at its first use, shown and raised.
    ExerciseWindow* showExercise();
    QAction* TranslationAction = nullptr; // "Трансляция адресов…", always enabled
    // The address translation window, made at its first use, shown and raised.
    TranslationWindow* showTranslation();
    QAction* AnswersAction = nullptr; // "Сохранить ответы (CSV)…", while answers are on record

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The whole file (ReadFileBounded): a file over TaskFormat::MaxFileBytes
    // and one that is no regular file are refused, a named pipe at once.
    QByteArray readTaskFile(const QString& fileName) const;
    [[noreturn]] void refuse(const QString& fileName, const QString& reason) const;
    // The task's strategy, chosen as the user's click on it would.
    void chooseStrategy(StrategyId strategy);
    void updateTraceAction();
    // "Сохранить задание…" and "Листинг для печати (PDF)…".
    void enableListingActions(bool listingShown);
    // The window's title for the task shown, or its own.
    void applyTitle();
    void forgetTask();
    // The items' texts in the language spoken now.
    void retranslate();

    TVMSimulator& m_window;
    ClockStrategy& m_clock;
    const RunRecorder& m_recorder;
    ExerciseWindow* m_exercise = nullptr;
    TranslationWindow* m_translation = nullptr;
    KnowledgeCheck* m_check = nullptr;
    QString m_openedFile;
    Task m_openedTask;
    QString m_classicTitle;
    bool m_settingTitle = false;
};
