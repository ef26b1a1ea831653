/*
 * Tells what one reference of an exercise did and why its victim was chosen. explain() takes the
 * figures from note() and words them; note() brings the stepwise memory to the step asked for, has
 * reasonFor() read the policy's figures, and only then makes the reference. That order matters,
 * because the figures must describe the memory as it was when the victim was picked. The memory
 * moves forward only, so an earlier step means reset() and a replay.
 */
#include "analysis/ExerciseExplanation.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

class Text {
    Q_DECLARE_TR_FUNCTIONS(ExerciseExplanation)
};

// A step of the memory (from 0, a Load's before it) as the exercise counts
// it: from 1, -1 for the Load.
std::int32_t shownStep(std::int64_t step)
{
    // Step 0 is shown as 1 and step 4 as 5; any negative step becomes -1.
    return step < 0 ? -1 : std::int32_t(step + 1);
}

// The strategies the main window does not offer have no sentence there.
QString ownReason(StrategyId strategy, const ReferenceNote& n)
{
    switch (strategy) {
    case StrategyId::Opt:
        // A negative step here means that the page has no later reference, so the sentence names
        // no step.
        return n.reason.step < 0 ? Text::tr("%1: к стр. %2 больше не обратятся.").arg(StrategyTitle(strategy)).arg(n.evicted)
                                 : Text::tr("%1: к стр. %2 обратятся позже, чем к остальным, — на шаге %3.")
                                       .arg(StrategyTitle(strategy))
                                       .arg(n.evicted)
                                       .arg(n.reason.step);
    case StrategyId::Mru:
        return Text::tr("MRU: к ней обращались последней — на шаге %1.").arg(n.reason.step);
    case StrategyId::Aging:
        return Text::tr("AGING: наименьший счётчик возраста — 0x%1.").arg(n.reason.counter, 2, 16, QLatin1Char('0'));
    default: return QString();
    }
}

} // namespace

// Frame and page counts below 1 are raised to 1. The references pointer must not be null, since
// reset() reads through it already during construction.
ExerciseExplainer::ExerciseExplainer(StrategyId strategy, int frames, int virtualPages, ReplayStart start,
                                     std::uint64_t seed, const std::vector<PageNumber>* references)
    : m_strategy(strategy), m_frames(std::max(frames, 1)), m_virtualPages(std::max(virtualPages, 1)), m_start(start),
      m_seed(seed), m_references(references)
{
    reset();
}

// The same start, seed and references go into every new memory, so a replay begins from the same
// setup as the first pass.
void ExerciseExplainer::reset()
{
    PolicySetup setup;
    setup.start = m_start;
    setup.seed = m_seed;
    setup.references = m_references->data();
    setup.referenceCount = m_references->size();
    m_memory = std::make_unique<StepwiseMemory>(m_strategy, m_frames, m_virtualPages, setup);
}

