// Opening a file of references off the GUI thread: the references, the
// message of a file that cannot be read or is refused, the cancel by the
// dialog's button, and a read dropped by a new one or by the end of its
// owner; the outcome always on the GUI thread.
#include "features/TraceLoading.h"

#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QtTest>
#include <optional>

// Drives the trace loader in two ways: a table of small files goes through LoadTrace, which hands
// its result straight back, while the tests of cancelling, dropping and long reads start a
// TraceLoading and turn the event loop until its finished signal arrives. Input files are written
// into a temporary directory of each test, and a bare QWidget serves as the parent window whose
// child dialogs can be counted afterwards. The two enums are declared as metatypes because the
// table carries them in QVariant columns.
Q_DECLARE_METATYPE(ReferenceFormat)
Q_DECLARE_METATYPE(TraceLoadResult::Outcome)

namespace {

// Aborts the program on a failed write, since QVERIFY returns without a value and so cannot stand
// in a function that returns a string. The file is closed when the function returns, so its bytes
// are on disk before a reader opens the path; the path is good only while dir lives.
QString written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Pages enough for many steps of the reader, and for a read that lasts long
// enough to be cancelled midway (some 13 MB).
constexpr int LongCount = 2'000'000;
// The numbers wrap at 65536, so 65535 is followed by 0 and no page goes above 65535.
QByteArray longPages()
{
    QByteArray bytes;
    for (int i = 0; i < LongCount; ++i)
        bytes += QByteArray::number(i % 65536) + ' ';
    return bytes;
}

// Gives the form the table's expected texts use: single spaces between the numbers and none at the
// end. No references give an empty string.
QString joined(const std::vector<PageNumber>& refs)
{
    QStringList items;
    for (const PageNumber p : refs)
        items << QString::number(p);
    return items.join(u' ');
}

} // namespace

