#include "CommandDriver.h"

#include "Parameters.h"
#include "ProgramTexts.h"
#include "SimTestSupport.h"

#include "platform/ErrorHandler.h"
#include "platform/FilteredEdit.h"
#include "platform/ListBox.h"
#include "platform/RadioGroup.h"
#include "platform/SavePictureDialog.h"
#include "features/ClockStrategy.h"
#include "features/CompareDialog.h"
#include "features/SimulatorFeatures.h"
#include "features/StatisticsBox.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/VertGrid1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

using Command = CommandDriver::Command;

// The driver names a strategy by its button: the group's four items, then
// CLOCK's below them (StrategiesIn(StrategyPlace::Window) in that order).
constexpr int ClockButton = 4;

StrategyId strategyOfButton(int button)
{
    return StrategiesIn(StrategyPlace::Window)[static_cast<std::size_t>(button)];
}

// The names appear in the log of recent commands and in the failure text. The switch has no
// default label, so a compiler that warns about unhandled enumerators can point here when a
// command is added.
const char* commandName(Command c)
{
    switch (c) {
    case Command::Parameters: return "parameters";
    case Command::Load: return "Load";
    case Command::RunMenu: return "Run menu";
    case Command::RunButton: return "BitRun";
    case Command::Undo: return "UnDoBtn";
    case Command::ListingSetRow: return "listing row";
    case Command::ListingClick: return "listing click";
    case Command::ListingKey: return "listing key";
    case Command::PageClick: return "page table click";
    case Command::PageKey: return "page table key";
    case Command::PageSetRow: return "page table row";
    case Command::StrategySet: return "strategy";
    case Command::StrategyClick: return "strategy click";
    case Command::Reset: return "reset";
    case Command::About: return "about";
    case Command::Compare: return "compare strategies";
    case Command::Save: return "save picture";
    case Command::DisabledClick: return "disabled click";
    }
    // Reached only by a value that none of the cases above handles.
    return "?";
}

// The file name a saved picture gets: the extension of the file part
// replaced by ".bmp", or ".bmp" appended.
QString bitmapName(const QString& name)
{
    // A dot counts as an extension only when it stands after the last slash: "picture.txt" becomes
    // "picture.bmp", while "a.b/picture" has its dot in the folder part and becomes
    // "a.b/picture.bmp". With neither character both positions are -1, the comparison is false and
    // ".bmp" is appended.
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? name.left(dot) : name) + QStringLiteral(".bmp");
}

} // namespace

CommandDriver::CommandDriver(TVMSimulator& window, SimulatorFeatures& features, std::uint64_t seed,
                             const QString& folder)
    : m_w(window), m_f(features), m_seed(seed), m_rng(seed ^ 0x5DEECE66DULL), m_folder(folder)
{
    const ParamTexts initial{m_w.SimParamDialog->FileSize->text(), m_w.SimParamDialog->NumJumps->text(),
                             m_w.SimParamDialog->NumAcces->text(), m_w.SimParamDialog->SharedPhPages->text(),
                             m_w.SimParamDialog->PageSize->text()};
    m_typed = initial;
    m_strategy = chosenStrategy();
    m_notWritable = QDir(m_folder).filePath(QStringLiteral("plain-file"));
    QFile file(m_notWritable);
    if (file.open(QIODevice::WriteOnly))
        file.write("not a folder");
}

CommandDriver::~CommandDriver()
{
    SetSavePictureHook({});
}

// Runs the given number of commands and returns true when none of them failed. On false, m_failure
// holds the text. The invariants are also checked once before the first command, so that a wrong
// starting state is not blamed on that command.
bool CommandDriver::run(int commands)
{
    if (!checkInvariants())
        return false;
    for (m_index = 0; m_index < commands; ++m_index) {
        // Each command starts with an empty message list; whatever is still in it after execute()
        // was expected by nobody and fails the run below.
        m_messages.clear();
        const Command c = chooseCommand();
        m_name = QString::fromLatin1(commandName(c));
        m_detail.clear();
        execute(c);
        // The entry is added after execute(), so a failure raised inside the command lists only
        // the commands before it. The list is cut to the last twelve.
        m_recent.push_back(QStringLiteral("#%1 %2 %3").arg(m_index).arg(m_name, m_detail));
        if (m_recent.size() > 12)
            m_recent.pop_front();
        if (!m_failure.isEmpty())
            return false;
        if (!m_messages.isEmpty())
            return fail(QStringLiteral("unexpected message: %1").arg(m_messages.constFirst().second));
        if (!checkInvariants())
            return false;
        // True at commands 255, 511, 767 and so on. The widgets are driven by direct calls here,
        // so without this the events posted in the meantime would pile up.
        if ((m_index & 255) == 255)
            QCoreApplication::processEvents();
    }
    return true;
}

QString CommandDriver::summary() const
{
    return QStringLiteral("%1 parameter sets accepted, %2 rejected with a message, %3 steps (%4 at the "
                          "end of the file), %5 undos, %6 pictures saved, %7 refused as unwritable")
        .arg(m_accepted).arg(m_rejected).arg(m_steps).arg(m_endOfFile).arg(m_undos).arg(m_pictures)
        .arg(m_fileErrors);
}

// ---- randomness of the driver (independent of the program's generator)
int CommandDriver::pick(int lo, int hi)
{
    // Both ends are included: pick(0, 99) has 100 possible results. hi must not be below lo,
    // because hi equal to lo - 1 would make the divisor zero.
    return lo + static_cast<int>(m_rng() % std::uint64_t(hi - lo + 1));
}

// True for the draws 0 to percent - 1, so chance(30) accepts 0 to 29 out of 100. Each call uses up
// one draw, and adding, removing or reordering calls therefore changes the whole walk that a given
// seed produces.
bool CommandDriver::chance(int percent)
{
    return pick(0, 99) < percent;
}

// Records the first failure only, since later ones are often its consequences. It returns false in
// any case, which lets a check end with "return fail(...)".
bool CommandDriver::fail(const QString& what)
{
    if (m_failure.isEmpty()) {
        QString recent;
        for (const QString& line : m_recent)
            recent += QStringLiteral("\n    ") + line;
        // The seed fills both places marked %1. The command count is the index plus one, because
        // indexes start at zero: a failure at command 41 is repeated by a run of 42 commands.
        m_failure = QStringLiteral("seed %1, command %2 (%3 %4): %5\n  before it:%6\n  repeat with "
                                   "VMSIM_SEED=%1 VMSIM_COMMANDS=%7")
                        .arg(m_seed).arg(m_index).arg(m_name, m_detail, what, recent)
                        .arg(m_index + 1);
    }
    return false;
}

// Compares the messages shown since the last call with the expected ones.
bool CommandDriver::expectMessages(const QList<QPair<MessageType, QString>>& expected)
{
    // The messages are copied and cleared before the comparison, so that one command can check
    // several steps in turn, as the parameter dialog does with its attempts, and run() does not
    // report the same messages again.
    const QList<QPair<MessageType, QString>> shown = m_messages;
    m_messages.clear();
    if (shown == expected)
        return true;
    QStringList texts;
    for (const auto& m : shown)
        texts << QStringLiteral("%1 '%2'").arg(m.first == MessageType::Error ? "error" : "info", m.second);
    QStringList wanted;
    for (const auto& m : expected)
        wanted << QStringLiteral("%1 '%2'").arg(m.first == MessageType::Error ? "error" : "info", m.second);
    return fail(QStringLiteral("messages [%1], expected [%2]").arg(texts.join(", "), wanted.join(", ")));
}

// ---- reading the window
States CommandDriver::states() const
{
    return statesOf(m_w);
}

Tables CommandDriver::capture() const
{
    // The leading :: is needed: without it the name would find this member function, which takes
    // no argument.
    return ::capture(m_w);
}

quint64 CommandDriver::listingDigest() const
{
    return ::listingDigest(*m_w.WorkMemoryGrid);
}

// The listing's cells never change after generation. A digest of the
// whole listing after every command would cost too much for the large
// ones; they are compared every 64 commands.
bool CommandDriver::listingCheckDue() const
{
    return m_w.WorkMemoryGrid->rowCount() <= 2000 || (m_index & 63) == 0;
}

