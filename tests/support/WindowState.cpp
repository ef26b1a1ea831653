/*
 * Reads the main window's widgets into plain value structs and compares two such snapshots, so
 * that a test can take one before and one after a step. viewOf gathers the whole picture by
 * calling statesOf, capture, listingDigest and strategyView; differenceOf walks two pictures in a
 * fixed order and words the first mismatch as "old now new". An empty text means equal throughout,
 * which lets a test compare the result with QString() and get the mismatch in its failure message.
 * The snapshots hold no widget pointers, so they can be compared after the window has changed.
 */
#include "WindowState.h"

#include "SimTestSupport.h"

#include "analysis/RunTrace.h"
#include "features/ClockStrategy.h"
#include "features/SimulatorFeatures.h"
#include "features/TaskFiles.h"
#include "platform/FilteredEdit.h"
#include "platform/ListBox.h"
#include "platform/RadioGroup.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/VertGrid1.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

bool States::operator==(const States& o) const
{
    return panels == o.panels && grids == o.grids && load == o.load && run == o.run && undo == o.undo;
}

// The flags print as 1 or 0, for example "panels 1 grids 1 Load 1 Run 0 UnDo 0".
QString States::text() const
{
    return QStringLiteral("panels %1 grids %2 Load %3 Run %4 UnDo %5")
        .arg(panels).arg(grids).arg(load).arg(run).arg(undo);
}

States statesOf(const TVMSimulator& w)
{
    States s;
    // isVisibleTo(&w) asks whether the panel would show if w did, so the answer does not depend on
    // the test having shown the window; isVisible() would be false throughout for a hidden one.
    s.panels = w.FilePanel->isVisibleTo(&w);
    s.grids = w.WorkMemoryGrid->isVisibleTo(&w);
    s.load = w.Load->isEnabled();
    s.run = w.Run->isEnabled();
    s.undo = w.UnDoBtn->isEnabled();
    return s;
}

Tables capture(const TVMSimulator& w)
{
    Tables t;
    TVertGrid& page = *w.PageState;
    t.pageRows = page.rowCount();
    t.pageRow = page.row();
    // The bounds here and for the LFU table must match the array sizes of Tables::page and
    // Tables::lfu.
    for (int c = 0; c < 3; ++c)
        t.page[c] = page.cols(c).toList();
    TVertGrid& lfu = *w.LFUStack;
    t.lfuRows = lfu.rowCount();
    t.lfuRow = lfu.row();
    for (int c = 0; c < 2; ++c)
        t.lfu[c] = lfu.cols(c).toList();
    t.lru = w.LRUStack->items();
    t.fifo = w.FIFOStack->items();
    const StringGrid::Selection s = w.WorkMemoryGrid->selection();
    t.listTop = s.top;
    t.listBottom = s.bottom;
    t.listRow = w.WorkMemoryGrid->row();
    return t;
}

QString difference(const Tables& a, const Tables& b, bool withListingSelection)
{
    // Names the first unequal entry: {"1","2"} against {"1","3"} gives "entry 1: '2' now '3'". If
    // one list merely continues the other, no entry differs in the shared part and the sizes are
    // reported instead.
    auto lists = [](const QString& what, const QStringList& x, const QStringList& y) -> QString {
        if (x == y)
            return {};
        for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i) {
            if (x.at(i) != y.at(i))
                return QStringLiteral("%1 entry %2: '%3' now '%4'").arg(what).arg(i).arg(x.at(i), y.at(i));
        }
        return QStringLiteral("%1: %2 entries now %3").arg(what).arg(x.size()).arg(y.size());
    };
    auto number = [](const QString& what, int x, int y) -> QString {
        return x == y ? QString() : QStringLiteral("%1 %2 now %3").arg(what).arg(x).arg(y);
    };
    // The order decides what is reported. Row counts stand before their columns, so an added row
    // is named as a changed count and not as a column of another length.
    const QString diffs[] = {
        number(QStringLiteral("page table rows"), a.pageRows, b.pageRows),
        lists(QStringLiteral("page table column 0"), a.page[0], b.page[0]),
        lists(QStringLiteral("page table column 1"), a.page[1], b.page[1]),
        lists(QStringLiteral("page table column 2"), a.page[2], b.page[2]),
        number(QStringLiteral("page table current row"), a.pageRow, b.pageRow),
        number(QStringLiteral("LFU rows"), a.lfuRows, b.lfuRows),
        lists(QStringLiteral("LFU column 0"), a.lfu[0], b.lfu[0]),
        lists(QStringLiteral("LFU column 1"), a.lfu[1], b.lfu[1]),
        number(QStringLiteral("LFU current row"), a.lfuRow, b.lfuRow),
        lists(QStringLiteral("LRU list"), a.lru, b.lru),
        lists(QStringLiteral("FIFO list"), a.fifo, b.fifo),
        withListingSelection ? number(QStringLiteral("listing selection top"), a.listTop, b.listTop) : QString(),
        withListingSelection ? number(QStringLiteral("listing selection bottom"), a.listBottom, b.listBottom)
                             : QString(),
        withListingSelection ? number(QStringLiteral("listing current row"), a.listRow, b.listRow) : QString(),
    };
    for (const QString& d : diffs) {
        if (!d.isEmpty())
            return d;
    }
    return {};
}

