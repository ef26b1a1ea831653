// Number texts, the conversion error and the random generator.
#include "platform/ErrorHandler.h"
#include "platform/Errors.h"
#include "io/FileSave.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "io/QtTranslation.h"
#include "platform/SavePictureDialog.h"
#include "support/MarkingTranslator.h"
#include "support/MessageCatcher.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <unistd.h>
#include <limits>
#include <vector>

// Checks the platform and file helpers without a window. Each function builds its own folders and
// translators, and the table-driven ones take their cases from the _data function of the same
// name.
class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    // The candidates are tried in the order last, program, pictures, home, and the first usable
    // one wins. Each row rules out one more of them.
    void pictureStartFolder_data()
    {
        // Folder names under a temporary folder; "" for none, "missing" for
        // one that does not exist.
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("pictures");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the program's folder") << "" << "program" << "pictures" << "program";
        QTest::newRow("the last save first") << "last" << "program" << "pictures" << "last";
        QTest::newRow("last save's folder gone") << "missing" << "program" << "pictures" << "program";
        QTest::newRow("program folder not usable") << "" << "missing" << "pictures" << "pictures";
        // "<home>" is a mark for the test, not a folder name; the comparison turns it into
        // QDir::homePath().
        QTest::newRow("then the home folder") << "" << "missing" << "missing" << "<home>";
    }
    void pictureStartFolder()
    {
        QFETCH(QString, last);
        QFETCH(QString, program);
        QFETCH(QString, pictures);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // Only these three exist, which is what makes "missing" a folder that is not there.
        for (const char* name : {"last", "program", "pictures"})
            QVERIFY(QDir(dir.path()).mkdir(name));
        // An empty name has to stay empty: joined to the temporary folder it would name that
        // folder, which exists, and the "none" case would not be tested.
        const auto at = [&dir](const QString& name) { return name.isEmpty() ? name : dir.filePath(name); };
        const QString chosen = PictureStartFolder(at(last), at(program), at(pictures));
        QCOMPARE(chosen, expected == "<home>" ? QDir::homePath() : at(expected));
    }

    void programFolderWithoutWriteAccess()
    {
        // Permission bits do not stop root from writing, so the folder below would still count as
        // writable.
        if (geteuid() == 0)
            QSKIP("root may write into any folder");
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("program") && QDir(dir.path()).mkdir("pictures"));
        // Read and enter but no write: the folder exists and can be listed, so only the missing
        // write access can rule it out.
        QVERIFY(QFile::setPermissions(dir.filePath("program"), QFile::ReadOwner | QFile::ExeOwner));
        QCOMPARE(PictureStartFolder({}, dir.filePath("program"), dir.filePath("pictures")), dir.filePath("pictures"));
    }

    void qtTextsInRussian()
    {
        // Qt's own texts, such as the columns of the file dialog's list.
        QVERIFY2(InstallQtRussian(), "Qt's Russian translation (qt6-translations-l10n) is not installed");
        QCOMPARE(QCoreApplication::translate("QFileSystemModel", "Name"), QString("Имя"));
    }

    void errorsInTheLanguageSpoken()
    {
        // Errors are worded in the language spoken when they are raised,
        // each piece of a composed one translated.
        using M = MarkingTranslator;
        // Marks texts of these two contexts only. An expected text passed through M::marked thus
        // matches only if the code under test really asked the translator for it.
        MarkingTranslator marking({"ErrorHandler", "FileSave"});
        QVERIFY(QCoreApplication::installTranslator(&marking));
        QString message;
        {
            // The catcher lives only in this block and writes into message, which outlives it and
            // is compared afterwards.
            const MessageCatcher catcher([&message](MessageType, const QString& text) { message = text; });
            // The exception does not leave RunGuarded; it arrives as a message, so no try is
            // needed here.
            RunGuarded([] { throw std::bad_alloc(); });
        }
        QCOMPARE(message, M::marked("Недостаточно памяти для выполнения команды."));
        QTemporaryDir dir;
        const QString folder = dir.filePath("missing");
        const QString file = folder + "/picture.bmp";
        try {
            SaveFileBytes("x", file);
            QFAIL("saved into a missing folder");
        } catch (const FileError& e) {
            // The reason is marked on its own before it becomes %2, as it is a separately
            // translated piece. Passing both values to one arg() call keeps a percent sign in the
            // path from being taken for a placeholder.
            QCOMPARE(e.text(), M::marked("Не удалось записать файл «%1»: %2")
                                   .arg(file, M::marked("папка «%1» не существует").arg(folder)));
        }

        QVERIFY(QCoreApplication::removeTranslator(&marking));
    }

    // The width is a minimum: shorter numbers get blanks in front, longer ones stay whole. The
    // sign counts as a character, so -1 at width 15 gets 13 blanks.
    void rightAligned_data()
    {
        QTest::addColumn<qlonglong>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::newRow("page 0 width 10") << 0LL << 10 << QString("         0");
        QTest::newRow("frame -1 width 15") << -1LL << 15 << QString("             -1");
        QTest::newRow("frame 3 width 5") << 3LL << 5 << QString("    3");
        QTest::newRow("exactly the width") << 12345LL << 5 << QString("12345");
        QTest::newRow("longer than the width is whole") << 100000LL << 5 << QString("100000");
        QTest::newRow("negative longer") << -2147483648LL << 5 << QString("-2147483648");
        // Taken from numeric_limits because the digits without the minus do not fit a signed
        // 64-bit literal.
        QTest::newRow("lowest 64-bit") << std::numeric_limits<qlonglong>::min() << 3
                                       << QString("-9223372036854775808");
        QTest::newRow("highest 64-bit, wide") << std::numeric_limits<qlonglong>::max() << 21
                                              << QString("  9223372036854775807");
        QTest::newRow("no width") << 7LL << 0 << QString("7");
    }
    void rightAligned()
    {
        QFETCH(qlonglong, value);
        QFETCH(int, width);
        QFETCH(QString, text);
        QCOMPARE(RightAligned(value, width), text);
    }

    void trimRemovesCodesUpTo32()
    {
        // The zero is added as a QChar, since a C string would end at it. Code 31 (\x1f) and the
        // blank, 32, stand at the end, so both ends are tried with control codes and blanks mixed.
        const QString text = QString(QChar(0)) + "\t\r\n  Memory \x1f" + QChar(32);
        QCOMPARE(TrimText(text), QString("Memory"));
        QCOMPARE(TrimText("   "), QString());
        // Blanks between other characters stay; only the ends are trimmed.
        QCOMPARE(TrimText(" a b "), QString("a b"));
    }

    // In rows with ok false the value is a filler and is not compared.
    void strToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "42" << true << 42;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("negative") << "-15" << true << -15;
        QTest::newRow("plus sign") << "+3" << true << 3;
        QTest::newRow("int max") << "2147483647" << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so its negation would
        // have a wider type.
        QTest::newRow("int min") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("overflow") << "2147483648" << false << 0;
        QTest::newRow("eleven digits") << "99999999999" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("letters") << "12a" << false << 0;
        QTest::newRow("blank inside") << "1 2" << false << 0;
        // Unlike TrimText, the conversion removes nothing: a blank in front is already an error.
        QTest::newRow("leading blank") << " 12" << false << 0;
        QTest::newRow("full stop") << "1.0" << false << 0;
    }
    void strToInt()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        // Good texts end here. The rest must throw, and reaching QFAIL below means that no error
        // came.
        if (ok) {
            QCOMPARE(StrToInt(text), value);
            return;
        }
        try {
            StrToInt(text);
            QFAIL("no conversion error");
        } catch (const ConvertError& e) {
            // The message quotes the text exactly as given, so the empty row expects a pair of
            // quotes with nothing between them.
            QCOMPARE(e.text(), QString("'%1' is not a valid integer value.").arg(text));
        }
    }
};

// No widgets are used, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
