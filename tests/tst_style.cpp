// The program's style paints tall controls in bands: the pixels must be
// exactly those it paints without bands, in every state the controls take,
// at every pixel ratio, over whatever lies beneath.
#include "platform/ProgramStyle.h"
#include "support/FeaturesTestSupport.h"
#include "support/Parameters.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QStyleOptionTabWidgetFrame>
#include <QtTest>


class TestStyle : public QObject {
    Q_OBJECT
private slots:
    void samePixelsAsTheWrappedStyle_data();
    void samePixelsAsTheWrappedStyle();
    void wholeWindowUnchanged();
};

namespace {

class ScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;
    using QScrollBar::initStyleOption;
};

// Draws one control with `style` onto an image that already holds a
// pattern, so that anything the style leaves transparent would show.
QImage draw(QStyle& style, const QString& kind, const QSize& size, int value, QStyle::SubControls active,
            QStyle::State state, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(30, 120, 200));
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(0, 0), size / 2), QColor(250, 40, 40, 128));
    if (kind == QLatin1String("tabs")) {
        QStyleOptionTabWidgetFrame option;
        option.rect = QRect(QPoint(0, 0), size);
        option.palette = style.standardPalette();
        option.state = QStyle::State_Enabled;
        option.tabBarSize = QSize(120, 24);
        option.lineWidth = style.pixelMetric(QStyle::PM_DefaultFrameWidth);
        style.drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter);
        return image;
    }
    ScrollBar bar(kind == QLatin1String("horizontal") ? Qt::Horizontal : Qt::Vertical);
    bar.setStyle(&style);
    bar.setRange(0, 65530);
    bar.setPageStep(kind == QLatin1String("long slider") ? 200000 : 13);
    bar.setValue(value);
    bar.resize(size);
    QStyleOptionSlider option;
    bar.initStyleOption(&option);
    // As the bar's own paint event asks for it: every part.
    option.subControls = QStyle::SC_All;
    option.palette = style.standardPalette();
    option.activeSubControls = active;
    option.state |= state;
    style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
    return image;
}

} // namespace

void TestStyle::samePixelsAsTheWrappedStyle_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("state");
    QTest::addColumn<qreal>("ratio");
    const int none = QStyle::SC_None;
    const int plain = QStyle::State_None;
    QTest::newRow("bar at the top") << "bar" << QSize(14, 241) << 0 << none << plain << 1.0;
    QTest::newRow("bar in the middle") << "bar" << QSize(14, 222) << 30000 << none << plain << 1.0;
    QTest::newRow("bar at the end") << "bar" << QSize(16, 500) << 65530 << none << plain << 1.0;
    QTest::newRow("slider as long as the groove") << "long slider" << QSize(14, 300) << 0 << none << plain << 1.0;
    QTest::newRow("short bar, drawn at once") << "bar" << QSize(14, 60) << 100 << none << plain << 1.0;
    QTest::newRow("two bands exactly") << "bar" << QSize(14, 128) << 7 << none << plain << 1.0;
    QTest::newRow("slider hovered") << "bar" << QSize(14, 241) << 9000 << int(QStyle::SC_ScrollBarSlider)
                                    << int(QStyle::State_MouseOver) << 1.0;
    QTest::newRow("slider pressed") << "bar" << QSize(14, 241) << 9000 << int(QStyle::SC_ScrollBarSlider)
                                    << int(QStyle::State_Sunken) << 1.0;
    QTest::newRow("down arrow pressed") << "bar" << QSize(14, 241) << 9000 << int(QStyle::SC_ScrollBarAddLine)
                                        << int(QStyle::State_Sunken) << 1.0;
    QTest::newRow("horizontal bar") << "horizontal" << QSize(300, 14) << 9000 << none << plain << 1.0;
    QTest::newRow("bar at twice the pixels") << "bar" << QSize(14, 241) << 1234 << none << plain << 2.0;
    QTest::newRow("bar at 1.5, drawn at once") << "bar" << QSize(14, 333) << 40000 << none << plain << 1.5;
    QTest::newRow("tab frame") << "tabs" << QSize(457, 267) << 0 << none << plain << 1.0;
    QTest::newRow("tab frame at twice the pixels") << "tabs" << QSize(302, 289) << 0 << none << plain << 2.0;
}

void TestStyle::samePixelsAsTheWrappedStyle()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(int, value);
    QFETCH(int, active);
    QFETCH(int, state);
    QFETCH(qreal, ratio);
    // Each on a Fusion of its own, so that neither shares the other's.
    ProgramStyle plain(QStringLiteral("Fusion"));
    plain.setDrawsInBands(false);
    ProgramStyle banded(QStringLiteral("Fusion"));
    const auto subControls = QStyle::SubControls(active);
    const auto states = QStyle::State(state);
    const QImage expected = draw(plain, kind, size, value, subControls, states, ratio);
    const QImage actual = draw(banded, kind, size, value, subControls, states, ratio);
    QCOMPARE(actual.size(), expected.size());
    QVERIFY(actual == expected);
}

// The main window as the program shows it, with a listing and a few steps,
// grabbed under the plain style and under the program's.
void TestStyle::wholeWindowUnchanged()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    TVMSimulator window;
    attachFeatures(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    runParameterCommand(window, parameterTexts(200, 300, 300, 20, 4));
    window.LoadClick();
    for (int i = 0; i < 5; ++i)
        window.RunClick();
    // Each style set anew, the window laid out again under it, and grabbed
    // once it has settled (two grabs alike); the focus given to the listing
    // anew, so that the focus frame, which follows the focus, is in both.
    const auto grabUnder = [&window](QStyle* style) {
        QApplication::setStyle(style);
        window.activateWindow();
        window.UnDoBtn->setFocus();
        window.WorkMemoryGrid->setFocus();
        QImage last;
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            const QImage now = window.grab().toImage();
            if (now == last)
                break;
            last = now;
        }
        return last;
    };
    auto* without = new ProgramStyle(QStringLiteral("Fusion"));
    without->setDrawsInBands(false);
    const QImage plain = grabUnder(without);
    const QImage banded = grabUnder(new ProgramStyle(QStringLiteral("Fusion")));
    QCOMPARE(banded.size(), plain.size());
    QVERIFY(banded == plain);
}

QTEST_MAIN(TestStyle)
#include "tst_style.moc"