// Everything a rejected or inert command must leave alone.
CommandDriver::Frozen CommandDriver::freeze() const
{
    // When no digest is due, the listing's place stays empty and unchanged() skips that
    // comparison. Both decide from the same snapshot, so a digest is never compared with a missing
    // one.
    return {SimParams, capture(), states(),
            listingCheckDue() ? std::optional<quint64>(listingDigest()) : std::nullopt,
            chosenStrategy()};
}

// The chosen strategy: the group's item, or CLOCK (4) below it.
int CommandDriver::chosenStrategy() const
{
    return m_f.Clock->isChosen() ? ClockButton : m_w.UpLoadSt->itemIndex();
}

// Under CLOCK, as under RND, the oracle does not know the victim.
MemoryOracle::Strategy CommandDriver::oracleStrategy() const
{
    // The cast is made only for values within the range Lru to Fifo; any other strategy number is
    // handed to the oracle as Rnd.
    return m_strategy >= MemoryOracle::Lru && m_strategy <= MemoryOracle::Fifo ? MemoryOracle::Strategy(m_strategy)
                                                                               : MemoryOracle::Rnd;
}

// Compares a snapshot from freeze() with the present state and reports the first difference under
// the name given in context. A command that may change one thing passes an adjusted copy of the
// snapshot, as strategyCommand() does with the strategy.
bool CommandDriver::unchanged(const Frozen& before, const QString& context)
{
    if (!sameParams(before.params, SimParams))
        return fail(QStringLiteral("%1 changed SimParams: %2 now %3")
                        .arg(context, paramsText(before.params), paramsText(SimParams)));
    const QString d = difference(before.tables, capture(), true);
    if (!d.isEmpty())
        return fail(QStringLiteral("%1 changed a table: %2").arg(context, d));
    if (!(before.states == states()))
        return fail(QStringLiteral("%1 changed the command states: %2 now %3")
                        .arg(context, before.states.text(), states().text()));
    if (before.listing && *before.listing != listingDigest())
        return fail(QStringLiteral("%1 changed the listing").arg(context));
    if (before.strategy != chosenStrategy())
        return fail(QStringLiteral("%1 changed the strategy").arg(context));
    return true;
}

// ---- choosing a command
Command CommandDriver::chooseCommand()
{
    // The choice rests on the expected states, not on the widgets. The invariants have just shown
    // both to be equal, and a choice made from the model stays the same for the same seed.
    const States s = m_expected;
    struct Choice {
        Command command;
        int weight;
    };
    // Until a program is loaded the parameter dialog is drawn often, so that the walk soon reaches
    // a state with something to run. In a long run the dialog and the reset drop to weight 1,
    // since either would end the run and its grown counters.
    std::vector<Choice> choices = {
        {Command::Parameters, m_phase != Phase::Loaded ? 40 : m_longRun ? 1 : 15},
        {Command::StrategySet, 20},
        {Command::StrategyClick, 8},
        {Command::Reset, m_longRun ? 1 : 6},
        {Command::About, 2},
        {Command::Save, 2},
    };
    if (s.grids) { // a hidden grid cannot be clicked
        choices.push_back({Command::ListingSetRow, 40});
        choices.push_back({Command::ListingClick, 20});
        choices.push_back({Command::ListingKey, 15});
        choices.push_back({Command::PageClick, 15});
        choices.push_back({Command::PageKey, 15});
        choices.push_back({Command::PageSetRow, 5});
    }
    // Right after a listing is generated Load gets weight 200, which makes it the likeliest next
    // command; in a long run it gets 2, because loading starts the counters again.
    if (s.load)
        choices.push_back({Command::Load, m_phase == Phase::Listed ? 200 : m_longRun ? 2 : 30});
    if (s.run) {
        choices.push_back({Command::RunMenu, 250});
        choices.push_back({Command::RunButton, 150});
    }
    if (s.undo)
        choices.push_back({Command::Undo, 70});
    // The comparison's button is enabled only while a program is loaded, as checkInvariants()
    // requires.
    if (m_phase == Phase::Loaded)
        choices.push_back({Command::Compare, 2});
    // Offered only when at least one of the three commands is off; disabledClick() relies on this
    // to have something to choose from.
    if (!s.load || !s.run || !s.undo)
        choices.push_back({Command::DisabledClick, 8});
    int total = 0;
    for (const Choice& c : choices)
        total += c.weight;
    // Walks along the weights until the draw falls inside one. With 40, 20 and 8 at the front, a
    // draw of 45 passes the first, leaves 5 and lands in the second.
    int x = pick(0, total - 1);
    for (const Choice& c : choices) {
        if (x < c.weight)
            return c.command;
        x -= c.weight;
    }
    // The draw is below the total, so the loop has returned by now; the line only gives the
    // function a value on every path.
    return Command::ListingSetRow;
}

// Hands the command to its handler. Handlers return nothing: they report through fail(), and run()
// looks at m_failure afterwards.
void CommandDriver::execute(Command c)
{
    switch (c) {
    case Command::Parameters: parameterCommand(); break;
    case Command::Load: loadCommand(); break;
    case Command::RunMenu: runCommand(false); break;
    case Command::RunButton: runCommand(true); break;
    case Command::Undo: undoCommand(); break;
    case Command::ListingSetRow: listingSetRow(); break;
    case Command::ListingClick: listingClick(); break;
    case Command::ListingKey: listingKey(); break;
    case Command::PageClick:
    case Command::PageKey:
    case Command::PageSetRow: pageTableAttempt(c); break;
    case Command::StrategySet:
    case Command::StrategyClick: strategyCommand(c == Command::StrategyClick); break;
    case Command::Reset: resetCommand(); break;
    case Command::About: aboutCommand(); break;
    case Command::Compare: compareCommand(); break;
    case Command::Save: saveCommand(); break;
    case Command::DisabledClick: disabledClick(); break;
    }
}

// ---- the parameter dialog
QString CommandDriver::randomCount(int lo, int hi)
{
    return QString::number(pick(lo, hi));
}

// Makes five texts inside the limits the driver works with: at least two virtual pages, fewer
// physical than virtual ones, and pages times kilobytes at most 6553. That last bound keeps the
// instruction count, ten per kilobyte, within 16 bits: 6553 * 10 is 65530, while 6554 * 10 would
// be 65540.
ParamTexts CommandDriver::validTexts()
{
    int pages, kb;
    const int size = pick(0, 99);
    // 88 draws in 100 give a small program, 11 a medium one and 1 a large one, because the cost of
    // checking the tables and the listing grows with their size.
    if (size < 88) {
        pages = pick(2, 24);
        kb = pick(1, 3);
    } else if (size < 99) {
        pages = pick(2, 300);
        // The quotient keeps the product in bounds: 300 pages allow 6553 / 300 = 21 kilobytes, cut
        // to 10 in the usual case. For 2 pages the quotient is 3276 and the fixed limits 10 and 65
        // apply.
        kb = chance(90) ? pick(1, std::min(10, 6553 / pages)) : pick(1, std::min(65, 6553 / pages));
    } else {
        kb = pick(1, 2);
        // Here the kilobytes are drawn first and limit the pages: 2 KB allow up to 3276 pages, 1
        // KB up to 6553.
        pages = pick(1000, 6553 / kb);
    }
    // At least one virtual page has to stay without a frame. With 2 pages the upper end is 1, so
    // the range is never empty.
    const int physical = chance(70) ? pick(1, std::min(pages - 1, 8)) : pick(1, pages - 1);
    const int jumps = chance(95) ? pick(1, 40) : pick(1, 12000);
    const int accesses = chance(95) ? pick(1, 40) : pick(1, 12000);
    ParamTexts t{QString::number(pages), QString::number(jumps), QString::number(accesses),
                 QString::number(physical), QString::number(kb)};
    if (chance(3))
        t.pages = QStringLiteral("00") + t.pages; // leading zeros are a number all the same
    if (chance(2))
        t.kb = QStringLiteral("+") + t.kb;
    return t;
}

