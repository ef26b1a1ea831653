#pragma once
// The main window: every table of the simulation, the menu, the buttons and
// the commands. The simulation operations are defined in model/ (one file
// per concern); the layout and the window's own commands here. What the
// commands do is announced through the signals below; the program's other
// features (features/) subscribe to them.
#include "analysis/Program.h"
#include "analysis/Strategies.h"

#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;
class ListBox;
class RadioGroup;
class TVertGrid;
class TSimParamDialog;
class TAboutBox;
class SavePictureDialog;

// Everything the tables of the simulation hold, as one value: the one-step
// undo keeps one (its registers are the members of `Undo`, named as the
// undo names them: Undo.UndoRow, Undo.SavedLru, …), the history of a run
// keeps some. The lists and columns share their texts with the controls
// they were taken from (implicitly shared), so taking one copies no text.
struct TableSnapshot {
    std::int32_t UndoRow = 0;          // the listing's current row (the executed row, for the undo)
    QStringList SavedLru;              // the LRU list's items, item 0 first
    QStringList SavedFifo;             // the FIFO list's items, item 0 first
    int SavedLruItem = -1;             // their current items, -1 for none
    int SavedFifoItem = -1;
    std::uint16_t SavedLfuRow = 0;     // the LFU table's current row
    std::uint16_t SavedPageRow = 0;    // the page table's current row
    QStringList SavedPageNumbers;      // the page table's columns 0, 1 and 2, title row included
    QStringList SavedPageStates;
    QStringList SavedPageFrames;
    QStringList SavedLfuCounters;      // the LFU table's columns 0 and 1, title row included
    QStringList SavedLfuFrames;
};

class TVMSimulator : public QMainWindow {
    Q_OBJECT
public:
    explicit TVMSimulator(QWidget* parent = nullptr);
    ~TVMSimulator() override;

    // Commands (menu items and buttons).
    void Simparameters1Click();
    void Erase1Click();
    void LoadClick();
    void RunClick();
    void UnDoBtnClick();
    void UpLoadStClick();
    void SaveImageBtnClick();
    void AboutClick();
    void Quit1Click();

    // Window routines.
    void ResetSimulation();
    void ShowStrategyTab(std::uint16_t index);

    // Program listing.
    void GenerateListing();
    void WriteListing(const std::vector<ProgramRow>& rows);

    // Page table.
    void InitPageTable();
    void SelectPageRow(std::int32_t page);
    void PageStateSelectCell(int ACol, int ARow, bool& CanSelect) const;
    std::int32_t selectedPage() const { return SelectedPage; }

    // Replacement lists.
    void InitReplacementLists();
    void InitLfuTable();
    void InitFifoStack();
    void TouchLru(std::uint16_t page);
    void TouchFifo(std::uint16_t page);
    void TouchLfu(std::uint16_t page);
    // The strategy of the group's chosen item (the items are those of
    // StrategyPlace::Group, in order); none while no item is chosen.
    std::optional<StrategyId> groupStrategy() const;
    std::uint16_t ChooseVictimFrame();
    // A strategy beside the four of the group (a feature's): while none of
    // the four is chosen, its chooser names the victim frame of a fault and
    // the run commands announce its id. Empty: no such strategy.
    using VictimChooser = std::function<std::uint16_t()>;
    struct ExtraStrategy {
        StrategyId id = StrategyId::Lru; // the strategy the chooser stands for
        VictimChooser chooser;
    };
    void setExtraStrategy(ExtraStrategy extra) { m_extraStrategy = std::move(extra); }
    const ExtraStrategy& extraStrategy() const { return m_extraStrategy; }
    // The strategy the next run command runs under, as ChooseVictimFrame
    // decides it: the group's chosen item's; with none chosen the extra
    // strategy's, or LRU's (whose list then names the victims).
    StrategyId strategyInForce() const;

    // The tables as they are, and back to them. Exact inverses for tables
    // whose cells are filled up to the row counts (every state a Load or a
    // run command leaves): a restore of a capture changes nothing, and a
    // capture after a restore gives the snapshot back. A restore writes only
    // the cells that differ (after moving back rows that a run command
    // moved); an empty text comes back as one blank, as the undo has always
    // written it. The row counts stay as they are.
    TableSnapshot captureTables() const;
    void restoreTables(const TableSnapshot& snapshot);
    // The undo snapshot a run command takes of the tables before it changes
    // them, with the listing row it executes; enables the undo.
    void takeSnapshot(int row);

