#pragma once
// CLOCK (second chance) as a fifth replacement strategy of the main window,
// beside the four of the group "Стратегия отгрузки" and switchable at any
// moment like them: a radio button "CLOCK" right below the group and a tab
// "CLOCK" in the strategy panel with the frames in ring order, each with its
// page and reference bit, and the hand.
//
// The ring (analysis/ClockRing) follows every reference whichever strategy
// is chosen, so that CLOCK, once chosen, goes on from a consistent ring.
// Choosing CLOCK leaves none of the four chosen (the group's item -1) and
// installs the window's extra strategy as CLOCK; the window then asks the
// ring for the victim of every fault and announces its run commands under
// CLOCK. Choosing one of the four takes CLOCK back.
#include "analysis/ClockRing.h"
#include "analysis/Strategies.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <vector>

class QButtonGroup;
class QLabel;
class QRadioButton;
class QTableView;
class QWidget;
class TVMSimulator;
class ClockTableModel;

class ClockStrategy : public QObject {
    Q_OBJECT
public:
    // The table's columns.
    enum Column { FrameColumn, PageColumn, BitColumn, ColumnCount };

    // A child of the window, living as long as it: the window keeps the
    // chooser it installs.
    explicit ClockStrategy(TVMSimulator& window);

    bool isChosen() const { return m_chosen; }
    // Chooses CLOCK as a click on its button does.
    void choose();

    // Chooses a strategy offered in the window as a click would: CLOCK or
    // one of the group's items. Any other changes nothing.
    void chooseStrategy(StrategyId strategy);

    const ClockRing& ring() const { return m_ring; }
    // The ring set back to a copy taken with ring().state(), then replay
    // makes the references after it on the ring; the table is shown anew.
    void rewindRing(const ClockRing::State& saved, const std::function<void(ClockRing&)>& replay);
    // The index of the tab "CLOCK" in the window's strategy panel.
    int tabIndex() const { return m_tab; }
    // The table's text, as shown: row r is frame r.
    QString cellText(int row, int column) const;
    int rowCount() const;

    QRadioButton* Button = nullptr;
    QWidget* Sheet = nullptr;     // the tab's page
    QTableView* Table = nullptr;
    QLabel* HandText = nullptr;   // where the hand stands, below the table

signals:
    // CLOCK chose the victim of the fault that comes next: the frame and the
    // frames whose bits the hand cleared on the way, in the order it passed.
    void victimChosen(std::int32_t frame, const std::vector<std::int32_t>& cleared);

private:
    // The tooltips, the headers and the hand's text in the language spoken now.
    void retranslate();
    void showHand();
    void strategyClicked();   // after the window's own handling of the group
    void showTab();           // only the tab "CLOCK"
    std::uint16_t victim();   // the window's extra strategy
    void rebuild();           // the rows anew: Load, undo, reset
    void refresh();           // the texts of the rows, after a reference

    TVMSimulator& m_window;
    ClockRing m_ring;
    ClockTableModel* m_model = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;
    int m_tab = -1;
    bool m_chosen = false;
    int m_shownHand = -1;     // the hand the view last scrolled to
    std::vector<std::int32_t> m_cleared;
};
