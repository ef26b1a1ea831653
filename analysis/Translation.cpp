/*
 * Simulates address translation one memory access at a time: page table, optional TLB, page
 * replacement and the time an access costs. A setup must pass CheckTranslationSetup first, since
 * the shifts, table sizes and TLB sets used later rely on the ranges it enforces.
 * TranslationMemory then loads the mapped pages and takes the accesses in order; victims come from
 * StepwiseMemory, or for NRU from the clean and dirty sets kept here. The totals it gathers feed
 * FormulaOf, whose formula averages the same charges.
 */
#include "analysis/Translation.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace {

class TranslationText {
    Q_DECLARE_TR_FUNCTIONS(Translation)
};

const QString NruKey = QStringLiteral("nru");

} // namespace

QString TranslationStrategyKey(const TranslationStrategy& strategy)
{
    return strategy.nru ? NruKey : StrategyKey(strategy.engine);
}

std::optional<TranslationStrategy> TranslationStrategyFromKey(QStringView key)
{
    // NRU is handled here and not by StepwiseMemory, so its key is tested before the strategy
    // table. The Lru beside it is a filler: engine is read only when nru is false.
    if (key == NruKey)
        return TranslationStrategy{true, StrategyId::Lru};
    const std::optional<StrategyId> id = StrategyFromKey(key);
    if (!id || !IsOfferedIn(*id, StrategyPlace::Comparison))
        return std::nullopt;
    return TranslationStrategy{false, *id};
}

QString TranslationStrategyKeys()
{
    return StrategyKeysIn(StrategyPlace::Comparison) + QStringLiteral(", ") + NruKey;
}

TranslationNames TranslationOptionNames()
{
    TranslationNames n;
    n.addressBits = QStringLiteral("--va-bits");
    n.pageBits = QStringLiteral("--page-bits");
    n.physicalBits = QStringLiteral("--pa-bits");
    n.levels = QStringLiteral("--levels");
    n.topBits = QStringLiteral("--top-bits");
    n.frames = QStringLiteral("--frames");
    n.map = QStringLiteral("--map");
    n.valid = QStringLiteral("--valid");
    n.tlb = QStringLiteral("--tlb");
    n.tlbWays = QStringLiteral("--tlb-ways");
    n.nruPeriod = QStringLiteral("--nru-period");
    return n;
}

