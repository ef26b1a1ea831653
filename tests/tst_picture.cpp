// Saving a picture of the main window: the name rule, the file written, the
// picture's content, unwritable targets, the dialog's folder and cancelling.
#include "platform/MessageBox.h"
#include "platform/SavePictureDialog.h"
#include "platform/WindowPicture.h"
#include "features/StartHint.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {

// Distinct colours and dark pixels of a part of an image.
struct Census {
    int colours = 0;
    // Counts pixels whose qGray value is below 80. Text in black (0) counts, and so does pure blue
    // (255 * 5 / 32 = 39), while pure red (87) does not.
    int dark = 0;
};

// Visits every pixel of area once. QRect's bottom() and right() are the last row and column inside
// it, hence the <= in both loops. The area must lie within the image, since pixel() has no valid
// value outside it.
Census census(const QImage& image, const QRect& area)
{
    QSet<QRgb> colours;
    Census c;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            colours.insert(p);
            c.dark += qGray(p) < 80;
        }
    c.colours = static_cast<int>(colours.size());
    return c;
}

// Names everything in a folder, hidden entries and subfolders included, so that a leftover
// temporary file would show up too. Sorting by name makes two listings comparable with ==.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

// Drives the real main window through its save button, with a hook standing in for the user at the
// dialog. A test queues its answers, clicks SaveImageBtn, then checks the temporary folder, the
// messages caught and the folders the dialog started in. init() and cleanup() renew all of this
// shared state around each test function and each data row.
class TestPicture : public QObject {
    Q_OBJECT
private:
    QList<QPair<MessageType, QString>> m_messages;
    std::optional<MessageCatcher> m_catcher; // the messages of the test function
    QStringList m_shownIn;                      // the dialog's folder at each showing
    // Taken from the front, one for each showing. nullopt is a cancel, and so is a list that has
    // run out.
    QList<std::optional<QString>> m_answers;    // what the "user" picks, in turn
    // Optional, so that each test gets a new folder: destroying a QTemporaryDir removes it with
    // its contents.
    std::optional<QTemporaryDir> m_dir;

    // Usable only between init() and cleanup(), while m_dir holds a folder. The name is relative
    // to that folder; nothing is created.
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // Waits until the window is really on screen, because visibility and geometry are settled only
    // then and the tests compare picture sizes with them.
    static void showWindow(TVMSimulator& window)
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

private slots:
    void init()
    {
        m_messages.clear();
        m_shownIn.clear();
        m_answers.clear();
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        m_catcher.emplace(m_messages);
        // The hook captures this and stays registered outside the object, so cleanup() has to take
        // it away again.
        SetSavePictureHook([this](const SavePictureDialog& dialog) -> std::optional<QString> {
            // Noted before the answer is given, so entry i is the folder the dialog started in at
            // showing i, not the one picked there.
            m_shownIn.append(dialog.directory().absolutePath());
            // takeFirst() must not be called on an empty list, hence the check before it.
            return m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
        });
    }
    // Qt Test calls this after a failed test as well, so neither the hook nor the folder of one
    // test reaches the next.
    void cleanup()
    {
        SetSavePictureHook({});
        m_catcher.reset();
        m_dir.reset();
    }