// Gives a text meant to be refused in the field that the member pointer names. The field matters
// only for the last four of the fourteen draws, where the number has to lie beyond that field's
// own range.
QString CommandDriver::badText(QString ParamTexts::*field)
{
    switch (pick(0, 13)) {
    case 0: return QString();
    case 1: return QStringLiteral("abc");
    case 2: return QStringLiteral("12a");
    case 3: return chance(50) ? QStringLiteral("-") : QStringLiteral("+");
    case 4: return chance(50) ? QStringLiteral(" ") : QStringLiteral(" 7");
    case 5: return chance(50) ? QStringLiteral("7 ") : QStringLiteral("1 2");
    case 6: return chance(50) ? QStringLiteral("12345678901") : QStringLiteral("-99999999999");
    case 7: return QStringLiteral("-") + randomCount(1, 70000);
    case 8: return QStringLiteral("0");
    // 2147483648 is one more than a 32-bit int can hold, and -2147483648 is the lowest value that
    // still fits, so the two sit on either side of that limit.
    case 9: return chance(50) ? QStringLiteral("2147483648") : QStringLiteral("-2147483648");
    case 10: return QStringLiteral("4.5");
    default:
        // Beyond the supported range of the field.
        if (field == &ParamTexts::kb)
            return chance(50) ? randomCount(66, 200) : randomCount(65536, 200000);
        // 6554 pages are too many even at 1 KB each, since the product may not pass 6553. The
        // second range starts just above what 16 bits hold.
        if (field == &ParamTexts::pages)
            return chance(50) ? randomCount(6554, 70000) : randomCount(65536, 2000000);
        // Jumps, accesses and physical pages are kept as 16-bit numbers, so the values start one
        // above 65535.
        return randomCount(65536, 300000);
    }
}

// Returns valid texts in 45 of 100 cases and otherwise spoils them in one of three ways. Nothing
// here says what the dialog should answer; acceptAttempt() gets that from predictDialog(), so a
// combination may fail for more than one reason.
ParamTexts CommandDriver::randomTexts()
{
    ParamTexts t = validTexts();
    if (chance(45))
        return t;
    QString ParamTexts::*const fields[] = {&ParamTexts::pages, &ParamTexts::jumps, &ParamTexts::accesses,
                                           &ParamTexts::physical, &ParamTexts::kb};
    switch (pick(0, 3)) {
    case 0: // physical pages not below virtual ones
        // An equal number is already too many, which is why the addition starts at 0. toInt()
        // reads the pages as decimal even when validTexts() put zeros in front.
        t.physical = QString::number(t.pages.toInt() + pick(0, 3));
        break;
    case 1: { // more than 6553 for pages times kilobytes
        const int kb = pick(2, 65);
        t.kb = QString::number(kb);
        // One page more than the quotient always passes the limit: for 65 KB the quotient is 100,
        // and 101 * 65 = 6565 is above 6553.
        t.pages = QString::number(6553 / kb + pick(1, 50));
        break;
    }
    default: {
        const int n = pick(1, 2);
        for (int i = 0; i < n; ++i) {
            // Two rounds may draw the same field; the second text then replaces the first and only
            // one field is bad.
            QString ParamTexts::*const f = fields[pick(0, 4)];
            t.*f = badText(f);
        }
        break;
    }
    }
    return t;
}

// m_typed remembers the texts so that parameterCommand() can check, once the dialog is closed,
// that the edits still hold exactly these.
void CommandDriver::typeTexts(const ParamTexts& t)
{
    typeParameters(*m_w.SimParamDialog, t.list());
    m_typed = t;
}

// One press of "Принять" inside the open dialog; true when accepted.
bool CommandDriver::acceptAttempt(Outcome& accepted)
{
    TSimParamDialog* d = m_w.SimParamDialog;
    const ParamTexts t = randomTexts();
    // The answer is predicted from the texts alone and the state is frozen before the button is
    // pressed; afterwards there would be nothing independent to compare with.
    const Outcome o = predictDialog(t);
    const Frozen before = freeze();
    typeTexts(t);
    m_detail += t.text();
    if (chance(70))
        QTest::mouseClick(d->OkButton1, Qt::LeftButton);
    else
        QTest::keyClick(d, Qt::Key_Return); // Enter presses the default button
    // An accepted attempt must show no message, and must both hide the dialog and leave the
    // Accepted result. The outcome is handed to the caller only then, since acceptedParameters()
    // builds on it.
    if (o.accepted) {
        m_detail += QStringLiteral(" accepted; ");
        if (!expectMessages({}))
            return false;
        if (d->isVisible() || d->result() != QDialog::Accepted)
            return fail(QStringLiteral("the dialog did not end with the OK result"));
        accepted = o;
        return true;
    }
    m_detail += QStringLiteral(" rejected; ");
    ++m_rejected;
    if (!expectMessages({{o.type, o.message}}))
        return false;
    if (!d->isVisible())
        return fail(QStringLiteral("a rejected acceptance closed the dialog"));
    // The result is not needed here: a difference is kept in m_failure, which stops the caller's
    // loop. The false below means "not accepted", not "test failed".
    unchanged(before, QStringLiteral("a rejected acceptance"));
    return false;
}

// Opens the parameter dialog through its menu item, makes one to three attempts and cancels if
// none is accepted. The comparison of the window with the accepted values follows after the dialog
// has closed.
void CommandDriver::parameterCommand()
{
    TSimParamDialog* d = m_w.SimParamDialog;
    const int attempts = pick(1, 3);
    bool answered = false;
    bool accepted = false;
    Outcome outcome;
    const Frozen before = freeze();
    // trigger() below does not return while the modal dialog is open, so the work inside the
    // dialog is queued beforehand and runs from the dialog's own event loop. Queued after
    // trigger(), it would come too late and the test would wait for good.
    QTimer::singleShot(0, &m_w, [&] {
        answered = true;
        if (QApplication::activeModalWidget() != d || !d->isVisible()) {
            fail(QStringLiteral("the parameter dialog is not the open modal window"));
        } else {
            for (int i = 0; i < attempts && !accepted && m_failure.isEmpty(); ++i)
                accepted = acceptAttempt(outcome);
        }
        // Still visible means that no attempt was accepted; an accepted one has already closed the
        // dialog.
        if (d->isVisible()) {
            m_detail += QStringLiteral("cancelled");
            if (chance(50))
                QTest::mouseClick(d->CancelButton1, Qt::LeftButton);
            else
                d->close(); // the close box
        }
        if (d->isVisible()) {
            fail(QStringLiteral("the dialog did not close"));
            // Ends the modal loop by force, so that trigger() returns and the failure gets
            // reported instead of the test hanging.
            d->reject();
        }
    });
    m_w.Simparameters1->trigger();
    if (!answered)
        fail(QStringLiteral("the parameter dialog was not shown modally"));
    if (!m_failure.isEmpty())
        return;
    TSimParamDialog* dialog = m_w.SimParamDialog;
    const QString kept[] = {dialog->FileSize->text(), dialog->NumJumps->text(), dialog->NumAcces->text(),
                            dialog->SharedPhPages->text(), dialog->PageSize->text()};
    const QString typed[] = {m_typed.pages, m_typed.jumps, m_typed.accesses, m_typed.physical, m_typed.kb};
    // The edits keep the typed texts after a cancel as well as after an acceptance, so this check
    // runs before the two cases part.
    for (int i = 0; i < 5; ++i) {
        if (kept[i] != typed[i])
            fail(QStringLiteral("the dialog's edit %1 holds '%2', typed '%3'").arg(i).arg(kept[i], typed[i]));
    }
    if (!accepted) {
        unchanged(before, QStringLiteral("a cancelled dialog"));
        return;
    }
    acceptedParameters(outcome);
}