// Expects the memory to stand just before the reference that evicts the victim. It changes nothing
// in the memory and gives the frames it lists in the order the rule would consider them.
VictimReason ExerciseExplainer::reasonFor(int victim) const
{
    const StepwiseMemory& m = *m_memory;
    const int frames = m.frames();
    const int now = m.steps();
    const VictimFigures v = m.policy().figures(victim, now);
    VictimReason r;
    r.known = true;
    std::vector<std::pair<VictimFigures, int>> others;
    for (int f = 0; f < frames; ++f) {
        if (f != victim)
            others.push_back({m.policy().figures(f, now), f});
    }
    // Fills the fixed-size lists with at most Listed entries of others in its current order, so
    // sorting and filtering must come before the call. The pages flag chooses between page and
    // frame numbers.
    const auto list = [&r, &m, &others](bool pages, bool steps, auto stepOf) {
        r.listed = std::uint8_t(std::min<std::size_t>(others.size(), VictimReason::Listed));
        for (int k = 0; k < r.listed; ++k) {
            const auto& o = others[std::size_t(k)];
            r.ids[std::size_t(k)] = std::uint16_t(pages ? m.pageIn(o.second) : o.second);
            r.steps[std::size_t(k)] = steps ? stepOf(o.first) : 0;
        }
    };
    switch (m_strategy) {
    case StrategyId::Lru:
        r.step = shownStep(v.value);
        // Ascending order puts the pages next in line after the victim first.
        std::sort(others.begin(), others.end(),
                  [](const auto& a, const auto& b) { return a.first.value < b.first.value; });
        list(true, true, [](const VictimFigures& f) { return shownStep(f.value); });
        break;
    case StrategyId::Lfu:
        r.counter = std::int32_t(v.value);
        r.step = shownStep(v.since);
        // Frames with another counter than the victim's played no part in the tie. With a victim
        // at 2 and others at 2, 5 and 2, two remain and the count becomes 3, the victim included.
        others.erase(std::remove_if(others.begin(), others.end(),
                                    [&v](const auto& o) { return o.first.value != v.value; }),
                     others.end());
        std::sort(others.begin(), others.end(),
                  [](const auto& a, const auto& b) { return a.first.since < b.first.since; });
        r.count = 1 + std::int32_t(others.size());
        list(false, true, [](const VictimFigures& f) { return shownStep(f.since); });
        break;
    // A negative step is given as 0 here, not as -1.
    case StrategyId::Fifo: r.step = std::max(shownStep(v.value), 0); break;
    case StrategyId::Rnd: r.count = std::int32_t(v.value); break;
    case StrategyId::Clock: {
        // The hand stopped at the first clear bit: the frames it passed
        // before the victim, in the order it passed them.
        r.count = std::int32_t(v.value);
        // Steps back from the victim by the number of frames passed; adding frames keeps the
        // remainder from going negative. With 4 frames, victim 1 and 3 passed, -2 becomes 2, and
        // the hand went over 2, 3, 0.
        int f = int(((victim - v.value) % frames + frames) % frames);
        for (std::int64_t k = 0; k < v.value; ++k) {
            // The loop runs on after the list is full, so that lastCleared ends at the frame just
            // before the victim.
            if (k < VictimReason::Listed)
                r.ids[std::size_t(k)] = std::uint16_t(f);
            r.lastCleared = f;
            f = f + 1 == frames ? 0 : f + 1;
        }
        r.listed = std::uint8_t(std::min<std::int64_t>(v.value, VictimReason::Listed));
        break;
    }
    case StrategyId::Opt: r.step = shownStep(v.value); break;
    case StrategyId::Mru: r.step = shownStep(v.value); break;
    case StrategyId::Aging: r.counter = std::int32_t(v.value); break;
    }
    return r;
}

ReferenceNote ExerciseExplainer::note(int step)
{
    ReferenceNote n;
    if (step < 0 || std::size_t(step) >= m_references->size())
        return n;
    // After note(5) the memory has made six references, so asking for step 5 again replays from
    // the start, while step 6 follows at once.
    if (m_memory->steps() > step)
        reset();
    while (m_memory->steps() < step)
        m_memory->reference(int((*m_references)[std::size_t(m_memory->steps())]));
    const int page = int((*m_references)[std::size_t(step)]);
    n.page = std::uint16_t(page);
    // The victim is asked for on a miss only, and before the reference below changes the memory.
    const int victim = m_memory->frameOf(page) < 0 ? m_memory->nextVictim() : -1;
    if (victim >= 0)
        n.reason = reasonFor(victim);
    const StepOutcome out = m_memory->reference(page);
    n.fault = out.fault;
    n.frame = out.frame;
    n.evicted = out.evictedPage;
    if (!n.fault || n.evicted < 0)
        n.reason = VictimReason();
    return n;
}

QString ExerciseExplainer::explain(int step)
{
    return ExplainExerciseReference(m_strategy, note(step));
}

QString ExplainExerciseReference(StrategyId strategy, const ReferenceNote& n)
{
    if (!n.fault)
        return Text::tr("Стр. %1 в памяти (кадр %2) — попадание.").arg(n.page).arg(n.frame);
    if (n.evicted < 0)
        return Text::tr("Стр. %1 — страничное прерывание: загружена в свободный кадр %2.").arg(n.page).arg(n.frame);
    QString reason = ExplainVictim(strategy, n);
    // The main window's sentence comes first; if both sources are empty, the text ends after the
    // evicted page.
    if (reason.isEmpty())
        reason = ownReason(strategy, n);
    const QString text = Text::tr("Стр. %1 — страничное прерывание: загружена в кадр %2, выгружена стр. %3.")
                             .arg(n.page)
                             .arg(n.frame)
                             .arg(n.evicted);
    return reason.isEmpty() ? text : text + QLatin1Char(' ') + reason;
}
