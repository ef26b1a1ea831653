#pragma once
// The comparison of the replacement strategies on the references that the
// run since the last Load has actually made: the faults of LRU, LFU, FIFO
// and the optimum from the same initial memory, beside the run's own.
#include <QDialog>
#include <cstdint>
#include <vector>

class QGridLayout;
class QLabel;
class FaultChart;

class TCompareDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCompareDialog(QWidget* parent);

    // Computes every strategy's faults for the references and shows them.
    void setRun(int frames, int virtualPages, const std::vector<std::uint16_t>& references,
                const std::vector<bool>& runFaults);

    // The table: one row per strategy, columns name, faults, fault ratio.
    QString cellText(int row, int col) const;
    static constexpr int StrategyRows = 5;

    QWidget* ResultTable = nullptr;
    FaultChart* Chart = nullptr;
    QLabel* Summary = nullptr;

private:
    QLabel* m_cells[StrategyRows][3] = {};
};
