#pragma once
// A class's files in plain values: the list of its variants (class.csv,
// written by `vmsim task batch`), the answers a student's window saves from
// the check mode, and the summary of the class's marks (`vmsim task grade`).
// Every reader checks the whole file and names what is wrong by its line.
#include "analysis/Strategies.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// One variant of a class: its name ("variant-07", the stem of its files),
// the seed it was drawn from, its identifier (TaskVariantId) and its faults
// under the class's strategies.
struct ClassVariant {
    QString name;
    std::uint64_t seed = 0;
    QString identifier;
    std::vector<int> faults;
};

// class.csv: the header variant,seed,identifier, then faults_<key> per
// strategy, and a line per variant.
QByteArray WriteClassCsv(const std::vector<StrategyId>& strategies, const std::vector<ClassVariant>& variants);

struct ClassReadResult {
    bool ok = false;
    std::vector<ClassVariant> variants; // name, seed and identifier (the faults are not read back)
    QString error;
};
// At most this many variants in a class.
constexpr int MaxClassVariants = 10000;
// Reads class.csv: the header as WriteClassCsv writes it (any strategies),
// each identifier of the form XXXX-XXXX and once.
ClassReadResult ReadClassCsv(const QByteArray& bytes);

// Whether text is a variant identifier as TaskVariantId writes it: four
// upper-case hexadecimal digits, a hyphen, four more.
bool IsVariantIdentifier(const QString& text);

// The header of the check mode's answers, exactly.
inline constexpr const char* AnswersHeader = "variant,form,student,group,step,row,question,answer,expected,right,tries";

// One student's answers file in sum: its variant, form and student (the
// same on every line), the answers, the right ones and the tries.
struct AnswersSum {
    QString variant; // the identifier
    QString form;    // "exam" or "practice"
    QString student;
    QString group;
    int questions = 0; // lines
    int right = 0;     // of those, marked right
    long long tries = 0;
};
struct AnswersReadResult {
    bool ok = false;
    AnswersSum sum;
    QString error;
};
// The largest answers file read, and its lines at most.
constexpr qint64 MaxAnswersFileBytes = 4 * 1024 * 1024;
constexpr int MaxAnswerLines = 200000;
// Reads an answers file strictly: the header exactly; on every line the
// same variant (an identifier), form (exam or practice), student (not
// empty) and group; step and row whole numbers (row from 1), a question
// named, right 1 or 0 (also true or false), tries a whole number; at
// least one answer.
AnswersReadResult ReadAnswersCsv(const QByteArray& bytes);

// A line of the class's summary: one student's work.
struct GradeLine {
    QString student;
    QString group;
    QString variant; // the variant's name in the class
    QString form;
    int right = 0;
    int questions = 0;
    long long tries = 0;
};
// The summary: the header student,group,variant,form,right,questions,tries
// and the lines by group, then student, as given otherwise. A student's or
// group's name that a spreadsheet would take for a formula (=, +, -, @
// first, or a tab or a carriage return) is written after an apostrophe.
QByteArray WriteGradeCsv(std::vector<GradeLine> lines);
