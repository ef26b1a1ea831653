#include "features/Autoplay.h"

#include "features/ClockStrategy.h"
#include "features/StatisticsBox.h"
#include "model/SimParams.h"
#include "platform/ErrorHandler.h"
#include "platform/Fonts.h"
#include "io/Language.h"
#include "platform/RadioGroup.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>

namespace {
// "До прерывания" gives commands for this long per tick, then lets the
// window paint and take the user's input.
constexpr int ToFaultSliceMs = 8;

// The free column right of the strategy group: the controls from the top
// of the group's frame (below its title) down to its bottom. The panel
// that holds them reaches down to the CLOCK button below the group, so
// that the Tab key, reading the window by places, takes the strategies,
// CLOCK among them, before these controls.
constexpr int PanelLeft = 600;
constexpr int PanelTop = 292;
constexpr int PanelWidth = 88;
constexpr int PanelHeight = 186;
constexpr int ControlsTop = 18; // the group's frame, from the panel's top
} // namespace

Autoplay::Autoplay(TVMSimulator& window, StatisticsBox& statistics, QMenu& menu, ClockStrategy* clock)
    : QObject(&window), m_window(window), m_statistics(statistics)
{
    setObjectName(QStringLiteral("Autoplay"));
    m_timer.setObjectName(QStringLiteral("AutoplayTimer"));
    connect(&m_timer, &QTimer::timeout, this, &Autoplay::tick);
    createControls(menu);
    subscribe(clock);
    setAvailable(window.Run->isEnabled());
    retranslate();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::changed, this, &Autoplay::retranslate);
}

void Autoplay::retranslate()
{
    SpeedCaption->setText(tr("Скорость:"));
    Speed->setToolTip(tr("Скорость автовыполнения: команд в секунду (%1 … %2)").arg(MinSpeed).arg(MaxSpeed));
    Speed->setAccessibleName(tr("Скорость автовыполнения"));
    Speed->setAccessibleDescription(Speed->toolTip());
    showSpeed();
    showMode();
    // The sentence about circles, as the last finished command left it.
    if (!m_commandOpen)
        showNotice();
}

void Autoplay::createControls(QMenu& menu)
{
    const QFont font = UiFont(11);

    PlayAction = new QAction(this);
    PlayAction->setObjectName(QStringLiteral("AutoplayAction"));
    PlayAction->setShortcut(QKeySequence(Qt::Key_F6));
    connect(PlayAction, &QAction::triggered, this, &Autoplay::togglePlay);
    ToFaultAction = new QAction(this);
    ToFaultAction->setObjectName(QStringLiteral("RunToFaultAction"));
    ToFaultAction->setShortcut(QKeySequence(Qt::Key_F7));
    connect(ToFaultAction, &QAction::triggered, this, &Autoplay::toggleToFault);
    menu.addAction(PlayAction);
    menu.addAction(ToFaultAction);

    Panel = new QWidget(m_window.clientArea());
    Panel->setObjectName(QStringLiteral("AutoplayPanel"));
    Panel->setGeometry(PanelLeft, PanelTop, PanelWidth, PanelHeight);
    QWidget* client = Panel;
    constexpr int ColumnLeft = 0;
    constexpr int ColumnWidth = PanelWidth;

    int y = ControlsTop;
    PlayBtn = new QPushButton(client);
    PlayBtn->setObjectName(QStringLiteral("AutoplayBtn"));
    PlayBtn->setFont(font);
    PlayBtn->setGeometry(ColumnLeft, y, ColumnWidth, 25);
    connect(PlayBtn, &QPushButton::clicked, this, &Autoplay::togglePlay);
    y += 25 + 6;

    ToFaultBtn = new QPushButton(client);
    ToFaultBtn->setObjectName(QStringLiteral("RunToFaultBtn"));
    ToFaultBtn->setFont(font);
    ToFaultBtn->setGeometry(ColumnLeft, y, ColumnWidth, 38);
    connect(ToFaultBtn, &QPushButton::clicked, this, &Autoplay::toggleToFault);
    y += 38 + 10;

    auto* caption = new QLabel(client);
    SpeedCaption = caption;
    caption->setObjectName(QStringLiteral("AutoplaySpeedCaption"));
    caption->setFont(font);
    caption->setGeometry(ColumnLeft + 2, y, ColumnWidth - 2, 16);
    y += 16;

    Speed = new QSlider(Qt::Horizontal, client);
    Speed->setObjectName(QStringLiteral("AutoplaySpeed"));
    Speed->setRange(MinSpeed, MaxSpeed);
    Speed->setValue(m_speed);
    Speed->setPageStep(5);
    Speed->setGeometry(ColumnLeft, y, ColumnWidth, 22);
    caption->setBuddy(Speed);
    connect(Speed, &QSlider::valueChanged, this, &Autoplay::setSpeed);
    y += 22;

    SpeedText = new QLabel(client);
    SpeedText->setObjectName(QStringLiteral("AutoplaySpeedText"));
    SpeedText->setFont(font);
    SpeedText->setAlignment(Qt::AlignCenter);
    SpeedText->setGeometry(ColumnLeft, y, ColumnWidth, 16);

    setSpeed(m_speed);
}

