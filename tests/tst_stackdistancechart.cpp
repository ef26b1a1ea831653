// The stack-distance histogram and the working-set view: their values as
// the analysis gives them and as text, the bars of a long string, the frame
// count's hits and faults told apart by more than colour, the accessible
// names, and the chart beside the faults-for-every-frame-count curve in a
// window (VMSIM_SHOW_MS=n keeps that window shown n ms, for a look).
#include "analysis/FrameSweep.h"
#include "features/FaultChart.h"
#include "features/StackDistanceChart.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>
#include <random>

namespace {

using Refs = std::vector<PageNumber>;

const Refs Textbook = {7, 0, 1, 2, 0, 3, 0, 4, 2, 3, 0, 3, 2, 1, 2, 0, 1, 7, 0, 1};

Refs uniform(std::size_t length, int pages, std::uint64_t seed)
{
    std::mt19937_64 gen(seed);
    Refs refs(length);
    for (PageNumber& r : refs)
        r = PageNumber(gen() % std::uint64_t(pages));
    return refs;
}

// A program's kind of string: a loop over a working set that moves now and
// then, with a few jumps far away.
Refs phases(std::size_t length, std::uint64_t seed)
{
    std::mt19937_64 gen(seed);
    Refs refs;
    int base = 0;
    while (refs.size() < length) {
        const int span = 20 + int(gen() % 40);
        for (int round = 0; round < 30 && refs.size() < length; ++round)
            for (int i = 0; i < span && refs.size() < length; ++i)
                refs.push_back(PageNumber(gen() % 10 == 0 ? 200 + gen() % 300 : std::uint64_t(base + i)));
        base = int(gen() % 150);
    }
    return refs;
}

int pixelsNear(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - colour.red()) < 24 && std::abs(qGreen(p) - colour.green()) < 24
                && std::abs(qBlue(p) - colour.blue()) < 24)
                ++count;
        }
    return count;
}

} // namespace

class TestStackDistanceChart : public QObject {
    Q_OBJECT
private slots:
    void textbookString()
    {
        StackDistanceChart chart;
        chart.resize(700, 450);
        chart.setReferences(Textbook);
        chart.setFrames(3);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QCOMPARE(chart.histogram().atDistance, (std::vector<int>{0, 3, 5, 4, 1, 1}));
        QCOMPARE(chart.histogram().coldMisses, 6);
        QCOMPARE(chart.window(), 20); // the whole string, shorter than the default
        chart.setWindow(4);
        QCOMPARE(chart.workingSet().window, 4);
        QCOMPARE(chart.workingSet().average, 3.2);
        QCOMPARE(chart.workingSetChart()->series().size(), std::size_t(1));
        QCOMPARE(chart.workingSetChart()->series().front().cumulative, chart.workingSet().sizes);
        QCOMPARE(chart.valuesText(), QStringLiteral("Обращений: 20\n"
                                                    "Первые обращения к страницам: 6\n"
                                                    "Расстояние 2, обращений: 3\n"
                                                    "Расстояние 3, обращений: 5\n"
                                                    "Расстояние 4, обращений: 4\n"
                                                    "Расстояние 5, обращений: 1\n"
                                                    "Расстояние 6, обращений: 1\n"
                                                    "Окно рабочего множества τ: 4\n"
                                                    "Средний размер рабочего множества: 3,20\n"
                                                    "Наибольший размер рабочего множества: 4"));
        QCOMPARE(chart.summaryText(),
                 QStringLiteral("Обращений: 20, из них первых обращений к страницам: 6. Чаще всего расстояния в стеке: "
                                "3 (обращений: 5), 4 (обращений: 4), 2 (обращений: 3). LRU с числом кадров 3: сбоев 12. "
                                "Рабочее множество при τ = 4: среднее число страниц 3,20, наибольшее 4."));
        QCOMPARE(chart.accessibleDescription(), chart.summaryText());
        QCOMPARE(chart.plot()->accessibleDescription(), chart.summaryText());

        // One bar a distance; the tooltip over the bar of distance 3.
        const std::vector<StackDistancePlot::Bar> bars = chart.plot()->bars();
        QCOMPARE(bars.size(), std::size_t(6));
        const QRect plot = chart.plot()->plotRect();
        const QPoint third(plot.left() + int(plot.width() * 2.5 / 6), plot.center().y());
        QCOMPARE(chart.plot()->toolTipAt(third), QStringLiteral("Расстояние 3, обращений: 5"));
        QVERIFY(chart.plot()->toolTipAt(QPoint(1, 1)).isEmpty());
    }