// Works out from the accepted numbers what SimParams must hold. For 4 pages of 2 KB that is 2000
// bytes a page, 8000 bytes in the file, 20 instructions a page and 80 in all: a kilobyte counts as
// 1000 bytes and an instruction as 100.
void CommandDriver::acceptedParameters(const Outcome& o)
{
    ++m_accepted;
    TSimParams p;
    p.VirtualPages = static_cast<std::uint16_t>(o.pages);
    p.Jumps = static_cast<std::uint16_t>(o.jumps);
    p.PageBytes = o.kb * 1000;
    p.FileBytes = o.pages * o.kb * 1000;
    p.PhysicalPages = static_cast<std::uint16_t>(o.physical);
    p.InstructionCount = static_cast<std::uint16_t>(o.pages * o.kb * 10);
    p.InstructionsPerPage = static_cast<std::uint16_t>(o.kb * 10);
    p.Accesses = static_cast<std::uint16_t>(o.accesses);
    if (!sameParams(p, SimParams)) {
        fail(QStringLiteral("SimParams %1, expected %2").arg(paramsText(SimParams), paramsText(p)));
        return;
    }
    // From here on the checks use this copy and not SimParams, so a wrong change to the program's
    // own values cannot change what is expected of it.
    m_params = p;
    m_expected = States{true, true, true, false, false};
    m_phase = Phase::Listed;
    // Now and then a listing is run for long, so that counters grow and
    // the bookkeeping goes through many faults before the next Load.
    m_longRun = chance(20);
    if (!checkListing())
        return;
    // The digest is taken only after the listing has passed its check; it is what
    // checkListingUnchanged() compares with until the next accepted dialog.
    m_listing = listingDigest();
}

// A freshly generated listing: one row per instruction in address order,
// every cell text exact, at most the requested accesses and jumps.
bool CommandDriver::checkListing()
{
    const TVertGrid& g = *m_w.WorkMemoryGrid;
    const int ipp = m_params.InstructionsPerPage;
    const int count = m_params.InstructionCount;
    // One row more than the instructions, for the title row 0; instruction i therefore stands in
    // row i + 1.
    if (g.rowCount() != count + 1)
        return fail(QStringLiteral("the listing has %1 rows for %2 instructions").arg(g.rowCount()).arg(count));
    const StringGrid::Selection s = g.selection();
    if (s.top != 1 || s.bottom != 1 || g.row() != 1)
        return fail(QStringLiteral("a new listing selects row %1").arg(s.top));
    int data = 0, jumps = 0;
    for (int r = 1; r <= count; ++r) {
        const int i = r - 1;
        auto bad = [&](const char* what) {
            return fail(QStringLiteral("listing row %1: %2 ('%3' '%4' '%5' '%6' '%7' '%8')")
                            .arg(r).arg(QString::fromLatin1(what), g.cell(0, r), g.cell(1, r), g.cell(2, r),
                                        g.cell(3, r), g.cell(4, r), g.cell(5, r)));
        };
        // With 20 instructions a page, row 24 holds instruction 23, that is page 1 and offset 300.
        if (g.cell(0, r) != field(i / ipp, 8) || g.cell(1, r) != field(100 * (i % ipp), 10))
            return bad("address");
        if (!g.cell(5, r).isEmpty())
            return bad("column 5 not empty");
        const QString cmd = g.cell(2, r);
        // The kind decides which operand cells are filled: a simple command has none, a data
        // access only a page in column 3, a jump a page and an offset in columns 3 and 4.
        if (cmd == Texts::Simple) {
            if (!g.cell(3, r).isEmpty() || !g.cell(4, r).isEmpty())
                return bad("simple command with operands");
        } else if (cmd == Texts::Data) {
            ++data;
            const std::optional<qint64> page = readExact(g.cell(3, r), 15);
            if (!page || *page < 0 || *page >= m_params.VirtualPages || !g.cell(4, r).isEmpty())
                return bad("data access");
        } else if (cmd == Texts::Jump) {
            ++jumps;
            const std::optional<qint64> page = readExact(g.cell(3, r), 15);
            const std::optional<qint64> offset = readExact(g.cell(4, r), 10);
            // A jump's offset is a multiple of 100 and never names the last instruction of a page:
            // with 20 instructions a page the highest one allowed is 1800, although the page goes
            // up to 1900.
            if (!page || *page < 0 || *page >= m_params.VirtualPages || !offset || *offset < 0
                || *offset % 100 != 0 || *offset / 100 > ipp - 2)
                return bad("jump");
        } else {
            return bad("command");
        }
    }
    if (data > m_params.Accesses || jumps > m_params.Jumps)
        return fail(QStringLiteral("%1 data accesses and %2 jumps for %3 and %4 requested")
                        .arg(data).arg(jumps).arg(m_params.Accesses).arg(m_params.Jumps));
    return true;
}

// ---- Load, run, undo
void CommandDriver::loadCommand()
{
    m_w.Load->trigger();
    if (!expectMessages({}))
        return;
    m_expected.run = true;
    m_phase = Phase::Loaded;
    // Loading counts as the first page reference, so the LFU counters must add up to 1 straight
    // afterwards.
    m_refs = 1;
    const MemoryOracle fresh = MemoryOracle::afterLoad(m_params.VirtualPages, m_params.PhysicalPages,
                                                       oracleStrategy());
    // The capture is taken after Load and then overwritten with the oracle's values, so only what
    // apply() writes is really tested here. The page numbers in the first column are left to
    // checkLoaded().
    Tables expected = capture();
    if (!apply(fresh, expected))
        return;
    const QString d = difference(expected, capture(), true);
    if (!d.isEmpty())
        fail(QStringLiteral("Load left %1").arg(d));
}

// The memory as the tables hold it, for the oracle of a step. The tables
// passed the invariants after the last command, so every text is exact.
MemoryOracle CommandDriver::readMemory() const
{
    MemoryOracle m{oracleStrategy()};
    TVertGrid& pt = *m_w.PageState;
    // Pages not found in memory keep -1, the same mark the page table shows for a page on disk.
    m.frameOfPage.assign(m_params.VirtualPages, -1);
    for (int p = 0; p < m_params.VirtualPages; ++p) {
        if (pt.cell(1, p + 1) == Texts::Memory)
            m.frameOfPage[static_cast<std::size_t>(p)] = pt.cell(2, p + 1).trimmed().toInt();
    }
    for (const QString& item : m_w.LRUStack->items())
        m.lru.push_back(item.trimmed().toInt());
    for (const QString& item : m_w.FIFOStack->items())
        m.fifo.push_back(item.trimmed().toInt());
    TVertGrid& lfu = *m_w.LFUStack;
    // Row 0 is the title. The rows are taken in the table's order, since that order is part of the
    // state the oracle continues from.
    for (int r = 1; r < lfu.rowCount(); ++r)
        m.lfu.push_back({lfu.cell(0, r).trimmed().toLongLong(), lfu.cell(1, r).trimmed().toInt()});
    m.lfuRow = lfu.row();
    m.selected = m_w.selectedPage();
    return m;
}

// Writes the memory's texts into a capture of the tables; false when
// the capture has other row counts.
bool CommandDriver::apply(const MemoryOracle& m, Tables& t)
{
    // The sizes are compared first because the loops below write by index into the captured
    // columns, which have one title row more than the memory has entries.
    if (t.page[1].size() != qsizetype(m.frameOfPage.size()) + 1 || t.lfu[0].size() != qsizetype(m.lfu.size()) + 1)
        return fail(QStringLiteral("the tables have %1 and %2 rows for %3 pages and %4 frames")
                        .arg(t.page[1].size()).arg(t.lfu[0].size()).arg(m.frameOfPage.size()).arg(m.lfu.size()));
    for (std::size_t p = 0; p < m.frameOfPage.size(); ++p) {
        const int f = m.frameOfPage[p];
        // Page p goes to row p + 1. A page without a frame gets the disk text and -1, so page 3 in
        // frame 0 fills row 4 with the memory text and a right-aligned 0.
        t.page[1][static_cast<qsizetype>(p) + 1] = f < 0 ? Texts::Disk : Texts::Memory;
        t.page[2][static_cast<qsizetype>(p) + 1] = field(f, 15);
    }
    t.pageRow = m.selected + 1;
    for (std::size_t r = 0; r < m.lfu.size(); ++r) {
        t.lfu[0][static_cast<qsizetype>(r) + 1] = field(m.lfu[r].counter, 5);
        t.lfu[1][static_cast<qsizetype>(r) + 1] = field(m.lfu[r].frame, 5);
    }
    t.lfuRow = m.lfuRow;
    t.lru.clear();
    for (int f : m.lru)
        t.lru.append(field(f, 5));
    t.fifo.clear();
    for (int f : m.fifo)
        t.fifo.append(field(f, 5));
    return true;
}

