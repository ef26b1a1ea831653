// The parameter block derived from the dialog's five texts.
#include "model/SimParams.h"
#include "platform/Errors.h"

#include <QtTest>

// Feeds ApplyParameters five texts and checks what it leaves in the global SimParams: values
// computed from the page count and page size, values stored as entered, and exceptions for texts
// it can't use. SimParams and StepRegisters are globals that outlive a test, so a test that reads
// them first sets them by its own call or assignment. No window is involved, so the test runs
// without a GUI application.
class TestParams : public QObject {
    Q_OBJECT
private slots:
    void derivation_data()
    {
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QString>("kb");
        QTest::addColumn<int>("pageBytes");
        QTest::addColumn<int>("fileBytes");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("virtualPages");
        // A KB counts as 1000 bytes and an instruction takes 100: 5 KB give 5000 bytes and 50
        // instructions per page, so 7 pages make 35000 bytes and 350 instructions.
        QTest::newRow("7 pages of 5 KB") << "7" << "5" << 5000 << 35000 << 50 << 350 << 7;
        QTest::newRow("1 page of 1 KB") << "1" << "1" << 1000 << 1000 << 10 << 10 << 1;
        QTest::newRow("2 pages of 65 KB") << "2" << "65" << 65000 << 130000 << 650 << 1300 << 2;
        // 6553 pages of 10 instructions make 65530, which still fits 16 bits; one more page would
        // make 65540, above 65535.
        QTest::newRow("largest listing") << "6553" << "1" << 1000 << 6553000 << 10 << 65530 << 6553;
        QTest::newRow("leading zeros") << "007" << "05" << 5000 << 35000 << 50 << 350 << 7;
        // 65543 is 65536 + 7, so 7 pages remain, and the file size and instruction count follow
        // from that 7.
        QTest::newRow("counts keep 16 bits") << "65543" << "1" << 1000 << 7000 << 10 << 70 << 7;
    }
    void derivation()
    {
        QFETCH(QString, pages);
        QFETCH(QString, kb);
        ApplyParameters(pages, "30", kb, "4", "10");
        QTEST(int(SimParams.PageBytes), "pageBytes");
        QTEST(int(SimParams.FileBytes), "fileBytes");
        QTEST(int(SimParams.InstructionsPerPage), "perPage");
        QTEST(int(SimParams.InstructionCount), "count");
        QTEST(int(SimParams.VirtualPages), "virtualPages");
        // Stored as entered, outside every derived value.
        QCOMPARE(int(SimParams.Jumps), 30);
        QCOMPARE(int(SimParams.PhysicalPages), 4);
        QCOMPARE(int(SimParams.Accesses), 10);
    }

    void clearKeepsAccesses()
    {
        ApplyParameters("7", "30", "5", "4", "10");
        // Nonzero values, so that registers left alone can be told from cleared ones.
        StepRegisters = {3, 4};
        ClearSimParams();
        QCOMPARE(int(SimParams.FileBytes), 0);
        QCOMPARE(int(SimParams.Jumps), 0);
        QCOMPARE(int(SimParams.PageBytes), 0);
        QCOMPARE(int(SimParams.PhysicalPages), 0);
        QCOMPARE(int(SimParams.InstructionCount), 0);
        QCOMPARE(int(SimParams.InstructionsPerPage), 0);
        QCOMPARE(int(SimParams.VirtualPages), 0);
        QCOMPARE(int(SimParams.Accesses), 10);
        QCOMPARE(int(StepRegisters.NextPage), 3);
        QCOMPARE(int(StepRegisters.NextOffset), 4);
    }

    void badTextRaisesConversionError()
    {
        QVERIFY_THROWS_EXCEPTION(ConvertError, ApplyParameters("7", "x", "5", "4", "10"));
    }

    void zeroPageSizeIsAnErrorNotACrash()
    {
        // 65536 KB keeps 0 in its low 16 bits: the division by the page size
        // is reported as an error instead of trapping.
        QVERIFY_THROWS_EXCEPTION(PlatformError, ApplyParameters("7", "1", "65536", "4", "10"));
    }
};

QTEST_GUILESS_MAIN(TestParams)
#include "tst_params.moc"
