// Windows open inside the available screen area: centred where they fit,
// with their top-left edges on the area's where they do not. Run at a
// scale factor of 2, so that the offscreen screen of 800 × 600 pixels
// holds 400 × 300 logical ones and the main window is taller than it.
#include "platform/ScreenPlacement.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QtTest>

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void centredInside_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("fits: centred") << QRect(0, 0, 1600, 1000) << QSize(690, 637) << QPoint(455, 181);
        QTest::newRow("area with an offset") << QRect(100, 40, 800, 600) << QSize(400, 200) << QPoint(300, 240);
        QTest::newRow("taller than the area") << QRect(0, 0, 800, 500) << QSize(690, 637) << QPoint(55, 0);
        QTest::newRow("wider and taller") << QRect(10, 20, 400, 300) << QSize(690, 637) << QPoint(10, 20);
        QTest::newRow("exactly the area") << QRect(0, 30, 800, 500) << QSize(800, 500) << QPoint(0, 30);
    }
    void centredInside()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, size);
        QFETCH(QPoint, topLeft);
        QCOMPARE(CentredInside(area, size), topLeft);
    }

    void windowsOpenInsideASmallScreen()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(area.height() < 637, "the screen must be smaller than the main window");

        TVMSimulator w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The menu bar, the only way to start, is on the screen.
        QCOMPARE(w.frameGeometry().topLeft(), area.topLeft());
        QVERIFY(area.contains(w.menuBar()->mapToGlobal(QPoint(0, 0))));

        // The dialogs: centred where they fit, kept inside where they do not.
        for (QDialog* d : {static_cast<QDialog*>(w.SimParamDialog), static_cast<QDialog*>(w.AboutBox)}) {
            QRect shownAt;
            QTimer::singleShot(0, d, [d, &shownAt] {
                shownAt = d->frameGeometry();
                d->reject();
            });
            d->exec();
            const QSize size = shownAt.size();
            QCOMPARE(shownAt.topLeft(), CentredInside(area, size));
            QVERIFY2(shownAt.top() >= area.top() && shownAt.left() >= area.left(), qPrintable(d->objectName()));
        }
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_placement.moc"
