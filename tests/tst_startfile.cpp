// `vmsim FILE`: which first argument is a task file for the window and
// which stays the command line's, and the window's start with it as main()
// makes it (ShowWindow): the task opened exactly as "Задание" → "Открыть
// задание…" opens the same file, and a bad file the menu's own error box
// over the window as it started.
#include "analysis/TaskFile.h"
#include "app/WindowStart.h"
#include "cli/CommandLine.h"
#include "features/ClockStrategy.h"
#include "features/TaskFiles.h"
#include "model/SimParams.h"
#include "platform/FileChooser.h"
#include "platform/MessageBox.h"
#include "platform/RadioGroup.h"
#include "ui/Unit1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/TaskFixture.h"
#include "support/WindowState.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

namespace {

} // namespace

// Runs two table-driven tests over one temporary folder that is filled once, before either of
// them. The first builds an argv for each row and asks WantsCommandLine and WindowTaskFile how it
// is read, without making a window. The second makes two windows in turn, one given the file
// through ShowWindow and one through the menu action, and compares their WindowView snapshots and
// the messages caught meanwhile. Both depend on the file names written by initTestCase, so a
// renamed file must change in the rows too.
class TestStartFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A failed check here returns from this helper alone: the test is marked failed, but the
    // caller goes on to its next line. The file is closed when the QFile goes out of scope.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private slots:
    // Qt Test calls this once, ahead of the data functions, so their rows can already use paths in
    // m_dir.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        write(QStringLiteral("lru.vmtask"), WriteTask(TaskFixture(StrategyId::Lru)));
        write(QStringLiteral("clock.vmtask"), WriteTask(TaskFixture(StrategyId::Clock)));
        // The object breaks off after its first member, so it cannot parse as JSON.
        write(QStringLiteral("bad.vmtask"), QByteArray("{\"format\": \"vmsim-task\", "));
        // Files called as the commands are.
        write(QStringLiteral("analyze"), WriteTask(TaskFixture(StrategyId::Lru)));
        write(QStringLiteral("task"), WriteTask(TaskFixture(StrategyId::Lru)));
        // A directory with a task file's suffix: the name exists, yet there are no bytes to read
        // from it.
        QVERIFY(QDir().mkpath(path(QStringLiteral("folder.vmtask"))));
    }

    // The first argument alone decides, in the folder of the files above.
    void firstArgument_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<bool>("commandLine");
        QTest::addColumn<QString>("file");
        // Encoded as the system would pass it in argv; the row expects the same bytes decoded
        // again, so both sides go through one conversion.
        const QByteArray absolute = QFile::encodeName(path(QStringLiteral("lru.vmtask")));
        QTest::newRow("none: the window as ever") << QByteArrayList{} << false << QString();
        QTest::newRow("a task file") << QByteArrayList{"lru.vmtask"} << false << QStringLiteral("lru.vmtask");
        QTest::newRow("an absolute name") << QByteArrayList{absolute} << false << QFile::decodeName(absolute);
        QTest::newRow("Qt's option after the file")
            << QByteArrayList{"clock.vmtask", "-platform", "offscreen"} << false << QStringLiteral("clock.vmtask");
        // Opened, and refused there with the error box.
        QTest::newRow("a bad file") << QByteArrayList{"bad.vmtask"} << false << QStringLiteral("bad.vmtask");
        QTest::newRow("a folder") << QByteArrayList{"folder.vmtask"} << false << QStringLiteral("folder.vmtask");
        QTest::newRow("./analyze: the file") << QByteArrayList{"./analyze"} << false << QStringLiteral("./analyze");
        QTest::newRow("analyze: the command beside the file")
            << QByteArrayList{"analyze", "--refs", "1"} << true << QString();
        QTest::newRow("task: the command beside the file") << QByteArrayList{"task", "--help"} << true << QString();
        QTest::newRow("no such file: the command line's")
            << QByteArrayList{"missing.vmtask"} << true << QString();
        QTest::newRow("an option named as a file") << QByteArrayList{"--help"} << true << QString();
        // The file exists, but it is not the first argument, so the window starts without it.
        QTest::newRow("Qt's option first: no file")
            << QByteArrayList{"-platform", "offscreen", "lru.vmtask"} << false << QString();
    }
    void firstArgument()
    {
        QFETCH(QByteArrayList, arguments);
        const QString here = QDir::currentPath();
        // The relative names in the rows resolve against the current directory, which belongs to
        // the whole process.
        QVERIFY(QDir::setCurrent(m_dir.path()));
        // The pointers borrow the bytes held by arguments, which outlives both calls below.
        std::vector<const char*> argv{"vmsim"};
        for (const QByteArray& a : arguments)
            argv.push_back(a.constData());
        // Ends with a null as main()'s argv does, and argc leaves it out: for one argument the
        // vector holds 3 entries and argc is 2.
        argv.push_back(nullptr);
        const int argc = int(argv.size()) - 1;
        const bool commandLine = WantsCommandLine(argc, argv.data());
        const QString file = WindowTaskFile(argc, argv.data());
        // Restored before the results are compared, because a failing QTEST returns at once and
        // would leave later tests in the temporary folder.
        QVERIFY(QDir::setCurrent(here));
        QTEST(commandLine, "commandLine");
        QTEST(file, "file");
    }

    // The window started with the file against a window whose menu opens
    // it: the same tables, listing, parameters and strategy, and the same
    // error box; a bad file leaves the window as it started.
    void opensAsTheMenu_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::newRow("an LRU task") << QStringLiteral("lru.vmtask") << true;
        QTest::newRow("a CLOCK task: CLOCK chosen") << QStringLiteral("clock.vmtask") << true;
        QTest::newRow("not JSON: the error box") << QStringLiteral("bad.vmtask") << false;
        QTest::newRow("a folder: the error box") << QStringLiteral("folder.vmtask") << false;
    }
    void opensAsTheMenu()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        const QString file = path(name);

        QStringList started;
        WindowView startView, freshView;
        {
            // Declared before the window, so it is destroyed after it and also catches a message
            // shown while the window closes.
            const MessageCatcher catcher(started);
            TVMSimulator w;
            SimulatorFeatures& f = attachFeatures(w);
            freshView = viewOf(w, f);
            ShowWindow(w, f, file);
            QVERIFY(w.isVisible());
            // Opened from the event loop, once the window is up.
            QVERIFY2(differenceOf(freshView, viewOf(w, f)).isEmpty(), "opened before the event loop ran");
            // Either outcome ends the wait: a message for a refused file, filled grids for an
            // opened one.
            QTRY_VERIFY(!started.isEmpty() || statesOf(w).grids);
            QCoreApplication::processEvents();
            startView = viewOf(w, f);
        }

        QStringList chosen;
        WindowView menuView;
        {
            const MessageCatcher catcher(chosen);
            // Stands in for the file dialog and answers with this row's file. The lambda refers to
            // a local variable, so the previous hook has to be back before the function returns;
            // no check that could return early stands in between.
            const FileChooserHook previous = SetFileChooserHook(
                [&file](const FileChoice&) -> std::optional<QString> { return file; });
            TVMSimulator w;
            SimulatorFeatures& f = attachFeatures(w);
            w.show();
            f.Tasks->OpenAction->trigger();
            QCoreApplication::processEvents();
            menuView = viewOf(w, f);
            SetFileChooserHook(previous);
        }

        QCOMPARE(started, chosen);
        const QString diff = differenceOf(menuView, startView);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        if (opens) {
            QVERIFY2(started.isEmpty(), qPrintable(started.join('\n')));
            QVERIFY(startView.states.grids);
            // Without this, two windows that both ignored the file would compare equal and pass.
            QVERIFY2(!differenceOf(freshView, startView).isEmpty(), "the task was not opened");
        } else {
            QCOMPARE(started.size(), 1);
            // Only the start is fixed; the reason after the colon may differ between broken JSON
            // and a folder.
            const QString prefix =
                QStringLiteral("Не удалось открыть задание «%1»: ").arg(QDir::toNativeSeparators(file));
            QVERIFY2(started.at(0).startsWith(prefix), qPrintable(started.at(0)));
            const QString kept = differenceOf(freshView, startView);
            QVERIFY2(kept.isEmpty(), qPrintable(kept));
        }
    }
};

QTEST_MAIN(TestStartFile)
#include "tst_startfile.moc"
