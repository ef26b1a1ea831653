#pragma once
// Long, seeded, reproducible sequences of user commands on the real main
// window with its features, and the simulation's invariants checked after
// every command.
//
// Every command goes the way a user's click goes: menu actions are
// triggered, buttons and grid rows clicked, keys pressed, the modal dialogs
// answered from a zero timer inside their own event loop. Only enabled
// commands are given, except for the deliberate clicks on disabled ones,
// which must do nothing. The commands are drawn with weights that follow
// the state (chooseCommand); the driver's random numbers are its own, apart
// from the program's generator.
//
// The driver keeps its own model: the command states, the phase of the
// tables (Phase), the parameter block, the page references since Load and
// the tables before the last step. After each command it checks first what
// that command must do (the functions of the commands below: the messages
// shown, what changed and what was left alone), then the invariants that
// hold after any command (checkInvariants). Under LRU, LFU and FIFO it also
// works out every table after a step from the tables before it
// (MemoryOracle); under CLOCK and RND it does not know the victim. Whatever
// the strategy, the CLOCK ring must hold the page of every frame that the
// page table names.
//
// The first failure ends the run. failure() then names the seed, the index
// and name of the command with its detail, what was wrong, the last twelve
// commands before it, and the environment that repeats the run up to it:
// VMSIM_SEED=<seed> VMSIM_COMMANDS=<index + 1>.
#include "DialogOracle.h"
#include "MemoryOracle.h"
#include "MessageCatcher.h"
#include "WindowState.h"

#include "model/SimParams.h"
#include "platform/MessageBox.h"

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <vector>

class SimulatorFeatures;
class TVMSimulator;
class TVertGrid;

class CommandDriver {
public:
    // The commands; each is given by the function named after it.
    enum class Command {
        Parameters,    // parameterCommand: the dialog, one to three texts, then accepted or cancelled
        Load,          // loadCommand: Load from the menu
        RunMenu,       // runCommand: the run command from the menu
        RunButton,     // runCommand: the "Выполнение" button, clicked
        Undo,          // undoCommand: the undo button, clicked
        ListingSetRow, // listingSetRow: a listing row selected by the program
        ListingClick,  // listingClick: a click into the listing
        ListingKey,    // listingKey: a cursor key on the listing
        PageClick,     // pageTableAttempt: a click into the page table
        PageKey,       // pageTableAttempt: a cursor key on the page table
        PageSetRow,    // pageTableAttempt: a page-table row selected by the program
        StrategySet,   // strategyCommand: a strategy chosen by the program (CLOCK included)
        StrategyClick, // strategyCommand: a click on a strategy's button (CLOCK's included)
        Reset,         // resetCommand: the reset from the menu
        About,         // aboutCommand: the about box, closed again
        Compare,       // compareCommand: the comparison of the strategies, closed again
        Save,          // saveCommand: a picture saved, refused or cancelled
        DisabledClick, // disabledClick: Load, Run, the button or the undo while disabled
    };

    // Takes over the message hook (restored on destruction); folder is a
    // writable scratch folder for the pictures.
    CommandDriver(TVMSimulator& window, SimulatorFeatures& features, std::uint64_t seed, const QString& folder);
    ~CommandDriver();
    CommandDriver(const CommandDriver&) = delete;
    CommandDriver& operator=(const CommandDriver&) = delete;

    // Gives that many commands; false at the first failure.
    bool run(int commands);
    QString failure() const { return m_failure; }
    // What the run did: parameter sets, steps, undos, pictures.
    QString summary() const;

private:
    // What the tables hold, as far as the driver's model knows.
    enum class Phase {
        Start,   // nothing accepted or reset yet
        Cleared, // after the reset command: listing and page table down to one empty row
        Listed,  // a listing generated, not loaded yet
        Loaded,  // Load given for the current listing
    };

    // Everything a rejected or inert command must leave alone.
    struct Frozen {
        TSimParams params;
        Tables tables;
        States states;
        std::optional<quint64> listing;
        int strategy = 0; // 0 .. 3 the group's, 4 CLOCK
    };

