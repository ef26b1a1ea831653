// The menu "Задание" of the window: a generated program saved as a task
// file, the window reset and the file opened again gives back the listing
// cell for cell, the parameters and the strategy; every refused or
// unreadable file names what is wrong and leaves the window exactly as it
// was; the trace of a run is the recorder's; a refused save says why; the
// items and when they are enabled.
#include "analysis/RunTrace.h"
#include "analysis/TaskFile.h"
#include "features/ClockStrategy.h"
#include "features/KnowledgeCheck.h"
#include "features/RunReport.h"
#include "features/TaskFiles.h"
#include "model/SimParams.h"
#include "platform/FileChooser.h"
#include "platform/FilteredEdit.h"
#include "platform/MessageBox.h"
#include "platform/RadioGroup.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/VertGrid1.h"
#include "support/FeaturesTestSupport.h"
#include "support/HangAlarm.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/PdfText.h"
#include "support/ProgramTexts.h"
#include "support/TaskFixture.h"
#include "support/WindowState.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <deque>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every cell of the listing, title row included.
QStringList listingCells(const TVertGrid& g)
{
    QStringList cells;
    for (int r = 0; r < g.rowCount(); ++r) {
        for (int c = 0; c < g.colCount(); ++c)
            cells << g.cell(c, r);
    }
    return cells;
}

// Chooses a strategy as a click does: the group's item or CLOCK's button.
void choose(TVMSimulator& w, SimulatorFeatures& f, const QString& key)
{
    const StrategyId strategy = StrategyFromKey(key).value();
    if (strategy == StrategyId::Clock) {
        f.Clock->choose();
        return;
    }
    const std::vector<StrategyId>& items = StrategiesIn(StrategyPlace::Group);
    w.UpLoadSt->setItemIndex(static_cast<int>(std::find(items.begin(), items.end(), strategy) - items.begin()));
}

// The command of a listing row as the trace names it, read from the cell.
QString commandOfRow(const TVMSimulator& w, int row)
{
    const QString text = w.WorkMemoryGrid->cell(2, row).trimmed();
    if (text == Texts::Simple)
        return QStringLiteral("simple");
    if (text == Texts::Data)
        return QStringLiteral("data");
    if (text == Texts::Jump)
        return QStringLiteral("jump");
    return QStringLiteral("?");
}

// The bad files' fixture (support/TaskFixture.h), under FIFO, as JSON.
QJsonObject fixtureTask()
{
    return QJsonDocument::fromJson(WriteTask(TaskFixture(StrategyId::Fifo))).object();
}

QByteArray withParameter(const char* name, int value)
{
    QJsonObject o = fixtureTask();
    QJsonObject p = o.value("parameters").toObject();
    p.insert(QLatin1String(name), value);
    o.insert("parameters", p);
    return QJsonDocument(o).toJson();
}

QByteArray withRow(int row, const char* name, const QJsonValue& value)
{
    QJsonObject o = fixtureTask();
    QJsonArray listing = o.value("listing").toArray();
    QJsonObject r = listing.at(row - 1).toObject();
    r.insert(QLatin1String(name), value);
    listing.replace(row - 1, r);
    o.insert("listing", listing);
    return QJsonDocument(o).toJson();
}

QByteArray withField(const char* name, const QJsonValue& value)
{
    QJsonObject o = fixtureTask();
    o.insert(QLatin1String(name), value);
    return QJsonDocument(o).toJson();
}

} // namespace

class TestTaskFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QStringList m_errors, m_notes;
    std::optional<MessageCatcher> m_catcher; // the messages of the test function
    std::deque<QString> m_answers; // the file dialog's next answers
    QList<FileChoice> m_asked;

    void answer(const QString& fileName) { m_answers.push_back(fileName); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A window with a run under way: a program, its Load, some run
    // commands, CLOCK chosen in the middle.
    void runSome(TVMSimulator& w, SimulatorFeatures& f, int steps)
    {
        runParameterCommand(w, parameterTexts(12, 6, 6, 3, 1));
        w.Load->trigger();
        for (int s = 0; s < steps; ++s) {
            if (s == steps / 2)
                f.Clock->choose();
            w.Run->trigger();
        }
        QCoreApplication::sendPostedEvents();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
    }
    void init()
    {
        m_errors.clear();
        m_notes.clear();
        m_answers.clear();
        m_asked.clear();
        m_catcher.emplace([this](MessageType type, const QString& text) {
            (type == MessageType::Error ? m_errors : m_notes) << text;
        });
        SetFileChooserHook([this](const FileChoice& choice) -> std::optional<QString> {
            m_asked << choice;
            if (m_answers.empty())
                return std::nullopt;
            const QString next = m_answers.front();
            m_answers.pop_front();
            return next;
        });
        SimParams = TSimParams();
        StepRegisters = TStepRegisters();
        // Every test its own listings, whichever ran before.
        SeedRandom(20240611);
    }
    void cleanup()
    {
        m_catcher.reset();
        SetFileChooserHook({});
        ReleaseRandomSeed();
        QVERIFY2(m_answers.empty(), "a file dialog expected was not asked");
    }

    // The items in their order, the key, and when each is enabled.
    void menuItems()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        const QList<QAction*> items = f.TaskMenu->actions();
        QVERIFY(items.size() >= 4);
        QCOMPARE(shownText(items.at(0)), QStringLiteral("Открыть задание…"));
        QCOMPARE(shownText(items.at(1)), QStringLiteral("Сохранить задание…"));
        QCOMPARE(shownText(items.at(2)), QStringLiteral("Листинг для печати (PDF)…"));
        QVERIFY(items.at(3)->isSeparator());
        QCOMPARE(shownText(items.at(4)), QStringLiteral("Сохранить ход (CSV)…"));
        QCOMPARE(items.at(0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));

        auto enabled = [&f] {
            return QStringLiteral("%1%2%3%4")
                .arg(f.Tasks->OpenAction->isEnabled())
                .arg(f.Tasks->SaveAction->isEnabled())
                .arg(f.Tasks->ListingAction->isEnabled())
                .arg(f.Tasks->TraceAction->isEnabled());
        };
        QCOMPARE(enabled(), QStringLiteral("1000"));
        runParameterCommand(w, parameterTexts(8, 3, 3, 2, 1));
        QCOMPARE(enabled(), QStringLiteral("1110"));
        w.Load->trigger();
        QCOMPARE(enabled(), QStringLiteral("1111"));
        runParameterCommand(w, parameterTexts(9, 3, 3, 2, 1)); // a new program: no run yet
        QCOMPARE(enabled(), QStringLiteral("1110"));
        w.Erase1->trigger();
        QCOMPARE(enabled(), QStringLiteral("1000"));
        QVERIFY(m_errors.isEmpty());
    }

    // Saved, reset, another strategy chosen, opened: the same listing cell
    // for cell, the same parameters (the block and the dialog's texts), the
    // same strategy with its tab; and saved again, the same bytes.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("strategy");
        QTest::addColumn<QStringList>("parameters");
        const QStringList small = parameterTexts(7, 4, 4, 3, 1);
        const QStringList large = parameterTexts(3276, 3000, 3000, 64, 2); // 65,520 rows
        for (const StrategyId id : StrategiesIn(StrategyPlace::TaskFile)) {
            const QString key = StrategyKey(id);
            QTest::addRow("%s, 70 rows", qPrintable(key)) << key << small;
            QTest::addRow("%s, 65520 rows", qPrintable(key)) << key << large;
        }
    }
    void roundTrip()
    {
        QFETCH(QString, strategy);
        QFETCH(QStringList, parameters);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        runParameterCommand(w, parameters);
        choose(w, f, strategy);
        QCOMPARE(f.Tasks->strategyKey(), strategy);
        const QStringList cells = listingCells(*w.WorkMemoryGrid);
        const TSimParams params = SimParams;
        const WindowView before = viewOf(w, f);

        const QString file = path(QStringLiteral("round-%1-%2.vmtask").arg(strategy).arg(cells.size()));
        answer(file);
        f.Tasks->SaveAction->trigger();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked.at(0).mode, FileChoice::Mode::Save);
        QCOMPARE(m_asked.at(0).filter, QStringLiteral("Задания (*.vmtask)"));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        saved.close();

        w.Erase1->trigger();
        const std::vector<StrategyId>& offered = StrategiesIn(StrategyPlace::TaskFile);
        const auto at = std::find(offered.begin(), offered.end(), StrategyFromKey(strategy).value()) - offered.begin();
        choose(w, f, StrategyKey(offered[static_cast<std::size_t>((at + 2) % 5)]));
        clearDialogTexts(w);
        QVERIFY(!f.Tasks->SaveAction->isEnabled());

        answer(file);
        f.Tasks->OpenAction->trigger();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        QCOMPARE(m_asked.at(1).mode, FileChoice::Mode::Open);
        QCOMPARE(m_asked.at(1).filter, QStringLiteral("Задания (*.vmtask)"));
        QCOMPARE(listingCells(*w.WorkMemoryGrid), cells);
        QVERIFY2(sameParams(SimParams, params), qPrintable(paramsText(SimParams)));
        const QString diff = differenceOf(before, viewOf(w, f));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(f.Tasks->strategyKey(), strategy);

        const QString again = path(QStringLiteral("again.vmtask"));
        answer(again);
        f.Tasks->SaveAction->trigger();
        QFile second(again);
        QVERIFY(second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), bytes);
    }

    // A file refused or unread: one error box that names the file and what
    // is wrong, and the window as it was, before any program and during a
    // run alike.
    void refusedFile_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QJsonObject shortListing = fixtureTask();
        QJsonArray rows = shortListing.value("listing").toArray();
        rows.removeLast();
        shortListing.insert("listing", rows);
        const QByteArray oversize(TaskFormat::MaxFileBytes + 1, ' ');
        struct Case {
            const char* name;
            bool exists;
            QByteArray bytes;
            QString message;
        };
        const Case cases[] = {
            {"bad JSON", true, QByteArray("{\"format\": \"vmsim-task\", "), QStringLiteral("не JSON")},
            {"format name", true, withField("format", QStringLiteral("vmsim-tusk")),
             QStringLiteral("поле «format»: «vmsim-tusk» вместо «vmsim-task»")},
            {"newer version", true, withField("version", 2), QStringLiteral("файл задания версии 2")},
            {"page size out of range", true, withParameter("pageSizeKb", 66),
             QStringLiteral("«parameters.pageSizeKb» (размер страницы в КБ) = 66: допустимы значения от 1 до 65")},
            {"frames as many as pages", true, withParameter("physicalFrames", 7),
             QStringLiteral("«parameters.physicalFrames» = 7 не меньше числа виртуальных страниц 7")},
            {"a row missing", true, QJsonDocument(shortListing).toJson(),
             QStringLiteral("строк в листинге: 69, а должно быть 70")},
            {"data page outside", true, withRow(12, "dataPage", 9),
             QStringLiteral("строка 12 листинга: страница 9 вне файла из 7 страниц")},
            {"row offset misplaced", true, withRow(12, "offset", 300),
             QStringLiteral("строка 12 листинга: смещение 300, а должно быть 100")},
            {"jump target outside", true, withRow(21, "targetOffset", 1000),
             QStringLiteral("строка 21 листинга: смещение перехода 1000 вне страницы")},
            {"unknown command", true, withRow(12, "command", QStringLiteral("call")),
             QStringLiteral("строка 12 листинга: неизвестная команда «call»")},
            {"more jumps than asked", true, withParameter("jumps", 1),
             QStringLiteral("команд перехода в листинге: 2, а параметр «parameters.jumps» допускает не больше 1")},
            {"over the size", true, oversize,
             QStringLiteral("файл слишком велик: %1 байт, а допустимо не больше 16 МБ").arg(TaskFormat::MaxFileBytes + 1)},
            {"missing file", false, QByteArray(), QStringLiteral("файл не найден")},
        };
        for (const bool running : {false, true}) {
            for (const Case& c : cases) {
                QTest::addRow("%s, %s", c.name, running ? "during a run" : "no program")
                    << running << c.exists << c.bytes << c.message;
            }
        }
    }
    void refusedFile()
    {
        QFETCH(bool, running);
        QFETCH(bool, exists);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        if (running)
            runSome(w, f, 6);
        const QString file = path(QStringLiteral("refused.vmtask"));
        QFile::remove(file);
        if (exists) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(bytes), bytes.size());
        }
        const WindowView before = viewOf(w, f);
        answer(file);
        f.Tasks->OpenAction->trigger();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_errors.size(), 1);
        const QString prefix = QStringLiteral("Не удалось открыть задание «%1»: ").arg(QDir::toNativeSeparators(file));
        QVERIFY2(m_errors.at(0).startsWith(prefix), qPrintable(m_errors.at(0)));
        QVERIFY2(m_errors.at(0).contains(message), qPrintable(m_errors.at(0)));
        const QString diff = differenceOf(before, viewOf(w, f));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // A name that is no regular file is refused at once, a named pipe
    // without waiting for a writer (a wait ends the test through the alarm);
    // a name with a control character is shown with it escaped.
    void refusedName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("cause");
        const QString pipe = path(QStringLiteral("pipe.vmtask"));
        const QString folder = path(QStringLiteral("folder.vmtask"));
        const QString escape = path(QStringLiteral("a\x1b[2Jb.vmtask"));
        QTest::addRow("named pipe") << pipe << pipe << QStringLiteral("это именованный канал, а не обычный файл");
        QTest::addRow("device") << QStringLiteral("/dev/zero") << QStringLiteral("/dev/zero")
                                << QStringLiteral("это устройство, а не обычный файл");
        QTest::addRow("folder") << folder << folder << QStringLiteral("это папка, а не файл");
        QTest::addRow("control character") << escape << path(QStringLiteral("a\\u001B[2Jb.vmtask"))
                                           << QStringLiteral("файл не найден");
    }
    void refusedName()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QFETCH(QString, cause);
        QFile::remove(path(QStringLiteral("pipe.vmtask")));
        QCOMPARE(mkfifo(QFile::encodeName(path(QStringLiteral("pipe.vmtask"))).constData(), 0600), 0);
        QVERIFY(QDir().mkpath(path(QStringLiteral("folder.vmtask"))));
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        runSome(w, f, 4);
        const WindowView before = viewOf(w, f);
        answer(name);
        {
            const HangAlarm alarm("the file was waited on instead of refused");
            f.Tasks->OpenAction->trigger();
        }
        QCOMPARE(m_errors, QStringList{QStringLiteral("Не удалось открыть задание «%1»: %2").arg(shown, cause)});
        const QString diff = differenceOf(before, viewOf(w, f));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // The file saved is the trace of the run so far: the byte order mark,
    // the header and one line per reference, each row's command read from
    // the listing; an undo takes the last command's lines back.
    void traceOfTheRun()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        runSome(w, f, 40);
        w.UnDoBtn->click();
        w.Run->trigger();
        QCoreApplication::sendPostedEvents();
        const QString file = path(QStringLiteral("trace.csv"));
        answer(file);
        f.Tasks->TraceAction->trigger();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        QCOMPARE(m_asked.at(0).mode, FileChoice::Mode::Save);
        QCOMPARE(m_asked.at(0).defaultSuffix, QStringLiteral("csv"));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBFstep,row,command,page,result,frame,evicted,strategy,faults\r\n"));
        const std::vector<TraceLine> lines =
            TraceOf(f.recorder(), [&w](int row) { return commandOfRow(w, row); });
        QCOMPARE(bytes, WriteTraceCsv(lines));
        QCOMPARE(bytes.count("\r\n"), 1 + TraceLineCount(f.recorder()));
        QVERIFY(!bytes.contains(",?,"));
        QVERIFY(bytes.contains(",clock,"));
    }

    // A save the system refuses: the error box names the file and why, no
    // file appears, and the window is as it was.
    void saveRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addRow("task") << QStringLiteral("task");
        QTest::addRow("trace") << QStringLiteral("trace");
        QTest::addRow("answers") << QStringLiteral("answers");
    }
    void saveRefused()
    {
        QFETCH(QString, command);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        if (command == "answers")
            f.Check->start(CheckStart{CheckForm::Practice, {QStringLiteral("Иванов"), QString()}});
        runSome(w, f, 4);
        const QString folder = path(QStringLiteral("no-such-folder"));
        const QString file = folder + QStringLiteral("/saved.") + (command == "task" ? "vmtask" : "csv");
        const WindowView before = viewOf(w, f);
        answer(file);
        (command == "task"      ? f.Tasks->SaveAction
         : command == "answers" ? f.Tasks->AnswersAction
                                : f.Tasks->TraceAction)
            ->trigger();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors.at(0).contains(QDir::toNativeSeparators(file)), qPrintable(m_errors.at(0)));
        QVERIFY2(m_errors.at(0).contains(QStringLiteral("не существует")), qPrintable(m_errors.at(0)));
        QVERIFY(!QFileInfo::exists(folder));
        const QString diff = differenceOf(before, viewOf(w, f));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // A task file opened: the title names it until new parameters (the
    // caption the window sets meanwhile kept after it); the form it names
    // turns the check mode on in that form, fixed, once the student's name
    // is given (cancelled: the mode stays off); the save dialogs start
    // beside it with names of the task and the student; the answers' CSV
    // carries the variant, the form and the student.
    // "Листинг для печати (PDF)…": the dialog beside the opened task with a
    // name made from it, the PDF titled with the file and the variant and
    // holding the window's rows; without an opened task a plain name; a
    // save that fails says so and writes nothing.
    void printableListing()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        QDir(m_dir.path()).mkpath(QStringLiteral("print"));
        const QString file = path(QStringLiteral("print/вариант-07.vmtask"));
        const Task task = TaskFixture(StrategyId::Fifo);
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(WriteTask(task));
        }
        answer(file);
        f.Tasks->OpenAction->trigger();
        QVERIFY(f.Tasks->ListingAction->isEnabled());
        const QString pdf = path(QStringLiteral("print/печать"));
        answer(pdf);
        f.Tasks->ListingAction->trigger();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        QCOMPARE(m_asked.last().suggestedName, QFileInfo(file).absolutePath() + QStringLiteral("/вариант-07 — листинг.pdf"));
        QCOMPARE(m_asked.last().defaultSuffix, QStringLiteral("pdf"));
        QVERIFY(QFile::exists(pdf + QStringLiteral(".pdf")));
        if (haveTools({QStringLiteral("pdftotext")})) {
            const QString text = pdfText(pdf + QStringLiteral(".pdf"));
            QVERIFY2(hasRow(text, {QStringLiteral("Файл задания"), QStringLiteral("вариант-07.vmtask")}), qPrintable(text));
            QVERIFY(hasRow(text, {QStringLiteral("Вариант"), TaskVariantId(task)}));
            QVERIFY(hasRow(text, {QStringLiteral("Стратегия"), QStringLiteral("FIFO")}));
            QVERIFY(hasRow(text, {QStringLiteral("21"), QStringLiteral("2"), QStringLiteral("0"),
                                  QStringLiteral("Передача управления"), QStringLiteral("4"), QStringLiteral("500")}));
            QVERIFY(hasRow(text, {QStringLiteral("70"), QStringLiteral("6"), QStringLiteral("900"), QStringLiteral("Простая команда")}));
        }

        // A new program: no task file, a plain name; the dialog cancelled.
        runParameterCommand(w, parameterTexts(8, 3, 3, 2, 1));
        f.Tasks->ListingAction->trigger();
        QCOMPARE(m_asked.last().suggestedName, QStringLiteral("листинг.pdf"));
        // A folder that does not exist: the error box, no file.
        const QString missing = path(QStringLiteral("нет/листинг.pdf"));
        answer(missing);
        f.Tasks->ListingAction->trigger();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(!QFile::exists(missing));
    }

    void openedTaskNamesTheWork_data()
    {
        QTest::addColumn<QString>("form"); // in the file; "" for none
        QTest::addColumn<bool>("cancel");  // the student's name not given
        QTest::newRow("no form") << "" << false;
        QTest::newRow("exam") << "exam" << false;
        QTest::newRow("practice") << "practice" << false;
        QTest::newRow("exam, cancelled") << "exam" << true;
    }
    void openedTaskNamesTheWork()
    {
        QFETCH(QString, form);
        QFETCH(bool, cancel);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        const QString classic = w.windowTitle();
        QCOMPARE(classic, QStringLiteral("Симулятор Виртуальной Памяти"));
        QList<std::pair<CheckStart, bool>> prompts;
        f.Check->setStartPrompt([&](const CheckStart& proposed, bool fixed) -> std::optional<CheckStart> {
            prompts << std::make_pair(proposed, fixed);
            if (cancel)
                return std::nullopt;
            // The student would choose practice: a form the task fixes stays.
            return CheckStart{CheckForm::Practice, {QStringLiteral("Иванов: И/И"), QStringLiteral("ИВТ-21")}};
        });
        QDir(m_dir.path()).mkpath(QStringLiteral("class"));
        const QString file = path(QStringLiteral("class/вариант-07.vmtask"));
        Task task = TaskFixture(StrategyId::Fifo);
        task.check = CheckFormFromKey(form);
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(WriteTask(task));
        }
        answer(file);
        f.Tasks->OpenAction->trigger();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        QCOMPARE(w.windowTitle(), QStringLiteral("вариант-07.vmtask — Симулятор Виртуальной Памяти"));
        QCOMPARE(f.Tasks->openedFile(), file);
        QCOMPARE(prompts.size(), form.isEmpty() ? 0 : 1);
        if (!prompts.isEmpty()) {
            QCOMPARE(prompts.at(0).first.form, *task.check);
            QVERIFY(prompts.at(0).second);
        }
        QCOMPARE(f.Check->active(), !form.isEmpty() && !cancel);
        if (f.Check->active()) {
            QCOMPARE(f.Check->form(), *task.check);
            QCOMPARE(f.Check->examInForce(), form == QLatin1String("exam"));
        } else {
            f.Check->start(CheckStart{CheckForm::Practice, {QStringLiteral("Иванов: И/И"), QStringLiteral("ИВТ-21")}});
        }
        // The window sets its caption again (a change of language): the
        // task's name stays before it.
        w.setWindowTitle(QStringLiteral("Virtual Memory Simulator"));
        QCOMPARE(w.windowTitle(), QStringLiteral("вариант-07.vmtask — Virtual Memory Simulator"));
        w.setWindowTitle(classic);

        w.Load->trigger();
        w.Run->trigger();
        w.Run->trigger();
        QCoreApplication::sendPostedEvents();
        // The dialogs, cancelled: where they start and the names they offer.
        f.Tasks->TraceAction->trigger();
        f.Tasks->AnswersAction->trigger();
        f.Report->action()->trigger();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        QCOMPARE(m_asked.size(), 4);
        const QString folder = QFileInfo(file).absolutePath() + QLatin1Char('/');
        QCOMPARE(m_asked.at(1).suggestedName, folder + QStringLiteral("вариант-07 — Иванов_ И_И — ход.csv"));
        QCOMPARE(m_asked.at(2).suggestedName, folder + QStringLiteral("вариант-07 — Иванов_ И_И — ответы.csv"));
        QCOMPARE(m_asked.at(3).suggestedName, folder + QStringLiteral("вариант-07 — Иванов_ И_И.pdf"));

        const QString csv = path(QStringLiteral("answers.csv"));
        answer(csv);
        f.Tasks->AnswersAction->trigger();
        QFile saved(csv);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = saved.readAll().split('\n');
        QCOMPARE(lines.at(0), QByteArray("\xEF\xBB\xBFvariant,form,student,group,step,row,question,answer,expected,right,tries\r"));
        QVERIFY(lines.size() > 2);
        const QString formKey = CheckFormKey(f.Check->form());
        QVERIFY2(QString::fromUtf8(lines.at(1)).startsWith(TaskVariantId(task) + QLatin1Char(',') + formKey
                                                           + QStringLiteral(",Иванов: И/И,ИВТ-21,1,1,")),
                 lines.at(1).constData());
        QCOMPARE(f.Report->content().work.taskFile, QStringLiteral("вариант-07.vmtask"));
        QCOMPARE(f.Report->content().work.variant, TaskVariantId(task));

        // Saved with the mode on, the task names the form.
        const QString again = path(QStringLiteral("again.vmtask"));
        answer(again);
        f.Tasks->SaveAction->trigger();
        QFile written(again);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(ParseTask(written.readAll()).task.check, std::optional<CheckForm>(f.Check->form()));

        // New parameters: no task open, the classic caption, the classic names.
        runParameterCommand(w, parameterTexts(8, 3, 3, 2, 1));
        QCOMPARE(w.windowTitle(), classic);
        QVERIFY(f.Tasks->openedFile().isEmpty());
        QVERIFY(!f.Check->taskForm());
        w.Load->trigger();
        f.Tasks->TraceAction->trigger();
        QCOMPARE(m_asked.last().suggestedName, QStringLiteral("Иванов_ И_И — ход.csv"));
    }

private:
    // The dialog's edits emptied, so that the open must write them again.
    static void clearDialogTexts(TVMSimulator& w)
    {
        typeParameters(*w.SimParamDialog, {QString(), QString(), QString(), QString(), QString()});
    }
};

QTEST_MAIN(TestTaskFiles)
#include "tst_taskfiles.moc"