// Decodes the row the run command is about to execute, from its texts.
std::optional<MemoryOracle::Instruction> CommandDriver::readInstruction(int r)
{
    const TVertGrid& g = *m_w.WorkMemoryGrid;
    // Row 0 is the title, so the first instruction is in row 1. Anything outside the program's
    // rows is a failure here and not a step to be tried.
    if (r < 1 || r > m_params.InstructionCount) {
        fail(QStringLiteral("the listing selects row %1 of %2").arg(r).arg(m_params.InstructionCount));
        return std::nullopt;
    }
    bool ok0 = false, ok1 = false;
    MemoryOracle::Instruction in;
    in.page = g.cell(0, r).trimmed().toInt(&ok0);
    // Offsets are shown in bytes and handed on in instructions: a cell with 300 gives 3. The
    // jump's offset below is divided in the same way.
    in.offset = g.cell(1, r).trimmed().toInt(&ok1) / 100;
    if (!ok0 || !ok1) {
        fail(QStringLiteral("listing row %1 does not decode").arg(r));
        return std::nullopt;
    }
    const QString cmd = g.cell(2, r).trimmed();
    if (cmd == Texts::Jump) {
        in.kind = MemoryOracle::Instruction::Jump;
        in.ref = g.cell(3, r).trimmed().toInt();
        in.refOffset = g.cell(4, r).trimmed().toInt() / 100;
    } else if (cmd == Texts::Data) {
        in.kind = MemoryOracle::Instruction::Data;
        in.ref = g.cell(3, r).trimmed().toInt();
    }
    return in;
}

void CommandDriver::runCommand(bool button)
{
    const Tables before = capture();
    const std::optional<MemoryOracle::Instruction> in = readInstruction(before.listTop);
    if (!in)
        return;
    const int ipp = m_params.InstructionsPerPage;
    const int count = m_params.InstructionCount;
    const MemoryOracle::Step step = MemoryOracle::decode(*in, ipp, count);
    MemoryOracle memory = readMemory();
    m_detail = QStringLiteral("row %1").arg(before.listTop);
    if (button && chance(30))
        QTest::mouseClick(m_w.BitRun, Qt::LeftButton); // repaints the button twice: costly
    else if (button)
        m_w.BitRun->click();
    else
        m_w.Run->trigger();
    ++m_steps;
    const std::optional<StrategyId> recorded = m_f.recorder().steps().back().summary.strategy;
    if (recorded != strategyOfButton(m_strategy)) {
        fail(QStringLiteral("the step under strategy %1 is recorded under %2")
                 .arg(m_strategy).arg(recorded ? StrategyKey(*recorded) : QStringLiteral("none")));
        return;
    }
    m_expected.undo = true;
    m_beforeStep = before;
    m_refsBeforeStep = m_refs;
    if (step.endOfFile) {
        ++m_endOfFile;
        if (!expectMessages({{MessageType::Information, Texts::EndOfFile}}))
            return;
        const QString d = difference(before, capture(), true);
        if (!d.isEmpty())
            fail(QStringLiteral("the end of the file changed a table: %1").arg(d));
        return;
    }
    if (!expectMessages({}))
        return;
    m_refs += step.references;
    // Under LRU, LFU and FIFO every table after the step is known.
    memory.step(*in, ipp, count);
    if (memory.known) {
        Tables expected = before;
        if (!apply(memory, expected))
            return;
        const QString d = difference(expected, capture(), false);
        if (!d.isEmpty()) {
            fail(QStringLiteral("the step under strategy %1 left %2").arg(m_strategy).arg(d));
            return;
        }
    }
    const TVertGrid& g = *m_w.WorkMemoryGrid;
    const StringGrid::Selection s = g.selection();
    if (s.top != step.nextRow || s.bottom != step.nextRow || g.row() != step.nextRow) {
        fail(QStringLiteral("the step selects row %1, expected %2").arg(s.top).arg(step.nextRow));
        return;
    }
    if (m_w.selectedPage() != step.nextPage) {
        fail(QStringLiteral("the page referenced last is %1, expected %2")
                 .arg(m_w.selectedPage()).arg(step.nextPage));
        return;
    }
    const int top = g.topRow();
    if (step.nextRow < top || step.nextRow > top + g.visibleRowCount())
        fail(QStringLiteral("row %1 is out of view: top row %2, %3 rows visible")
                 .arg(step.nextRow).arg(top).arg(g.visibleRowCount()));
}

// Takes back the last step. Only one level is kept, so the command is expected to be off until
// another step is made.
void CommandDriver::undoCommand()
{
    if (chance(60))
        QTest::mouseClick(m_w.UnDoBtn, Qt::LeftButton);
    else
        m_w.UnDoBtn->click();
    ++m_undos;
    if (!expectMessages({}))
        return;
    m_expected.undo = false;
    m_refs = m_refsBeforeStep;
    const QString d = difference(m_beforeStep, capture(), true);
    if (!d.isEmpty()) {
        fail(QStringLiteral("the undo did not give back the tables: %1").arg(d));
        return;
    }
    // The undo restores the lists' items, and their selections are expected at fixed values: the
    // first item in the LRU list, none in the FIFO list.
    if (m_w.LRUStack->itemIndex() != 0 || m_w.FIFOStack->itemIndex() != -1)
        fail(QStringLiteral("after an undo the LRU list selects %1 and the FIFO list %2")
                 .arg(m_w.LRUStack->itemIndex()).arg(m_w.FIFOStack->itemIndex()));
}

// ---- the listing's selection
int CommandDriver::randomListingRow()
{
    const int rows = m_w.WorkMemoryGrid->rowCount();
    // Before any parameters are accepted the value may be zero, and it is used as a divisor below.
    const int ipp = std::max<int>(1, m_params.InstructionsPerPage);
    switch (pick(0, 9)) {
    case 0: return rows - 1; // the last instruction: the end of the file
    case 1: { // the last instruction of a page
        // With 80 instructions at 20 a page this gives row 20, 40, 60 or 80. After a reset only
        // one empty row is left while the page size is still the old one; the quotient is then 0,
        // max() makes it 1, and min() brings the row back to 1.
        const int r = ipp * pick(1, std::max(1, (rows - 1) / ipp));
        return std::min(r, rows - 1);
    }
    default: return pick(1, rows - 1);
    }
}

bool CommandDriver::tablesKept(const Tables& before, const QString& context)
{
    // Passes false where unchanged() passes true: the callers have just moved the listing's
    // selection on purpose and have judged it with checkListingSelection().
    const QString d = difference(before, capture(), false);
    return d.isEmpty() || fail(QStringLiteral("%1 changed a table: %2").arg(context, d));
}

bool CommandDriver::checkListingSelection(int expected)
{
    const TVertGrid& g = *m_w.WorkMemoryGrid;
    const StringGrid::Selection s = g.selection();
    if (s.top != expected || s.bottom != expected || g.row() != expected)
        return fail(QStringLiteral("the listing selects rows %1..%2 (current %3), expected %4")
                        .arg(s.top).arg(s.bottom).arg(g.row()).arg(expected));
    return true;
}

void CommandDriver::listingSetRow()
{
    TVertGrid& g = *m_w.WorkMemoryGrid;
    if (g.rowCount() < 2)
        return;
    const int r = randomListingRow();
    m_detail = QString::number(r);
    const Tables before = capture();
    RunGuarded([&g, r] { g.setRow(r); });
    if (expectMessages({}) && checkListingSelection(r))
        tablesKept(before, QStringLiteral("selecting a listing row"));
}

