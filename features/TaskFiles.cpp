/*
 * Puts the commands for task files, the trace, the answers and two helper windows into a menu, and
 * keeps the main window's title and the enabled items in step with what is shown. A menu click
 * runs a dialog method, which hands the chosen name to the matching open or save method. The saves
 * build their bytes from the window, the recorder or the check mode before a file is written.
 * m_openedFile is the shared state: it decides the title, the suggested names and the heading, and
 * forgetTask empties it on a simulation reset. m_check may be null, so its uses here test it
 * first.
 */
#include "features/TaskFiles.h"

#include "analysis/RunRecorder.h"
#include "analysis/RunTrace.h"
#include "features/ClockStrategy.h"
#include "features/ExerciseWindow.h"
#include "features/KnowledgeCheck.h"
#include "features/ListingReport.h"
#include "features/TranslationWindow.h"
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
#include <QEvent>
#include <QFileInfo>
#include <QMenu>

#include <optional>
#include <utility>
#include <vector>

namespace {

// The suffixes are kept without the dot, because defaultSuffix takes them bare; code that builds a
// file name puts the dot in itself.
const QString TaskSuffix = QStringLiteral("vmtask");
// Used for the answers as well as the trace, since both are saved as CSV tables.
const QString TraceSuffix = QStringLiteral("csv");
const QString ListingSuffix = QStringLiteral("pdf");

} // namespace

// The items are made first, then their texts, then the connections, and last the state read from
// the window. Items that depend on a listing, a run or answers start disabled, so nothing can be
// saved before the checks at the end have run.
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
    ListingAction = menu.addAction(QString());
    ListingAction->setObjectName(QStringLiteral("SaveListing"));
    ListingAction->setEnabled(false);
    menu.addSeparator();
    TraceAction = menu.addAction(QString());
    TraceAction->setObjectName(QStringLiteral("SaveTrace"));
    TraceAction->setEnabled(false);
    AnswersAction = menu.addAction(QString());
    AnswersAction->setObjectName(QStringLiteral("SaveAnswers"));
    AnswersAction->setEnabled(false);
    menu.addSeparator();
    ExerciseAction = menu.addAction(QString());
    ExerciseAction->setObjectName(QStringLiteral("OpenExercise"));
    ExerciseAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    TranslationAction = menu.addAction(QString());
    TranslationAction->setObjectName(QStringLiteral("OpenTranslation"));
    // Must come after the last addAction: it sets the text of all the items through their
    // pointers, which are null until then.
    retranslate();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::changed, this, &TaskFiles::retranslate);

    // The handlers are wrapped in Guarded because the commands report failure by throwing, and an
    // exception must not pass out of a slot into Qt's event loop.
    connect(OpenAction, &QAction::triggered, this, Guarded([this] { OpenTaskClick(); }));
    connect(SaveAction, &QAction::triggered, this, Guarded([this] { SaveTaskClick(); }));
    connect(ListingAction, &QAction::triggered, this, Guarded([this] { SaveListingClick(); }));
    connect(TraceAction, &QAction::triggered, this, Guarded([this] { SaveTraceClick(); }));
    connect(ExerciseAction, &QAction::triggered, this, Guarded([this] { showExercise(); }));
    connect(TranslationAction, &QAction::triggered, this, Guarded([this] { showTranslation(); }));
    connect(AnswersAction, &QAction::triggered, this, Guarded([this] { SaveAnswersClick(); }));
    // The signals connected below concern the simulation and not the answers, so the state is read
    // again each time the menu is about to open.
    connect(&menu, &QMenu::aboutToShow, this, &TaskFiles::updateTraceAction);

    // A task can be saved while a listing is shown; the trace once a Load
    // has begun a run (the recorder's connections are made before these).
    connect(&window, &TVMSimulator::parametersAccepted, this, [this] { enableListingActions(true); });
    // Also reached while another task is being opened if the window resets then, which is why
    // openTask records its file name only after showing the program.
    connect(&window, &TVMSimulator::simulationReset, this, [this] {
        enableListingActions(false);
        // New parameters or another task: the file is no longer shown.
        forgetTask();
        updateTraceAction();
    });
    connect(&window, &TVMSimulator::runLoaded, this, &TaskFiles::updateTraceAction);
    connect(&window, &TVMSimulator::commandFinished, this, &TaskFiles::updateTraceAction);
    connect(&window, &TVMSimulator::commandUndone, this, &TaskFiles::updateTraceAction);
    // The classic caption as the window sets it (in the language spoken),
    // with the task's name before it while a task is shown.
    m_classicTitle = window.windowTitle();
    // Installed after m_classicTitle is read, so the filter starts from the window's own caption.
    // From here on each caption change made by the window itself passes through eventFilter.
    window.installEventFilter(this);
    // A listing may already be shown when this object is made, and its signal would then have gone
    // by, so the first state comes from the window itself.
    enableListingActions(!m_window.ProgramListing().empty());
    updateTraceAction();
}

