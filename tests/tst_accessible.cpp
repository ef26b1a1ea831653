// Tests of what a screen reader gets: the string grid as a table whose
// column headers are its title row, its cells and rows, the current row
// followed by the table's selection (its events are read through AT-SPI in
// the end-to-end test); every control of the main window and of the
// exercise window named and described; the chart's series as a
// table; labels joined into one text; the focus frame the style draws.
#include "features/ExerciseWindow.h"
#include "features/FaultChart.h"
#include "features/FramesView.h"
#include "features/SimulatorFeatures.h"
#include "features/TranslationWindow.h"
#include "platform/AccessibleTable.h"
#include "platform/ProgramStyle.h"
#include "platform/StringGrid.h"
#include "ui/Unit1.h"
#include "support/FeaturesTestSupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabBar>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QTableView>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// A grid of `rows` rows below its title row "A", "B", "C"; cell (c, r)
// reads "c:r".
std::unique_ptr<StringGrid> MakeGrid(int rows)
{
    auto grid = std::make_unique<StringGrid>(nullptr);
    grid->setColCount(3);
    grid->setRowCount(rows + 1);
    const QString titles[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int c = 0; c < 3; ++c) {
        grid->setCell(c, 0, titles[c]);
        for (int r = 1; r <= rows; ++r)
            grid->setCell(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
    }
    return grid;
}

// The controls a person reaches with the keyboard or the mouse among the
// widget's own and its windows', less the parts that Qt's controls are
// built of (a tab widget's bar, a view's scroll bars) and Qt's own dialogs.
bool IsOwnControl(const QWidget* w)
{
    if (w->focusPolicy() == Qt::NoFocus || w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    if (qobject_cast<const QTabBar*>(w) || qobject_cast<const QScrollBar*>(w) || qobject_cast<const QMenu*>(w)
        || qobject_cast<const QMenuBar*>(w))
        return false;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<const QFileDialog*>(p) || qobject_cast<const QTabBar*>(p))
            return false;
    }
    // The line edit inside a combo box or spin box is the box's.
    return !(w->parentWidget() && w->parentWidget()->focusProxy() == w);
}

QAccessibleTableInterface* TableOf(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->tableInterface() : nullptr;
}

} // namespace

class TestAccessible : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallAccessibility(); }

    void everyControlIsNamedAndDescribed_data();
    void everyControlIsNamedAndDescribed();
    void translationWindowNamedAndDescribed();
    void gridHeadersAreTheTitleRow();
    void gridCells_data();
    void gridCells();
    void gridFollowsTheCountsAndTheDisplayText();
    void currentRowIsSelected();
    void chartSeriesAsTable();
    void joinedLabelsReadAsOne();
    void focusFrameDrawnClearly();
};

void TestAccessible::everyControlIsNamedAndDescribed_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << QStringLiteral("main");
    QTest::newRow("exercise window, frames tab shown") << QStringLiteral("exercise");
}

void TestAccessible::everyControlIsNamedAndDescribed()
{
    QFETCH(QString, window);
    TVMSimulator mainWindow;
    ExerciseWindow exercise;
    QWidget* shown = &mainWindow;
    if (window == QLatin1String("exercise")) {
        shown = &exercise;
        exercise.tabs()->setCurrentIndex(ExerciseWindow::FramesTab);
        QTRY_VERIFY_WITH_TIMEOUT(!exercise.framesView()->sweepRunning(), 20000);
    } else {
        attachFeatures(mainWindow);
    }
    QStringList unnamed;
    int controls = 0;
    for (QWidget* w : shown->findChildren<QWidget*>()) {
        if (!IsOwnControl(w))
            continue;
        ++controls;
        if (w->accessibleName().trimmed().isEmpty() || w->accessibleDescription().trimmed().isEmpty())
            unnamed << QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName());
    }
    for (const QString& name : unnamed)
        qWarning("no accessible name or description: %s", qPrintable(name));
    QVERIFY(controls > 20);
    QVERIFY(unnamed.isEmpty());
}

