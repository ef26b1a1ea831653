#pragma once
// Autoplay and "До прерывания": the run command given again and again from
// a timer, exactly as the button "Выполнение" gives it, and the watch for a
// run that goes round in circles.
//
// "Пуск" steps at the chosen speed (1 … 50 commands a second) until
// "Пауза"; "До прерывания" steps as fast as the window stays responsive
// (a zero-interval timer, a few commands per tick within a few
// milliseconds) until a command faults, which it executes, then stops. Both
// stop at the end of the file (its one message, as the run command shows
// it), at an error of the command (its box), at a circle of the run (the
// statistics box says so), when a dialog, a message box or a menu opens,
// and at any command of the user: a run command, the undo, Load, the reset
// or the parameters, a strategy chosen, a picture saved, another listing
// row selected.
//
// The watch (analysis/LoopDetector) follows every run command, whoever
// gives it, and puts its sentence into the statistics box.
#include "analysis/LoopDetector.h"

#include <QObject>
#include <QTimer>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QWidget;
class TVMSimulator;
class StatisticsBox;
class ClockStrategy;

class Autoplay : public QObject {
    Q_OBJECT
public:
    enum class Mode { Idle, Play, ToFault };
    static constexpr int MinSpeed = 1;
    static constexpr int MaxSpeed = 50;
    static constexpr int DefaultSpeed = 5;

    // Puts the controls into the window's client area and the commands into
    // menu; clock's button counts as a strategy switch.
    Autoplay(TVMSimulator& window, StatisticsBox& statistics, QMenu& menu, ClockStrategy* clock);

    Mode mode() const { return m_mode; }
    bool running() const { return m_mode != Mode::Idle; }
    int speed() const { return m_speed; }
    void setSpeed(int stepsPerSecond);
    const LoopDetector& loops() const { return m_loops; }
    // A move in the run's history: the watch back, or forward, to right
    // after the step-th command since the Load; false when it keeps no such
    // step (LoopDetector::rewind).
    bool rewind(int step);
    // What rewind() set aside for a move forward is dropped: the commands
    // that come next are new ones.
    void dropFuture() { m_loops.dropFuture(); }

    // The commands: "Пуск"/"Пауза", "До прерывания"/"Стоп", and the stop.
    void togglePlay();
    void toggleToFault();
    void play();
    void runToFault();
    void stop();
    // One tick of the timer: the commands of one tick, or the stop.
    void tick();
    // The timer, for its interval and state.
    const QTimer& timer() const { return m_timer; }

    QWidget* Panel = nullptr;       // holds the controls, in the window's client area
    QPushButton* PlayBtn = nullptr;
    QPushButton* ToFaultBtn = nullptr;
    QLabel* SpeedCaption = nullptr; // "Скорость:"
    QSlider* Speed = nullptr;
    QLabel* SpeedText = nullptr;
    QAction* PlayAction = nullptr;
    QAction* ToFaultAction = nullptr;

signals:
    void modeChanged(Autoplay::Mode mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls(QMenu& menu);
    // Every text in the language spoken now.
    void retranslate();
    void showSpeed();
    void subscribe(ClockStrategy* clock);
    void start(Mode mode);
    // One run command; false when the play stops.
    bool stepOnce();
    void userCommand(); // a command of the user's own: the play stops
    void showMode();
    void setAvailable(bool available);
    // The row the run command in progress selects next.
    int nextRow() const;
    void showNotice();

    TVMSimulator& m_window;
    StatisticsBox& m_statistics;
    QTimer m_timer;
    Mode m_mode = Mode::Idle;
    int m_speed = DefaultSpeed;

    // The command in progress, as the window announced it.
    bool m_ownStep = false;      // the command is one of ours
    bool m_commandOpen = false;  // started and not yet finished
    int m_commandRow = 0;
    bool m_commandFaulted = false;
    bool m_commandFinished = false;
    int m_expectedRow = -1;      // the listing row our last command left selected

    LoopDetector m_loops;
};