// Both items depend on currentTask, which throws while the listing is empty, so they are switched
// together.
void TaskFiles::enableListingActions(bool listingShown)
{
    SaveAction->setEnabled(listingShown);
    ListingAction->setEnabled(listingShown);
}

// Sets only the texts. Object names and shortcuts are given once in the constructor and survive a
// change of language.
void TaskFiles::retranslate()
{
    OpenAction->setText(tr("Открыть задание…"));
    SaveAction->setText(tr("Сохранить задание…"));
    ListingAction->setText(tr("Листинг для печати (PDF)…"));
    TraceAction->setText(tr("Сохранить ход (CSV)…"));
    AnswersAction->setText(tr("Сохранить ответы (CSV)…"));
    ExerciseAction->setText(tr("Упражнение: строка обращений…"));
    TranslationAction->setText(tr("Трансляция адресов…"));
}

ExerciseWindow* TaskFiles::showExercise()
{
    // A window of its own beside the main one, kept when closed.
    if (m_exercise == nullptr)
        m_exercise = new ExerciseWindow(&m_window);
    // For a window that is already open show() changes nothing; raise() and activateWindow() bring
    // it to the front and give it the keyboard.
    m_exercise->show();
    m_exercise->raise();
    m_exercise->activateWindow();
    return m_exercise;
}

TranslationWindow* TaskFiles::showTranslation()
{
    // Made once and kept in m_translation. The main window is its parent and deletes it, and
    // closing only hides it, so the pointer stays good and the task in it is still there when it
    // is shown again.
    if (m_translation == nullptr)
        m_translation = new TranslationWindow(&m_window);
    m_translation->show();
    m_translation->raise();
    m_translation->activateWindow();
    return m_translation;
}

// Despite its name it sets the answers item too. The trace item follows the recorder, the answers
// item needs a check mode that has at least one answer.
void TaskFiles::updateTraceAction()
{
    TraceAction->setEnabled(m_recorder.active());
    AnswersAction->setEnabled(m_check && m_check->anyAnswers());
}

void TaskFiles::setCheck(KnowledgeCheck* check)
{
    // The pointer is only borrowed. Until this is called, or after a null is passed, the answers
    // item stays disabled and tasks are saved without a form.
    m_check = check;
    updateTraceAction();
}

bool TaskFiles::eventFilter(QObject* watched, QEvent* event)
{
    // m_settingTitle tells the window's own caption from the one set in applyTitle. Without it the
    // composed title would be taken for the classic one and the file name put before it again and
    // again.
    if (watched == &m_window && event->type() == QEvent::WindowTitleChange && !m_settingTitle) {
        // The window set its own caption (a change of language): the task's
        // name goes before it again.
        m_classicTitle = m_window.windowTitle();
        if (!m_openedFile.isEmpty())
            applyTitle();
    }
    // The event is only observed, so it goes on to the window as usual.
    return QObject::eventFilter(watched, event);
}

QString TaskFiles::titleText() const
{
    if (m_openedFile.isEmpty())
        return m_classicTitle;
    // The name as it is, but a control character does not go into a title.
    QString name = QFileInfo(m_openedFile).fileName();
    // For example a right-to-left override in a file name, which could make the title read in
    // another order, is shown as the replacement character.
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QChar(QChar::ReplacementCharacter);
    }
    // Both texts go in with one arg call. With two calls in a row a file name containing %2 would
    // have that part replaced by the caption.
    return tr("%1 — %2").arg(name, m_classicTitle);
}

// Serves both directions: titleText gives the composed title while m_openedFile is set and the
// classic one once it is empty. The flag is up during the call because setWindowTitle sends its
// change event before it returns.
void TaskFiles::applyTitle()
{
    m_settingTitle = true;
    m_window.setWindowTitle(titleText());
    m_settingTitle = false;
}

void TaskFiles::forgetTask()
{
    // The form is withdrawn even when no file is open, before the early return below.
    if (m_check)
        m_check->setTaskForm(std::nullopt);
    if (m_openedFile.isEmpty())
        return;
    // Cleared before applyTitle, which reads it through titleText to find that the classic caption
    // is due.
    m_openedFile.clear();
    m_openedTask = Task();
    applyTitle();
}