// Returns the message of the first broken rule, or an empty string. The order matters: the bit
// widths are settled before anything shifts by their differences or asks for the page count.
QString CheckTranslationSetup(const TranslationSetup& s, const TranslationNames& n)
{
    using namespace TranslationLimits;
    if (s.pageBits < MinPageBits || s.pageBits >= s.addressBits || s.addressBits > MaxAddressBits)
        return TranslationText::tr("разряды адреса: нужно %1 ≤ %2 < %3 ≤ %4, а заданы %2 %5 и %3 %6")
            .arg(QString::number(MinPageBits), n.pageBits, n.addressBits, QString::number(MaxAddressBits),
                 QString::number(s.pageBits), QString::number(s.addressBits));
    if (s.addressBits - s.pageBits > MaxPageNumberBits)
        return TranslationText::tr("в номере страницы %1 разрядов (%2 − %3), а допустимо не больше %4")
            .arg(QString::number(s.addressBits - s.pageBits), n.addressBits, n.pageBits, QString::number(MaxPageNumberBits));
    if (s.physicalBits <= s.pageBits || s.physicalBits > MaxAddressBits)
        return TranslationText::tr("%1 %2: нужно %3 < %1 ≤ %4")
            .arg(n.physicalBits, QString::number(s.physicalBits), n.pageBits, QString::number(MaxAddressBits));
    if (s.levels < 0 || s.levels > 2)
        return TranslationText::tr("%1 %2: уровней таблицы страниц 0, 1 или 2").arg(n.levels, QString::number(s.levels));
    if (s.levels == 2 && (s.topBits <= 0 || s.topBits >= s.addressBits - s.pageBits))
        return TranslationText::tr("%1 %2: при двух уровнях нужно 0 < %1 < %3 (разрядов в номере страницы)")
            .arg(n.topBits, QString::number(s.topBits), QString::number(s.addressBits - s.pageBits));
    // The check of physicalBits above makes the shift count positive. With 16 physical bits and 12
    // page bits there are 1 << 4 = 16 frames.
    const std::uint64_t allFrames = std::uint64_t(1) << (s.physicalBits - s.pageBits);
    if (s.frames > allFrames)
        return TranslationText::tr("%1 %2: кадров в физической памяти %3").arg(n.frames, QString::number(s.frames), QString::number(allFrames));
    if (!s.valid.empty() && s.valid.size() != s.pageCount())
        return TranslationText::tr("внутренняя ошибка: множество допустимых страниц не того размера");
    std::vector<std::uint32_t> pages;
    std::vector<std::uint32_t> frames;
    for (const auto& [page, frame] : s.map) {
        if (page >= s.pageCount())
            return TranslationText::tr("%1: страница %2 вне виртуального пространства (страницы от 0 до %3)")
                .arg(n.map, QString::number(page), QString::number(s.pageCount() - 1));
        if (!s.isValid(page))
            return TranslationText::tr("%1: страница %2 не входит в допустимые (%3)").arg(n.map, QString::number(page), n.valid);
        if (frame >= s.frameCount())
            return TranslationText::tr("%1: кадр %2 вне физической памяти (кадры от 0 до %3)")
                .arg(n.map, QString::number(frame), QString::number(s.frameCount() - 1));
        if (std::find(pages.begin(), pages.end(), page) != pages.end())
            return TranslationText::tr("%1: страница %2 указана дважды").arg(n.map, QString::number(page));
        if (std::find(frames.begin(), frames.end(), frame) != frames.end())
            return TranslationText::tr("%1: кадр %2 указан дважды").arg(n.map, QString::number(frame));
        pages.push_back(page);
        frames.push_back(frame);
    }
    if (s.tlbEntries < 0 || s.tlbEntries > MaxTlbEntries)
        return TranslationText::tr("%1 %2: записей в TLB от 1 до %3").arg(n.tlb, QString::number(s.tlbEntries), QString::number(MaxTlbEntries));
    if (s.tlbEntries > 0 && s.tlbWays != 0) {
        // Zero ways means fully associative and skips this test. Here 0 sets marks a negative or
        // non-dividing number of ways. The power of two is needed because Tlb::setOf masks with
        // sets - 1: 8 entries in 2 ways give 4 sets (4 & 3 = 0, accepted), 12 in 4 ways give 3 (3
        // & 2 = 2, refused).
        const int sets = s.tlbWays > 0 && s.tlbEntries % s.tlbWays == 0 ? s.tlbEntries / s.tlbWays : 0;
        if (sets == 0 || (sets & (sets - 1)) != 0)
            return TranslationText::tr("%1 %2: число путей должно делить число записей %3, и частное должно быть степенью двойки")
                .arg(n.tlbWays, QString::number(s.tlbWays), QString::number(s.tlbEntries));
    }
    if (s.nruPeriod < 1)
        return TranslationText::tr("%1 %2: период — целое число от 1").arg(n.nruPeriod, QString::number(s.nruPeriod));
    return QString();
}

// Without a TLB the hit ratio must be 0, so that the whole table walk is charged. Example: no TLB,
// 1 level, memory 100, fault 1000, dirty fault 2000, fault rate 0.1, dirty share 0.5: service is
// 1500 and the result 100 + 90 + 150 = 340.
double EffectiveAccessFormula::value() const
{
    const double service = (1 - dirtyShare) * times.fault + dirtyShare * times.dirtyFault;
    return (withTlb ? times.tlb : 0) + (1 - tlbHitRatio) * levels * times.memory + (1 - faultRate) * times.memory
        + faultRate * service;
}

QString NanosecondsText(double ns)
{
    return QString::number(ns, 'f', QLocale::FloatingPointShortest);
}