void Autoplay::subscribe(ClockStrategy* clock)
{
    TVMSimulator* w = &m_window;
    connect(w->Run, &QAction::enabledChanged, this, &Autoplay::setAvailable);

    connect(w, &TVMSimulator::commandStarted, this, [this](int row, StrategyId) {
        // A command that never finished (its error was shown) may have
        // brought pages in.
        if (m_commandOpen)
            m_loops.interrupted();
        m_loops.checkpoint();
        m_commandOpen = true;
        m_commandRow = row;
        m_commandFaulted = false;
        m_statistics.setNotice(QString());
        if (!m_ownStep)
            userCommand();
    });
    connect(w, &TVMSimulator::pageReferenced, this, [this](int, bool fault, int) {
        if (m_commandOpen && fault)
            m_commandFaulted = true;
    });
    connect(w, &TVMSimulator::commandFinished, this, [this](bool endOfFile) {
        if (m_commandOpen) {
            m_commandOpen = false;
            m_loops.step(m_commandRow, m_commandFaulted, endOfFile ? -1 : nextRow());
            showNotice();
        }
        if (m_ownStep)
            m_commandFinished = true;
        // Before the message of the end of the file: no command after it.
        if (endOfFile)
            stop();
    });
    connect(w, &TVMSimulator::commandUndone, this, [this] {
        m_commandOpen = false;
        m_loops.restore();
        showNotice();
        userCommand();
    });
    connect(w, &TVMSimulator::runLoaded, this, [this] {
        m_commandOpen = false;
        m_loops.runLoaded();
        showNotice();
        userCommand();
    });
    connect(w, &TVMSimulator::simulationReset, this, [this] {
        m_commandOpen = false;
        m_loops.reset();
        showNotice();
        userCommand();
    });
    connect(w, &TVMSimulator::parametersAccepted, this, &Autoplay::userCommand);
    connect(w, &TVMSimulator::aboutToCapture, this, &Autoplay::userCommand);
    connect(w->UpLoadSt, &RadioGroup::clicked, this, &Autoplay::userCommand);
    if (clock && clock->Button)
        connect(clock->Button, &QRadioButton::clicked, this, &Autoplay::userCommand);
    // A press on another row of the listing.
    w->WorkMemoryGrid->viewport()->installEventFilter(this);
}

bool Autoplay::rewind(int step)
{
    m_commandOpen = false;
    const bool done = step >= 0 && m_loops.rewind(static_cast<std::size_t>(step));
    showNotice();
    userCommand();
    return done;
}

int Autoplay::nextRow() const
{
    // The registers hold the address of the next command, read from the
    // row by the run command itself; the window selects that row.
    return static_cast<std::uint16_t>(SimParams.InstructionsPerPage * StepRegisters.NextPage
                                      + StepRegisters.NextOffset + 1);
}

void Autoplay::showNotice()
{
    m_statistics.setNotice(DescribeLoop(m_loops));
}

bool Autoplay::eventFilter(QObject* watched, QEvent* event)
{
    if (running() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        TVertGrid* grid = m_window.WorkMemoryGrid;
        if (watched == grid->viewport() && mouse->button() == Qt::LeftButton) {
            const QPoint pos = mouse->position().toPoint();
            const int viewRow = grid->rowAt(pos.y());
            const int col = grid->columnAt(pos.x());
            // As the grid takes a press: a body row, a column past the fixed ones.
            const int row = viewRow < 0 ? -1 : viewRow + 1;
            if (row >= 1 && row < grid->rowCount() && col >= grid->fixedCols() && col < grid->colCount()
                && row != grid->row())
                userCommand();
        }
    }
    return QObject::eventFilter(watched, event);
}

