/*
 * Answers each question about a strategy from its row in one constant table: its key, its texts,
 * the places that offer it and the maker of its policy. A place is one bit in a row's mask, and
 * the ordered list for a place is derived from the masks, all lists being built together on first
 * use. Rows are found by using the identifier as an index, which a compile-time check of the
 * table's order makes valid. Titles and conventions are stored as source text and translated at
 * each call.
 */
#include "analysis/Strategies.h"

#include "analysis/policies/AgingPolicy.h"
#include "analysis/policies/ClockPolicy.h"
#include "analysis/policies/FifoPolicy.h"
#include "analysis/policies/LfuPolicy.h"
#include "analysis/policies/LruPolicy.h"
#include "analysis/policies/MruPolicy.h"
#include "analysis/policies/OptPolicy.h"
#include "analysis/policies/RndPolicy.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// A place as a bit of a row's places.
constexpr unsigned bit(StrategyPlace place)
{
    // The place's value is the shift: Window, 1, gives 2 and Tlb, 7, gives 128, so an unsigned
    // mask has room for them all.
    return 1u << static_cast<unsigned>(place);
}
constexpr unsigned InGroup = bit(StrategyPlace::Group);
constexpr unsigned InWindow = bit(StrategyPlace::Window);
constexpr unsigned InTaskFiles = bit(StrategyPlace::TaskFile);
constexpr unsigned InRunComparison = bit(StrategyPlace::RunComparison);
constexpr unsigned InComparison = bit(StrategyPlace::Comparison);
// Both bits, 32 | 64 = 96, so that a strategy of the default set is also in the list for
// --strategies.
constexpr unsigned InAnalyze = bit(StrategyPlace::Analyze) | bit(StrategyPlace::AnalyzeOption);
// `vmsim analyze --strategies` only, not in its default set.
constexpr unsigned OnRequestInAnalyze = bit(StrategyPlace::AnalyzeOption);
constexpr unsigned InTlb = bit(StrategyPlace::Tlb);
// Offered in the replays: the comparison in both views, the sweep, `vmsim analyze`.
constexpr unsigned InReplays = InRunComparison | InComparison | InAnalyze;

using PolicyMaker = std::unique_ptr<ReplacementPolicy> (*)(const PolicySetup&);

// Holds only constants and a function pointer, so the whole table can be constexpr and its order
// checked during compilation.
struct StrategyRow {
    StrategyId id;
    const char* key;
    const char* title;      // source text of the context "StrategyReplay"
    int comparisonPosition; // where the comparison, the sweep and `vmsim analyze` list it
    unsigned places;
    const char* convention; // source text of the context "StrategyReplay"
    PolicyMaker makePolicy;
};