QString RoundedNanosecondsText(double ns)
{
    // Three decimals always leave a point in the text, so trimming zeros stops there and cannot
    // eat those of the whole part: 120.500 becomes 120.5, and 80.000 becomes 80.
    QString text = QString::number(ns, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString EffectiveAccessFormula::text() const
{
    const auto ratio = [](double r) { return QString::number(r, 'g', 6); };
    QString t = QStringLiteral("EAT = ");
    if (withTlb)
        t += NanosecondsText(times.tlb) + QStringLiteral(" + ");
    if (levels > 0)
        t += (withTlb ? QStringLiteral("(1 − %1)·").arg(ratio(tlbHitRatio)) : QString())
            + QStringLiteral("%1·%2 + ").arg(levels).arg(NanosecondsText(times.memory));
    t += QStringLiteral("(1 − %1)·%2 + %1·((1 − %3)·%4 + %3·%5) = %6 ns")
             .arg(ratio(faultRate), NanosecondsText(times.memory), ratio(dirtyShare), NanosecondsText(times.fault),
                  NanosecondsText(times.dirtyFault), RoundedNanosecondsText(value()));
    return t;
}

EffectiveAccessFormula FormulaOf(const TranslationSetup& setup, const TranslationTotals& totals)
{
    EffectiveAccessFormula f;
    f.withTlb = setup.tlbEntries > 0;
    f.levels = setup.levels;
    f.times = setup.times;
    const double valid = double(totals.valid());
    if (valid > 0) {
        f.tlbHitRatio = f.withTlb ? double(totals.tlbHits) / valid : 0;
        f.faultRate = double(totals.faults) / valid;
    }
    if (totals.faults > 0)
        f.dirtyShare = double(totals.writeBacks) / double(totals.faults);
    return f;
}

TranslationMemory::TranslationMemory(const TranslationSetup& setup, const std::vector<MemoryAccess>* future)
    : m_setup(setup), m_entries(setup.pageCount()), m_rStamp(setup.pageCount(), 0)
{
    // Slots beyond the number of pages could never fill, so 1024 frames with 256 pages need only
    // 256 slots. A slot is an index here; the physical frame it stands for is in m_slotFrame.
    m_capacity = int(std::min<std::uint64_t>(setup.frameCount(), setup.pageCount()));
    m_slotFrame.assign(std::size_t(m_capacity), 0);
    m_slotPage.assign(std::size_t(m_capacity), -1);
    for (const auto& entry : setup.map)
        m_mapped.push_back(entry.second);
    // takeFreeFrame looks frames up by binary search, which needs them sorted.
    std::sort(m_mapped.begin(), m_mapped.end());
    if (!setup.strategy.nru) {
        // The pages of --map come first, as if brought in by faults in their
        // order; then the valid references.
        if (setup.strategy.engine == StrategyId::Opt) {
            // OPT needs the exact sequence of pages that m_memory->reference will be given: first
            // the mapped pages, then the accesses that pass the same validity test as in access().
            // One page more or less would shift its view of the future.
            for (const auto& entry : setup.map)
                m_future.push_back(entry.first);
            if (future != nullptr) {
                const int shift = setup.pageBits;
                for (const MemoryAccess& a : *future) {
                    const std::uint32_t page = a.address >> shift;
                    if (page < setup.pageCount() && setup.isValid(page))
                        m_future.push_back(page);
                }
            }
        }
        PolicySetup policy;
        policy.frames = m_capacity;
        policy.start = ReplayStart::Cold;
        policy.seed = setup.seed;
        // This points into the member m_future, so the vector is complete by now and is not
        // changed afterwards.
        policy.references = m_future.empty() ? nullptr : m_future.data();
        policy.referenceCount = m_future.size();
        m_memory = std::make_unique<StepwiseMemory>(setup.strategy.engine, m_capacity, int(setup.pageCount()), policy);
    }
    // Mapped pages take slots 0, 1, 2 and so on, without counting faults or time. They fit,
    // because the check allows each page and each frame only once and within range. The slot's
    // frame is stored before filled() is called, since the NRU key is built from it.
    for (const auto& [page, frame] : setup.map) {
        const int slot = m_filled++;
        if (m_memory)
            m_memory->reference(int(page));
        m_slotFrame[std::size_t(slot)] = frame;
        m_slotPage[std::size_t(slot)] = page;
        filled(slot);
        m_entries[page].present = true;
        m_entries[page].frame = frame;
        m_entries[page].slot = slot;
    }
    // The TLB starts empty, so even a mapped page misses in it on its first access.
    if (setup.tlbEntries > 0)
        m_tlb = std::make_unique<Tlb>(setup.tlbEntries, setup.tlbWays > 0 ? setup.tlbWays : setup.tlbEntries,
                                      setup.tlbPolicy, setup.seed);
}

TranslationMemory::~TranslationMemory() = default;

// With frames 0, 1 and 3 mapped and m_nextFree at 0, the calls give 2, then 4.
std::uint32_t TranslationMemory::takeFreeFrame()
{
    // Frames are never freed (a page goes out only for another), so the
    // lowest free frame only climbs.
    while (std::binary_search(m_mapped.begin(), m_mapped.end(), m_nextFree))
        ++m_nextFree;
    return m_nextFree++;
}

// Called only when every slot is filled, so the two sets together hold all slots and the fallback
// has an element to take. Both sets are ordered by frame number, so the first match is the lowest
// frame of its class.
int TranslationMemory::nruVictim() const
{
    // By frame, the unreferenced first: class 0 (clean), then 1 (dirty).
    // Only the pages referenced since R was last cleared are passed over,
    // at most K of them.
    for (const std::set<std::uint64_t>* set : {&m_clean, &m_dirty}) {
        for (const std::uint64_t key : *set) {
            const auto slot = int(key & 0xFFFFFFFFu);
            if (!referenced(std::uint32_t(m_slotPage[std::size_t(slot)])))
                return slot;
        }
    }
    // Every frame referenced: class 2 (clean), then 3.
    const std::set<std::uint64_t>& set = m_clean.empty() ? m_dirty : m_clean;
    return int(*set.begin() & 0xFFFFFFFFu);
}

// The frame in the high half gives the order, the slot in the low half is read back by nruVictim.
// A slot keeps its frame once filled, so the key stays the same and erase finds what insert put
// in.
std::uint64_t TranslationMemory::nruKey(int slot) const
{
    return (std::uint64_t(m_slotFrame[std::size_t(slot)]) << 32) | std::uint32_t(slot);
}

// Under NRU a filled slot is in exactly one of m_clean and m_dirty; a page just brought in starts
// clean.
void TranslationMemory::filled(int slot)
{
    if (m_setup.strategy.nru)
        m_clean.insert(nruKey(slot));
}

TranslationStep TranslationMemory::access(const MemoryAccess& access)
{
    TranslationStep step;
    step.step = ++m_totals.references;
    step.access = access;
    const int p = m_setup.pageBits;
    step.page = access.address >> p;
    // With 12 page bits, address 0x3A7F splits into page 3 and offset 0xA7F.
    step.offset = access.address & ((std::uint32_t(1) << p) - 1);
    if (m_setup.levels == 2) {
        // The low bits of the page number index the second-level table, the topBits above them the
        // directory. With 32, 12 and 10 bits, low is 10 and page 1027 gives directory 1, table
        // entry 3.
        const int low = m_setup.addressBits - p - m_setup.topBits;
        step.directory = step.page >> low;
        step.table = step.page & ((std::uint32_t(1) << low) - 1);
    } else {
        step.table = step.page;
    }
    // Raising the epoch clears all R bits at once, without a pass over the pages. With a period of
    // 4, references 1 to 4 share an epoch and the fourth ends it, so at the fifth none of them
    // counts as referenced.
    const auto endOfReference = [this] {
        if (++m_period == m_setup.nruPeriod) {
            m_period = 0;
            ++m_epoch;
        }
    };
    // An invalid reference touches neither the TLB nor the replacement state and costs no time,
    // but it still counts towards the NRU period.
    if (step.page >= m_setup.pageCount() || !m_setup.isValid(step.page)) {
        step.result = AccessOutcome::Invalid;
        ++m_totals.invalid;
        endOfReference();
        return step;
    }
    const AccessTimes& t = m_setup.times;
    double time = 0;
    bool tlbHit = false;
    if (m_tlb) {
        time += t.tlb;
        tlbHit = m_tlb->lookup(step.page) >= 0;
        step.tlb = tlbHit ? TlbOutcome::Hit : TlbOutcome::Miss;
        ++(tlbHit ? m_totals.tlbHits : m_totals.tlbMisses);
    }
    if (!tlbHit)
        time += m_setup.levels * t.memory;
    Entry& entry = m_entries[step.page];
    const bool fault = !entry.present;
    int slot = -1;
    if (m_memory) {
        // Called on hits too, so that the policy sees every valid reference. When the memory is
        // full, the slot returned on a fault is the victim's.
        const StepOutcome outcome = m_memory->reference(int(step.page));
        slot = outcome.frame;
    } else if (fault) {
        slot = m_filled < m_capacity ? m_filled : nruVictim();
    }
    if (fault) {
        step.result = AccessOutcome::Fault;
        ++m_totals.faults;
        if (m_filled < m_capacity) {
            // StepwiseMemory fills its lowest empty slot, the next one.
            slot = m_filled++;
            m_slotFrame[std::size_t(slot)] = takeFreeFrame();
            filled(slot);
        } else {
            // The victim is read from m_slotPage before the new page overwrites it below.
            const auto victim = std::uint32_t(m_slotPage[std::size_t(slot)]);
            Entry& out = m_entries[victim];
            step.victim = victim;
            step.writtenBack = out.modified;
            if (out.modified)
                ++m_totals.writeBacks;
            // The slot passes to the incoming page, which is clean, so its key changes sets; a
            // clean victim's key is already in the right one.
            if (m_setup.strategy.nru && out.modified) {
                m_dirty.erase(nruKey(slot));
                m_clean.insert(nruKey(slot));
            }
            out.present = false;
            out.modified = false;
            m_rStamp[victim] = 0;
            // A stale entry would give a later TLB hit for a page that is no longer present, with
            // a frame that now holds another page.
            if (m_tlb)
                m_tlb->remove(victim);
        }
        m_slotPage[std::size_t(slot)] = step.page;
        entry.present = true;
        entry.modified = false;
        entry.frame = m_slotFrame[std::size_t(slot)];
        entry.slot = slot;
        // The fault time stands in place of the memory access, not on top of it, as in
        // EffectiveAccessFormula::value.
        time += step.writtenBack ? t.dirtyFault : t.fault;
    } else {
        step.result = AccessOutcome::Hit;
        time += t.memory;
    }
    // Done after the fault is served, when entry.frame is known and the victim's entry is gone,
    // which may have left an empty way.
    if (m_tlb && !tlbHit)
        m_tlb->insert(step.page, entry.frame);
    m_rStamp[step.page] = m_epoch;
    // Only the first write since the page came in moves the slot to m_dirty. A write that faults
    // gets here with modified just reset, so its page turns dirty at once.
    if (access.write && !entry.modified) {
        entry.modified = true;
        if (m_setup.strategy.nru) {
            m_clean.erase(nruKey(entry.slot));
            m_dirty.insert(nruKey(entry.slot));
        }
    }
    step.frame = entry.frame;
    step.physical = (std::uint64_t(entry.frame) << p) | step.offset;
    step.time = time;
    m_totals.time += time;
    endOfReference();
    return step;
}

// The accesses are given to the constructor as OPT's future and then replayed in the same order.
// The run has one step per access, invalid ones included.
TranslationRun RunTranslation(const TranslationSetup& setup, const std::vector<MemoryAccess>& accesses)
{
    TranslationMemory memory(setup, &accesses);
    TranslationRun run;
    run.steps.reserve(accesses.size());
    for (const MemoryAccess& a : accesses)
        run.steps.push_back(memory.access(a));
    run.totals = memory.totals();
    return run;
}