void Autoplay::setSpeed(int stepsPerSecond)
{
    m_speed = qBound(MinSpeed, stepsPerSecond, MaxSpeed);
    if (Speed->value() != m_speed)
        Speed->setValue(m_speed); // comes back here once
    showSpeed();
    if (m_mode == Mode::Play)
        m_timer.setInterval(1000 / m_speed);
}

void Autoplay::showSpeed()
{
    SpeedText->setText(tr("%1 шаг/с").arg(m_speed));
}

void Autoplay::setAvailable(bool available)
{
    if (!available)
        stop();
    for (QPushButton* b : {PlayBtn, ToFaultBtn})
        b->setEnabled(available);
    for (QAction* a : {PlayAction, ToFaultAction})
        a->setEnabled(available);
}

void Autoplay::togglePlay()
{
    if (running())
        stop();
    else
        play();
}

void Autoplay::toggleToFault()
{
    if (m_mode == Mode::ToFault)
        stop();
    else
        runToFault();
}

void Autoplay::play()
{
    start(Mode::Play);
}

void Autoplay::runToFault()
{
    start(Mode::ToFault);
}

void Autoplay::start(Mode mode)
{
    if (!m_window.Run->isEnabled() || m_ownStep)
        return;
    m_expectedRow = m_window.WorkMemoryGrid->row();
    m_mode = mode;
    m_timer.start(mode == Mode::Play ? 1000 / m_speed : 0);
    showMode();
}

void Autoplay::stop()
{
    m_timer.stop();
    if (m_mode == Mode::Idle)
        return;
    m_mode = Mode::Idle;
    showMode();
}

void Autoplay::userCommand()
{
    if (!m_ownStep)
        stop();
}

void Autoplay::tick()
{
    if (m_mode == Mode::Play) {
        stepOnce();
        return;
    }
    QElapsedTimer slice;
    slice.start();
    while (stepOnce() && m_mode == Mode::ToFault && slice.elapsed() < ToFaultSliceMs) {
    }
}

bool Autoplay::stepOnce()
{
    if (m_mode == Mode::Idle)
        return false;
    // A tick inside the event loop of a box our own command opened, or of a
    // dialog, a message or a menu the user opened: the play stops there.
    if (m_ownStep || QApplication::activeModalWidget() || QApplication::activePopupWidget()
        || !m_window.Run->isEnabled() || m_window.WorkMemoryGrid->row() != m_expectedRow) {
        stop();
        return false;
    }
    const Mode mode = m_mode;
    m_ownStep = true;
    m_commandFinished = false;
    // The run command as the button "Выполнение" gives it.
    TVMSimulator* w = &m_window;
    Guarded([w] { w->RunClick(); })();
    m_ownStep = false;
    const bool faulted = m_commandFaulted;
    if (m_mode == Mode::Idle)
        return false; // the end of the file, or stopped meanwhile
    if (!m_commandFinished || m_loops.looping() || (mode == Mode::ToFault && faulted)) {
        // An error (its box is shown), a circle, or the fault looked for.
        stop();
        return false;
    }
    m_expectedRow = m_window.WorkMemoryGrid->row();
    return true;
}

void Autoplay::showMode()
{
    const bool playing = m_mode != Mode::Idle;
    const QString playText = playing ? tr("Пауза") : tr("Пуск");
    const QString playTip = playing ? tr("Остановить автовыполнение (F6)")
                                    : tr("Выполнять команду за командой с выбранной скоростью (F6)");
    PlayAction->setText(playText);
    PlayAction->setToolTip(playTip);
    PlayBtn->setText(playText);
    PlayBtn->setToolTip(playTip);
    PlayBtn->setIcon(m_window.style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));

    const bool toFault = m_mode == Mode::ToFault;
    ToFaultAction->setText(toFault ? tr("Стоп") : tr("До прерывания"));
    ToFaultBtn->setText(toFault ? tr("Стоп") : tr("До\nпрерывания"));
    const QString toFaultTip = toFault ? tr("Остановить выполнение до прерывания (F7)")
                                       : tr("Выполнять команды до следующего страничного прерывания "
                                            "включительно (F7)");
    ToFaultAction->setToolTip(toFaultTip);
    ToFaultBtn->setToolTip(toFaultTip);
    PlayBtn->setAccessibleName(playText);
    PlayBtn->setAccessibleDescription(playTip);
    ToFaultBtn->setAccessibleName(ToFaultAction->text());
    ToFaultBtn->setAccessibleDescription(toFaultTip);
    emit modeChanged(m_mode);
}
