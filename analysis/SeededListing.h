#pragma once
// A task made from a seed: the listing the parameter dialog would generate
// for the five numbers, drawn from a generator of the task format's own, so
// that a teacher can hand out variants of one exercise by their seeds and
// make any of them again.
//
// The generator and the order of the draws are frozen, a part of the task
// format (docs/TASKFILE.md, "Tasks from a seed"): the same seed gives the
// same listing on every machine, with every compiler and in every later
// version of the program. The window's listing is drawn by DrawListing
// below too, from the process-wide generator, whose numbers after
// SeedRandom(seed) are TaskRandom's from the seed: a window whose generator
// is seeded with S and whose dialog is accepted with the same five numbers
// shows this listing cell for cell.
#include "analysis/Program.h"
#include "analysis/TaskFile.h"
#include "analysis/Xoshiro256.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

// The generator of the tasks made from a seed.
using TaskRandom = Xoshiro256;

// The sizes a listing is drawn for: the numbers of the parameter dialog and
// what follows from them.
struct ListingShape {
    int virtualPages = 0;
    int jumps = 0;
    int dataAccesses = 0;
    int instructions = 0;        // the listing's rows
    int instructionsPerPage = 0; // at least 2, so that a jump has a target
};

// The listing of a shape, its numbers drawn by randomInt(n), a uniformly
// distributed integer in [0, n), in this order: accesses + jumps entries
// each draw an instruction, and an instruction takes the first entry that
// drew it: entries below dataAccesses stand for data accesses, the others
// for jumps (later draws of the same instruction are lost, which is why a
// listing may hold fewer of each). Then, row by row, the data page of an
// access, or the target page and the target's instruction of a jump (never
// the page's last one). The window's listing and the task from a seed are
// both drawn by it, so the same numbers give the same listing.
template <class RandomInt>
std::vector<ProgramRow> DrawListing(const ListingShape& shape, RandomInt&& randomInt)
{
    const int count = shape.instructions > 0 ? shape.instructions : 0;
    const int perPage = shape.instructionsPerPage;
    const int entries = shape.dataAccesses + shape.jumps;
    std::vector<int> firstEntry(static_cast<std::size_t>(count), -1);
    for (int e = 0; e < entries; ++e) {
        const int drawn = randomInt(count);
        if (drawn < count && firstEntry[static_cast<std::size_t>(drawn)] < 0)
            firstEntry[static_cast<std::size_t>(drawn)] = e;
    }
    std::vector<ProgramRow> listing;
    listing.reserve(static_cast<std::size_t>(count));
    int page = 0;
    int instruction = 0; // on the page
    for (int j = 0; j < count; ++j) {
        ProgramRow row;
        row.page = page;
        row.offset = instruction * Program::InstructionBytes;
        if (++instruction == perPage) {
            instruction = 0;
            ++page;
        }
        const int e = firstEntry[static_cast<std::size_t>(j)];
        if (e >= 0 && e < shape.dataAccesses) {
            row.kind = ProgramRow::Kind::Data;
            row.refPage = randomInt(shape.virtualPages);
        } else if (e >= 0) {
            row.kind = ProgramRow::Kind::Jump;
            row.refPage = randomInt(shape.virtualPages);
            row.refOffset = Program::InstructionBytes * randomInt(perPage - 1);
        }
        listing.push_back(row);
    }
    return listing;
}

// The task of the five numbers (in the order of the dialog's edits) with
// the listing drawn from the seed, and the strategy as given. The listing
// is empty when ValidateTaskParameters refuses the numbers or the strategy;
// otherwise the task passes ValidateTask.
Task GenerateTask(int virtualPages, int jumps, int dataAccesses, int physicalFrames, int pageSizeKb,
                  StrategyId strategy, std::uint64_t seed);
