#pragma once
// The report of a run as one PDF file ("Задание → Сохранить отчёт (PDF)…"):
// the title and the date, whose work it is (the student and the group, the
// task file, the variant's identifier), the five parameters, the statistics
// of the run since the last Load, the score of the check mode when it was
// on, in which form, with the answers on record (the wrong ones marked), the
// comparison of the strategies from the memory the Load leaves (the figures
// and the chart of the comparison's "По ходу прогона" view), the picture of
// the window and the trace of the run (its first ReportTraceLines
// references, with the total). A4 pages, each with its number; the tables
// repeat their header on every page they reach.
//
// BuildRunReport() makes the file's bytes from a plain value; RunReport
// gathers that value from the window and the run's record, and saves the
// bytes through SaveFileBytes, so that a failed save leaves no partial file.
#include "analysis/RunTrace.h"
#include "analysis/StudentWork.h"
#include "features/FaultChart.h"
#include "ui/Unit1.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class SimulatorFeatures;

// The trace shows at most this many references, the answers as many
// questions.
inline constexpr int ReportTraceLines = 1000;

struct ReportContent {
    QDateTime created;             // when the report was made
    ProgramParameters parameters;  // the parameter dialog's five numbers
    int commands = 0;              // run commands since the Load
    int references = 0;            // page references since the Load
    int faults = 0;                // page faults among them
    double faultPercent = 0;       // faults per 100 references
    QString strategy;              // the strategies the run commands used, in order of first use
    QString score;                 // the check mode's score; empty: no such section
    // Whose work: the variant's identifier, the task file, the form and the
    // student (none while the check mode was never turned on).
    WorkHeading work;
    // The answers on record, with the form they were given in; with them
    // (or a score) the report has the check mode's section.
    std::vector<AnswerLine> answers;
    // The comparison's table, one row per strategy and the run's own:
    // name, faults, fault ratio, as the comparison shows them.
    std::vector<QStringList> comparison;
    // Its chart: the faults accumulated over the run, one line per row.
    std::vector<FaultChart::Series> chart;
    // The first references of the run (at most ReportTraceLines are shown)
    // and their total.
    std::vector<TraceLine> trace;
    int traceTotal = 0;
    QImage picture;                // the window's client area
};

// The parameter dialog's five numbers as the report names them, one row
// each (the listing's PDF shows them the same way).
std::vector<std::pair<QString, QString>> ReportParameterRows(const ProgramParameters& parameters);

// The PDF document, built in memory.
QByteArray BuildRunReport(const ReportContent& content);

class RunReport : public QObject {
    Q_OBJECT
public:
    // Adds "Сохранить отчёт (PDF)…" to the menu, enabled while there is a
    // run (from a Load until the reset). A child of the window.
    RunReport(TVMSimulator& window, SimulatorFeatures& features, QMenu& menu);

    QAction* action() const { return m_action; }

    // The score of the check mode, an empty text while it is off.
    using ScoreText = std::function<QString()>;
    void setScoreText(ScoreText score) { m_score = std::move(score); }

    // The report's content for the run as it is now.
    ReportContent content() const;
    // The command: asks for the file name, then builds and writes the
    // report; a failure raises FileError (the caller's error box shows it).
    void save();

private:
    void follow();

    TVMSimulator& m_window;
    SimulatorFeatures& m_features;
    QAction* m_action = nullptr;
    ScoreText m_score;
};