    void forceExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("forced");
        QTest::newRow("other extension") << "picture.txt" << "picture.bmp";
        QTest::newRow("no extension") << "picture" << "picture.bmp";
        QTest::newRow("already bmp") << "picture.bmp" << "picture.bmp";
        // An extension that differs only in case is rewritten too, so the result ends in lower
        // case whatever was typed.
        QTest::newRow("upper case bmp") << "picture.BMP" << "picture.bmp";
        QTest::newRow("only the last extension") << "a.tar.gz" << "a.tar.bmp";
        // A dot before the last slash belongs to the folder and is no extension: .bmp is appended
        // to "c" and "a.b" is left alone.
        QTest::newRow("dot in the folder only") << "a.b/c" << "a.b/c.bmp";
        QTest::newRow("dots in both") << "/x.y/c.txt" << "/x.y/c.bmp";
        // The last dot starts an empty extension, which is replaced: "pic." becomes "pic.bmp", not
        // "pic..bmp".
        QTest::newRow("trailing dot") << "pic." << "pic.bmp";
    }
    void forceExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, forced);
        QCOMPARE(ForceExtension(name, ".bmp"), forced);
    }

    void savesUnderTheForcedName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("txt") << "picture.txt" << "picture.bmp";
        QTest::newRow("no extension") << "picture" << "picture.bmp";
        QTest::newRow("bmp") << "shot.bmp" << "shot.bmp";
    }
    void savesUnderTheForcedName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        TVMSimulator window;
        attachFeatures(window);
        showWindow(window);
        m_answers = {path(chosen)};
        window.SaveImageBtn->click();
        QCOMPARE(m_messages.size(), 0);
        // The whole listing is compared, so a second file under the chosen name, such as
        // picture.txt, would fail the test.
        QCOMPARE(entries(m_dir->path()), QStringList{written});
        // Naming the format makes the reader expect BMP data; the extension alone would not prove
        // the content.
        const QImage picture(path(written), "BMP");
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), window.centralWidget()->size());
    }

    void replacesAnExistingFile()
    {
        {
            // The inner block closes the file, so its bytes are on disk before the window writes
            // to the same name.
            QFile old(path("picture.bmp"));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("not a picture");
        }
        TVMSimulator window;
        attachFeatures(window);
        showWindow(window);
        m_answers = {path("picture.txt")};
        window.SaveImageBtn->click();
        QCOMPARE(m_messages.size(), 0);
        const QImage picture(path("picture.bmp"), "BMP");
        // The old text would load as a null image of size 0 × 0, so a matching size shows that the
        // content was replaced.
        QCOMPARE(picture.size(), window.centralWidget()->size());
        QCOMPARE(entries(m_dir->path()), QStringList{"picture.bmp"});
    }

    // Saves the same window twice, before and after parameters are given, and compares both
    // pictures with the widgets' places. The two answers are queued together, so the first click
    // writes empty.bmp and the second listing.bmp.
    void pictureShowsTheWindowAsItStands()
    {
        TVMSimulator window;
        SimulatorFeatures& features = attachFeatures(window);
        showWindow(window);
        // Before any parameters the listing and its panel are hidden: the
        // listing's place holds the start text only, the page table's
        // nothing but the window's colour.
        m_answers = {path("empty"), path("listing")};
        window.SaveImageBtn->click();
        // A small program: the listing, the page table and the strategy
        // panel are on show.
        runParameterCommand(window, {"7", "30", "10", "4", "5"});
        QVERIFY(window.WorkMemoryGrid->isVisible());
        // The change of size makes the two pictures differ by exactly 40 × 30, which shows that
        // the second one follows the window's current size.
        window.resize(window.width() + 40, window.height() + 30);
        // The layout may pass the new size on only when events are processed, so this retries
        // until the central widget has caught up.
        QTRY_COMPARE(window.centralWidget()->width(), window.width());
        window.SaveImageBtn->click();
        QCOMPARE(m_messages.size(), 0);

        const QImage before(path("empty.bmp"), "BMP");
        const QImage after(path("listing.bmp"), "BMP");
        QVERIFY(!before.isNull() && !after.isNull());
        // Each has the client area's size at its moment.
        QCOMPARE(after.size(), window.centralWidget()->size());
        QCOMPARE(before.size(), after.size() - QSize(40, 30));

        const QRect listing = window.WorkMemoryGrid->geometry();
        // Read after the resize but used on the earlier, smaller picture too, so the page table's
        // place has to lie within both.
        const QRect pageTable = window.PageState->geometry();
        const Census empty = census(before, pageTable);
        QCOMPARE(empty.colours, 1);
        // One colour alone could be any colour. With the corner equal to the window's background,
        // the whole place is known to be background.
        QCOMPARE(before.pixel(pageTable.topLeft()),
                 window.centralWidget()->palette().color(QPalette::Window).rgb());
        // Two QImages of different formats are never equal, so the grab is brought to the 32-bit
        // format of the loaded picture first. grab() paints a widget whether or not it is visible.
        const QImage hint = features.StartText->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(before.copy(features.StartText->geometry()), hint);
        const Census shown = census(after, listing);
        // Lower bounds rather than exact counts, since fonts and smoothing change the numbers. On
        // failure the count found is printed.
        QVERIFY2(shown.colours > 8, qPrintable(QString::number(shown.colours)));
        QVERIFY2(shown.dark > 500, qPrintable(QString::number(shown.dark)));
        // The page table is painted too.
        QVERIFY(census(after, window.PageState->geometry()).dark > 200);
    }

    void unwritableTargetShowsTheErrorOnly_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("folderInPlace");
        QTest::addColumn<QString>("reason");
        // The folder "none" is never created. The message is expected to name the forced target,
        // none/picture.bmp, not the chosen picture.txt.
        QTest::newRow("missing folder") << "none/picture.txt" << "none/picture.bmp" << false
                                        << "не существует";
        QTest::newRow("folder in place of the file") << "picture" << "picture.bmp" << true << "папка";
    }
    void unwritableTargetShowsTheErrorOnly()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, target);
        QFETCH(bool, folderInPlace);
        QFETCH(QString, reason);
        if (folderInPlace)
            QVERIFY(QDir(m_dir->path()).mkdir(target));
        // Taken after the mkdir above, so the folder standing in the file's place counts as part
        // of the initial state.
        const QStringList before = entries(m_dir->path());

        TVMSimulator window;

        attachFeatures(window);
        showWindow(window);
        m_answers = {path(chosen)};
        window.SaveImageBtn->click();
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].first, MessageType::Error);
        const QString& text = m_messages[0].second;
        QVERIFY2(text.contains("«" + QDir::toNativeSeparators(path(target)) + "»"), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QCOMPARE(entries(m_dir->path()), before);
        // Without the folder in place this is false because nothing exists at the target; with it,
        // the folder must still be a folder.
        QCOMPARE(QFileInfo(path(target)).isDir(), folderInPlace);

        // The window goes on working: the next save succeeds.
        m_answers = {path("next")};
        window.SaveImageBtn->click();
        // Still the one message from the failed save: the second save added none.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(QFileInfo(path("next.bmp")).isFile());
    }

    void opensWhereTheLastSaveWent()
    {
        // First in the program's folder (writable here); then, within the
        // session, where the last picture went; a cancel or a failed save
        // does not move it.
        TVMSimulator window;
        attachFeatures(window);
        QVERIFY(QDir(m_dir->path()).mkdir("elsewhere"));
        // One answer for each of the five clicks: a save, a cancel, a failed save, a save
        // elsewhere, a cancel. The last only serves to show where the dialog starts after "two".
        m_answers = {path("elsewhere/one"), std::nullopt, path("none/bad"), path("two"), std::nullopt};
        for (int i = 0; i < 5; ++i)
            window.SaveImageBtn->click();
        const QString programFolder = QDir(QCoreApplication::applicationDirPath()).absolutePath();
        const QString elsewhere = QDir(path("elsewhere")).absolutePath();
        // Each entry reflects the answers before it: the program's folder at first, then
        // "elsewhere" after "one", unchanged by the cancel and by the failure, and the temporary
        // folder after "two".
        QCOMPARE(m_shownIn, (QStringList{programFolder, elsewhere, elsewhere, elsewhere, m_dir->path()}));
        QCOMPARE(m_messages.size(), 1); // the missing folder
        QVERIFY(QFileInfo(path("elsewhere/one.bmp")).isFile());
        QVERIFY(QFileInfo(path("two.bmp")).isFile());
    }

    // No answer is queued, so the hook cancels. The program's folder is compared as well, since
    // the dialog starts there.
    void cancelChangesNothing()
    {
        const QStringList programFolder = entries(QCoreApplication::applicationDirPath());
        TVMSimulator window;
        attachFeatures(window);
        showWindow(window);
        window.SaveImageBtn->click();
        QCOMPARE(m_shownIn.size(), 1);
        QCOMPARE(m_messages.size(), 0);
        QVERIFY(entries(m_dir->path()).isEmpty());
        QCOMPARE(entries(QCoreApplication::applicationDirPath()), programFolder);
    }

    void theDialogItself()
    {
        // The real dialog, shown and answered as a user would.
        SetSavePictureHook({});
        TVMSimulator window;
        attachFeatures(window);
        showWindow(window);
        SavePictureDialog* dialog = window.SaveFormImage;
        QCOMPARE(dialog->objectName(), QString("SaveFormImage"));
        QCOMPARE(dialog->parent(), &window);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->nameFilters(), QStringList{"Bitmaps (*.bmp)"});
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        // The checks below need Qt's own widgets: a native dialog would not show the preview label
        // and its splitter.
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QVERIFY(dialog->isSizeGripEnabled());
        auto* preview = dialog->findChild<QLabel*>("Preview");
        QVERIFY(preview);
        QVERIFY(qobject_cast<QSplitter*>(preview->parentWidget()));

        // Leaves an empty file at the target, so the size check further down also proves that it
        // was overwritten.
        QFile old(path("answer.bmp"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        QString shownIn;
        bool previewShown = false;
        // The click returns only once the dialog is closed, so the answer is queued beforehand and
        // runs inside the dialog's event loop. The captured locals outlive it for the same reason.
        QTimer::singleShot(0, dialog, [&] {
            // Read first, because selectFile() with a full path moves the dialog to that file's
            // folder.
            shownIn = dialog->directory().absolutePath();
            previewShown = preview->isVisible();
            dialog->selectFile(path("answer.txt"));
            // accept() is protected in QFileDialog; invoking the slot by name reaches it all the
            // same.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        window.SaveImageBtn->click();
        QCOMPARE(shownIn, QDir(QCoreApplication::applicationDirPath()).absolutePath());
        QVERIFY(previewShown);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(m_messages.size(), 0);
        // The dialog keeps the name as picked; the extension is forced only for the file written.
        QCOMPARE(dialog->fileName(), path("answer.txt"));
        QCOMPARE(QImage(path("answer.bmp"), "BMP").size(), window.centralWidget()->size());

        // Rejected: nothing is written.
        QTimer::singleShot(0, dialog, [&] {
            dialog->selectFile(path("rejected"));
            QMetaObject::invokeMethod(dialog, "reject");
        });
        window.SaveImageBtn->click();
        QVERIFY(!QFileInfo::exists(path("rejected.bmp")));
        // Covers "rejected" without an extension too, which the check above does not.
        QCOMPARE(entries(m_dir->path()), QStringList{"answer.bmp"});
    }
};

// Widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