    // A long string over many pages: bars of equal ranges, a few pixels
    // wide at least, holding every reference that hit.
    void manyDistances()
    {
        StackDistancePlot plot;
        plot.resize(600, 300);
        const Refs refs = uniform(200000, 65536, 3);
        plot.setHistogram(StackDistances(refs));
        const std::vector<StackDistancePlot::Bar> bars = plot.bars();
        QVERIFY(bars.size() > 50);
        QVERIFY(int(bars.size()) <= plot.width() / 3);
        qint64 hits = 0;
        int next = 1;
        for (const StackDistancePlot::Bar& bar : bars) {
            QCOMPARE(bar.first, next);
            QVERIFY(bar.last >= bar.first);
            next = bar.last + 1;
            hits += bar.references;
        }
        QCOMPARE(next - 1, int(plot.histogram().atDistance.size()));
        QCOMPARE(hits + plot.histogram().coldMisses, qint64(refs.size()));
        // A range ends at the frame count, the others as wide as before.
        plot.setFrames(1000);
        const std::vector<StackDistancePlot::Bar> split = plot.bars();
        QVERIFY(std::any_of(split.begin(), split.end(), [](const StackDistancePlot::Bar& b) { return b.last == 1000; }));
        QCOMPARE(split.back().last, bars.back().last);
        QCOMPARE(split[1].last - split[1].first, bars[1].last - bars[1].first);
    }

    // With a frame count, the bars up to it are filled, those beyond it
    // hatched in another colour; without one all are filled.
    void framesSplitTheBars()
    {
        StackDistancePlot plot;
        plot.resize(500, 300);
        plot.setHistogram(StackDistances(phases(20000, 5)));
        const QColor hit(0x1f, 0x77, 0xb4);
        const QColor hatch = QColor(0xff, 0x7f, 0x0e).darker(150);
        const QImage whole = plot.grab().toImage();
        QVERIFY(pixelsNear(whole, hit) > 500);
        QCOMPARE(pixelsNear(whole, hatch), 0);
        plot.setFrames(40);
        const QImage split = plot.grab().toImage();
        QVERIFY(pixelsNear(split, hit) > 100);
        QVERIFY(pixelsNear(split, hatch) > 100);
    }

    void accessibleNames()
    {
        StackDistanceChart chart;
        chart.setReferences(Textbook);
        QVERIFY(!chart.accessibleName().isEmpty());
        for (QWidget* w : std::initializer_list<QWidget*>{chart.plot(), chart.workingSetChart(), chart.views(),
                                                          chart.findChild<QSpinBox*>()}) {
            QVERIFY(w);
            QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
        }
        for (QLabel* label : chart.findChildren<QLabel*>())
            QVERIFY(!label->accessibleName().isEmpty() || label->buddy());
        QCOMPARE(chart.views()->tabText(0), QStringLiteral("Расстояния в стеке"));
        QCOMPARE(chart.views()->tabText(1), QStringLiteral("Рабочее множество"));
    }

    // Values computed elsewhere: the window cannot change without the
    // references.
    void givenData()
    {
        StackDistanceChart chart;
        chart.setData(StackDistances(Textbook), WorkingSet(Textbook, 3));
        QCOMPARE(chart.histogram().coldMisses, 6);
        QCOMPARE(chart.window(), 3);
        QVERIFY(!chart.findChild<QSpinBox*>()->isEnabled());
        chart.setData({}, {});
        QCOMPARE(chart.summaryText(), QStringLiteral("Нет обращений."));
        QVERIFY(!chart.plot()->grab().isNull());
    }

    // Beside the curve of LRU, FIFO and OPT for every frame count, in a
    // window of its own.
    void besideTheCurve()
    {
        const Refs refs = phases(100000, 11);
        const int pages = 500;
        SweepRequest request;
        request.strategies = {StrategyId::Lru, StrategyId::Fifo, StrategyId::Opt};
        request.maxFrames = 120;
        request.virtualPages = pages;
        request.start = ReplayStart::Cold;
        request.references = refs;
        const SweepResult sweep = RunSweep(request);
        QWidget window;
        window.setWindowTitle(QStringLiteral("vmsim: stack distances"));
        auto* layout = new QHBoxLayout(&window);
        auto* curve = new FaultChart(&window);
        std::vector<FaultChart::Series> series;
        const QColor colours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x9a, 0x1b, 0x9a)};
        for (std::size_t i = 0; i < sweep.curves.size(); ++i) {
            FaultChart::Series s;
            s.name = StrategyTitle(sweep.curves[i].strategy);
            s.color = colours[i];
            s.cumulative = sweep.curves[i].faults;
            for (int n = 1; n <= request.maxFrames; ++n)
                s.x.push_back(n);
            series.push_back(std::move(s));
        }
        curve->setSeries(std::move(series));
        curve->setAxisTitles(QStringLiteral("Кадры"), QStringLiteral("Страничные прерывания"));
        curve->setMarkerLine(40, QStringLiteral("40"));
        auto* chart = new StackDistanceChart(&window);
        chart->setReferences(refs);
        chart->setFrames(40);
        layout->addWidget(curve, 1);
        layout->addWidget(chart, 1);
        window.resize(1200, 520);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The histogram's LRU faults are the sweep's.
        QCOMPARE(chart->histogram().lruCurve(request.maxFrames), sweep.curves.front().faults);
        const int hold = qEnvironmentVariableIntValue("VMSIM_SHOW_MS");
        if (hold > 0) {
            QTest::qWait(hold / 2);
            chart->views()->setCurrentIndex(1);
            QTest::qWait(hold / 2);
        }
    }
};

QTEST_MAIN(TestStackDistanceChart)
#include "tst_stackdistancechart.moc"