quint64 listingDigest(const TVertGrid& g)
{
    // Starting from the counts tells apart grids of different shape: 71 rows by 6 columns start at
    // 71 * 31 + 6 = 2207.
    quint64 h = quint64(g.rowCount()) * 31 + quint64(g.colCount());
    for (int r = 0; r < g.rowCount(); ++r) {
        // Multiplying after each xor makes the position count, so two swapped cells normally
        // change the result; the unsigned product wraps by definition. Different digests prove
        // different listings, equal ones only make equality very likely. Compare digests within
        // one run, as qHash may differ between Qt versions.
        for (int c = 0; c < g.colCount(); ++c)
            h = (h ^ qHash(g.cell(c, r))) * 1099511628211ULL;
    }
    return h;
}

// Compares field by field, so a field added to TSimParams goes unnoticed until it is added here
// and in paramsText.
bool sameParams(const TSimParams& a, const TSimParams& b)
{
    return a.FileBytes == b.FileBytes && a.Jumps == b.Jumps && a.PageBytes == b.PageBytes
           && a.PhysicalPages == b.PhysicalPages && a.InstructionCount == b.InstructionCount
           && a.InstructionsPerPage == b.InstructionsPerPage && a.VirtualPages == b.VirtualPages
           && a.Accesses == b.Accesses;
}

QString paramsText(const TSimParams& p)
{
    return QStringLiteral("FileBytes %1 Jumps %2 PageBytes %3 PhysicalPages %4 InstructionCount %5 "
                          "InstructionsPerPage %6 VirtualPages %7 Accesses %8")
        .arg(p.FileBytes).arg(p.Jumps).arg(p.PageBytes).arg(p.PhysicalPages).arg(p.InstructionCount)
        .arg(p.InstructionsPerPage).arg(p.VirtualPages).arg(p.Accesses);
}

std::optional<qint64> readExact(const QString& text, int width)
{
    // Formatting the parsed value again checks the padding too: with width 5, "   42" gives 42,
    // while "42" and "00042" parse but do not match field(42, 5). Text that is no number, or is
    // too large for qint64, fails at ok.
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || text != field(value, width))
        return std::nullopt;
    return value;
}

// The strategy in force as the user sees it: the group's item, the CLOCK
// button and the strategy tabs shown.
namespace {

QString strategyView(const TVMSimulator& w, const SimulatorFeatures& f)
{
    // One digit per tab in index order: with three tabs and only the middle one shown, "010".
    QString tabs;
    for (int i = 0; i < w.StackPanel->count(); ++i)
        tabs += w.StackPanel->isTabVisible(i) ? QLatin1Char('1') : QLatin1Char('0');
    return QStringLiteral("item %1 clock %2 tab %3 shown %4")
        .arg(w.UpLoadSt->itemIndex())
        .arg(f.Clock->isChosen())
        .arg(w.StackPanel->currentIndex())
        .arg(tabs);
}

} // namespace

WindowView viewOf(const TVMSimulator& w, const SimulatorFeatures& f)
{
    WindowView v;
    v.states = statesOf(w);
    v.tables = capture(w);
    v.listing = listingDigest(*w.WorkMemoryGrid);
    // The block is not reached through w, so views of two windows alive together read the same
    // one. The copy keeps its values as of this call.
    v.params = SimParams;
    const TSimParamDialog& d = *w.SimParamDialog;
    // Read from the edits themselves, so typed text shows up even where the parameter block has
    // not taken it over.
    v.dialogTexts = {d.FileSize->text(), d.NumJumps->text(), d.NumAcces->text(), d.SharedPhPages->text(),
                     d.PageSize->text()};
    v.strategy = strategyView(w, f);
    v.saveEnabled = f.Tasks->SaveAction->isEnabled();
    v.traceEnabled = f.Tasks->TraceAction->isEnabled();
    v.traceLines = TraceLineCount(f.recorder());
    return v;
}

QString differenceOf(const WindowView& a, const WindowView& b)
{
    // States first, then tables, listing, parameters, dialog, strategy, menu items and trace; a
    // later difference stays hidden until the earlier ones are gone.
    if (!(a.states == b.states))
        return a.states.text() + QStringLiteral(" now ") + b.states.text();
    const QString tables = difference(a.tables, b.tables, true);
    if (!tables.isEmpty())
        return tables;
    // A digest cannot tell which cell changed, hence the bare message.
    if (a.listing != b.listing)
        return QStringLiteral("the listing changed");
    if (!sameParams(a.params, b.params))
        return paramsText(a.params) + QStringLiteral(" now ") + paramsText(b.params);
    if (a.dialogTexts != b.dialogTexts)
        return QStringLiteral("the dialog's texts %1 now %2").arg(a.dialogTexts.join(','), b.dialogTexts.join(','));
    if (a.strategy != b.strategy)
        return a.strategy + QStringLiteral(" now ") + b.strategy;
    if (a.saveEnabled != b.saveEnabled || a.traceEnabled != b.traceEnabled)
        return QStringLiteral("save %1 trace %2 now %3 %4")
            .arg(a.saveEnabled).arg(a.traceEnabled).arg(b.saveEnabled).arg(b.traceEnabled);
    if (a.traceLines != b.traceLines)
        return QStringLiteral("the run's references %1 now %2").arg(a.traceLines).arg(b.traceLines);
    return {};
}
