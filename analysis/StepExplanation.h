#pragma once
// What one command did with memory, and the sentence in Russian that
// explains it. The summary is a small plain value, filled during the
// command; the sentence is only built when it is shown.
#include <QString>
#include <array>
#include <cstdint>

struct ReferenceNote {
    std::uint16_t page = 0;
    bool fault = false;
    std::int32_t frame = -1;   // the frame that holds the page afterwards
    std::int32_t evicted = -1; // the page sent back to disk on a fault
};

struct StepSummary {
    enum class Kind { None, Load, EndOfFile, References };
    Kind kind = Kind::None;
    int physicalPages = 0;  // for a Load
    int strategy = 0;       // the strategy chosen when the command ran
    // A command references at most two pages: a data page and the page of
    // the next instruction.
    std::array<ReferenceNote, 2> notes{};
    int noteCount = 0;

    void addNote(const ReferenceNote& note)
    {
        if (noteCount < static_cast<int>(notes.size()))
            notes[static_cast<std::size_t>(noteCount++)] = note;
    }
};

QString ExplainStep(const StepSummary& summary);
