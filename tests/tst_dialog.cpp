// The parameter dialog: its checks in order, the range limits, the key
// filter and what a rejected acceptance leaves alone.
#include "model/SimParams.h"
#include "platform/ErrorHandler.h"
#include "platform/FilteredEdit.h"
#include "platform/MessageBox.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/VertGrid1.h"

#include <QAction>
#include <QtTest>

class TestDialog : public QObject {
    Q_OBJECT
private:
    QList<QPair<MessageType, QString>> m_messages;

private slots:
    void init()
    {
        m_messages.clear();
        SetMessageHook([this](MessageType type, const QString& text) { m_messages.append({type, text}); });
    }
    void cleanup() { SetMessageHook({}); }

    void firstShowingOffersZeros()
    {
        SimParams = TSimParams();
        TVMSimulator window;
        TSimParamDialog* d = window.SimParamDialog;
        for (FilteredEdit* e : {d->FileSize, d->NumJumps, d->NumAcces, d->SharedPhPages, d->PageSize})
            QCOMPARE(e->text(), QString("0"));
        d->OkButton1Click();
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].second, QString("Неверный размер рабочего файла !!! "));
    }

    void checks_data()
    {
        QTest::addColumn<QStringList>("texts"); // pages, jumps, accesses, physical, kb
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("type");          // MessageType when rejected
        QTest::addColumn<QString>("message");
        const int E = int(MessageType::Error), I = int(MessageType::Information);
        const QString cr = QString(QChar(13));
        QTest::newRow("valid") << QStringList{"7", "30", "10", "4", "5"} << true << 0 << QString();
        QTest::newRow("leading zeros") << QStringList{"007", "30", "10", "4", "5"} << true << 0 << QString();
        QTest::newRow("largest") << QStringList{"6553", "10000", "10000", "6552", "1"} << true << 0 << QString();
        QTest::newRow("over 10000 accesses and jumps") << QStringList{"100", "9000", "9000", "9", "1"} << true << 0 << QString();
        QTest::newRow("pages 0 and size 0: first message only")
            << QStringList{"0", "30", "10", "4", "0"} << false << E << "Неверный размер рабочего файла !!! ";
        QTest::newRow("size 0") << QStringList{"7", "30", "10", "4", "0"} << false << E
                                << "Размер страниц не может быть 0 !!! ";
        QTest::newRow("physical 0") << QStringList{"7", "30", "10", "0", "5"} << false << E
                                    << "Количество физических страниц не может быть 0 !!! ";
        QTest::newRow("jumps 0") << QStringList{"7", "0", "10", "4", "5"} << false << I
                                 << "Количество переходов должно быть больше 0";
        const QString fewer = "Количество требуемых Виртуальных Страниц меньше количества физических !!! " + cr
                              + "( невозможна откачка страниц )";
        QTest::newRow("equal pages") << QStringList{"4", "30", "10", "4", "5"} << false << I << fewer;
        QTest::newRow("fewer virtual") << QStringList{"3", "30", "10", "4", "5"} << false << I << fewer;
        QTest::newRow("accesses 0") << QStringList{"7", "30", "0", "4", "5"} << false << I
                                    << "Количество обращений должно быть больше 0";
        QTest::newRow("accesses 0 after jumps 0: jumps first")
            << QStringList{"7", "0", "0", "4", "5"} << false << I << "Количество переходов должно быть больше 0";
        QTest::newRow("empty accesses: conversion error")
            << QStringList{"7", "30", "", "4", "5"} << false << E << "'' is not a valid integer value.";
        QTest::newRow("bad jumps reported before bad accesses")
            << QStringList{"7", "x", "y", "4", "5"} << false << E << "'x' is not a valid integer value.";
        QTest::newRow("eleven digits") << QStringList{"99999999999", "30", "10", "4", "5"} << false << E
                                       << "'99999999999' is not a valid integer value.";
        QTest::newRow("negative physical pasted") << QStringList{"7", "30", "10", "-4", "5"} << false << I
                                                  << "Количество физических страниц: допустимы значения от 1 до 65535";
        QTest::newRow("negative jumps") << QStringList{"7", "-1", "10", "4", "5"} << false << I
                                        << "Количество переходов: допустимы значения от 1 до 65535";
        QTest::newRow("page size above 65") << QStringList{"7", "30", "10", "4", "66"} << false << I
                                            << "Размер страницы (в килобайтах): допустимы значения от 1 до 65";
        QTest::newRow("too many pages") << QStringList{"70000", "30", "10", "4", "1"} << false << I
                                        << "Количество виртуальных страниц: допустимы значения от 1 до 6553";
        QTest::newRow("accesses above 65535") << QStringList{"7", "30", "65536", "4", "5"} << false << I
                                              << "Количество обращений: допустимы значения от 1 до 65535";
        QTest::newRow("pages times size above 6553")
            << QStringList{"2000", "30", "10", "4", "4"} << false << I
            << "Количество виртуальных страниц, умноженное на размер страницы (в килобайтах), не может быть "
               "больше 6553: в файле не может быть больше 65535 команд";
    }
    void checks()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, accepted);
        SimParams = TSimParams();
        TVMSimulator window;
        TSimParamDialog* d = window.SimParamDialog;
        // A previous parameter set that a rejected acceptance must leave alone.
        d->FileSize->setText("9");
        d->NumJumps->setText("8");
        d->NumAcces->setText("7");
        d->SharedPhPages->setText("3");
        d->PageSize->setText("2");
        d->OkButton1Click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        window.GenerateListing();
        window.Load->setEnabled(true);
        const TSimParams before = SimParams;
        const int rowsBefore = window.WorkMemoryGrid->rowCount();
        m_messages.clear();
        d->setResult(QDialog::Rejected);

        d->FileSize->setText(texts[0]);
        d->NumJumps->setText(texts[1]);
        d->NumAcces->setText(texts[2]);
        d->SharedPhPages->setText(texts[3]);
        d->PageSize->setText(texts[4]);
        RunGuarded([d] { d->OkButton1Click(); });

        if (accepted) {
            QVERIFY(m_messages.isEmpty());
            QCOMPARE(d->result(), int(QDialog::Accepted));
            QCOMPARE(int(SimParams.VirtualPages), texts[0].toInt());
            QCOMPARE(int(SimParams.Jumps), texts[1].toInt());
            QCOMPARE(int(SimParams.Accesses), texts[2].toInt());
            QCOMPARE(int(SimParams.PhysicalPages), texts[3].toInt());
            QCOMPARE(SimParams.PageBytes, texts[4].toInt() * 1000);
            QVERIFY(!window.Load->isEnabled()); // the reset ran
            return;
        }
        QFETCH(int, type);
        QFETCH(QString, message);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(int(m_messages[0].first), type);
        QCOMPARE(m_messages[0].second, message);
        QCOMPARE(d->result(), int(QDialog::Rejected));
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
        QTest::keyClicks(edit, "a -.+2\t");
        QCOMPARE(edit->text(), QString("12"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString("1"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString());
        QTest::keyClicks(edit, "007");
        QCOMPARE(edit->text(), QString("007"));
    }

    void editsKeepTextsAcrossCancelAndReset()
    {
        TVMSimulator window;
        TSimParamDialog* d = window.SimParamDialog;
        d->FileSize->setText("12");
        d->CancelButton1Click();
        QCOMPARE(d->result(), int(QDialog::Rejected));
        window.Erase1Click();
        QCOMPARE(d->FileSize->text(), QString("12"));
    }
};

QTEST_MAIN(TestDialog)
#include "tst_dialog.moc"
