#pragma once
// Fair variants of an exercise: what the first commands of a task's run do
// (how many faults, whether the flow goes round in circles without a fault
// or meets the end of the file), and the search for the first seed whose
// task keeps within the bounds a teacher sets, so that every student of a
// class gets a run of the same length and about the same work.
//
// The course of a run is read from the run itself (RunTask on the stepwise
// memory, analysis/TaskRun.h) and the window's rule of loops
// (analysis/LoopDetector.h) fed with its commands; nothing is simulated a
// second time.
#include "analysis/RunRecorder.h"
#include "analysis/TaskFile.h"
#include "analysis/TaskRun.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// What a run did within its commands.
struct RunCourse {
    int commands = 0;   // the run commands given, the one that met the end of the file included
    int faults = 0;     // of the run commands: the Load's own reference is not counted
    bool endOfFile = false; // the last command met the end of the file
    int loopStep = 0;       // the command that closed the first circle without a fault, 0 for none
    bool selfJump = false;  // that circle is a jump to its own row
    QString loopRows;       // the rows of that circle as ranges ("12–17"), empty for none
};

// The course of the run the recorder holds, made by RunTask from the task.
RunCourse CourseOfRun(const Task& task, const RunRecorder& recorder);

// RunTask of the task with the setup and its course; an invalid task or
// strategy gives a course of no commands.
RunCourse RunCourseOf(const Task& task, const TaskRunSetup& setup);

// The bounds a fair variant keeps.
struct VariantBounds {
    int minFaults = 0;   // faults of the first `steps` run commands, inclusive
    int maxFaults = 0;
    int steps = 1;       // the run commands looked at
    // The strategies whose runs must keep the bounds; empty: the task's own.
    std::vector<StrategyId> strategies;
    bool distinct = false; // the strategies' fault counts all differ
    std::uint64_t rndSeed = TaskRunSetup().seed; // RND's generator, as task run's default
};

// The strategies the bounds name for the task: their own, or the task's.
std::vector<StrategyId> BoundStrategies(const VariantBounds& bounds, const Task& task);

// The faults of the first bounds.steps commands under each of the bounds'
// strategies (in their order), and whether the task is fair: no run meets
// the end of the file or closes a circle within those commands, each run
// faults between the bounds, and with distinct no two counts are equal.
struct VariantCheck {
    bool fair = false;
    std::vector<int> faults;
};
VariantCheck CheckVariant(const Task& task, const VariantBounds& bounds);

// At most this many seeds are tried for one variant.
constexpr int MaxSeedTries = 10000;

struct SeedSearch {
    bool found = false;
    std::uint64_t seed = 0;  // the seed taken
    Task task;               // its task
    std::vector<int> faults; // by the bounds' strategies
    int tries = 0;           // the seeds tried
};

// Tries the seeds from, from + 1, … (at most MaxSeedTries of them, and none
// beyond maxSeed), making each one's task with makeTask, until one is fair
// by the bounds (every task, without bounds) and accepted (accept, when
// given: a class refuses a task it already holds).
SeedSearch FindFairSeed(const std::function<Task(std::uint64_t)>& makeTask, std::uint64_t from, std::uint64_t maxSeed,
                        const VariantBounds* bounds, const std::function<bool(const Task&)>& accept = {});
