/*
 * Runs a reference string through a StepwiseMemory once per strategy, keeps the outcome as small
 * steps with a copy of the frames at regular intervals, and writes such tables as CSV.
 * BuildReferenceTable() has the builder fill one StrategyTable after another; framesAfter() and
 * ReferenceTableCsv() then work from the stored steps alone, without a policy. Both rest on one
 * rule: a frame's content changes only at a fault, when the step's page goes into the step's
 * frame.
 */
#include "analysis/ReferenceTable.h"

#include "analysis/StepwiseMemory.h"

#include <algorithm>

class ReferenceTableBuilder {
public:
    static StrategyTable build(StrategyId strategy, const ReferenceTableRequest& request)
    {
        const std::vector<PageNumber>& references = *request.references;
        StrategyTable table;
        table.m_strategy = strategy;
        // The table stays at 0 frames and no steps: framesAfter() answers it with an empty vector,
        // and the CSV gets no rows for it.
        if (request.frames < 1 || request.virtualPages < 1)
            return table;
        PolicySetup setup;
        setup.start = request.start;
        setup.seed = request.seed;
        setup.references = references.data();
        setup.referenceCount = references.size();
        // The memory counts only the references it takes: as in the replays,
        // those beyond the pages are left out of its steps.
        std::vector<PageNumber> counted;
        const auto limit = PageNumber(request.virtualPages);
        const bool allCounted =
            std::all_of(references.begin(), references.end(), [limit](PageNumber p) { return p < limit; });
        // With 4 pages and the references 1, 9, 2 the memory takes 1 and 2 as its steps 0 and 1,
        // so a policy that looks ahead by step needs a list without the 9. setup points into
        // counted, which is therefore declared outside this block.
        if (!allCounted) {
            std::copy_if(references.begin(), references.end(), std::back_inserter(counted),
                         [limit](PageNumber p) { return p < limit; });
            setup.references = counted.data();
            setup.referenceCount = counted.size();
        }
        StepwiseMemory memory(strategy, request.frames, request.virtualPages, setup);
        // May be less than the request asks for, so this count, not request.frames, sizes the
        // pages and the checkpoints.
        const int frames = memory.frames();
        table.m_frames = frames;
        std::vector<int> pages(static_cast<std::size_t>(frames));
        for (int f = 0; f < frames; ++f)
            pages[std::size_t(f)] = memory.pageIn(f);
        table.m_steps.reserve(references.size());
        table.m_checkpoints.reserve((references.size() / StrategyTable::CheckpointEvery + 1) * std::size_t(frames));
        for (std::size_t i = 0; i < references.size(); ++i) {
            // Copied before the step is made: copy 0 is the start, copy 1 the frames after steps 0
            // to 255.
            if (i % StrategyTable::CheckpointEvery == 0)
                table.m_checkpoints.insert(table.m_checkpoints.end(), pages.begin(), pages.end());
            ReferenceTableStep step;
            step.reference = references[i];
            // A page beyond the range still gets a step, with frame and victim at -1, so that the
            // indices of m_steps stay those of the references.
            if (references[i] < limit) {
                const StepOutcome outcome = memory.reference(int(references[i]));
                step.fault = outcome.fault;
                step.frame = outcome.frame;
                step.victim = outcome.evictedPage;
                if (outcome.fault) {
                    pages[std::size_t(outcome.frame)] = int(references[i]);
                    ++table.m_faults;
                }
            }
            table.m_steps.push_back(step);
        }
        // The loop took no copy, but framesAfter(-1) still has to give the start.
        if (references.empty())
            table.m_checkpoints = pages;
        return table;
    }
};

std::vector<int> StrategyTable::framesAfter(int step) const
{
    if (m_frames == 0 || m_checkpoints.empty())
        return {};
    // Step 300 starts from copy 1 and makes steps 256 to 300 again. Step 255 asks for copy 1 too,
    // which a string of exactly 256 references does not have; the limit then falls back to copy 0.
    const std::size_t from = std::min(std::size_t(std::max(step + 1, 0) / CheckpointEvery),
                                      m_checkpoints.size() / std::size_t(m_frames) - 1);
    const auto begin = m_checkpoints.begin() + std::ptrdiff_t(from * std::size_t(m_frames));
    std::vector<int> pages(begin, begin + m_frames);
    // A step past the end gives the frames after the last one; for -1 the loop does not run and
    // the copy is the answer.
    const int last = std::min(step, int(m_steps.size()) - 1);
    for (int i = int(from) * CheckpointEvery; i <= last; ++i) {
        const ReferenceTableStep& s = m_steps[std::size_t(i)];
        if (s.fault)
            pages[std::size_t(s.frame)] = int(s.reference);
    }
    return pages;
}

ReferenceTable BuildReferenceTable(const ReferenceTableRequest& request)
{
    ReferenceTable table;
    table.start = request.start;
    // Static, as r keeps only a pointer to it. A null string thus becomes an empty one, and each
    // strategy still gets its table.
    static const std::vector<PageNumber> none;
    ReferenceTableRequest r = request;
    if (r.references == nullptr)
        r.references = &none;
    for (const StrategyId strategy : r.strategies)
        table.strategies.push_back(ReferenceTableBuilder::build(strategy, r));
    return table;
}

namespace {

QByteArray csvField(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    // A quotation mark inside is doubled before the field is quoted: a"b becomes "a""b".
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r'))
        bytes = '"' + bytes.replace("\"", "\"\"") + '"';
    return bytes;
}

} // namespace

QByteArray ReferenceTableCsv(const ReferenceTable& table, const PageLabel& label)
{
    const auto text = [&label](int page) {
        return label ? csvField(label(PageNumber(page))) : QByteArray::number(page);
    };
    int frames = 0;
    for (const StrategyTable& s : table.strategies)
        frames = std::max(frames, s.frames());
    QByteArray csv = "strategy,step,reference,result,victim";
    for (int f = 0; f < frames; ++f)
        csv += ",frame" + QByteArray::number(f);
    csv += '\n';
    for (const StrategyTable& s : table.strategies) {
        const QByteArray key = StrategyKey(s.strategy()).toUtf8();
        // Carried along from row to row, which spares a framesAfter() call for each step.
        std::vector<int> pages = s.framesAfter(-1);
        for (std::size_t i = 0; i < s.steps().size(); ++i) {
            const ReferenceTableStep& step = s.steps()[i];
            if (step.fault)
                pages[std::size_t(step.frame)] = int(step.reference);
            csv += key + ',' + QByteArray::number(qulonglong(i + 1)) + ',' + text(int(step.reference)) + ','
                + (step.frame < 0 ? "none" : step.fault ? "fault" : "hit") + ','
                + (step.victim >= 0 ? text(step.victim) : QByteArray());
            for (int f = 0; f < frames; ++f) {
                csv += ',';
                // A strategy with fewer frames than the widest one leaves its last columns empty,
                // so that each row has as many fields as the header.
                if (f < s.frames() && pages[std::size_t(f)] >= 0)
                    csv += text(pages[std::size_t(f)]);
            }
            csv += '\n';
        }
    }
    return csv;
}
