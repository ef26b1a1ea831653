/*
 * Fills a task with the given numbers and, if they pass validation, draws its listing from a
 * generator started at the seed.
 */
#include "analysis/SeededListing.h"

Task GenerateTask(int virtualPages, int jumps, int dataAccesses, int physicalFrames, int pageSizeKb,
                  StrategyId strategy, std::uint64_t seed)
{
    Task task;
    task.virtualPages = virtualPages;
    task.jumps = jumps;
    task.dataAccesses = dataAccesses;
    task.physicalFrames = physicalFrames;
    task.pageSizeKb = pageSizeKb;
    task.strategy = strategy;
    if (!ValidateTaskParameters(task).isEmpty())
        return task;

    TaskRandom random(seed);
    const ListingShape shape{virtualPages, jumps, dataAccesses, task.expectedRows(), task.instructionsPerPage()};
    // Captured by reference, so that all draws advance one generator in sequence.
    task.listing = DrawListing(shape, [&random](int n) { return random.randomInt(n); });
    return task;
}
