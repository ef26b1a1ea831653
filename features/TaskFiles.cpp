#include "features/TaskFiles.h"

#include "analysis/RunRecorder.h"
#include "analysis/RunTrace.h"
#include "features/ClockStrategy.h"
#include "features/ExerciseWindow.h"
#include "io/Errors.h"
#include "io/FileRead.h"
#include "io/FileSave.h"
#include "io/OutsideText.h"
#include "model/CastFun.h"
#include "platform/ErrorHandler.h"
#include "platform/FileChooser.h"
#include "io/Language.h"
#include "platform/RadioGroup.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include <optional>
#include <utility>
#include <vector>

namespace {

const QString TaskSuffix = QStringLiteral("vmtask");
const QString TraceSuffix = QStringLiteral("csv");

} // namespace

TaskFiles::TaskFiles(TVMSimulator& window, ClockStrategy& clock, const RunRecorder& recorder, QMenu& menu)
    : QObject(&window), m_window(window), m_clock(clock), m_recorder(recorder)
{
    setObjectName(QStringLiteral("TaskFiles"));
    OpenAction = menu.addAction(QString());
    OpenAction->setObjectName(QStringLiteral("OpenTask"));
    OpenAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveAction = menu.addAction(QString());
    SaveAction->setObjectName(QStringLiteral("SaveTask"));
    SaveAction->setEnabled(false);
    menu.addSeparator();
    TraceAction = menu.addAction(QString());
    TraceAction->setObjectName(QStringLiteral("SaveTrace"));
    TraceAction->setEnabled(false);
    menu.addSeparator();
    ExerciseAction = menu.addAction(QString());
    ExerciseAction->setObjectName(QStringLiteral("OpenExercise"));
    ExerciseAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    retranslate();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::changed, this, &TaskFiles::retranslate);

    connect(OpenAction, &QAction::triggered, this, Guarded([this] { OpenTaskClick(); }));
    connect(SaveAction, &QAction::triggered, this, Guarded([this] { SaveTaskClick(); }));
    connect(TraceAction, &QAction::triggered, this, Guarded([this] { SaveTraceClick(); }));
    connect(ExerciseAction, &QAction::triggered, this, Guarded([this] { showExercise(); }));

    // A task can be saved while a listing is shown; the trace once a Load
    // has begun a run (the recorder's connections are made before these).
    connect(&window, &TVMSimulator::parametersAccepted, this, [this] { SaveAction->setEnabled(true); });
    connect(&window, &TVMSimulator::simulationReset, this, [this] {
        SaveAction->setEnabled(false);
        updateTraceAction();
    });
    connect(&window, &TVMSimulator::runLoaded, this, &TaskFiles::updateTraceAction);
    connect(&window, &TVMSimulator::commandUndone, this, &TaskFiles::updateTraceAction);
    SaveAction->setEnabled(!m_window.ProgramListing().empty());
    updateTraceAction();
}

void TaskFiles::retranslate()
{
    OpenAction->setText(tr("Открыть задание…"));
    SaveAction->setText(tr("Сохранить задание…"));
    TraceAction->setText(tr("Сохранить ход (CSV)…"));
    ExerciseAction->setText(tr("Упражнение: строка обращений…"));
}

ExerciseWindow* TaskFiles::showExercise()
{
    // A window of its own beside the main one, kept when closed.
    if (m_exercise == nullptr)
        m_exercise = new ExerciseWindow(&m_window);
    m_exercise->show();
    m_exercise->raise();
    m_exercise->activateWindow();
    return m_exercise;
}

void TaskFiles::updateTraceAction()
{
    TraceAction->setEnabled(m_recorder.active());
}

void TaskFiles::OpenTaskClick()
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::Open;
    choice.title = tr("Открыть задание");
    choice.filter = tr("Задания (*.vmtask)");
    choice.kind = QStringLiteral("task");
    if (const std::optional<QString> name = ChooseFile(&m_window, choice))
        openTask(*name);
}

void TaskFiles::SaveTaskClick()
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::Save;
    choice.title = tr("Сохранить задание");
    choice.filter = tr("Задания (*.vmtask)");
    choice.defaultSuffix = TaskSuffix;
    choice.kind = QStringLiteral("task");
    choice.suggestedName = tr("задание") + QLatin1Char('.') + TaskSuffix;
    // The task is taken before the dialog: a failure needs no file name.
    currentTask();
    if (const std::optional<QString> name = ChooseFile(&m_window, choice))
        saveTask(*name);
}

void TaskFiles::SaveTraceClick()
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::Save;
    choice.title = tr("Сохранить ход прогона");
    choice.filter = tr("Таблицы CSV (*.csv)");
    choice.defaultSuffix = TraceSuffix;
    choice.kind = QStringLiteral("trace");
    choice.suggestedName = tr("ход") + QLatin1Char('.') + TraceSuffix;
    if (const std::optional<QString> name = ChooseFile(&m_window, choice))
        saveTrace(*name);
}

void TaskFiles::refuse(const QString& fileName, const QString& reason) const
{
    throw TaskFileError(
        tr("Не удалось открыть задание %1: %2").arg(QuoteOutside(QDir::toNativeSeparators(fileName)), reason));
}

QByteArray TaskFiles::readTaskFile(const QString& fileName) const
{
    // A file named "-" is that file here, not the standard input.
    const QString name = IsStandardStream(fileName) ? QStringLiteral("./-") : fileName;
    try {
        return ReadFileBounded(name, TaskFormat::MaxFileBytes);
    } catch (const FileReadError& e) {
        refuse(fileName, e.text());
    }
}

void TaskFiles::openTask(const QString& fileName)
{
    // Everything is read and checked before the window is touched.
    const TaskParseResult parsed = ParseTask(readTaskFile(fileName));
    if (!parsed.ok)
        refuse(fileName, parsed.error);
    const Task& task = parsed.task;
    m_window.ShowProgram(task, task.listing);
    chooseStrategy(task.strategy);
}

void TaskFiles::chooseStrategy(StrategyId strategy)
{
    m_clock.chooseStrategy(strategy);
}

QString TaskFiles::strategyKey() const
{
    return StrategyKey(m_window.strategyInForce());
}

Task TaskFiles::currentTask() const
{
    std::vector<ProgramRow> rows = m_window.ProgramListing();
    if (rows.empty())
        throw PlatformError(tr("Задание не сохранено: программы нет. Задайте параметры симулятора."));
    return Task{m_window.CurrentParameters(), m_window.strategyInForce(), std::move(rows)};
}

void TaskFiles::saveTask(const QString& fileName) const
{
    const Task task = currentTask();
    // A file this program would refuse to open is not written.
    const QString problem = ValidateTask(task);
    if (!problem.isEmpty())
        throw PlatformError(tr("Задание не сохранено: %1").arg(problem));
    SaveFileBytes(WriteTask(task), fileName);
}

TraceCommandOf ListingTraceCommands(const TVertGrid& listing)
{
    return [&listing](int row) {
        if (row <= 0 || row >= listing.rowCount())
            return QString();
        const std::optional<ProgramRow::Kind> kind = ReadListingCommand(listing, row);
        return kind ? ProgramKindKey(*kind) : QString();
    };
}

QByteArray TaskFiles::traceCsv() const
{
    return WriteTraceCsv(TraceOf(m_recorder, ListingTraceCommands(*m_window.WorkMemoryGrid)));
}

void TaskFiles::saveTrace(const QString& fileName) const
{
    if (!m_recorder.active())
        throw PlatformError(tr("Ход прогона не сохранён: прогона нет. Выполните загрузку."));
    SaveFileBytes(traceCsv(), fileName);
}