    // ---- the driver's own randomness
    int pick(int lo, int hi);
    bool chance(int percent);

    // ---- choosing and giving a command
    Command chooseCommand();
    void execute(Command c);

    // ---- reporting
    // Records the first failure with the seed, the command and the last
    // commands; always false.
    bool fail(const QString& what);
    // Compares the messages shown since the last call with the expected ones.
    bool expectMessages(const QList<QPair<MessageType, QString>>& expected);

    // ---- reading the window
    States states() const;
    Tables capture() const;
    quint64 listingDigest() const;
    bool listingCheckDue() const;
    Frozen freeze() const;
    int chosenStrategy() const;
    MemoryOracle::Strategy oracleStrategy() const;
    // Compares the window with a freeze taken before the command.
    bool unchanged(const Frozen& before, const QString& context);

    // ---- the parameter dialog
    QString randomCount(int lo, int hi);
    ParamTexts validTexts();
    QString badText(QString ParamTexts::*field);
    ParamTexts randomTexts();
    void typeTexts(const ParamTexts& t);
    bool acceptAttempt(Outcome& accepted);
    void parameterCommand();
    void acceptedParameters(const Outcome& o);
    bool checkListing();

    // ---- Load, run, undo
    void loadCommand();
    MemoryOracle readMemory() const;
    bool apply(const MemoryOracle& m, Tables& t);
    std::optional<MemoryOracle::Instruction> readInstruction(int r);
    void runCommand(bool button);
    void undoCommand();

    // ---- the listing's selection
    int randomListingRow();
    // The tables as before a command that moves the listing's selection only.
    bool tablesKept(const Tables& before, const QString& context);
    bool checkListingSelection(int expected);
    void listingSetRow();
    void listingClick();
    void listingKey();

    // ---- the page table refuses every other row
    void pageTableAttempt(Command c);

    // ---- the strategy, the reset, the about box, the comparison, pictures
    void strategyCommand(bool click);
    void resetCommand();
    void aboutCommand();
    void compareCommand();
    void saveCommand();
    void disabledClick();

    // ---- the invariants after every command
    // The command states as expected, the panels and grids shown alike, the
    // always enabled commands enabled, no dialog left open, the statistics
    // following the references since Load, the strategy and its tab, the
    // title rows; then, by phase, the emptied tables, the listing unchanged
    // and the loaded tables.
    bool checkInvariants();
    bool checkEmptied(TVertGrid* g, const char* what);
    bool checkLruEmpty();
    bool checkListingUnchanged();
    // A list of frame texts: each frame 0 .. frames-1 once, width 5.
    bool checkFrameList(const QStringList& items, const char* what);
    // Every page once in the page table, every frame named once; the page
    // referenced last current and at the front of the LRU list; the LFU
    // table sorted, its counters adding up to the references since Load.
    bool checkLoaded();

    TVMSimulator& m_w;
    SimulatorFeatures& m_f;
    const std::uint64_t m_seed;
    std::mt19937_64 m_rng;
    const QString m_folder;
    QString m_notWritable;
    QList<QPair<MessageType, QString>> m_messages;
    MessageCatcher m_catcher{m_messages}; // every message box of the run

    // The model.
    States m_expected;
    Phase m_phase = Phase::Start;
    bool m_longRun = false;
    TSimParams m_params;
    ParamTexts m_typed;
    int m_strategy = 0; // 0 .. 3 the group's, 4 CLOCK
    qint64 m_refs = 0;
    qint64 m_refsBeforeStep = 0;
    Tables m_beforeStep;
    quint64 m_listing = 0;
    std::vector<bool> m_seen;

    // Progress and the report.
    int m_index = -1;
    QString m_name = QStringLiteral("start");
    QString m_detail;
    std::deque<QString> m_recent;
    QString m_failure;
    int m_accepted = 0, m_rejected = 0, m_steps = 0, m_endOfFile = 0, m_undos = 0, m_pictures = 0,
        m_fileErrors = 0;
};