WorkHeading TaskFiles::workHeading() const
{
    WorkHeading h;
    if (!m_openedFile.isEmpty()) {
        h.taskFile = QFileInfo(m_openedFile).fileName();
        // The variant is computed from the task as it was read from the file, so a strategy chosen
        // afterwards does not change it while the file is shown.
        h.variant = TaskVariantId(m_openedTask);
    } else if (!m_window.ProgramListing().empty()) {
        // The test for a listing comes first because currentTask throws without one, whereas a
        // heading without a variant is allowed.
        h.variant = TaskVariantId(currentTask());
    }
    if (m_check) {
        h.form = m_check->form();
        h.identity = m_check->identity();
    }
    return h;
}

QString TaskFiles::suggestedName(const QString& what, const QString& suffix, const QString& fallback) const
{
    const QString student = m_check ? m_check->identity().student : QString();
    // completeBaseName drops only the last suffix, so lab.1.vmtask gives lab.1.
    const QString base = m_openedFile.isEmpty() ? QString() : QFileInfo(m_openedFile).completeBaseName();
    const QString name = WorkFileName(base, student, what, suffix, fallback);
    // Beside the task: the dialog opens in its folder.
    return m_openedFile.isEmpty() ? name : QFileInfo(m_openedFile).absoluteDir().filePath(name);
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

void TaskFiles::SaveListingClick()
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::Save;
    choice.title = tr("Сохранить листинг для печати");
    choice.filter = tr("Документы PDF (*.pdf)");
    choice.defaultSuffix = ListingSuffix;
    choice.kind = QStringLiteral("listing");
    // The task's listing, not a student's work: named after the task alone.
    const QString fallback = tr("листинг") + QLatin1Char('.') + ListingSuffix;
    // Built here and not through suggestedName, because that would add the student's name from the
    // check mode.
    const QString base = m_openedFile.isEmpty() ? QString() : QFileInfo(m_openedFile).completeBaseName();
    const QString name = WorkFileName(base, QString(), tr("листинг"), ListingSuffix, fallback);
    choice.suggestedName = m_openedFile.isEmpty() ? name : QFileInfo(m_openedFile).absoluteDir().filePath(name);
    // The task is taken before the dialog: a failure needs no file name.
    currentTask();
    if (const std::optional<QString> chosen = ChooseFile(&m_window, choice)) {
        QString fileName = *chosen;
        // A name typed without a suffix gets one, so report becomes report.pdf, while report.txt
        // is kept as it was chosen.
        if (QFileInfo(fileName).suffix().isEmpty())
            fileName += QLatin1Char('.') + ListingSuffix;
        saveListing(fileName);
    }
}

// Throws through currentTask when no listing is shown. Without an open file the listing is built
// with an empty file name.
QByteArray TaskFiles::listingPdf() const
{
    const Task task = currentTask();
    const QString fileName = m_openedFile.isEmpty() ? QString() : QFileInfo(m_openedFile).fileName();
    return BuildListingPdf(task, fileName);
}

void TaskFiles::saveListing(const QString& fileName) const
{
    // The document is complete before SaveFileBytes is entered, so a failure while building it
    // leaves the disk untouched.
    SaveFileBytes(listingPdf(), fileName);
}

void TaskFiles::SaveTraceClick()
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::Save;
    choice.title = tr("Сохранить ход прогона");
    choice.filter = tr("Таблицы CSV (*.csv)");
    choice.defaultSuffix = TraceSuffix;
    choice.kind = QStringLiteral("trace");
    choice.suggestedName = suggestedName(tr("ход"), TraceSuffix, tr("ход") + QLatin1Char('.') + TraceSuffix);
    // saveTrace tests for a run itself, so it can also be called without this dialog.
    if (const std::optional<QString> name = ChooseFile(&m_window, choice))
        saveTrace(*name);
}

void TaskFiles::SaveAnswersClick()
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::Save;
    choice.title = tr("Сохранить ответы");
    choice.filter = tr("Таблицы CSV (*.csv)");
    choice.defaultSuffix = TraceSuffix;
    choice.kind = QStringLiteral("answers");
    choice.suggestedName = suggestedName(tr("ответы"), TraceSuffix, tr("ответы") + QLatin1Char('.') + TraceSuffix);
    // Nothing to save is told before the dialog.
    answersCsv();
    if (const std::optional<QString> name = ChooseFile(&m_window, choice))
        saveAnswers(*name);
}

