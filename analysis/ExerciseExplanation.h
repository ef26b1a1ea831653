#pragma once
// The explanation of one step of an exercise (a reference string replayed
// under one strategy, as the exercise window shows it): hit or fault, the
// frame, the victim and why the rule chose it, in the sentences of the main
// window's explanation (StepExplanation) where the strategy has one.
//
// The memory behind it is the stepwise memory, kept at the step last asked
// for: the next step costs one reference, a step before it a replay from the
// start (a few milliseconds for a million references).
#include "analysis/ReferenceTable.h"
#include "analysis/StepExplanation.h"
#include "analysis/StepwiseMemory.h"

#include <QString>
#include <memory>
#include <vector>

class ExerciseExplainer {
public:
    // The references stay the caller's and must outlive the explainer; every
    // one is below virtualPages.
    ExerciseExplainer(StrategyId strategy, int frames, int virtualPages, ReplayStart start, std::uint64_t seed,
                      const std::vector<PageNumber>* references);

    StrategyId strategy() const { return m_strategy; }
    // The reference at `step` (from 0): the page, hit or fault, the frame, the
    // victim and, on a fault that sent a page back, the figures of the rule
    // with the steps counted from 1 (-1: before the first reference).
    ReferenceNote note(int step);
    // Its sentence, from the main window's: "Стр. 2 — страничное прерывание:
    // загружена в кадр 0, выгружена стр. 7. FIFO: …".
    QString explain(int step);

private:
    void reset();
    VictimReason reasonFor(int victim) const;

    StrategyId m_strategy;
    int m_frames;
    int m_virtualPages;
    ReplayStart m_start;
    std::uint64_t m_seed;
    const std::vector<PageNumber>* m_references;
    std::unique_ptr<StepwiseMemory> m_memory; // at step m_memory->steps()
};

// The sentence of a reference told on its own.
QString ExplainExerciseReference(StrategyId strategy, const ReferenceNote& note);