// The translation window's controls, the check mode's form shown.
void TestAccessible::translationWindowNamedAndDescribed()
{
    TranslationWindow window;
    window.setCheckMode(true);
    QStringList unnamed;
    int controls = 0;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!IsOwnControl(w))
            continue;
        ++controls;
        if (w->accessibleName().trimmed().isEmpty() || w->accessibleDescription().trimmed().isEmpty())
            unnamed << QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName());
    }
    for (const QString& name : unnamed)
        qWarning("no accessible name or description: %s", qPrintable(name));
    QVERIFY(controls > 20);
    QVERIFY(unnamed.isEmpty());
}

void TestAccessible::gridHeadersAreTheTitleRow()
{
    auto grid = MakeGrid(4);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid.get());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Table);
    QAccessibleTableInterface* table = iface->tableInterface();
    QVERIFY(table);
    // The title row is no row of the table: four rows, three columns.
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->columnDescription(0), QStringLiteral("A"));
    QCOMPARE(table->columnDescription(2), QStringLiteral("C"));
    // Each cell names its column header, which the children list first.
    QAccessibleInterface* cell = table->cellAt(0, 1);
    QVERIFY(cell && cell->tableCellInterface());
    const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers.first()->role(), QAccessible::ColumnHeader);
    QCOMPARE(headers.first()->text(QAccessible::Name), QStringLiteral("B"));
    QCOMPARE(iface->childCount(), 3 * 5);
    QCOMPARE(iface->child(1), headers.first());
    QCOMPARE(iface->child(3 + 1), cell);
    QCOMPARE(iface->indexOfChild(cell), 4);
    QCOMPARE(cell->parent(), iface);
    // The grid's data are as they were.
    QCOMPARE(grid->cell(1, 0), QStringLiteral("B"));
    QCOMPARE(grid->rowCount(), 5);
}

void TestAccessible::gridCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 0 << 0 << "0:1";
    QTest::newRow("middle") << 1 << 2 << "2:2";
    QTest::newRow("last") << 3 << 2 << "2:4";
}

void TestAccessible::gridCells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    auto grid = MakeGrid(4);
    QAccessibleTableInterface* table = TableOf(grid.get());
    QAccessibleInterface* cell = table->cellAt(row, column);
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), text);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), column);
    // The same place is the same interface.
    QCOMPARE(table->cellAt(row, column), cell);
    QVERIFY(!table->cellAt(4, 0));
    QVERIFY(!table->cellAt(0, 3));
}

void TestAccessible::gridFollowsTheCountsAndTheDisplayText()
{
    auto grid = MakeGrid(4);
    QAccessibleTableInterface* table = TableOf(grid.get());
    QAccessibleInterface* last = table->cellAt(3, 0);
    grid->setRowCount(3);
    QCOMPARE(table->rowCount(), 2);
    QVERIFY(!last->isValid());
    grid->setRowCount(5);
    QVERIFY(last->isValid());
    grid->setCell(0, 4, QStringLiteral("new"));
    QCOMPARE(last->text(QAccessible::Name), QStringLiteral("new"));
    // What the grid shows is what is read: the title row translated too.
    grid->setDisplayText([](int, int row, const QString& text) { return row == 0 ? text + QLatin1Char('!') : text; });
    QCOMPARE(table->columnDescription(0), QStringLiteral("A!"));
}

void TestAccessible::currentRowIsSelected()
{
    auto grid = MakeGrid(4);
    QAccessibleTableInterface* table = TableOf(grid.get());
    QCOMPARE(table->selectedRows(), QList<int>{0});
    QVERIFY(table->cellAt(0, 1)->state().selected);
    QVERIFY(!table->cellAt(2, 1)->state().selected);

    grid->setRow(3);
    QCOMPARE(table->selectedRows(), QList<int>{2});
    QVERIFY(table->cellAt(2, 1)->state().selected);
    QVERIFY(!table->cellAt(0, 1)->state().selected);
}

