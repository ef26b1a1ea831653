#include "analysis/SeededListing.h"

#include <limits>
#include <vector>

namespace {

// splitmix64 (Steele, Lea, Flood): advances x and returns its next output.
std::uint64_t splitmix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

TaskRandom::TaskRandom(std::uint64_t seed)
{
    for (std::uint64_t& word : m_state)
        word = splitmix64(seed);
}

std::uint64_t TaskRandom::next()
{
    std::uint64_t* s = m_state;
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

std::int32_t TaskRandom::randomInt(std::int32_t n)
{
    if (n <= 0)
        return 0;
    constexpr std::uint64_t all = std::numeric_limits<std::uint64_t>::max();
    const auto range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = all - (all % range);
    std::uint64_t value;
    do {
        value = next();
    } while (value >= limit);
    return static_cast<std::int32_t>(value % range);
}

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
    const int count = task.expectedRows();
    const int perPage = task.instructionsPerPage();
    // accesses + jumps entries each draw an instruction; an instruction
    // takes the first entry that drew it: entries below dataAccesses stand
    // for data accesses, the others for jumps. Later draws of the same
    // instruction are lost, which is why a listing may hold fewer of each.
    const int entries = dataAccesses + jumps;
    std::vector<int> firstEntry(static_cast<std::size_t>(count), -1);
    for (int e = 0; e < entries; ++e) {
        int& first = firstEntry[static_cast<std::size_t>(random.randomInt(count))];
        if (first < 0)
            first = e;
    }
    // Then, row by row, the data page of an access, or the target page and
    // the target's instruction of a jump (never the page's last one).
    task.listing.reserve(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) {
        TaskRow row;
        row.page = j / perPage;
        row.offset = (j % perPage) * TaskFormat::InstructionBytes;
        const int e = firstEntry[static_cast<std::size_t>(j)];
        if (e >= 0 && e < dataAccesses) {
            row.kind = TaskRow::Kind::Data;
            row.targetPage = random.randomInt(virtualPages);
        } else if (e >= 0) {
            row.kind = TaskRow::Kind::Jump;
            row.targetPage = random.randomInt(virtualPages);
            row.targetOffset = TaskFormat::InstructionBytes * random.randomInt(perPage - 1);
        }
        task.listing.push_back(row);
    }
    return task;
}
