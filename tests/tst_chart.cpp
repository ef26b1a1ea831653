// The fault chart: round ticks, the legend beside the plot, lines lying on
// each other, the tooltip, saving as PNG and SVG (a refused save says why),
// and very long lines.
#include "features/CompareDialog.h"
#include "features/FaultChart.h"
#include "platform/SavePictureDialog.h"
#include "support/MessageCatcher.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <optional>

#include <sys/stat.h>

namespace {

// No two of these colours lie within 80 of each other on all three channels, so near(), with its
// tolerance of 40 either way, can't count one pixel for two lines. Green and purple come closest,
// and they still differ by 133 in green. A new colour has to keep that distance from the others.
const QColor Colours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0x2c, 0xa0, 0x2c), QColor(0xff, 0x7f, 0x0e),
                          QColor(0x9a, 0x1b, 0x9a), QColor(Qt::black)};

bool near(QRgb pixel, const QColor& colour)
{
    // Lets pixels slightly blended by antialiasing still count. Each channel is checked on its
    // own, so one channel that is too far off is enough to reject the pixel.
    const int tolerance = 40;
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance
        && std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Counts the pixels of area that near() accepts as colour. The area must lie within the image; an
// empty one gives 0.
int pixelsOf(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += near(image.pixel(x, y), colour);
    return count;
}

// count lines named S1, S2, ... with the given values, each in its colour.
std::vector<FaultChart::Series> equalSeries(int count, const std::vector<int>& values,
                                            Qt::PenStyle style = Qt::SolidLine)
{
    std::vector<FaultChart::Series> series;
    // The colours repeat after five lines, so tests that tell lines apart by colour can use at
    // most five.
    for (int i = 0; i < count; ++i)
        series.push_back({QStringLiteral("S%1").arg(i + 1), Colours[i % 5], values, style});
    return series;
}

// Gives one value per reference: a climb of one in three, with a bump of one at each index
// divisible by 7. Index 7 gives 2 + 1 = 3 and index 8 gives 2, so the line also steps down. No
// references give an empty vector.
std::vector<int> cumulativeFaults(int references)
{
    std::vector<int> values;
    for (int i = 0; i < references; ++i)
        values.push_back(i / 3 + (i % 7 == 0));
    return values;
}

// Lists a folder by name, hidden entries included, so a temporary file left behind by a save shows
// up in the comparisons. Without QDir::System the listing leaves out named pipes, which therefore
// need a check of their own.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

// Qt Test runs a slot once for each row that its _data partner adds, and a failed check leaves the
// slot at once. Each test builds its own chart or dialog, and the charts are never shown: resize()
// alone gives them the size that layout and picture work from.
class TestChart : public QObject {
    Q_OBJECT
private slots:
    // The ticks expected here step by 1, 2 or 5 times a power of ten, use the smallest such step
    // that fits into maxTicks, and reach outwards to cover both lo and hi.
    void niceTicks_data()
    {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<int>("maxTicks");
        QTest::addColumn<bool>("integer");
        QTest::addColumn<QList<double>>("ticks");

        // A step of 1 would need 14 ticks where 10 are allowed, so the step is 2 and the last
        // tick, 14, passes the end of the range.
        QTest::newRow("13 references") << 0.0 << 13.0 << 10 << true << QList<double>{0, 2, 4, 6, 8, 10, 12, 14};
        QTest::newRow("100000 references")
            << 1.0 << 100000.0 << 11 << true
            << QList<double>{0, 10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000};
        QTest::newRow("frames 1..10") << 1.0 << 10.0 << 10 << true << QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("step of 5") << 0.0 << 37.0 << 9 << true << QList<double>{0, 5, 10, 15, 20, 25, 30, 35, 40};
        QTest::newRow("few ticks") << 0.0 << 950.0 << 4 << true << QList<double>{0, 500, 1000};
        // This row and the next differ only in the integer flag. Whole numbers stop at a step of
        // 1, while real ones go down to 0.5, since 0.2 would need 16 ticks.
        QTest::newRow("integer stays whole") << 0.0 << 3.0 << 10 << true << QList<double>{0, 1, 2, 3};
        QTest::newRow("real gets halves") << 0.0 << 3.0 << 10 << false
                                          << QList<double>{0, 0.5, 1, 1.5, 2, 2.5, 3};
        QTest::newRow("fractions") << 0.0 << 1.0 << 6 << false << QList<double>{0, 0.2, 0.4, 0.6, 0.8, 1};
        QTest::newRow("hundredths") << 0.0 << 0.07 << 8 << false
                                    << QList<double>{0, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07};
        // Both ends are rounded away from the range. A step of 10 would take nine ticks from -30
        // to 50, one too many, so 20 is used and the axis runs from -40 to 60.
        QTest::newRow("negative to positive") << -30.0 << 45.0 << 8 << true
                                              << QList<double>{-40, -20, 0, 20, 40, 60};
        QTest::newRow("offset range") << 17.0 << 43.0 << 6 << true << QList<double>{10, 20, 30, 40, 50};
        // A range of no width must still give two ticks, so that the axis has a length to scale
        // by.
        QTest::newRow("single value") << 4.0 << 4.0 << 10 << true << QList<double>{4, 5};
        QTest::newRow("below one, integer") << 0.0 << 0.4 << 10 << true << QList<double>{0, 1};
    }

    void niceTicks()
    {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(int, maxTicks);
        QFETCH(bool, integer);
        QFETCH(QList<double>, ticks);
        const std::vector<double> got = FaultChart::niceTicks(lo, hi, maxTicks, integer);
        QCOMPARE(QList<double>(got.begin(), got.end()), ticks);
    }

    // The legend's place depends on its contents as well as on the chart's width: the 640 pixel
    // chart with long names expects it below, the 540 pixel one beside. The last two rows share
    // one size and differ in lines, name and highlight.
    void legendOutsidePlot_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("highlights");
        QTest::addColumn<bool>("below");

        QTest::newRow("dialog size") << QSize(540, 260) << 5 << "Оптимальная" << false << false;
        QTest::newRow("wide, anomalies") << QSize(900, 400) << 4 << "FIFO" << true << false;
        QTest::newRow("narrow") << QSize(360, 320) << 5 << "Оптимальная стратегия" << false << true;
        QTest::newRow("long names") << QSize(640, 360) << 5 << "Стратегия с очень длинным названием" << true
                                    << true;
        QTest::newRow("minimum size") << QSize(360, 220) << 2 << "LRU" << false << false;
        QTest::newRow("low and narrow") << QSize(360, 220) << 3 << "Оптимальная" << true << true;
    }

    void legendOutsidePlot()
    {
        QFETCH(QSize, size);
        QFETCH(int, lines);
        QFETCH(QString, name);
        QFETCH(bool, highlights);
        QFETCH(bool, below);
        FaultChart chart;
        chart.resize(size);
        auto series = equalSeries(lines, cumulativeFaults(200));
        // Only the first line gets the name under test; the others keep their short S2, S3 and so
        // on.
        series.front().name = name;
        chart.setSeries(series);
        // The highlighted point lies on the line: reference 50 has index 49, which gives 16 + 1 =
        // 17.
        if (highlights)
            chart.setHighlights({QPointF(50, 17)}, QStringLiteral("Аномалия Белади"));

        const QRect plot = chart.plotRect();
        const QRect legend = chart.legendRect();
        QVERIFY(!legend.isEmpty());
        QVERIFY2(!legend.intersects(plot), qPrintable(QStringLiteral("plot %1,%2 %3x%4, legend %5,%6 %7x%8")
                                                          .arg(plot.x()).arg(plot.y()).arg(plot.width())
                                                          .arg(plot.height()).arg(legend.x()).arg(legend.y())
                                                          .arg(legend.width()).arg(legend.height())));
        QVERIFY(chart.rect().contains(plot));
        QVERIFY(chart.rect().contains(legend));
        // Each direction is compared with the expected placement, so a legend that is both below
        // and to the right of the plot fails too.
        QCOMPARE(legend.top() > plot.bottom(), below);
        QCOMPARE(legend.left() > plot.right(), !below);
    }

    // The rows cover separate points, far more references than pixel columns (5000 on a chart 640
    // wide), a dashed pen, and lines that run along the bottom of the plot.
    void overlappingSeriesStayVisible_data()
    {
        QTest::addColumn<int>("references");
        QTest::addColumn<int>("style");

        QTest::newRow("short run") << 13 << int(Qt::SolidLine);
        QTest::newRow("long run") << 5000 << int(Qt::SolidLine);
        QTest::newRow("dashed") << 400 << int(Qt::DashLine);
        QTest::newRow("flat at zero") << 300 << int(Qt::SolidLine);
    }

    void overlappingSeriesStayVisible()
    {
        QFETCH(int, references);
        QFETCH(int, style);
        FaultChart chart;
        chart.resize(640, 360);
        const std::vector<int> values =
            QTest::currentDataTag() == QLatin1String("flat at zero") ? std::vector<int>(references, 0)
                                                                     : cumulativeFaults(references);
        chart.setSeries(equalSeries(5, values, Qt::PenStyle(style)));
        const QImage image = chart.picture();
        // The area reaches 6 pixels past the left, right and bottom edges, so strokes drawn on the
        // border count, as with lines at zero. Cutting it to the image keeps pixelsOf() from
        // reading outside.
        const QRect inside = chart.plotRect().adjusted(-6, 3, 6, 6).intersected(image.rect());
        // All five lines have the same values, so plain drawing on top of each other would leave
        // only the last colour. Each must show at least 20 pixels.
        for (int i = 0; i < 5; ++i)
            QVERIFY2(pixelsOf(image, inside, Colours[i]) >= 20, qPrintable(QStringLiteral("line %1").arg(i + 1)));
    }

    // The tooltip takes the nearest x that has data and names the lines in the order they were
    // set. 3.4 gives reference 3 and 3.6 gives reference 4; at 5 LRU, with four values, is left
    // out.
    void toolTip_data()
    {
        QTest::addColumn<bool>("frames");
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<QString>("text");

        QTest::newRow("at a reference") << false << 3.0 << false << "Обращение 3: LRU 2, FIFO 2";
        QTest::newRow("nearest reference") << false << 3.4 << false << "Обращение 3: LRU 2, FIFO 2";
        QTest::newRow("nearer the next") << false << 3.6 << false << "Обращение 4: LRU 3, FIFO 4";
        QTest::newRow("beyond a shorter line") << false << 5.0 << false << "Обращение 5: FIFO 4";
        QTest::newRow("first point") << false << 1.0 << false << "Обращение 1: LRU 1, FIFO 1";
        QTest::newRow("outside the plot") << false << 3.0 << true << "";
        QTest::newRow("frames") << true << 3.0 << false << "Кадры 3: FIFO 9, LRU 9";
        QTest::newRow("anomaly") << true << 4.0 << false << "Кадры 4: FIFO 10, LRU 8 — аномалия Белади";
        QTest::newRow("between frames") << true << 5.8 << false << "Кадры 6: FIFO 7, LRU 6";
    }

    void toolTip()
    {
        QFETCH(bool, frames);
        QFETCH(double, x);
        QFETCH(bool, outside);
        QFETCH(QString, text);
        FaultChart chart;
        chart.resize(600, 320);
        if (frames) {
            // These x values replace the default numbering from 1 and have gaps. A position of 5.8
            // must therefore find 6, the fifth entry, with FIFO 7 and LRU 6.
            const std::vector<double> counts{1, 2, 3, 4, 6, 8};
            chart.setSeries({{"FIFO", Colours[2], {12, 11, 9, 10, 7, 5}, Qt::SolidLine, FaultChart::Marker::Auto, counts},
                             {"LRU", Colours[0], {12, 10, 9, 8, 6, 5}, Qt::SolidLine, FaultChart::Marker::Auto, counts}});
            chart.setAxisTitles("Кадры", "Страничные прерывания");
            chart.setPointLabel("Кадры");
            // The marker stands at 3, where a tooltip is also checked: its label must not appear
            // in that text. The highlight at 4, in contrast, adds its label.
            chart.setMarkerLine(3, "Ваш запуск");
            chart.setHighlights({QPointF(4, 10)}, "аномалия Белади");
        } else {
            chart.setSeries({{"LRU", Colours[0], {1, 1, 2, 3}}, {"FIFO", Colours[2], {1, 2, 2, 4, 4}}});
        }
        const QRect plot = chart.plotRect();
        // The inside position uses the middle of the plot's height, not the height of a line, so
        // the tooltip has to depend on x alone. The outside position is 5 pixels left of the plot
        // and must give an empty text.
        const QPoint pos = outside ? plot.topLeft() - QPoint(5, 0)
                                   : QPoint(qRound(chart.pointAt(x, 0).x()), plot.center().y());
        QCOMPARE(chart.toolTipAt(pos), text);
    }

    void save_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("PNG") << "chart.png";
        QTest::newRow("SVG") << "chart.svg";
        QTest::newRow("upper-case extension") << "CHART.PNG";
    }

    void save()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        FaultChart chart;
        chart.resize(620, 340);
        chart.setSeries(equalSeries(3, cumulativeFaults(120)));
        chart.setMarkerLine(60, "Середина");
        const QString path = dir.filePath(name);
        QString error;
        QVERIFY2(chart.saveTo(path, &error), qPrintable(error));
        // Exactly one entry may exist after the save, under the name as given, upper case
        // included.
        QCOMPARE(entries(dir.path()), QStringList{name});

        if (name.endsWith("svg")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(&file);
            QVERIFY(xml.readNextStartElement());
            QCOMPARE(xml.name(), QLatin1String("svg"));
            // The root element alone proves little, so the reader goes through to the end; a file
            // cut short or badly nested shows up as an error only when the reader gets there. An
            // error also ends the loop.
            while (!xml.atEnd())
                xml.readNext();
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        } else {
            const QImage image(path, "PNG");
            QCOMPARE(image.size(), chart.size());
            // PNG is lossless, so the pixels must match exactly. The picture is converted first
            // because QImage also compares formats, and a loaded file may have another one than
            // the picture drawn in memory.
            QCOMPARE(image, chart.picture().convertToFormat(image.format()));
        }
    }

    // A save refused: the whole message names the file and the cause (%1 the
    // target, %2 the temporary folder); the folder is as it was and a named
    // pipe at the name is still one.
    void unwritableTarget_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // The %1 stays unfilled here; the test puts in both paths once the temporary folder
        // exists.
        const QString unwritten = QStringLiteral("Не удалось записать файл «%1»: ");
        QTest::newRow("missing folder, PNG") << "missing/chart.png" << unwritten + "папка «%2/missing» не существует";
        QTest::newRow("missing folder, SVG") << "missing/chart.svg" << unwritten + "папка «%2/missing» не существует";
        QTest::newRow("file as folder") << "plain.txt/chart.png" << unwritten + "часть пути не является папкой";
        // The folder's name ends in .png, so the extension is acceptable and the refusal has to
        // come from the folder itself.
        QTest::newRow("folder of that name") << "taken.png" << unwritten + "под этим именем уже есть папка";
        QTest::newRow("named pipe") << "pipe.png" << unwritten + "это именованный канал, а не обычный файл";
        QTest::newRow("unknown extension")
            << "chart.bmp"
            << "Не удалось сохранить график в файл «%1»: формат задаётся расширением имени: .png или .svg.";
    }

    void unwritableTarget()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QFile plain(dir.filePath("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY(QDir(dir.path()).mkdir("taken.png"));
        // A save that opened the pipe for writing could block until a reader came, and one that
        // renamed a finished file over it would destroy it.
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("pipe.png")).constData(), 0600), 0);
        // Taken after the file, folder and pipe are set up, so that any later difference comes
        // from the save.
        const QStringList before = entries(dir.path());

        FaultChart chart;
        chart.resize(500, 300);
        chart.setSeries(equalSeries(2, cumulativeFaults(50)));
        const QString path = dir.filePath(name);
        QString error;
        QVERIFY(!chart.saveTo(path, &error));
        // Both paths go into one arg() call, which replaces the markers in a single pass; a
        // percent sign with a digit in the first path can't be taken for the second marker.
        QCOMPARE(error, message.arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(dir.path())));
        QVERIFY(!QFileInfo(path).isFile());
        QCOMPARE(entries(dir.path()), before);
        QVERIFY(entries(dir.filePath("taken.png")).isEmpty());
        struct stat pipe;
        // The folder comparison can't see the pipe, so it is looked up directly. lstat() reports
        // the entry itself and would not follow a link put in its place.
        QCOMPARE(lstat(QFile::encodeName(dir.filePath("pipe.png")).constData(), &pipe), 0);
        QVERIFY(S_ISFIFO(pipe.st_mode));
    }

    void saveThroughDialog()
    {
        QTemporaryDir dir;
        FaultChart chart;
        chart.resize(500, 300);
        chart.setSeries(equalSeries(2, cumulativeFaults(50)));

        // The hook below reads this by reference on each call, so assigning to it decides what the
        // next dialog returns: first a name without extension, then a path in a missing folder,
        // then nothing, as when the user cancels.
        std::optional<QString> answer = dir.filePath("bare");
        QStringList filters;
        const SavePictureHook previousDialog = SetSavePictureHook([&](const SavePictureDialog& d) {
            filters = d.nameFilters();
            return answer;
        });
        QStringList messages;
        const MessageCatcher catcher(messages);

        QVERIFY(chart.actions().contains(chart.saveAction()));
        QCOMPARE(chart.saveAction()->text(), QString("Сохранить график…"));
        chart.saveAction()->trigger();
        QCOMPARE(filters, (QStringList{"PNG (*.png)", "SVG (*.svg)"}));
        // The chosen name had no extension, and the file written must have .png added.
        QCOMPARE(entries(dir.path()), QStringList{"bare.png"});
        QVERIFY(messages.isEmpty());

        answer = dir.filePath("missing/chart.svg");
        QVERIFY(!chart.saveWithDialog());
        // The failed save reports itself exactly once, and the text has to mention the missing
        // folder.
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.front().contains("missing"));

        answer.reset();
        QVERIFY(!chart.saveWithDialog());
        QCOMPARE(entries(dir.path()), QStringList{"bare.png"});
        SetSavePictureHook(previousDialog);
    }

    void longLineKeepsExtremes_data()
    {
        QTest::addColumn<int>("extreme");
        QTest::newRow("spike") << 1000;
        QTest::newRow("dip") << 0;
    }

    void longLineKeepsExtremes()
    {
        QFETCH(int, extreme);
        // One value among 100000 differs. At 700 pixels, more than 140 values share each column,
        // so drawing that skips or averages values would lose it.
        const int at = 54321;
        std::vector<int> values(100000, 500);
        values[at] = extreme;
        FaultChart chart;
        chart.resize(700, 360);
        // A floor and a ceiling far from the level, whatever the extreme.
        chart.setSeries({{"Пик", Colours[0], values, Qt::SolidLine, FaultChart::Marker::None},
                         {"Рамка", Colours[1], {0, 1000}, Qt::SolidLine, FaultChart::Marker::None, {1, 2}}});
        // References count from 1, so the value at index 54321 stands at x = 54322.
        const QPointF tip = chart.pointAt(at + 1, extreme);
        const QImage image = chart.picture();
        const int y = qRound(tip.y());
        // The window is 5 pixels wide and 8 high and extends from the tip towards the level of
        // 500: y - 1 to y + 6 for a spike, y - 6 to y + 1 for a dip. The level line is far outside
        // it, so only the stroke to the extreme can give pixels.
        const QRect window(qRound(tip.x()) - 2, extreme > 500 ? y - 1 : y - 6, 5, 8);
        QVERIFY(pixelsOf(image, window, Colours[0]) > 0);
    }

    // "Прервать" stops the sweep of the frames view once; the view then
    // offers to compute it anew, and that gives the whole chart.
    void cancelledSweepStartsAgain()
    {
        TCompareDialog dialog(nullptr);
        // Large enough that the click lands long before the sweep is over.
        std::vector<std::uint16_t> references(100000);
        // The remainder keeps each number below the 6000 passed to setRun(), which also fits 16
        // bits. The multiplier scatters the references instead of letting them run in sequence.
        for (std::size_t i = 0; i < references.size(); ++i)
            references[i] = static_cast<std::uint16_t>((i * 7919u + i / 13u) % 6000u);
        dialog.setRun(3, 6000, references, std::vector<bool>(references.size(), false));
        dialog.show();
        // Opening this tab is what starts the sweep, so the cancel button must be there at once.
        dialog.Views->setCurrentIndex(TCompareDialog::FramesViewTab);
        QVERIFY(dialog.CancelSweep->isVisible());
        QVERIFY(!dialog.RestartSweep->isVisible());
        QTest::mouseClick(dialog.CancelSweep, Qt::LeftButton);
        // The button is disabled at the click, which rules out a second request; the sweep itself
        // ends later, while the wait below lets events run.
        QVERIFY(!dialog.CancelSweep->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(dialog.RestartSweep->isVisible(), 60000);
        QVERIFY(!dialog.CancelSweep->isVisible());
        QVERIFY(!dialog.SweepProgress->isVisible());
        QCOMPARE(dialog.FramesText->text(), QStringLiteral("Расчёт прерван."));

        QTest::mouseClick(dialog.RestartSweep, Qt::LeftButton);
        QVERIFY(!dialog.RestartSweep->isVisible());
        // The first run left the button disabled, so a restart has to enable it again.
        QVERIFY(dialog.CancelSweep->isEnabled());
        // Hidden progress means only that the sweep has ended. The two checks after it tell a
        // finished sweep from an interrupted one.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.SweepProgress->isVisible(), 120000);
        QVERIFY(!dialog.RestartSweep->isVisible());
        QVERIFY(dialog.FramesText->text() != QStringLiteral("Расчёт прерван."));
    }
};

// Runs the slots with an application object, which widgets need. The include that follows brings
// in the moc output, required here because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestChart)
#include "tst_chart.moc"