void TestAccessible::chartSeriesAsTable()
{
    FaultChart chart;
    std::vector<FaultChart::Series> series(2);
    series[0].name = QStringLiteral("LRU");
    series[0].cumulative = {1, 2, 2};
    series[1].name = QStringLiteral("FIFO");
    series[1].cumulative = {1, 2};
    chart.setSeries(series);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&chart);
    QVERIFY(iface && iface->tableInterface());
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    QAccessibleTableInterface* table = iface->tableInterface();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->columnDescription(0), chart.xAxisTitle());
    QCOMPARE(table->columnDescription(1), QStringLiteral("LRU"));
    QCOMPARE(table->columnDescription(2), QStringLiteral("FIFO"));
    QCOMPARE(table->cellAt(2, 0)->text(QAccessible::Name), QStringLiteral("3"));
    QCOMPARE(table->cellAt(2, 1)->text(QAccessible::Name), QStringLiteral("2"));
    QCOMPARE(table->cellAt(2, 2)->text(QAccessible::Name), QString());
    // The series given later are read as they are now.
    chart.setSeries({});
    QCOMPARE(table->rowCount(), 0);
}

void TestAccessible::joinedLabelsReadAsOne()
{
    QWidget parent;
    std::vector<QLabel*> labels;
    for (const char* text : {"Вы всегда можете \n", "изменить ход,", "<b>выделив</b> строку"})
        labels.push_back(new QLabel(QString::fromUtf8(text), &parent));
    parent.show();
    JoinAccessibleText(labels);
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(labels[0]);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Вы всегда можете изменить ход, выделив строку"));
    QVERIFY(!first->state().invisible);
    QAccessibleInterface* second = QAccessible::queryAccessibleInterface(labels[1]);
    QCOMPARE(second->text(QAccessible::Name), QString());
    QVERIFY(second->state().invisible);
    // A hidden part is not read; the labels keep their own texts.
    labels[2]->hide();
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Вы всегда можете изменить ход,"));
    QCOMPARE(labels[1]->text(), QStringLiteral("изменить ход,"));
}

void TestAccessible::focusFrameDrawnClearly()
{
    ProgramStyle style(QStringLiteral("Fusion"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionFocusRect option;
    option.rect = image.rect();
    option.state = QStyle::State_HasFocus; // no keyboard focus change: drawn all the same
    option.palette = QApplication::palette();
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
    }
    const QColor highlight = option.palette.color(QPalette::Active, QPalette::Highlight);
    // Two pixels wide on every side, inside the rectangle; the inside untouched.
    for (const QPoint p : {QPoint(0, 10), QPoint(1, 10), QPoint(39, 10), QPoint(38, 10), QPoint(20, 0), QPoint(20, 19)})
        QCOMPARE(image.pixelColor(p), highlight);
    QCOMPARE(image.pixelColor(QPoint(20, 10)), QColor(Qt::white));
    QCOMPARE(image.pixelColor(QPoint(2, 10)), QColor(Qt::white));

    // A focused button draws it inside its rectangle: a line of highlight
    // pixels across its middle, both sides.
    QPushButton button(QStringLiteral("Выполнение"));
    button.setStyle(&style);
    button.resize(150, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(button.hasFocus());
    const QImage unfocused = [&] {
        QPushButton other(QStringLiteral("Выполнение"));
        other.setStyle(&style);
        other.resize(150, 40);
        return other.grab().toImage();
    }();
    const QImage focused = button.grab().toImage();
    QCOMPARE(focused.size(), unfocused.size());
    int framed = 0;
    for (int x = 0; x < focused.width(); ++x) {
        for (int y = 0; y < focused.height(); ++y) {
            if (focused.pixelColor(x, y) == highlight && unfocused.pixelColor(x, y) != highlight)
                ++framed;
        }
    }
    QVERIFY(framed > 2 * (150 + 40));

    // Views get the frame around them from the focus frame widget.
    QTableView view;
    QLabel label;
    QVERIFY(ProgramStyle::framedAround(&view));
    QVERIFY(!ProgramStyle::framedAround(&label));
}

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
