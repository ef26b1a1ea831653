#pragma once
// The exercise window's report as one PDF file ("Файл → Сохранить отчёт
// (PDF)…"): the title and the date; the exercise (the reference string, or
// the file the references came from and their count, the frames, the start,
// the strategies); each strategy's total of faults; the textbook table as
// the window draws it once every reference is done (a column per reference
// with the reference on top, a row per frame, the fault row and the victim
// row, the signs "F", "+7", "−3" beside the colours), wrapped into blocks of
// columns that fit the page's width, each block headed by its references'
// numbers and the rows' titles; and, when the check mode was on, its score
// and every question answered with its mark. A4 pages, each with its number
// (ReportPages).
//
// BuildExerciseReport() makes the file's bytes from a plain value;
// ExerciseReport gathers the value from the window and saves the bytes
// through SaveFileBytes.
#include "analysis/CheckQuestions.h"
#include "analysis/ReferenceInput.h"
#include "analysis/ReferenceTable.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <vector>

class ExerciseWindow;
class QAction;
class QMenu;

// The table and the string show at most this many references, the answers
// as many questions.
inline constexpr int ExerciseReportReferences = 1000;

// One step the check mode asked about, as the window marked it.
struct ExerciseAnswerLine {
    int step = 0;                 // from 1
    QString reference;            // the page referenced, as written
    CheckMark mark;               // the answer given and its verdicts
    bool fault = false;           // what the step did
    QString victim;               // the page it sent back; empty: none
};

struct ExerciseReportContent {
    QDateTime created;
    // Where the references come from: empty for a typed string (then the
    // string is shown), else the file's name (then its count and kind).
    QString fileName;
    ReferenceFormat format = ReferenceFormat::Pages;
    std::uint64_t pageSize = 4096; // of addresses and traces
    bool dataOnly = false;         // a lackey trace without its fetches
    std::vector<QString> references; // the labels of the first ExerciseReportReferences
    int referenceCount = 0;
    ReferenceTable table;          // its frames and start are the exercise's
    PageLabel label;               // the page as written (ReferenceInput::pageLabel)
    bool check = false;            // the check mode was on
    QString score;                 // "верно 7 из 9"
    std::vector<ExerciseAnswerLine> answers;
};

// The PDF document, built in memory.
QByteArray BuildExerciseReport(const ExerciseReportContent& content);

// The window's "Сохранить отчёт (PDF)…", enabled while there is a table. A
// child of the window.
class ExerciseReport : public QObject {
    Q_OBJECT
public:
    ExerciseReport(ExerciseWindow& window, QMenu& menu);

    QAction* action() const { return m_action; }
    // The report's content for the exercise as it is now.
    ExerciseReportContent content() const;
    // The command: asks for the file name, then builds and writes the
    // report; a failure raises (the caller's error box shows it).
    void save();
    void saveTo(const QString& fileName) const;
    // The name the save dialog offers: the exercise's or the file's, else
    // "отчёт об упражнении", with .pdf.
    QString suggestedName() const;

private:
    void follow();

    ExerciseWindow& m_window;
    QAction* m_action = nullptr;
};
