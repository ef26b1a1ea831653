// The about box: its texts and where they stand, the version, and closing it.
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "support/ProgramTexts.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Where a label actually paints: its picture, or the ink of its text.
QRect inkRect(const QLabel* label)
{
    // A label's rectangle can be much larger than its letters, so overlap is judged by what is
    // painted. Both results are in the parent's coordinates, which makes labels of the same panel
    // comparable.
    if (!label->pixmap().isNull())
        return label->geometry();
    const QFontMetrics metrics(label->font());
    const int free = label->width() - metrics.horizontalAdvance(label->text());
    const Qt::Alignment align = label->alignment();
    // Repeats the label's own placing of its text: with 40 pixels free, centred text starts at 20,
    // right-aligned text at 40 and other text at 0.
    const int dx = align & Qt::AlignHCenter ? free / 2 : align & Qt::AlignRight ? free : 0;
    const int dy = align & Qt::AlignTop ? 0 : (label->height() - metrics.height()) / 2;
    // tightBoundingRect() measures from the baseline, with the letters above it at negative y;
    // adding the ascent moves it down from the top of the line to the baseline.
    return metrics.tightBoundingRect(label->text()).translated(label->x() + dx, label->y() + dy + metrics.ascent());
}

} // namespace

// Each test function builds a window of its own and reaches the box through it, so none depends on
// what another left behind.
class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void box()
    {
        TVMSimulator window;
        TAboutBox* box = window.AboutBox;
        QCOMPARE(box->objectName(), QString("AboutBox"));
        QCOMPARE(box->windowTitle(), QString("Авторы"));
        QCOMPARE(box->size(), QSize(377, 246));
        // Equal minimum and maximum sizes mean the user cannot resize the box.
        QCOMPARE(box->minimumSize(), box->maximumSize());
        QCOMPARE(box->font().pixelSize(), 11);
        QCOMPARE(box->Panel1->geometry(), QRect(7, 7, 363, 194));
        QCOMPARE(box->Emblem->geometry(), QRect(7, 7, 85, 85));
        QVERIFY(!box->Emblem->pixmap().isNull());
        QCOMPARE(box->CloseButton->text(), QString("Закрыть"));
        QCOMPARE(box->CloseButton->geometry(), QRect(111, 213, 163, 25));
        QVERIFY(box->CloseButton->font().bold());
        QVERIFY(box->CloseButton->isDefault());
    }

    void labels_data()
    {
        // labels() runs once for each row below. It fetches the columns by name, so a renamed
        // column has to be renamed there too.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("product") << "ProductCaption" << "Продукт" << QPoint(195, 13) << false << false;
        QTest::newRow("version caption") << "VersionCaption" << "Версия" << QPoint(163, 46) << false << false;
        // The expected text is the VMSIM_VERSION macro, so this row needs no edit when the version
        // changes.
        QTest::newRow("version") << "Version" << VMSIM_VERSION << QPoint(205, 46) << true << false;
        QTest::newRow("comments") << "CommentsCaption" << "Комментарии" << QPoint(138, 145) << false << false;
        QTest::newRow("description 1") << "Comments1" << "Виртуальная память  страничной организации"
                                       << QPoint(56, 161) << false << true;
        QTest::newRow("description 2") << "Comments2" << " с прямым отображением" << QPoint(111, 174) << false
                                       << true;
    }
    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, at);
        TVMSimulator window;
        const auto* label = window.AboutBox->Panel1->findChild<QLabel*>(name);
        // findChild() returns null for an unknown name; this ends the row before the pointer is
        // used.
        QVERIFY(label);
        QTEST(label->text(), "text");
        QCOMPARE(label->pos(), at);
        QTEST(label->font().bold(), "bold");
        QTEST(label->font().italic(), "italic");
    }

    void title()
    {
        TVMSimulator window;
        const QLabel* title = window.AboutBox->ProductName;
        QCOMPARE(title->text(), Texts::WindowTitle);
        QVERIFY(title->font().bold());
        QCOMPARE(title->font().pixelSize(), 15);
        const QFontMetrics metrics(title->font()); // monospaced
        // A narrow Latin letter and a wide Cyrillic one have the same advance only if the font is
        // monospaced for both alphabets.
        QCOMPARE(metrics.horizontalAdvance('i'), metrics.horizontalAdvance(QChar(0x0416)));
        QVERIFY(title->alignment() & Qt::AlignHCenter);
        // Centred on the field 104 .. 355 (to the pixel).
        QVERIFY(std::abs(2 * title->x() + title->width() - (2 * 104 + 251)) <= 1);
        QCOMPARE(title->y(), 26);
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    void creditsNameRolesInBoldItalic()
    {
        TVMSimulator window;
        const QFrame* panel = window.AboutBox->Panel1;
        int lines = 0;
        // The anchored pattern takes names such as Credit1 and leaves out the CreditCaption
        // labels, which are looked up one by one below.
        for (const QLabel* label : panel->findChildren<QLabel*>(QRegularExpression("^Credit\\d+$"))) {
            ++lines;
            QVERIFY(label->font().bold() && label->font().italic());
            // Keeps the credits between the version line at y 46 and the comments caption at y
            // 145.
            QVERIFY(label->y() >= 72 && label->y() <= 117);
            QVERIFY(!label->text().trimmed().isEmpty());
            // mid(6) cuts off "Credit", so Credit2 is paired with CreditCaption2.
            const auto* caption = panel->findChild<QLabel*>("CreditCaption" + label->objectName().mid(6));
            QVERIFY(caption);
            QVERIFY(caption->text().endsWith(':'));
            QCOMPARE(caption->y(), label->y());
            // right() is the last pixel inside the rectangle: a caption at x 10 with width 50 ends
            // at 59, and a credit may begin at 60.
            QVERIFY(caption->geometry().right() < label->x());
        }
        // Without this count the test would pass when no label matched the pattern.
        QVERIFY(lines >= 2);
    }

    void everyTextFitsItsPlace()
    {
        TVMSimulator window;
        TAboutBox* box = window.AboutBox;
        box->show();
        // The sizes are taken once the box is on screen, when its style and fonts have been
        // applied.
        QVERIFY(QTest::qWaitForWindowExposed(box));
        const QRect inside = box->Panel1->contentsRect();
        const QList<QLabel*> labels = box->Panel1->findChildren<QLabel*>();
        for (const QLabel* label : labels) {
            const QString what = label->objectName() + ": " + label->text();
            // contentsRect() leaves out the panel's frame, so a label lying on the border fails as
            // well.
            QVERIFY2(inside.contains(label->geometry()), qPrintable(what));
            // A picture has no text to measure, so the emblem is tested only for its place and for
            // overlap.
            if (label->pixmap().isNull()) {
                const QSize text = label->fontMetrics().size(0, label->text());
                QVERIFY2(text.width() <= label->width() && text.height() <= label->height(), qPrintable(what));
            }
            // No text runs into another or into the emblem.
            for (const QLabel* other : labels)
                if (other != label)
                    QVERIFY2(!inkRect(label).intersects(inkRect(other)),
                             qPrintable(what + " / " + other->objectName()));
        }
    }

    void closeAccepts()
    {
        TVMSimulator window;
        TAboutBox* box = window.AboutBox;
        bool shown = false;
        // Queued before the box opens, because trigger() returns only after it is closed.
        // Visibility has to be noted in here, while the box is still up.
        QTimer::singleShot(0, box, [&] {
            shown = box->isVisible();
            box->CloseButton->click();
        });
        window.About->trigger();
        QVERIFY(shown);
        QVERIFY(!box->isVisible());
        QCOMPARE(box->result(), int(QDialog::Accepted));

        // Enter presses the default button.
        QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
        box->setResult(QDialog::Rejected);
        // exec() runs the event loop in which the queued key press arrives; if Enter did not close
        // the box, this call would not return.
        QCOMPARE(box->exec(), int(QDialog::Accepted));
    }
};

// The class is declared in a source file, so its moc output has to be included below, or its
// meta-object would be missing at link time.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