// One row per strategy, in the order of the identifiers. The titles and the
// conventions keep the translation context they have always had.
constexpr StrategyRow Table[] = {
    {StrategyId::Lru, "lru", "LRU", 0, InGroup | InWindow | InTaskFiles | InReplays | InTlb,
     QT_TRANSLATE_NOOP("StrategyReplay",
                       "Вытесняется кадр, к которому дольше всех не было обращений (последний в списке LRU); после "
                       "загрузки список идёт от последнего кадра к кадру 0, и первым вытесняется кадр 0. При пустой "
                       "памяти кадры заполняются по порядку номеров, и заполненный кадр встаёт в начало списка, как "
                       "при подкачке."),
     MakeLruPolicy},
    {StrategyId::Lfu, "lfu", "LFU", 1, InGroup | InWindow | InTaskFiles | InReplays,
     QT_TRANSLATE_NOOP("StrategyReplay",
                       "Вытесняется кадр с наименьшим счётчиком обращений, из равных — тот, что раньше достиг своего "
                       "значения (последняя строка таблицы LFU); после загрузки все счётчики равны 0, и первым "
                       "вытесняется кадр 0. Счётчик принадлежит кадру: подкачка новой страницы его не сбрасывает."),
     MakeLfuPolicy},
    {StrategyId::Fifo, "fifo", "FIFO", 2, InGroup | InWindow | InTaskFiles | InReplays | InTlb,
     QT_TRANSLATE_NOOP("StrategyReplay",
                       "Вытесняется кадр, страница в котором подкачана раньше всех, так что кадры вытесняются по "
                       "кругу: 0, 1, 2, … Попадания очередь не меняют."),
     MakeFifoPolicy},
    {StrategyId::Rnd, "rnd", "RND", 6, InGroup | InWindow | InTaskFiles | InComparison | InAnalyze | InTlb,
     QT_TRANSLATE_NOOP("StrategyReplay",
                       "Вытесняется случайный кадр; генератор splitmix64 задаётся зерном, и одно зерно даёт один и "
                       "тот же результат на любой машине."),
     MakeRndPolicy},
    {StrategyId::Clock, "clock", "CLOCK", 4, InWindow | InTaskFiles | InReplays,
     QT_TRANSLATE_NOOP("StrategyReplay",
                       "Каждое обращение ставит бит обращения кадра, подкачанная страница получает поставленный бит. "
                       "При сбое стрелка (вначале на кадре 0) сбрасывает поставленные биты до первого кадра со "
                       "сброшенным битом, заменяет в нём страницу и встаёт на следующий кадр."),
     MakeClockPolicy},
    {StrategyId::Opt, "opt", QT_TRANSLATE_NOOP("StrategyReplay", "Оптимальная"), 3, InReplays,
     QT_TRANSLATE_NOOP("StrategyReplay",
                       "Вытесняется страница, следующее обращение к которой наступит позже всех; страницы, к которым "
                       "обращений больше не будет, — в первую очередь, из них — в кадре с наименьшим номером."),
     MakeOptPolicy},
    {StrategyId::Aging, "aging", "AGING", 5, InReplays,
     QT_TRANSLATE_NOOP("StrategyReplay",
                       "У кадра 8-битный счётчик и бит обращения; после 8-го, 16-го, … обращения все счётчики "
                       "сдвигаются вправо, бит входит в старший разряд и сбрасывается. Подкачанная страница получает "
                       "счётчик 0x80 со сброшенным битом (вызвавшее сбой обращение бит не ставит); вытесняется кадр "
                       "с наименьшим счётчиком, из равных — с наименьшим номером."),
     MakeAgingPolicy},
    {StrategyId::Mru, "mru", "MRU", 7, InComparison | OnRequestInAnalyze,
     QT_TRANSLATE_NOOP("StrategyReplay",
                       "Вытесняется кадр, к которому обращались последним (первый в списке LRU): только что "
                       "использованная страница уходит первой. Список тот же, что у LRU: после загрузки он идёт от "
                       "последнего кадра к кадру 0, и до первого обращения первым вытесняется последний кадр; при "
                       "пустой памяти кадры заполняются по порядку номеров."),
     MakeMruPolicy},
};
constexpr std::size_t Count = std::size(Table);

// Row i must have identifier i, and the rows must end exactly at LastStrategy: with Mru at 7 there
// must be 8 of them. Two swapped rows fail in the loop, a missing last row fails on the count.
constexpr bool rowsInIdOrder()
{
    for (std::size_t i = 0; i < Count; ++i) {
        if (static_cast<std::size_t>(Table[i].id) != i)
            return false;
    }
    return Count == static_cast<std::size_t>(LastStrategy) + 1;
}
static_assert(rowsInIdOrder(), "one row per strategy, in the order of the identifiers");

// Indexes the table by the identifier's value. A value past the last row, as a cast from a number
// could give, falls back to row 0, LRU, so the reference returned points into the table in either
// case.
const StrategyRow& rowOf(StrategyId strategy)
{
    const auto index = static_cast<std::size_t>(strategy);
    return Table[index < Count ? index : 0];
}

// The places whose lists follow the comparison's order.
bool inComparisonOrder(StrategyPlace place)
{
    // A place not named here keeps the table's order, so a new place that should follow the
    // comparison has to be added.
    return place == StrategyPlace::RunComparison || place == StrategyPlace::Comparison
        || place == StrategyPlace::Analyze || place == StrategyPlace::AnalyzeOption;
}

