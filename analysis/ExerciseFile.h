#pragma once
// The exercise file (.vmex): one exercise of the exercise window as a
// teacher hands it out — the references (a reference string, or the pages of
// a trace by their own numbers), the frames, the start, the strategies and
// whether the window asks before each step (the check mode) — in UTF-8 JSON.
// Reading checks the whole file before it gives anything back and names
// what is wrong in the language in force. The format and its messages are in
// docs/TASKFILE.md, beside the task file's.
//
// Also the opening asked for on the command line (`vmsim exercise …`), which
// the window takes as it takes a file.
#include "analysis/ReferenceInput.h"
#include "analysis/Strategies.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace ExerciseFormat {
inline constexpr const char* Name = "vmsim-exercise";
constexpr int Version = 1;
// A million references of a trace are about 10 MB.
constexpr qsizetype MaxFileBytes = 64 * 1024 * 1024;
constexpr int MaxFrames = 64;
// The replays' pages: a string's page numbers below it, a trace's distinct pages at most so many.
constexpr int MaxPages = 65536;
// A trace's page numbers are JSON numbers: exact below 2^53.
constexpr std::uint64_t MaxTracePage = (std::uint64_t(1) << 53) - 1;
} // namespace ExerciseFormat

struct Exercise {
    // How the references were read: a string of page numbers, or a trace
    // (addresses, lackey) whose pages are shown by their own numbers in hex.
    ReferenceFormat input = ReferenceFormat::Pages;
    std::uint64_t pageSize = 4096; // a trace's; a power of two
    bool dataOnly = false;         // lackey: read without the instruction fetches
    // The references as the table shows them: page numbers, a trace's own.
    std::vector<std::uint64_t> pages;
    int frames = 3;
    ReplayStart start = ReplayStart::Cold;
    std::vector<StrategyId> strategies; // at least one, each once, in the order shown
    bool check = false; // the window asks hit or fault and the victim before each step

    bool operator==(const Exercise& o) const
    {
        return input == o.input && (input == ReferenceFormat::Pages || pageSize == o.pageSize)
            && dataOnly == o.dataOnly && pages == o.pages && frames == o.frames && start == o.start
            && strategies == o.strategies && check == o.check;
    }
    bool operator!=(const Exercise& o) const { return !(*this == o); }
};

struct ExerciseParseResult {
    bool ok = false;
    Exercise exercise; // valid only when ok
    QString error;     // one line, when !ok
};

// The file's text: UTF-8 JSON, indented, twenty references a line.
QByteArray WriteExercise(const Exercise& exercise);
// Reads and checks the whole file; never throws. The text must be strict
// JSON (analysis/StrictJson.h); a fault there is named by its line and column.
ExerciseParseResult ParseExercise(const QByteArray& bytes);
// The first rule the exercise breaks, or an empty string.
QString ValidateExercise(const Exercise& exercise);

// The references of an exercise as ReadReferences would give them: the page
// numbers of a string, or a trace's pages numbered densely in the order of
// their first use with their own numbers kept for display.
ReferenceInput ExerciseReferences(const Exercise& exercise);
// The references of an input as an exercise keeps them.
std::vector<std::uint64_t> ExercisePages(const ReferenceInput& input);

// "cold", "warm": the names of the files and of the command line.
QString ExerciseStartKey(ReplayStart start);
std::optional<ReplayStart> ExerciseStartFromKey(QStringView key);

// `vmsim exercise [FILE] [--refs …] [--input …] [--page-size …]
// [--data-only] [--frames N] [--start cold|warm] [--strategies …]`, checked
// on the command line and opened by the window: a .vmex file, a file of
// references, or a string; the settings given override the form's (or the
// exercise file's frames, start and strategies).
struct ExerciseOpening {
    QString file;               // empty: none
    bool fileIsExercise = false; // a .vmex file, else a file of references
    std::optional<QString> refs;
    std::optional<ReferenceFormat> input;
    std::optional<std::uint64_t> pageSize;
    bool dataOnly = false;
    std::optional<int> frames;
    std::optional<ReplayStart> start;
    std::optional<std::vector<StrategyId>> strategies;
};