    // A program given from outside: what accepting the parameter dialog
    // does (the reset, the parameters applied, the listing shown, Load
    // enabled, parametersAccepted), with these rows as the listing instead
    // of a generated one, and the dialog's edits showing the parameters.
    // The caller has checked the rows against the parameters (one row per
    // instruction, in order; pages and offsets inside the program).
    void ShowProgram(const ProgramParameters& parameters, const std::vector<ProgramRow>& rows);
    // The listing as it is shown, row 1 first; empty while none is shown.
    std::vector<ProgramRow> ProgramListing() const;
    // The parameters the listing was made with (the dialog's last accepted
    // numbers), zero while there is no listing.
    ProgramParameters CurrentParameters() const;

    // Instruction step.
    void StepInstruction();
    void TouchPage(std::uint16_t page);
    void PageIn(std::uint16_t page);

    // Controls, named as their objectName.
    QAction* Simparameters1 = nullptr;
    QAction* Erase1 = nullptr;
    QMenu* Initialize1 = nullptr;
    QAction* Load = nullptr;
    QAction* Run = nullptr;
    QAction* About = nullptr;
    QAction* Quit1 = nullptr;

    QFrame* Bevel1 = nullptr;
    QTabWidget* FilePanel = nullptr;
    QWidget* FileMap = nullptr;
    QTabWidget* PagePanel = nullptr;
    QWidget* PageTable = nullptr;
    QTabWidget* StackPanel = nullptr;
    QWidget* LRUStackPanel = nullptr;
    QWidget* LFUStackPanel = nullptr;
    QWidget* FIFOStackPanel = nullptr;
    QLabel* Label6 = nullptr;
    ListBox* LRUStack = nullptr;
    TVertGrid* LFUStack = nullptr;
    QLabel* Label7 = nullptr;
    ListBox* FIFOStack = nullptr;
    QPushButton* BitRun = nullptr;
    TVertGrid* WorkMemoryGrid = nullptr;
    TVertGrid* PageState = nullptr;
    QPushButton* SaveImageBtn = nullptr;
    RadioGroup* UpLoadSt = nullptr;
    QPushButton* UnDoBtn = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;

    // The client area below the menu bar, where the controls sit.
    QWidget* clientArea() const { return m_client; }

    TSimParamDialog* SimParamDialog = nullptr;
    TAboutBox* AboutBox = nullptr;
    SavePictureDialog* SaveFormImage = nullptr;

signals:
    // What the commands did, in the order they did it. Every signal is
    // emitted on the user-interface thread, inside the command.
    void parametersAccepted();            // the dialog accepted, the listing is shown
    void simulationReset();               // the reset: no program, empty tables
    void runLoaded(int physicalPages);    // Load filled the memory, before its reference of page 0
    void commandStarted(int row, StrategyId strategy); // a run command took its snapshot of the row
    void pageIn(int page, int frame, int evictedPage); // a fault brought page into frame
    void pageReferenced(int page, bool fault, int frame); // the reference is complete
    void commandFinished(bool endOfFile); // the run command made its references, or met the end
    void commandUndone();                 // the snapshot is written back
    void aboutToCapture();                // the picture of the window is taken next

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    // Sets every text of the window in the interface's language; the title
    // rows and the listing's commands stay as the tables keep them and are
    // shown translated.
    void retranslateUi();
    void showListing(); // the tables shown after a listing is written
    void FormDestroy();
    void createMenu();
    void createControls();
    void connectCommands();
    void releaseSnapshot(); // empties the undo snapshot
    std::int32_t frameOfPage(std::uint16_t page) const;

    QWidget* m_client = nullptr;   // the client area below the menu bar
    bool m_placed = false;
    QString m_lastSaveFolder;      // where the last picture of this session went

    std::int32_t SelectedPage = 0;
    ExtraStrategy m_extraStrategy; // see setExtraStrategy

    // One-step undo snapshot.
    TableSnapshot Undo;
};
