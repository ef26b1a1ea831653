// The parameter dialog: its checks in order, the range limits, the key
// filter and what a rejected acceptance leaves alone.
#include "model/SimParams.h"
#include "platform/ErrorHandler.h"
#include "platform/FilteredEdit.h"
#include "platform/MessageBox.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/VertGrid1.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/ProgramTexts.h"

#include <QAction>
#include <QClipboard>
#include <QtTest>

#include <optional>

namespace {

// An edit's state as one string: the text with '|' at the cursor, or with the
// selection in brackets.
QString editState(const QLineEdit* edit)
{
    // Tests compare this one string, so a wrong text, cursor or selection shows up in a single
    // QCOMPARE.
    QString state = edit->text();
    if (edit->hasSelectedText()) {
        // The closing bracket goes in first. Inserting at the start first would shift the text,
        // and selectionEnd() would then point one place too early. With "12" fully selected, the
        // string becomes "12]" and then "[12]".
        state.insert(edit->selectionEnd(), QLatin1Char(']'));
        state.insert(edit->selectionStart(), QLatin1Char('['));
    } else {
        state.insert(edit->cursorPosition(), QLatin1Char('|'));
    }
    return state;
}

// Puts an edit into the state editState() writes.
void setEditState(QLineEdit* edit, QString state)
{
    const int open = state.indexOf(QLatin1Char('['));
    if (open >= 0) {
        // Once '[' is removed, the index of ']' is also the selection's end in the plain text. For
        // "[12]3", open is 0, the string becomes "12]3", close is 2, and setSelection(0, 2)
        // selects "12".
        state.remove(open, 1);
        const int close = state.indexOf(QLatin1Char(']'));
        state.remove(close, 1);
        edit->setText(state);
        edit->setSelection(open, close - open);
        return;
    }
    // A state without brackets must contain '|'. Its index, taken before the mark is removed, is
    // the cursor position: "1|2" gives text "12" with the cursor at 1.
    const int cursor = state.indexOf(QLatin1Char('|'));
    state.remove(cursor, 1);
    edit->setText(state);
    edit->setCursorPosition(cursor);
}

// How a typedInput() row reaches the edit: as a key event or as an input method event.
enum class Typed { Key, InputMethod };

} // namespace

// Makes the enum usable as a QTest data column and in QFETCH. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Typed)

class TestDialog : public QObject {
    Q_OBJECT
private:
    // The type and text of the messages, in order. Declared before m_catcher, which is constructed
    // with it, so it is destroyed after the catcher.
    QList<QPair<MessageType, QString>> m_messages;
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

private slots:
    // QTest calls this before each test function and again before each data row, so the message
    // counts of one row do not include those of another.
    void init()
    {
        m_messages.clear();
        m_catcher.emplace(m_messages);
    }
    // Runs after a failed row too, so the catcher does not stay in place between rows.
    void cleanup() { m_catcher.reset(); }

