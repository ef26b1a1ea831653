#pragma once
// The statistics box of the main window: what the run since the last Load
// has done, the explanation of the last step, and the command that compares
// the strategies.
#include <QGroupBox>

class QLabel;
class QPushButton;
class RunRecorder;

class StatisticsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit StatisticsBox(QWidget* parent);
    void showStatistics(const RunRecorder& stats);
    // Before the first Load the box names the command to give next: the
    // parameter dialog, or the Load once a listing exists.
    void setLoadAvailable(bool available);

    QLabel* Commands = nullptr;
    QLabel* References = nullptr;
    QLabel* Faults = nullptr;
    QLabel* Explanation = nullptr;
    QPushButton* CompareBtn = nullptr;

private:
    void showNextCommand();

    bool m_active = false;
    bool m_loadAvailable = false;
};
