#pragma once
// What the run since the last Load has done: run commands, page references
// and faults, the reference string itself (for the strategy comparison) and
// a sentence that explains the last step. Every update is O(1); an undo
// gives back the figures as they were before the undone step.
#include "model/StepExplanation.h"

#include <QString>
#include <cstdint>
#include <vector>

class RunStatistics {
public:
    // No program loaded: everything empty.
    void clear();
    // A Load: everything zero, the references start afresh (the figures an
    // undo would give back stay available).
    void startRun();
    bool active() const { return m_active; }

    // A run command begins: remembers the figures for an undo.
    void beginCommand();
    // One page reference of the current command (or of the Load).
    void addReference(std::uint16_t page, bool fault);
    // Gives back the figures remembered by the last beginCommand().
    void undoCommand();

    int commands() const { return m_now.commands; }
    int references() const { return static_cast<int>(m_pages.size()); }
    int faults() const { return m_now.faults; }
    // Faults as a percentage of the references, 0 when there are none.
    double faultPercent() const;

    // What the last command did, and the sentence that explains it.
    const StepSummary& lastStep() const { return m_now.lastStep; }
    void setLastStep(const StepSummary& step) { m_now.lastStep = step; }
    QString explanation() const { return ExplainStep(m_now.lastStep); }

    const std::vector<std::uint16_t>& referencePages() const { return m_pages; }
    // For each reference, whether it faulted.
    const std::vector<bool>& referenceFaults() const { return m_faulted; }

private:
    struct Figures {
        int commands = 0;
        int faults = 0;
        std::size_t references = 0;
        StepSummary lastStep;
    };
    bool m_active = false;
    Figures m_now;
    Figures m_saved;
    std::vector<std::uint16_t> m_pages;
    std::vector<bool> m_faulted;
    // A Load keeps the previous run's references here, so that an undo of
    // the run command before that Load can give them back.
    bool m_savedBeforeLoad = false;
    std::vector<std::uint16_t> m_previousPages;
    std::vector<bool> m_previousFaulted;
};
