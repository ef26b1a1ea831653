/*
 * Runs a task under each strategy of the bounds, condenses the recorded steps into fault, loop and
 * end-of-file figures, and tests those against the limits. FindFairSeed drives the chain: it makes
 * one task per seed, CheckVariant runs it through RunCourseOf, and CourseOfRun walks the recorder
 * that RunTask filled. The recorder and the loop detector are locals, so nothing carries over
 * between runs.
 */
#include "analysis/FairVariants.h"

#include "analysis/LoopDetector.h"

#include <algorithm>

RunCourse CourseOfRun(const Task& task, const RunRecorder& recorder)
{
    RunCourse course;
    LoopDetector loops;
    loops.reset();
    loops.runLoaded();
    const StepRecords& steps = recorder.steps();
    // Starts at 1 because record 0 belongs to the Load.
    for (std::size_t s = 1; s < steps.size(); ++s) {
        const StepRecord& step = steps[s];
        ++course.commands;
        if (step.summary.kind == StepSummary::Kind::EndOfFile) {
            course.endOfFile = true;
            break;
        }
        bool faulted = false;
        for (int n = 0; n < step.summary.noteCount; ++n) {
            if (step.summary.notes[static_cast<std::size_t>(n)].fault) {
                faulted = true;
                ++course.faults;
            }
        }
        // Only the first circle is kept: once loopStep is set the detector is no longer fed, while
        // faults are still counted.
        if (course.loopStep == 0) {
            loops.checkpoint();
            const int next = TaskNextRow(task, step.row);
            loops.step(step.row, faulted, next > 0 ? next : -1);
            if (loops.looping()) {
                course.loopStep = course.commands;
                course.selfJump = loops.loop().kind == LoopDetector::Loop::Kind::SelfJump;
                course.loopRows = RowRanges(loops.loopRows());
            }
        }
    }
    return course;
}

RunCourse RunCourseOf(const Task& task, const TaskRunSetup& setup)
{
    RunRecorder recorder;
    // The empty course has 0 commands, which CheckVariant takes as too short for any positive
    // bounds.steps.
    if (!RunTask(task, setup, recorder).ok)
        return RunCourse();
    return CourseOfRun(task, recorder);
}

std::vector<StrategyId> BoundStrategies(const VariantBounds& bounds, const Task& task)
{
    return bounds.strategies.empty() ? std::vector<StrategyId>{task.strategy} : bounds.strategies;
}

VariantCheck CheckVariant(const Task& task, const VariantBounds& bounds)
{
    VariantCheck check;
    check.fair = true;
    for (const StrategyId strategy : BoundStrategies(bounds, task)) {
        TaskRunSetup setup;
        setup.strategy = strategy;
        setup.commands = bounds.steps;
        setup.seed = bounds.rndSeed;
        const RunCourse course = RunCourseOf(task, setup);
        check.faults.push_back(course.faults);
        // A failing strategy does not end the loop, so check.faults still gets one entry per
        // strategy.
        if (course.commands < bounds.steps || course.endOfFile || course.loopStep != 0 || course.faults < bounds.minFaults
            || course.faults > bounds.maxFaults)
            check.fair = false;
    }
    if (bounds.distinct) {
        // Sorts a copy because check.faults must stay in strategy order. Counts 7, 5, 7 become 5,
        // 7, 7, and the equal neighbours make the task unfair.
        std::vector<int> sorted = check.faults;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            check.fair = false;
    }
    return check;
}

SeedSearch FindFairSeed(const std::function<Task(std::uint64_t)>& makeTask, std::uint64_t from, std::uint64_t maxSeed,
                        const VariantBounds* bounds, const std::function<bool(const Task&)>& accept)
{
    SeedSearch search;
    for (std::uint64_t seed = from; search.tries < MaxSeedTries && seed <= maxSeed; ++seed) {
        ++search.tries;
        Task task = makeTask(seed);
        VariantCheck check;
        check.fair = true;
        if (bounds != nullptr)
            check = CheckVariant(task, *bounds);
        if (check.fair && (!accept || accept(task))) {
            search.found = true;
            search.seed = seed;
            search.task = std::move(task);
            search.faults = std::move(check.faults);
            return search;
        }
        // Leaves before ++seed, which would wrap to 0 if maxSeed is the largest 64-bit value.
        if (seed == maxSeed)
            break;
    }
    return search;
}
