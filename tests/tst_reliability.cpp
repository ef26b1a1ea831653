// Long, seeded, reproducible sequences of user commands on the real main
// window, with the simulation's invariants checked after every command
// (support/CommandDriver.h says which commands and which checks).
//
// The seed of each run is printed; a failure names the seed, the command
// index and the last commands. VMSIM_SEED=n repeats one seed,
// VMSIM_COMMANDS=n sets the number of commands (split over the seeds).
//
// The seeds are tests/CMakeLists.txt's list, compiled in. CTest runs each
// row ("randomCommands:seed n") as a test of its own, side by side, and
// tst_reliability_rows checks that the rows here are just those; so
// VMSIM_SEED is for running this program by hand (under CTest the other
// seeds' tests find no row of theirs and fail).
#include "model/SimParams.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "support/CommandDriver.h"
#include "support/FeaturesTestSupport.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

// The sanitizer build runs far slower; it gets a shorter run by default.
#if defined(__SANITIZE_ADDRESS__)
#define VMSIM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VMSIM_SANITIZED 1
#endif
#endif
#ifndef VMSIM_SANITIZED
#define VMSIM_SANITIZED 0
#endif

namespace {

constexpr int DefaultCommands = VMSIM_SANITIZED ? 10000 : 100000;
#ifndef VMSIM_RELIABILITY_SEEDS
#error "tests/CMakeLists.txt gives the seeds as VMSIM_RELIABILITY_SEEDS"
#endif
constexpr std::uint64_t DefaultSeeds[] = {VMSIM_RELIABILITY_SEEDS};

int envNumber(const char* name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && value > 0 ? static_cast<int>(std::min<qint64>(value, INT_MAX)) : static_cast<int>(fallback);
}

} // namespace

class TestReliability : public QObject {
    Q_OBJECT
private slots:
    void randomCommands_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("commands");
        const int total = envNumber("VMSIM_COMMANDS", DefaultCommands);
        bool ok = false;
        const quint64 seed = qEnvironmentVariable("VMSIM_SEED").toULongLong(&ok);
        if (ok) {
            QTest::addRow("seed %llu", seed) << seed << total;
            return;
        }
        const int n = int(std::size(DefaultSeeds));
        for (int i = 0; i < n; ++i)
            QTest::addRow("seed %llu", static_cast<unsigned long long>(DefaultSeeds[i]))
                << quint64(DefaultSeeds[i]) << (total / n + (i < total % n ? 1 : 0));
    }

    void randomCommands()
    {
        QFETCH(quint64, seed);
        QFETCH(int, commands);
        qInfo("seed %llu, %d commands", static_cast<unsigned long long>(seed), commands);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        SimParams = TSimParams();
        StepRegisters = TStepRegisters();
        SeedRandom(seed);
        TVMSimulator window;
        SimulatorFeatures& features = attachFeatures(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QElapsedTimer clock;
        clock.start();
        CommandDriver driver(window, features, seed, folder.path());
        const bool passed = driver.run(commands);
        qInfo("%s; %lld ms", qPrintable(driver.summary()), static_cast<long long>(clock.elapsed()));
        QVERIFY2(passed, qPrintable(driver.failure()));
    }
};

QTEST_MAIN(TestReliability)
#include "tst_reliability.moc"