void CommandDriver::listingClick()
{
    TVertGrid& g = *m_w.WorkMemoryGrid;
    QWidget* viewport = g.viewport();
    // The point may fall beside the cells; what is expected of such a click is worked out below
    // instead of being avoided.
    const QPoint pos(pick(1, std::max(1, viewport->width() - 1)), pick(1, std::max(1, viewport->height() - 1)));
    const int viewRow = g.rowAt(pos.y());
    const int col = g.columnAt(pos.x());
    int expected = g.row();
    // The view's row 0 is the grid's row 1, hence the addition. A click outside the rows or
    // columns gives no valid index, and the current row is expected to stay.
    if (viewRow >= 0 && viewRow + 1 < g.rowCount() && col >= 0 && col < g.colCount())
        expected = viewRow + 1;
    m_detail = QStringLiteral("at %1,%2 (row %3)").arg(pos.x()).arg(pos.y()).arg(expected);
    const Tables before = capture();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, pos);
    if (expectMessages({}) && checkListingSelection(expected))
        tablesKept(before, QStringLiteral("clicking the listing"));
}

void CommandDriver::listingKey()
{
    TVertGrid& g = *m_w.WorkMemoryGrid;
    const Qt::Key keys[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                            Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    const Qt::Key key = keys[pick(0, 5)];
    const int row = g.row();
    const int last = g.rowCount() - 1;
    int expected = -1; // the page keys move by the view's height, not predicted here
    switch (key) {
    case Qt::Key_Up: expected = std::max(1, row - 1); break;
    case Qt::Key_Down: expected = std::min(last, row + 1); break;
    case Qt::Key_Home: expected = 1; break;
    case Qt::Key_End: expected = last; break;
    default: break;
    }
    m_detail = QStringLiteral("key %1 (row %2)").arg(int(key), 0, 16).arg(expected);
    const Tables before = capture();
    QTest::keyClick(&g, key);
    if (!expectMessages({}))
        return;
    // Only the four keys with a known target are compared exactly. For the page keys the checks
    // below ask for one selected row within the listing, and none in the wrong direction: from row
    // 30, Page Down may end on 30 or any later row.
    if (expected >= 1 && !checkListingSelection(expected))
        return;
    const StringGrid::Selection s = g.selection();
    if (s.top != s.bottom || s.top < 1 || s.top > last || (key == Qt::Key_PageUp && s.top > row)
        || (key == Qt::Key_PageDown && s.top < row)) {
        fail(QStringLiteral("a page key moved the listing from row %1 to %2..%3")
                 .arg(row).arg(s.top).arg(s.bottom));
        return;
    }
    tablesKept(before, QStringLiteral("a key on the listing"));
}

// ---- the page table refuses every other row
void CommandDriver::pageTableAttempt(Command c)
{
    TVertGrid& g = *m_w.PageState;
    const Frozen before = freeze();
    if (c == Command::PageClick) {
        QWidget* viewport = g.viewport();
        const QPoint pos(pick(1, std::max(1, viewport->width() - 1)),
                         pick(1, std::max(1, viewport->height() - 1)));
        m_detail = QStringLiteral("at %1,%2").arg(pos.x()).arg(pos.y());
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, pos);
    } else if (c == Command::PageKey) {
        const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                                Qt::Key_End};
        const Qt::Key key = keys[pick(0, 5)];
        m_detail = QStringLiteral("key %1").arg(int(key), 0, 16);
        QTest::keyClick(&g, key);
    } else {
        // The draw includes the title row 0, which has to be refused like the others.
        const int r = pick(0, g.rowCount() - 1);
        m_detail = QString::number(r);
        RunGuarded([&g, r] { g.setRow(r); });
    }
    if (!expectMessages({}))
        return;
    unchanged(before, QStringLiteral("an attempt to select a page-table row"));
}

// ---- the strategy
void CommandDriver::strategyCommand(bool click)
{
    const int k = pick(0, 4); // the group's four, then CLOCK below it
    const bool clock = k == ClockButton;
    m_detail = QString::number(k);
    const Frozen before = freeze();
    if (click) {
        const QList<QRadioButton*> buttons = m_w.UpLoadSt->findChildren<QRadioButton*>();
        if (buttons.size() != 4) {
            fail(QStringLiteral("the strategy group has %1 buttons").arg(buttons.size()));
            return;
        }
        QRadioButton* button = clock ? m_f.Clock->Button : buttons.at(k);
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect indicator = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, indicator.center());
    } else if (clock) {
        RunGuarded([this] { m_f.Clock->choose(); });
    } else {
        RunGuarded([this, k] { m_w.UpLoadSt->setItemIndex(k); });
    }
    if (!expectMessages({}))
        return;
    if (chosenStrategy() != k || m_w.UpLoadSt->itemIndex() != (clock ? -1 : k)) {
        fail(QStringLiteral("the strategy is %1 (the group's item %2), chosen %3")
                 .arg(chosenStrategy()).arg(m_w.UpLoadSt->itemIndex()).arg(k));
        return;
    }
    m_strategy = k;
    Frozen same = before;
    same.strategy = k;
    unchanged(same, QStringLiteral("a strategy change"));
}

// ---- reset
void CommandDriver::resetCommand()
{
    const TSimParams params = SimParams;
    m_w.Erase1->trigger();
    if (!expectMessages({}))
        return;
    m_expected.panels = false;
    m_expected.load = false;
    m_expected.run = false;
    m_expected.undo = false;
    m_phase = Phase::Cleared;
    // A default-made TSimParams is the expected result, except for the number of accesses, which
    // has to keep its value.
    TSimParams cleared;
    cleared.Accesses = params.Accesses;
    if (!sameParams(cleared, SimParams))
        fail(QStringLiteral("the reset left SimParams %1").arg(paramsText(SimParams)));
}

// ---- about box and picture
void CommandDriver::aboutCommand()
{
    const Frozen before = freeze();
    bool answered = false;
    // The same order as in parameterCommand(): the answer is queued first and runs while trigger()
    // is held up by the modal box.
    QTimer::singleShot(0, &m_w, [&] {
        answered = true;
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box != m_w.AboutBox || !box->isVisible())
            fail(QStringLiteral("the about box is not the open modal window"));
        else if (chance(50))
            QTest::mouseClick(m_w.AboutBox->CloseButton, Qt::LeftButton);
        else
            box->accept();
        if (m_w.AboutBox->isVisible()) {
            fail(QStringLiteral("the about box did not close"));
            m_w.AboutBox->reject();
        }
    });
    m_w.About->trigger();
    if (!answered)
        fail(QStringLiteral("the about box was not shown modally"));
    if (m_failure.isEmpty() && expectMessages({}))
        unchanged(before, QStringLiteral("the about box"));
}

// The comparison of the strategies on the references since Load.
void CommandDriver::compareCommand()
{
    const Frozen before = freeze();
    bool answered = false;
    QString ownFaults;
    QTimer::singleShot(0, &m_w, [&] {
        answered = true;
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box != m_f.CompareDialog || !box->isVisible())
            fail(QStringLiteral("the comparison is not the open modal window"));
        // Read while the dialog is still open. The last strategy row gives the faults of the run
        // itself, which must agree with the recorder's count after the dialog has closed.
        ownFaults = m_f.CompareDialog->cellText(TCompareDialog::StrategyRows - 1, 1);
        if (box)
            box->close();
        if (m_f.CompareDialog->isVisible()) {
            fail(QStringLiteral("the comparison did not close"));
            m_f.CompareDialog->reject();
        }
    });
    QTest::mouseClick(m_f.StatBox->CompareBtn, Qt::LeftButton);
    if (!answered)
        fail(QStringLiteral("the comparison was not shown modally"));
    if (!m_failure.isEmpty() || !expectMessages({}))
        return;
    if (ownFaults != QString::number(m_f.recorder().faults()))
        fail(QStringLiteral("the comparison gives the run %1 faults, the statistics %2")
                 .arg(ownFaults).arg(m_f.recorder().faults()));
    unchanged(before, QStringLiteral("the comparison"));
}

