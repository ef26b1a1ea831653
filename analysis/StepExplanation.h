#pragma once
// What one command did with memory, and the sentence that
// explains it. The summary is a small plain value, filled during the
// command; the sentence is only built when it is shown.
#include "analysis/Strategies.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// Why the victim of a fault was chosen, in the terms of the strategy in
// force: the figures the bookkeeping had just before the page-in. A fixed
// size, whatever the number of frames.
struct VictimReason {
    static constexpr int Listed = 3; // the other pages or frames named beside the victim

    // LRU: the step of the victim's last reference (-1: none since the Load);
    // LFU: the step at which its frame reached its counter (-1: the Load);
    // FIFO: the step its page came in (0: the Load).
    std::int32_t step = -1;
    std::int32_t counter = 0;    // LFU: the victim frame's counter
    // LFU: the frames with that counter, the victim's included; CLOCK: the
    // frames whose bits the hand cleared; RND: the frames there are; FIFO:
    // the pages in memory that came in at the victim's step, its own included.
    std::int32_t count = 0;
    std::int32_t lastCleared = -1; // CLOCK: the last frame the hand cleared
    // LRU: the next-oldest pages, oldest first, and the steps of their last
    // references; LFU: the other frames with the victim's counter, in the
    // order they reached it, and those steps; CLOCK: the first frames the
    // hand cleared (steps unused); FIFO: the other pages that came in at the
    // victim's step, in frame order (steps unused).
    std::array<std::int32_t, Listed> steps{};
    std::array<std::uint16_t, Listed> ids{};
    std::uint8_t listed = 0;     // entries of ids and steps in use
    bool known = false;          // false: no figures (a victim frame the bookkeeping does not know)
};

struct ReferenceNote {
    std::uint16_t page = 0;
    bool fault = false;
    std::int32_t frame = -1;   // the frame that holds the page afterwards
    std::int32_t evicted = -1; // the page sent back to disk on a fault
    VictimReason reason;       // on a fault: why that frame was chosen
};

struct StepSummary {
    enum class Kind { None, Load, EndOfFile, References };
    Kind kind = Kind::None;
    int physicalPages = 0;  // for a Load
    std::optional<StrategyId> strategy; // the strategy a run command ran under; none for a Load
    // A command references at most two pages: a data page and the page of
    // the next instruction, in that order.
    std::array<ReferenceNote, 2> notes{};
    int noteCount = 0;

    void addNote(const ReferenceNote& note)
    {
        if (noteCount < static_cast<int>(notes.size()))
            notes[static_cast<std::size_t>(noteCount++)] = note;
    }
};

QString ExplainStep(const StepSummary& summary);
// The sentence of one reference of a run command (index 0 .. noteCount-1),
// as the explanation of a step with a fault gives it on its own line: a hit,
// or the fault with the reference that made it and why its victim was
// chosen. Empty for another kind of step or an index out of range.
QString ExplainReference(const StepSummary& summary, int index);
// Why the victim of a fault was chosen, the sentence the two above end a
// fault with ("FIFO: из страниц в памяти она загружена первой — на шаге 3."),
// for a reference told on its own (the exercise window's steps); empty for a
// strategy without one or a reason without figures.
QString ExplainVictim(StrategyId strategy, const ReferenceNote& note);