    void firstShowingOffersZeros()
    {
        // SimParams is shared by the whole program and outlives the window. It is set back before
        // the window is built, so values accepted by an earlier test cannot reach this one.
        SimParams = TSimParams();
        TVMSimulator window;
        TSimParamDialog* d = window.SimParamDialog;
        for (FilteredEdit* e : {d->FileSize, d->NumJumps, d->NumAcces, d->SharedPhPages, d->PageSize})
            QCOMPARE(e->text(), QString("0"));
        // All five edits hold 0, so several checks would object. Exactly one message shows that
        // the first failed check, the one on the number of pages, ends the acceptance.
        d->OkButton1Click();
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].second, Texts::BadFileSize);
    }

    void checks_data()
    {
        QTest::addColumn<QStringList>("texts"); // pages, jumps, accesses, physical, kb
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("type");          // MessageType when rejected
        QTest::addColumn<QString>("message");
        // The rows expect Error for zero pages, zero page size, zero physical pages and text that
        // is not an integer. They expect Information for zero jumps or accesses, too few virtual
        // pages and values outside their range.
        const int E = int(MessageType::Error), I = int(MessageType::Information);
        QTest::newRow("valid") << QStringList{"7", "30", "10", "4", "5"} << true << 0 << QString();
        // Leading zeros do not change the value: "007" must arrive in SimParams as 7.
        QTest::newRow("leading zeros") << QStringList{"007", "30", "10", "4", "5"} << true << 0 << QString();
        // Sits on two limits at once: 6553 pages times 1 KB is just the highest product allowed,
        // and 6552 physical pages is one below the virtual ones.
        QTest::newRow("largest") << QStringList{"6553", "10000", "10000", "6552", "1"} << true << 0 << QString();
        // Jumps and accesses are limited one by one, not by their sum: 9000 and 9000 make 18000
        // and are still accepted.
        QTest::newRow("over 10000 accesses and jumps") << QStringList{"100", "9000", "9000", "9", "1"} << true << 0 << QString();
        QTest::newRow("pages 0 and size 0: first message only")
            << QStringList{"0", "30", "10", "4", "0"} << false << E << Texts::BadFileSize;
        QTest::newRow("size 0") << QStringList{"7", "30", "10", "4", "0"} << false << E << Texts::ZeroPageSize;
        QTest::newRow("physical 0") << QStringList{"7", "30", "10", "0", "5"} << false << E << Texts::ZeroFrames;
        QTest::newRow("jumps 0") << QStringList{"7", "0", "10", "4", "5"} << false << I << Texts::ZeroJumps;
        // Physical pages must be strictly fewer than virtual ones, so 4 of each is already
        // rejected.
        QTest::newRow("equal pages") << QStringList{"4", "30", "10", "4", "5"} << false << I
                                     << Texts::FramesNotBelowPages;
        QTest::newRow("fewer virtual") << QStringList{"3", "30", "10", "4", "5"} << false << I
                                       << Texts::FramesNotBelowPages;
        QTest::newRow("accesses 0") << QStringList{"7", "30", "0", "4", "5"} << false << I << Texts::ZeroAccesses;
        QTest::newRow("accesses 0 after jumps 0: jumps first")
            << QStringList{"7", "0", "0", "4", "5"} << false << I << Texts::ZeroJumps;
        // An empty text is not taken as 0: it gives the conversion error and not the message for
        // zero accesses.
        QTest::newRow("empty accesses: conversion error")
            << QStringList{"7", "30", "", "4", "5"} << false << E << Texts::NotAnInteger("");
        // Neither text is a number. The message names "x", which fixes the order: jumps are
        // converted before accesses.
        QTest::newRow("bad jumps reported before bad accesses")
            << QStringList{"7", "x", "y", "4", "5"} << false << E << Texts::NotAnInteger("x");
        // 99999999999 does not fit a 32-bit int, so the expected message is the conversion error
        // and not the one for the range.
        QTest::newRow("eleven digits") << QStringList{"99999999999", "30", "10", "4", "5"} << false << E
                                       << Texts::NotAnInteger("99999999999");
        // -4 is a valid integer, is not zero and is below 7 virtual pages, so the range check is
        // the one that has to catch it.
        QTest::newRow("negative physical pasted") << QStringList{"7", "30", "10", "-4", "5"} << false << I
                                                  << "Количество физических страниц: допустимы значения от 1 до 65535";
        QTest::newRow("negative jumps") << QStringList{"7", "-1", "10", "4", "5"} << false << I
                                        << "Количество переходов: допустимы значения от 1 до 65535";
        QTest::newRow("page size above 65") << QStringList{"7", "30", "10", "4", "66"} << false << I
                                            << "Размер страницы (в килобайтах): допустимы значения от 1 до 65";
        // At 1 KB the page count alone breaks its range of 1 to 6553, and that message is expected
        // instead of the one for the product, which the last row covers.
        QTest::newRow("too many pages") << QStringList{"70000", "30", "10", "4", "1"} << false << I
                                        << "Количество виртуальных страниц: допустимы значения от 1 до 6553";
        QTest::newRow("accesses above 65535") << QStringList{"7", "30", "65536", "4", "5"} << false << I
                                              << "Количество обращений: допустимы значения от 1 до 65535";
        // Each value is within its own range, but 2000 pages times 4 KB is 8000, above 6553. Only
        // the check of the product can reject this row.
        QTest::newRow("pages times size above 6553")
            << QStringList{"2000", "30", "10", "4", "4"} << false << I << Texts::TooManyInstructions;
    }
    void checks()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, accepted);
        SimParams = TSimParams();
        TVMSimulator window;
        TSimParamDialog* d = window.SimParamDialog;
        // A previous parameter set that a rejected acceptance must leave alone.
        QVERIFY(acceptParameters(window, {"9", "8", "7", "3", "2"}));
        // Gives the Load and row count checks below something to show: with a program listed, Load
        // has to stay enabled after a rejection and be disabled after an acceptance.
        listProgram(window);
        const TSimParams before = SimParams;
        const int rowsBefore = window.WorkMemoryGrid->rowCount();
        // Drops whatever the preparation reported, so the count below covers only the acceptance
        // under test.
        m_messages.clear();
        // The earlier acceptance may have left the result at Accepted. Setting it to Rejected
        // means that Accepted can only come from the click below.
        d->setResult(QDialog::Rejected);

        typeParameters(*d, texts);
        RunGuarded([d] { d->OkButton1Click(); });

        if (accepted) {
            QVERIFY(m_messages.isEmpty());
            QCOMPARE(d->result(), int(QDialog::Accepted));
            // The casts give both sides of QCOMPARE the same type, which it requires.
            QCOMPARE(int(SimParams.VirtualPages), texts[0].toInt());
            QCOMPARE(int(SimParams.Jumps), texts[1].toInt());
            QCOMPARE(int(SimParams.Accesses), texts[2].toInt());
            QCOMPARE(int(SimParams.PhysicalPages), texts[3].toInt());
            // A kilobyte is 1000 bytes here: "5" must give 5000.
            QCOMPARE(SimParams.PageBytes, texts[4].toInt() * 1000);
            QVERIFY(!window.Load->isEnabled()); // the reset ran
            return;
        }
        // Fetched only for rejected rows, as accepted rows carry just 0 and an empty text in these
        // columns.
        QFETCH(int, type);
        QFETCH(QString, message);
        // One message even where several values are wrong, as in the row with 0 pages and size 0.
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(int(m_messages[0].first), type);
        QCOMPARE(m_messages[0].second, message);
        QCOMPARE(d->result(), int(QDialog::Rejected));
        // Compares the parameter set as a whole, so a field added to TSimParams later is covered
        // without a change here.
        QVERIFY(memcmp(&before, &SimParams, sizeof before) == 0);
        QVERIFY(window.Load->isEnabled()); // no reset
        QCOMPARE(window.WorkMemoryGrid->rowCount(), rowsBefore);
        QCOMPARE(d->FileSize->text(), texts[0]); // texts stay as typed
    }

    void keyFilterPassesDigitsAndBackspaceOnly()
    {
        TVMSimulator window;
        FilteredEdit* edit = window.SimParamDialog->FileSize;
        edit->setText("1");
        edit->setCursorPosition(1);
        // The letter, space, minus, point, plus and tab must leave no trace, and only "2" is added
        // after the "1". The cursor was put at the end so that the result is "12".
        QTest::keyClicks(edit, "a -.+2\t");
        QCOMPARE(edit->text(), QString("12"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString("1"));
        // Deleting the last digit is allowed: the filter lets the edit become empty and leaves it
        // to the checks to reject that.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString());
        QTest::keyClicks(edit, "007");
        QCOMPARE(edit->text(), QString("007"));
    }

    // Everything typed into the edits goes through the key filter character
    // by character, however it is delivered; keys that edit the text and
    // shortcuts keep their meaning. The clipboard holds "x9" for the paste row.
    void typedInput_data()
    {
        QTest::addColumn<QString>("before"); // editState() form
        QTest::addColumn<Typed>("how");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");    // key text or commit string
        QTest::addColumn<QString>("preedit"); // input method only
        QTest::addColumn<QString>("after");
        const Typed K = Typed::Key, M = Typed::InputMethod;
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        // Unicode counts this character as a decimal digit seven, yet the rows using it expect it
        // to be dropped. As it is a surrogate pair, neither half may remain in the text.
        const QString boldSeven = QString::fromUcs4(U"\U0001D7D5"); // one character, two UTF-16 units
        QTest::newRow("digit") << "1|2" << K << int(Qt::Key_5) << none << "5" << "" << "15|2";
        QTest::newRow("letter") << "1|2" << K << int(Qt::Key_A) << none << "a" << "" << "1|2";
        QTest::newRow("two letters in one key") << "1|2" << K << int(Qt::Key_unknown) << none << "ab" << ""
                                                << "1|2";
        QTest::newRow("digits kept from a mixed key text, in order")
            << "1|2" << K << int(Qt::Key_unknown) << none << "a3b4" << "" << "134|2";
        // When nothing is left after filtering, nothing may be inserted. Inserting an empty text
        // would still replace the selection and so delete "12".
        QTest::newRow("letters over a selection leave it")
            << "[12]" << K << int(Qt::Key_unknown) << none << "ab" << "" << "[12]";
        // "a3" is reduced to "3", which then replaces the selected "12" as ordinary typing would,
        // with the cursor behind it.
        QTest::newRow("a kept digit replaces the selection")
            << "[12]" << K << int(Qt::Key_unknown) << none << "a3" << "" << "3|";
        QTest::newRow("character outside the basic plane")
            << "1|2" << K << int(Qt::Key_unknown) << none << boldSeven << "" << "1|2";
        QTest::newRow("digits around a character outside the basic plane")
            << "1|2" << K << int(Qt::Key_unknown) << none << "7" + boldSeven + "8" << "" << "178|2";
        // Windows reports AltGr as Ctrl together with Alt. Such a key counts as typing, so the
        // letter is dropped; taken for Ctrl+A it would select all and give "[12]".
        QTest::newRow("letter with AltGr is typed") << "1|2" << K << int(Qt::Key_A)
                                                   << int(Qt::ControlModifier | Qt::AltModifier) << "a" << ""
                                                   << "1|2";
        // Backspace and Delete carry a control character as their text. It is no digit, but a
        // filter looking at the text alone would swallow the key.
        QTest::newRow("backspace") << "12|" << K << int(Qt::Key_Backspace) << none << "\b" << "" << "1|";
        QTest::newRow("delete") << "1|2" << K << int(Qt::Key_Delete) << none << "\x7f" << "" << "1|";
        QTest::newRow("home") << "12|" << K << int(Qt::Key_Home) << none << "" << "" << "|12";
        QTest::newRow("left") << "12|" << K << int(Qt::Key_Left) << none << "" << "" << "1|2";
        // Control characters as X11 delivers them, and the plain letter as
        // QTest does: both are shortcuts, not typing.
        QTest::newRow("ctrl+a, control text") << "1|2" << K << int(Qt::Key_A) << ctrl << "\x01" << "" << "[12]";
        QTest::newRow("ctrl+a, letter text") << "1|2" << K << int(Qt::Key_A) << ctrl << "a" << "" << "[12]";
        QTest::newRow("ctrl+x") << "[12]3" << K << int(Qt::Key_X) << ctrl << "\x18" << "" << "|3";
        // Shortcuts bypass the filter, so a paste can bring in letters: "x9" arrives whole, and it
        // is the acceptance that judges it.
        QTest::newRow("ctrl+v pastes unfiltered") << "1|2" << K << int(Qt::Key_V) << ctrl << "\x16" << ""
                                                  << "1x9|2";
        // A commit string is filtered like a key's text: "a1b2" leaves "12", which is added after
        // the "9".
        QTest::newRow("commit of digits and letters") << "9|" << M << 0 << none << "a1b2" << "" << "912|";
        QTest::newRow("commit with a character outside the basic plane")
            << "9|" << M << 0 << none << "a" + boldSeven + "3" << "" << "93|";
        QTest::newRow("commit of letters over a selection") << "[12]" << M << 0 << none << "ab" << ""
                                                            << "[12]";
        // A composition in progress has committed nothing, so text, cursor and selection must stay
        // as they were.
        QTest::newRow("composition over a selection") << "[12]" << M << 0 << none << "" << "ni" << "[12]";
        // Even a digit in the preedit text is not part of the edit's text until it is committed.
        QTest::newRow("composition next to text") << "1|2" << M << 0 << none << "" << "n1" << "1|2";
    }
    void typedInput()
    {
        QFETCH(QString, before);
        QFETCH(Typed, how);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, preedit);
        QFETCH(QString, after);
        TVMSimulator window;
        FilteredEdit* edit = window.SimParamDialog->NumJumps;
        // Set anew for each row, because the Ctrl+X row puts its cut text "12" on the clipboard
        // just before the paste row needs "x9".
        QGuiApplication::clipboard()->setText("x9");
        setEditState(edit, before);
        if (how == Typed::Key) {
            // The text is passed separately from the key, which is what allows rows with several
            // characters in one key or with a control character. Click sends the press and the
            // release.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        } else {
            QInputMethodEvent event(preedit, {});
            event.setCommitString(text);
            // sendEvent() delivers at once, so the edit is in its final state when it is compared
            // below.
            QCoreApplication::sendEvent(edit, &event);
        }
        QCOMPARE(editState(edit), after);
    }

    // A paste is kept whole however long, so the checks judge what was
    // pasted: leading zeros do not count, "0…07" is 7 virtual pages.
    void longPasteIsKeptWhole()
    {
        SimParams = TSimParams();
        TVMSimulator window;
        TSimParamDialog* d = window.SimParamDialog;
        // 40000 characters in all, more than the 32767 a QLineEdit accepts by default, so a paste
        // cut at that length would lose the final 7.
        const QString pages = QString(39999, QLatin1Char('0')) + QLatin1Char('7');
        QGuiApplication::clipboard()->setText(pages);
        d->FileSize->clear();
        d->FileSize->paste();
        QCOMPARE(d->FileSize->text().size(), pages.size());
        // QVERIFY keeps a failure from printing two texts of 40000 characters; the comparison of
        // sizes above already tells a cut paste from a changed one.
        QVERIFY(d->FileSize->text() == pages);
        d->NumJumps->setText("30");
        d->NumAcces->setText("10");
        d->SharedPhPages->setText("4");
        d->PageSize->setText("5");
        RunGuarded([d] { d->OkButton1Click(); });
        QCOMPARE(m_messages.size(), 0);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(int(SimParams.VirtualPages), 7);
    }

    void editsKeepTextsAcrossCancelAndReset()
    {
        TVMSimulator window;
        TSimParamDialog* d = window.SimParamDialog;
        d->FileSize->setText("12");
        d->CancelButton1Click();
        QCOMPARE(d->result(), int(QDialog::Rejected));
        // The reset clears the simulation but must not touch the dialog: the "12" is still there,
        // although it was never accepted.
        window.Erase1Click();
        QCOMPARE(d->FileSize->text(), QString("12"));
    }
};

// Creates the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestDialog)
#include "tst_dialog.moc"
