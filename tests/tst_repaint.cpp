// What the window shows on screen after every command is what it holds: the
// grids and list boxes repaint only the rows a command changed, and post
// them once the command is over, so a row left out shows a stale text on
// screen while a fresh render of the window is right. The screen image is
// the window's backing store (what the platform shows); it must equal a
// fresh render after each command.
#include "platform/RadioGroup.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/SimTestSupport.h"

#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

#include <optional>

namespace {

QImage onScreen(QWidget& w)
{
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage rendered(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Lets the window handle everything the command queued, and paint.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestRepaint : public QObject {
    Q_OBJECT
private:
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

private slots:
    void init()
    {
        m_catcher.emplace();
    }
    void cleanup()
    {
        m_catcher.reset();
        ReleaseRandomSeed();
    }

    void screenFollowsEveryCommand_data()
    {
        QTest::addColumn<int>("strategy");
        QTest::addColumn<QStringList>("parameters"); // pages, jumps, accesses, frames, KB
        // Enough frames that the lists and the LFU table scroll, and a
        // listing that jumps out of view.
        QTest::newRow("LRU") << 0 << QStringList{"40", "60", "60", "24", "1"};
        QTest::newRow("LFU") << 1 << QStringList{"40", "60", "60", "24", "1"};
        QTest::newRow("FIFO") << 2 << QStringList{"40", "60", "60", "24", "1"};
        QTest::newRow("LFU, few frames") << 1 << QStringList{"7", "30", "10", "4", "5"};
        QTest::newRow("LRU, largest") << 0 << QStringList{"6553", "10000", "10000", "6552", "1"};
        QTest::newRow("LFU, largest") << 1 << QStringList{"6553", "10000", "10000", "6552", "1"};
    }

    void screenFollowsEveryCommand()
    {
        QFETCH(int, strategy);
        QFETCH(QStringList, parameters);

        SeedRandom(7);
        TVMSimulator w;
        attachFeatures(w);
        QVERIFY(showWindow(w));
        QVERIFY(acceptParameters(w, parameters));
        w.GenerateListing();
        QVERIFY(showWindow(w));
        w.UpLoadSt->setItemIndex(strategy);
        w.UpLoadStClick();
        w.LoadClick();
        settle();
        QCOMPARE(onScreen(w), rendered(w));

        // Run commands from the button, a row chosen by hand now and then
        // (a fault-prone one on a page on disk), and an undo.
        TVertGrid& listing = *w.WorkMemoryGrid;
        for (int step = 0; step < 60; ++step) {
            if (step % 7 == 3)
                listing.setRow(1 + (step * 37) % (listing.rowCount() - 1));
            QTest::mouseClick(w.BitRun, Qt::LeftButton);
            if (step % 11 == 5) {
                settle();
                QTest::mouseClick(w.UnDoBtn, Qt::LeftButton);
            }
            settle();
            const QImage screen = onScreen(w);
            const QImage fresh = rendered(w);
            if (screen != fresh) {
                screen.save(QStringLiteral("repaint-screen.png"));
                fresh.save(QStringLiteral("repaint-fresh.png"));
                QFAIL(qPrintable(QStringLiteral("step %1: the screen differs from a fresh render "
                                                "(repaint-screen.png, repaint-fresh.png)")
                                     .arg(step)));
            }
        }
    }
};

QTEST_MAIN(TestRepaint)
#include "tst_repaint.moc"