void CommandDriver::saveCommand()
{
    const Frozen before = freeze();
    // Six draws in ten save under a usable name, three under a name that cannot be written, and
    // one leaves chosen empty, which stands for a cancelled dialog. expectedFile is filled only in
    // the first case and tells the cases apart below.
    const int kind = pick(0, 9);
    std::optional<QString> chosen;
    QString expectedFile;
    if (kind < 6) {
        const QString names[] = {QStringLiteral("picture"), QStringLiteral("picture.txt"),
                                 QStringLiteral("picture.bmp"), QStringLiteral("снимок окна")};
        chosen = QDir(m_folder).filePath(names[pick(0, 3)]);
        expectedFile = bitmapName(*chosen);
        if (chance(50)) { // an existing file is replaced without a question
            QFile old(expectedFile);
            if (old.open(QIODevice::WriteOnly))
                old.write("old contents");
        } else {
            QFile::remove(expectedFile);
        }
    } else if (kind < 9) {
        chosen = m_notWritable + QStringLiteral("/picture.bmp"); // its folder is a plain file
    }
    m_detail = chosen ? *chosen : QStringLiteral("cancelled");
    // The hook answers with the name drawn above. It holds a copy, and it is taken out right after
    // the click so that no later save gets an old answer.
    SetSavePictureHook([chosen](const SavePictureDialog&) { return chosen; });
    QTest::mouseClick(m_w.SaveImageBtn, Qt::LeftButton);
    SetSavePictureHook({});
    if (chosen && expectedFile.isEmpty()) {
        const QList<QPair<MessageType, QString>> shown = m_messages;
        m_messages.clear();
        // The full wording of a file error is not predicted. One error message that names the
        // file, written with the platform's separators, is enough.
        if (shown.size() != 1 || shown.at(0).first != MessageType::Error
            || !shown.at(0).second.contains(QDir::toNativeSeparators(*chosen))) {
            fail(QStringLiteral("an unwritable file gave %1 messages, the first '%2'")
                     .arg(shown.size()).arg(shown.isEmpty() ? QString() : shown.at(0).second));
            return;
        }
        ++m_fileErrors;
    } else if (!expectMessages({})) {
        return;
    }
    if (!expectedFile.isEmpty()) {
        QFile file(expectedFile);
        // A bitmap file begins with the letters BM. The size test also catches a file with a
        // header and next to no picture in it.
        if (!file.open(QIODevice::ReadOnly) || file.read(2) != "BM" || file.size() < 1000) {
            fail(QStringLiteral("no bitmap in %1").arg(expectedFile));
            return;
        }
        ++m_pictures;
    }
    unchanged(before, QStringLiteral("saving a picture"));
}

// ---- a click on a disabled command does nothing
void CommandDriver::disabledClick()
{
    const Frozen before = freeze();
    std::vector<int> options;
    if (!m_expected.load)
        options.push_back(0);
    if (!m_expected.run) {
        // Run can be reached in two ways, the menu item and the button, and each gets its own
        // entry.
        options.push_back(1);
        options.push_back(2);
    }
    if (!m_expected.undo)
        options.push_back(3);
    const int which = options.at(static_cast<std::size_t>(pick(0, static_cast<int>(options.size()) - 1)));
    switch (which) {
    case 0: m_detail = QStringLiteral("Load"); m_w.Load->trigger(); break;
    case 1: m_detail = QStringLiteral("Run"); m_w.Run->trigger(); break;
    // A disabled button takes no mouse events at all; click() is what
    // reaches it.
    case 2: m_detail = QStringLiteral("BitRun"); m_w.BitRun->click(); break;
    default: m_detail = QStringLiteral("UnDoBtn"); m_w.UnDoBtn->click(); break;
    }
    if (expectMessages({}))
        unchanged(before, QStringLiteral("a disabled command"));
}

// ---- the invariants
bool CommandDriver::checkInvariants()
{
    const States s = states();
    if (!(s == m_expected))
        return fail(QStringLiteral("command states %1, expected %2").arg(s.text(), m_expected.text()));
    if (m_w.PagePanel->isVisibleTo(&m_w) != s.panels || m_w.StackPanel->isVisibleTo(&m_w) != s.panels)
        return fail(QStringLiteral("the three panels are not shown alike"));
    if (m_w.PageState->isVisibleTo(&m_w) != s.grids)
        return fail(QStringLiteral("the two grids are not shown alike"));
    if (m_w.BitRun->isEnabled() != s.run)
        return fail(QStringLiteral("BitRun and the Run menu item differ"));
    if (!m_w.Simparameters1->isEnabled() || !m_w.Erase1->isEnabled() || !m_w.About->isEnabled()
        || !m_w.Quit1->isEnabled() || !m_w.SaveImageBtn->isEnabled() || !m_w.UpLoadSt->isEnabled())
        return fail(QStringLiteral("a command that is always enabled is disabled"));
    if (m_w.SimParamDialog->isVisible() || m_w.AboutBox->isVisible() || m_f.CompareDialog->isVisible())
        return fail(QStringLiteral("a dialog stayed open"));
    // The statistics follow the same references as the LFU counters.
    const bool loaded = m_phase == Phase::Loaded;
    if (m_f.StatBox->CompareBtn->isEnabled() != loaded || m_f.recorder().active() != loaded)
        return fail(QStringLiteral("the statistics are %1 with a program %2")
                        .arg(m_f.recorder().active() ? "active" : "inactive", loaded ? "loaded" : "not loaded"));
    if (loaded && m_f.recorder().references() != m_refs)
        return fail(QStringLiteral("the statistics count %1 page references, expected %2")
                        .arg(m_f.recorder().references()).arg(m_refs));
    const bool clock = m_strategy == ClockButton;
    if (chosenStrategy() != m_strategy || m_w.UpLoadSt->itemIndex() != (clock ? -1 : m_strategy)
        || m_f.Clock->Button->isChecked() != clock)
        return fail(QStringLiteral("the strategy is %1 (the group's item %2), expected %3")
                        .arg(chosenStrategy()).arg(m_w.UpLoadSt->itemIndex()).arg(m_strategy));
    if (m_w.StackPanel->isTabVisible(m_f.Clock->tabIndex()) != clock)
        return fail(QStringLiteral("the CLOCK tab is %1 under strategy %2")
                        .arg(clock ? "hidden" : "shown").arg(m_strategy));
    for (int i = 0; i < 3; ++i) {
        if (m_w.StackPanel->isTabVisible(i) != (i == m_strategy))
            return fail(QStringLiteral("tab %1 of the strategy panel is %2 under strategy %3")
                            .arg(i).arg(m_w.StackPanel->isTabVisible(i) ? "shown" : "hidden").arg(m_strategy));
    }
    if (m_w.PageState->rows(0).toList().mid(0, 3) != Texts::PageTitles
        || m_w.LFUStack->rows(0).toList().mid(0, 2) != Texts::LfuTitles)
        return fail(QStringLiteral("a title row changed"));

    switch (m_phase) {
    case Phase::Start:
        return true;
    case Phase::Cleared:
        return checkEmptied(m_w.WorkMemoryGrid, "listing") && checkEmptied(m_w.PageState, "page table")
               && checkLruEmpty();
    case Phase::Listed:
        return checkListingUnchanged() && checkEmptied(m_w.PageState, "page table") && checkLruEmpty();
    case Phase::Loaded:
        return checkListingUnchanged() && checkLoaded();
    }
    return true;
}

// A grid counts as emptied when one blank row remains below the title; the row count alone would
// not show texts left behind in it.
bool CommandDriver::checkEmptied(TVertGrid* g, const char* what)
{
    if (g->rowCount() != 2)
        return fail(QStringLiteral("the %1 has %2 rows, expected the title row and one empty row")
                        .arg(QString::fromLatin1(what)).arg(g->rowCount()));
    for (int c = 0; c < g->colCount(); ++c) {
        if (!g->cell(c, 1).isEmpty())
            return fail(QStringLiteral("the %1's empty row holds '%2'")
                            .arg(QString::fromLatin1(what), g->cell(c, 1)));
    }
    return true;
}

bool CommandDriver::checkLruEmpty()
{
    if (m_w.LRUStack->count() != 0)
        return fail(QStringLiteral("the LRU list holds %1 items after a reset").arg(m_w.LRUStack->count()));
    return true;
}

bool CommandDriver::checkListingUnchanged()
{
    const TVertGrid& g = *m_w.WorkMemoryGrid;
    const StringGrid::Selection s = g.selection();
    // Exactly one row is selected, it is the current one, and it is never the title row.
    if (s.top != s.bottom || s.top != g.row() || s.top < 1 || s.top >= g.rowCount())
        return fail(QStringLiteral("the listing selects rows %1..%2, current row %3 of %4")
                        .arg(s.top).arg(s.bottom).arg(g.row()).arg(g.rowCount()));
    if (listingCheckDue() && listingDigest() != m_listing)
        return fail(QStringLiteral("the listing's texts changed"));
    return true;
}