class TestTraceLoading : public QObject {
    Q_OBJECT
private slots:
    void outcome_data()
    {
        QTest::addColumn<QString>("name");      // empty: a file that does not exist
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ReferenceFormat>("format");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<TraceLoadResult::Outcome>("outcome");
        QTest::addColumn<QString>("expected"); // the references, or the message with %1 for the file's name
        const auto loaded = TraceLoadResult::Outcome::Loaded;
        const auto failed = TraceLoadResult::Outcome::Failed;
        QTest::newRow("pages") << "refs.txt" << QByteArray("7 0 1 2 0 3\n") << ReferenceFormat::Pages << qint64(1000)
                               << loaded << "7 0 1 2 0 3";
        // The expected pages number the addresses by first appearance: 04000000 becomes 0,
        // 05000000 becomes 1, and 04000010, 16 bytes past the first, falls on page 0 again. The
        // ==1== line adds no reference.
        QTest::newRow("a lackey trace") << "trace.out" << QByteArray("==1== x\nI  04000000,3\n S 05000000,4\n L 04000010,8\n")
                                        << ReferenceFormat::Lackey << qint64(1000) << loaded << "0 1 0";
        QTest::newRow("a file named -, not the standard input") << "-" << QByteArray("4 4") << ReferenceFormat::Pages
                                                                << qint64(1000) << loaded << "4 4";
        QTest::newRow("a file that does not exist")
            << "" << QByteArray() << ReferenceFormat::Pages << qint64(1000) << failed
            << "Не удалось прочитать файл «%1»: файл не найден";
        // Six digits and five spaces make the 11 bytes of the message; the text itself would be
        // valid, so only the limit of 4 refuses it.
        QTest::newRow("a file too large") << "big.txt" << QByteArray("1 2 3 4 5 6") << ReferenceFormat::Pages << qint64(4)
                                          << failed << "Не удалось прочитать файл «%1»: файл слишком велик: 11 байт, а допустимо не больше 4 байт";
        QTest::newRow("a bad line") << "bad.out" << QByteArray("I  04000000,3\nX 1,2\n") << ReferenceFormat::Lackey
                                    << qint64(1000) << failed
                                    << "файл «%1»: «X 1,2» — не строка трассы lackey: ожидается I, L, S или M, адрес и "
                                       "размер (« L 04222cac,8») (строка 2, столбец 1)";
        // A blank file counts as a failure, not as a load of zero references.
        QTest::newRow("no reference") << "empty.txt" << QByteArray(" \n") << ReferenceFormat::Pages << qint64(1000) << failed
                                      << "файл «%1»: нет ни одного обращения";
    }
    void outcome()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(ReferenceFormat, format);
        QFETCH(qint64, maxBytes);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // The directory is new and nothing is written in this branch, so missing.txt cannot exist.
        const QString path = name.isEmpty() ? dir.filePath(QStringLiteral("missing.txt")) : written(dir, name, bytes);
        QWidget window;
        ReferenceReadOptions options;
        options.format = format;
        const TraceLoadResult result = LoadTrace(&window, path, options, maxBytes);
        // QTEST compares with the row's column of that name, which is why outcome is not fetched
        // above.
        QTEST(result.outcome, "outcome");
        if (result.outcome == TraceLoadResult::Outcome::Loaded) {
            QCOMPARE(joined(result.input.references), expected);
            QVERIFY(result.error.isEmpty());
        } else {
            QCOMPARE(result.error, expected.arg(QDir::toNativeSeparators(path)));
            QVERIFY(result.input.references.empty());
        }
        // A dialog merely waiting for deleteLater is still a child of the window and would be
        // found here.
        QVERIFY(window.findChildren<QProgressDialog*>().isEmpty());
    }

    // "Отмена" in the dialog: the outcome is Cancelled, once, on the GUI
    // thread, and the dialog is gone.
    void cancelledByTheButton()
    {
        QTemporaryDir dir;
        const QString path = written(dir, QStringLiteral("long.txt"), longPages());
        QWidget window;
        TraceLoading loading(&window);
        // A list rather than one value, so that a second outcome would show.
        std::vector<TraceLoadResult::Outcome> outcomes;
        QThread* outcomeThread = nullptr;
        connect(&loading, &TraceLoading::finished, this, [&](const TraceLoadResult& r) {
            outcomes.push_back(r.outcome);
            outcomeThread = QThread::currentThread();
        });
        loading.start(path, ReferenceReadOptions());
        QVERIFY(loading.running());
        QProgressDialog* dialog = loading.progressDialog();
        QVERIFY(dialog);
        QVERIFY(!dialog->accessibleName().isEmpty());
        const auto buttons = dialog->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.front()->text(), QStringLiteral("Отмена"));
        QVERIFY(!buttons.front()->accessibleName().isEmpty());
        QVERIFY(!dialog->findChild<QProgressBar*>()->accessibleName().isEmpty());
        // No events have been processed since start, so the click comes while the read still
        // counts as running.
        buttons.front()->click();
        QTRY_COMPARE(outcomes.size(), std::size_t(1));
        QCOMPARE(outcomes.front(), TraceLoadResult::Outcome::Cancelled);
        QCOMPARE(outcomeThread, QThread::currentThread());
        QVERIFY(!loading.running());
        QVERIFY(!loading.progressDialog());
        // Turns the event loop a little longer, so that a late second outcome would be counted
        // below.
        QTest::qWait(100);
        QCOMPARE(outcomes.size(), std::size_t(1));
    }

    // A read started while one runs drops the first, and a read whose owner
    // ends is waited for without an outcome.
    void droppedReads()
    {
        QTemporaryDir dir;
        const QString first = written(dir, QStringLiteral("long.txt"), longPages());
        const QString second = written(dir, QStringLiteral("short.txt"), QByteArray("3 1 4 1 5"));
        QWidget window;
        std::vector<QString> loaded;
        {
            // The inner scope ends the loader before the window, which stays to be searched for
            // leftover dialogs.
            TraceLoading loading(&window);
            // Every outcome is recorded whatever its kind: a cancelled or failed one would add an
            // entry too, so the counts below also catch a dropped read that reports.
            connect(&loading, &TraceLoading::finished, this,
                    [&](const TraceLoadResult& r) { loaded.push_back(joined(r.input.references)); });
            loading.start(first, ReferenceReadOptions());
            loading.start(second, ReferenceReadOptions());
            QTRY_COMPARE(loaded.size(), std::size_t(1));
            QCOMPARE(loaded.front(), QStringLiteral("3 1 4 1 5"));
            // The scope closes right after this start, so the loader is destroyed with its long
            // read just begun.
            loading.start(first, ReferenceReadOptions());
        }
        // Gives both dropped reads time to report; the count must stay at the one entry of the
        // short file.
        QTest::qWait(100);
        QCOMPARE(loaded.size(), std::size_t(1));
        QVERIFY(window.findChildren<QProgressDialog*>().isEmpty());
    }

    // A long file is read whole, its progress having reached the dialog.
    void longFileLoaded()
    {
        QTemporaryDir dir;
        const QByteArray bytes = longPages();
        const QString path = written(dir, QStringLiteral("long.txt"), bytes);
        QWidget window;
        TraceLoading loading(&window);
        std::optional<TraceLoadResult> result;
        // Copies the result, since the reference is only sure to hold during the call.
        connect(&loading, &TraceLoading::finished, this, [&](const TraceLoadResult& r) { result = r; });
        loading.start(path, ReferenceReadOptions());
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->outcome, TraceLoadResult::Outcome::Loaded);
        QCOMPARE(result->input.references.size(), std::size_t(LongCount));
        // The last number shows that the tail was not cut: 1999999 less 30 times 65536 is 33919.
        QCOMPARE(result->input.references.back(), PageNumber((LongCount - 1) % 65536));
    }
};

// Widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestTraceLoading)
#include "tst_traceloading.moc"
