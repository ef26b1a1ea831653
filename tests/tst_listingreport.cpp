// The printable listing of a variant (features/ListingReport), read back
// with poppler's tools: the title with the task file's name and the
// variant's identifier, the parameters and the strategy, every row of the
// listing as the window shows it, each page numbered and headed by the
// table's header row.
#include "analysis/TaskFile.h"
#include "features/ListingReport.h"
#include "support/PdfText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// 6 pages of 2 KB (120 rows, 20 a page), 4 frames, FIFO: a data access on
// every ninth row, a jump on every thirteenth, the rest simple.
Task listingTask()
{
    Task t;
    t.virtualPages = 6;
    t.pageSizeKb = 2;
    t.physicalFrames = 4;
    t.strategy = StrategyId::Fifo;
    for (int j = 0; j < t.expectedRows(); ++j) {
        ProgramRow r;
        r.page = j / t.instructionsPerPage();
        r.offset = (j % t.instructionsPerPage()) * 100;
        if (j % 13 == 12) {
            r.kind = ProgramRow::Kind::Jump;
            r.refPage = j % 6;
            r.refOffset = 300;
            ++t.jumps;
        } else if (j % 9 == 8) {
            r.kind = ProgramRow::Kind::Data;
            r.refPage = (j + 1) % 6;
            ++t.dataAccesses;
        }
        t.listing.push_back(r);
    }
    return t;
}

QStringList rowFields(int number, const ProgramRow& r)
{
    QStringList fields{QString::number(number), QString::number(r.page), QString::number(r.offset)};
    switch (r.kind) {
    case ProgramRow::Kind::Simple:
        fields << QStringLiteral("Простая команда");
        break;
    case ProgramRow::Kind::Data:
        fields << QStringLiteral("Доступ к данным") << QString::number(r.refPage);
        break;
    case ProgramRow::Kind::Jump:
        fields << QStringLiteral("Передача управления") << QString::number(r.refPage) << QString::number(r.refOffset);
        break;
    }
    return fields;
}

const QStringList Header{QStringLiteral("Строка"),  QStringLiteral("Вирт. стр."), QStringLiteral("Смещение"),
                         QStringLiteral("Команда"), QStringLiteral("Номер вирт. стр."), QStringLiteral("Смещение")};

} // namespace

class TestListingReport : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString written(const Task& task, const QString& fileName)
    {
        const QString file = m_dir.filePath(QStringLiteral("listing.pdf"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return QString();
        out.write(BuildListingPdf(task, fileName));
        return file;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (!haveTools({QStringLiteral("pdftotext"), QStringLiteral("pdfinfo")}))
            QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the listing back");
    }

    void titleAndParameters_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("from a file") << QStringLiteral("вариант-07.vmtask");
        QTest::newRow("no file") << QString();
    }
    void titleAndParameters()
    {
        QFETCH(QString, fileName);
        const Task task = listingTask();
        const QString file = written(task, fileName);
        const QString first = pdfText(file, 1);
        QVERIFY2(first.contains(QStringLiteral("Листинг задания")), qPrintable(first));
        QCOMPARE(hasRow(first, {QStringLiteral("Файл задания"), fileName}), !fileName.isEmpty());
        QVERIFY(hasRow(first, {QStringLiteral("Вариант"), TaskVariantId(task)}));
        QVERIFY(hasRow(first, {QStringLiteral("Количество виртуальных страниц"), QStringLiteral("6")}));
        QVERIFY(hasRow(first, {QStringLiteral("Количество операций перехода в сегменте команд"), QString::number(task.jumps)}));
        QVERIFY(hasRow(first, {QStringLiteral("Количество операций доступа к данным"), QString::number(task.dataAccesses)}));
        QVERIFY(hasRow(first, {QStringLiteral("Количество кадров (выделенных физических страниц)"), QStringLiteral("4")}));
        QVERIFY(hasRow(first, {QStringLiteral("Размер страницы, КБ"), QStringLiteral("2")}));
        QVERIFY(hasRow(first, {QStringLiteral("Стратегия"), QStringLiteral("FIFO")}));
    }

    // Every row once, in order across the pages; every page numbered "of
    // all" and headed by the header row.
    void everyRowOnNumberedPages()
    {
        const Task task = listingTask();
        const QString file = written(task, QStringLiteral("вариант-07.vmtask"));
        const int pages = pdfPages(file);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QString all;
        for (int page = 1; page <= pages; ++page) {
            const QString text = pdfText(file, page);
            QVERIFY2(text.contains(QStringLiteral("Страница %1 из %2").arg(page).arg(pages)), qPrintable(text));
            QVERIFY2(hasRow(text, Header), qPrintable(text));
            all += text;
        }
        for (std::size_t i = 0; i < task.listing.size(); ++i) {
            const QStringList fields = rowFields(int(i) + 1, task.listing[i]);
            QVERIFY2(hasRow(all, fields), qPrintable(fields.join(u' ')));
        }
        // No row beyond the listing's.
        QVERIFY(!hasRow(all, {QString::number(task.listing.size() + 1), QStringLiteral("5")}));
    }
};

QTEST_MAIN(TestListingReport)
#include "tst_listingreport.moc"