// Does not return, which lets readTaskFile end in its catch branch without a value. The name is
// quoted in the form the platform writes paths.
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
        // The message names the file as the caller gave it, not the ./- form used for reading.
        refuse(fileName, e.text());
    }
}

// Reads, parses, shows the program, chooses the strategy, records the file and only then deals
// with the check mode. Both refusals are thrown before ShowProgram, so up to that point the old
// task, title and form are intact.
void TaskFiles::openTask(const QString& fileName)
{
    // Everything is read and checked before the window is touched.
    const TaskParseResult parsed = ParseTask(readTaskFile(fileName));
    if (!parsed.ok)
        refuse(fileName, parsed.error);
    const Task& task = parsed.task;
    m_window.ShowProgram(task, task.listing);
    chooseStrategy(task.strategy);
    // Set after the program is shown: a simulationReset sent on the way runs forgetTask, which
    // would empty these two members and drop the form again.
    m_openedFile = fileName;
    m_openedTask = task;
    applyTitle();
    if (m_check && task.check) {
        // The form is handed over before the mode is started or asked for. If the mode is already
        // on in this form it is started again with the same identity and no question; otherwise
        // requestStart asks, and a false answer stops a mode still running in another form.
        m_check->setTaskForm(task.check);
        // The task's form, asked for with the student's name unless the mode
        // is on in it already; on in another form, the mode goes off when
        // the question is cancelled.
        if (m_check->active() && m_check->form() == *task.check)
            m_check->start(CheckStart{*task.check, m_check->identity()});
        else if (!m_check->requestStart())
            m_check->stop();
    }
}

void TaskFiles::chooseStrategy(StrategyId strategy)
{
    m_clock.chooseStrategy(strategy);
}

QString TaskFiles::strategyKey() const
{
    return StrategyKey(m_window.strategyInForce());
}

// Collects the task from the window afresh at each call, so it reflects the strategy and form in
// force now and not those of the opened file.
Task TaskFiles::currentTask() const
{
    std::vector<ProgramRow> rows = m_window.ProgramListing();
    if (rows.empty())
        throw PlatformError(tr("Задание не сохранено: программы нет. Задайте параметры симулятора."));
    Task task;
    // The cast assigns only the ProgramParameters part of the task. Strategy, listing and form are
    // separate members and are filled in below.
    static_cast<ProgramParameters&>(task) = m_window.CurrentParameters();
    task.strategy = m_window.strategyInForce();
    task.listing = std::move(rows);
    // The check mode on: opening the file turns it on in the same form.
    if (m_check && m_check->active())
        task.check = m_check->form();
    return task;
}

// The order is build, validate, write: either check throws before SaveFileBytes is called, so an
// existing file is not replaced by an invalid task.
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
    // The returned function keeps a reference to the grid, so the grid must live as long as the
    // function is used. Rows are read when asked for, not copied here.
    return [&listing](int row) {
        // Row 0 and rows past the end give an empty text: in a grid of 5 rows only rows 1 to 4 are
        // looked up.
        if (row <= 0 || row >= listing.rowCount())
            return QString();
        const std::optional<ProgramRow::Kind> kind = ReadListingCommand(listing, row);
        return kind ? ProgramKindKey(*kind) : QString();
    };
}

QByteArray TaskFiles::traceCsv() const
{
    // Does not test for a run; saveTrace does so before it calls this.
    return WriteTraceCsv(TraceOf(m_recorder, ListingTraceCommands(*m_window.WorkMemoryGrid)));
}

QByteArray TaskFiles::answersCsv() const
{
    // Doubles as the check made before the save dialog, so the message is the same whether the
    // command or saveAnswers is used.
    if (!m_check || !m_check->anyAnswers())
        throw PlatformError(tr("Ответы не сохранены: ответов нет. Включите «Проверка знаний» и ответьте на вопросы."));
    return WriteAnswersCsv(workHeading(), m_check->answerLines());
}

void TaskFiles::saveAnswers(const QString& fileName) const
{
    SaveFileBytes(answersCsv(), fileName);
}

void TaskFiles::saveTrace(const QString& fileName) const
{
    // Tested here as well as by the menu item's state, because this method can be called directly.
    if (!m_recorder.active())
        throw PlatformError(tr("Ход прогона не сохранён: прогона нет. Выполните загрузку."));
    SaveFileBytes(traceCsv(), fileName);
}