// A list of frame texts: each frame 0 .. frames-1 once, width 5.
bool CommandDriver::checkFrameList(const QStringList& items, const char* what)
{
    const int frames = m_params.PhysicalPages;
    if (items.size() != frames)
        return fail(QStringLiteral("the %1 holds %2 items for %3 frames")
                        .arg(QString::fromLatin1(what)).arg(items.size()).arg(frames));
    // The right number of items, each in range and none twice, proves that every frame occurs
    // once: for 3 frames "2, 0, 1" passes and "2, 0, 0" fails at the third item. The list is a
    // shared scratch buffer and is filled anew by each user.
    m_seen.assign(static_cast<std::size_t>(frames), false);
    for (const QString& item : items) {
        const std::optional<qint64> f = readExact(item, 5);
        if (!f || *f < 0 || *f >= frames || m_seen[static_cast<std::size_t>(*f)])
            return fail(QStringLiteral("the %1 is no permutation of the frames: '%2' in [%3]")
                            .arg(QString::fromLatin1(what), item, items.join('|')));
        m_seen[static_cast<std::size_t>(*f)] = true;
    }
    return true;
}

// Checks the loaded tables against each other, from the page table outwards. The order matters:
// the frames read and range-checked in the first loop serve as indexes and as the reference for
// the ring, the lists and the LFU table. readMemory() relies on these checks when it converts the
// texts.
bool CommandDriver::checkLoaded()
{
    const int pages = m_params.VirtualPages;
    const int frames = m_params.PhysicalPages;
    TVertGrid& pt = *m_w.PageState;
    if (pt.rowCount() != pages + 1)
        return fail(QStringLiteral("the page table has %1 rows for %2 pages").arg(pt.rowCount()).arg(pages));

    // Every page in memory names a distinct frame, every frame is named
    // once, every page on disk has -1.
    std::vector<int> pageOfFrame(static_cast<std::size_t>(frames), -1);
    std::vector<int> frameOfPage(static_cast<std::size_t>(pages), -1);
    const QString diskFrame = field(-1, 15);
    for (int p = 0; p < pages; ++p) {
        const int r = p + 1;
        const QString status = pt.cell(1, r);
        const QString frameText = pt.cell(2, r);
        if (pt.cell(0, r) != field(p, 10))
            return fail(QStringLiteral("page-table row %1 names page '%2'").arg(r).arg(pt.cell(0, r)));
        if (status == Texts::Disk) {
            if (frameText != diskFrame)
                return fail(QStringLiteral("page %1 is on disk with frame '%2'").arg(p).arg(frameText));
            continue;
        }
        if (status != Texts::Memory)
            return fail(QStringLiteral("page %1 has the status '%2'").arg(p).arg(status));
        const std::optional<qint64> f = readExact(frameText, 15);
        if (!f || *f < 0 || *f >= frames)
            return fail(QStringLiteral("page %1 is in memory with frame '%2'").arg(p).arg(frameText));
        // The reference stays at -1 until a page claims the frame; a second claim finds the first
        // page's number here and can name both.
        int& holder = pageOfFrame[static_cast<std::size_t>(*f)];
        if (holder >= 0)
            return fail(QStringLiteral("frame %1 is named by pages %2 and %3").arg(*f).arg(holder).arg(p));
        holder = p;
        frameOfPage[static_cast<std::size_t>(p)] = static_cast<int>(*f);
    }
    // No frame may be free: from Load on, as many pages are in memory as there are frames.
    for (int f = 0; f < frames; ++f) {
        if (pageOfFrame[static_cast<std::size_t>(f)] < 0)
            return fail(QStringLiteral("frame %1 is named by no page-table row").arg(f));
    }
    // The CLOCK ring follows every strategy: the same page in every frame.
    const ClockRing& ring = m_f.Clock->ring();
    if (ring.frames() != frames)
        return fail(QStringLiteral("the CLOCK ring has %1 frames of %2").arg(ring.frames()).arg(frames));
    for (int f = 0; f < frames; ++f) {
        if (ring.page(f) != pageOfFrame[static_cast<std::size_t>(f)])
            return fail(QStringLiteral("the CLOCK ring has page %1 in frame %2, the page table page %3")
                            .arg(ring.page(f)).arg(f).arg(pageOfFrame[static_cast<std::size_t>(f)]));
    }

    // The page referenced last: the page table's current row, in memory,
    // at the front of the LRU list and the LFU table's current row.
    const int selected = m_w.selectedPage();
    if (pt.row() != selected + 1)
        return fail(QStringLiteral("the page table's current row is %1 with SelectedPage %2")
                        .arg(pt.row()).arg(selected));
    if (selected < 0 || selected >= pages || frameOfPage[static_cast<std::size_t>(selected)] < 0)
        return fail(QStringLiteral("the page referenced last, %1, is not in memory").arg(selected));
    const int lastFrame = frameOfPage[static_cast<std::size_t>(selected)];
    // The page referenced last must have its bit set in the ring, whichever strategy is chosen.
    if (!ring.bit(lastFrame))
        return fail(QStringLiteral("the CLOCK bit of frame %1, referenced last, is clear").arg(lastFrame));

    if (!checkFrameList(m_w.LRUStack->items(), "LRU list")
        || !checkFrameList(m_w.FIFOStack->items(), "FIFO list"))
        return false;
    if (m_w.LRUStack->item(0) != field(lastFrame, 5) || m_w.LRUStack->itemIndex() != 0)
        return fail(QStringLiteral("the LRU list starts with '%1' (item %2 selected); the frame "
                                   "referenced last is %3")
                        .arg(m_w.LRUStack->item(0)).arg(m_w.LRUStack->itemIndex()).arg(lastFrame));
    // Either nothing or the first item may be selected; after an undo it is nothing.
    if (m_w.FIFOStack->itemIndex() > 0)
        return fail(QStringLiteral("the FIFO list selects item %1").arg(m_w.FIFOStack->itemIndex()));

    // The LFU table: every frame once, counters from the highest down,
    // adding up to the references since Load.
    TVertGrid& lfu = *m_w.LFUStack;
    if (lfu.rowCount() != frames + 1)
        return fail(QStringLiteral("the LFU table has %1 rows for %2 frames").arg(lfu.rowCount()).arg(frames));
    m_seen.assign(static_cast<std::size_t>(frames), false);
    qint64 sum = 0;
    // -1 marks that no row has been read yet, so the first counter is not compared. Equal counters
    // may follow each other; only a rise is an error.
    qint64 previous = -1;
    for (int r = 1; r <= frames; ++r) {
        const std::optional<qint64> counter = readExact(lfu.cell(0, r), 5);
        const std::optional<qint64> f = readExact(lfu.cell(1, r), 5);
        if (!counter || *counter < 0 || !f || *f < 0 || *f >= frames || m_seen[static_cast<std::size_t>(*f)])
            return fail(QStringLiteral("LFU row %1 holds '%2' '%3'").arg(r).arg(lfu.cell(0, r), lfu.cell(1, r)));
        if (previous >= 0 && *counter > previous)
            return fail(QStringLiteral("LFU row %1 has counter %2 below %3").arg(r).arg(*counter).arg(previous));
        m_seen[static_cast<std::size_t>(*f)] = true;
        previous = *counter;
        sum += *counter;
    }
    if (sum != m_refs)
        return fail(QStringLiteral("the LFU counters add up to %1 after %2 page references")
                        .arg(sum).arg(m_refs));
    // The row is tested before its cell is read. The current row is found by its frame and not by
    // its position, since the last referenced frame need not have the highest counter.
    if (lfu.row() < 1 || lfu.row() > frames || lfu.cell(1, lfu.row()) != field(lastFrame, 5))
        return fail(QStringLiteral("the LFU table's current row %1 is not the row of frame %2")
                        .arg(lfu.row()).arg(lastFrame));
    return true;
}