// Picks the rows whose mask has the place's bit, in table order, then sorts them if the place
// follows the comparison. For Comparison the positions in table order are 0, 1, 2, 6, 4, 3, 5, 7,
// so OPT moves ahead of CLOCK and RND goes behind AGING.
std::vector<StrategyId> listFor(StrategyPlace place)
{
    std::vector<const StrategyRow*> rows;
    for (const StrategyRow& row : Table) {
        if ((row.places & bit(place)) != 0)
            rows.push_back(&row);
    }
    if (inComparisonOrder(place)) {
        // std::sort promises no order among equal elements, so each row needs a position of its
        // own. Gaps do no harm: RunComparison leaves out RND's 6 and goes from 5 straight to the
        // end.
        std::sort(rows.begin(), rows.end(), [](const StrategyRow* a, const StrategyRow* b) {
            return a->comparisonPosition < b->comparisonPosition;
        });
    }
    std::vector<StrategyId> ids;
    for (const StrategyRow* row : rows)
        ids.push_back(row->id);
    return ids;
}

} // namespace

// The lists are made once, at the first call, and live until the program ends, so a caller may
// keep the reference.
const std::vector<StrategyId>& StrategiesIn(StrategyPlace place)
{
    // The entries must stand in the order of StrategyPlace, because the place's value is the index
    // into them. A new place needs its entry here and a larger array size.
    static const std::array<std::vector<StrategyId>, 8> lists{
        listFor(StrategyPlace::Group),         listFor(StrategyPlace::Window),
        listFor(StrategyPlace::TaskFile),      listFor(StrategyPlace::RunComparison),
        listFor(StrategyPlace::Comparison),    listFor(StrategyPlace::Analyze),
        listFor(StrategyPlace::AnalyzeOption), listFor(StrategyPlace::Tlb)};
    // A value beyond the last place is held to the last index, 7, which keeps the access inside
    // the array.
    return lists[std::min(static_cast<std::size_t>(place), lists.size() - 1)];
}

bool IsOfferedIn(StrategyId strategy, StrategyPlace place)
{
    return (rowOf(strategy).places & bit(place)) != 0;
}

QString StrategyKeysIn(StrategyPlace place)
{
    QStringList keys;
    for (const StrategyId strategy : StrategiesIn(place))
        keys << StrategyKey(strategy);
    return keys.join(QStringLiteral(", "));
}

// Keeps the order of the first place and drops what the second offers: AnalyzeOption beyond
// Analyze leaves "mru", while Group beyond Window leaves an empty string.
QString StrategyKeysBeyond(StrategyPlace place, StrategyPlace within)
{
    QStringList keys;
    for (const StrategyId strategy : StrategiesIn(place)) {
        if (!IsOfferedIn(strategy, within))
            keys << StrategyKey(strategy);
    }
    return keys.join(QStringLiteral(", "));
}

// Keys are ASCII and are not translated, so they stay the same in every language and
// StrategyFromKey can turn them back into identifiers.
QString StrategyKey(StrategyId strategy)
{
    return QString::fromLatin1(rowOf(strategy).key);
}

// Compares with each row's key in turn, without looking at its places: "opt" is found although the
// task files do not list it, so a caller bound to one place must also ask IsOfferedIn. "LRU" in
// capitals gives no value.
std::optional<StrategyId> StrategyFromKey(QStringView key)
{
    for (const StrategyRow& row : Table) {
        if (key == QLatin1String(row.key))
            return row.id;
    }
    return std::nullopt;
}

// Translated when asked for, so that they follow the language in force.
QString StrategyTitle(StrategyId strategy)
{
    // The context must be the one given to QT_TRANSLATE_NOOP in the table, or the lookup finds
    // nothing and the source text comes back, as it does for an unmarked title such as "LRU".
    return QCoreApplication::translate("StrategyReplay", rowOf(strategy).title);
}

QString StrategyConvention(StrategyId strategy)
{
    return QCoreApplication::translate("StrategyReplay", rowOf(strategy).convention);
}

// Calls the maker in the strategy's row and hands the policy over to the caller, who owns it.
// Through rowOf, an identifier outside the table gets the LRU policy.
std::unique_ptr<ReplacementPolicy> MakePolicy(StrategyId strategy, const PolicySetup& setup)
{
    return rowOf(strategy).makePolicy(setup);
}
