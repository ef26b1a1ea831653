// The exercise file (.vmex): an exercise written and read back is the same,
// a string of pages and a trace by its own page numbers alike; every bad
// file is refused whole, with a message naming the field and the place.
#include "analysis/ExerciseFile.h"

#include <QtTest>

namespace {

// The 21 references name only seven different pages, but the last one, 65535, is the highest a
// page string may hold: badFiles_data expects 65536 to be refused. Fields not set here keep the
// defaults of Exercise.
Exercise pagesExercise()
{
    Exercise e;
    e.pages = {7, 0, 1, 2, 0, 3, 0, 4, 2, 3, 0, 3, 2, 1, 2, 0, 1, 7, 0, 1, 65535};
    e.frames = 3;
    e.strategies = {StrategyId::Lru, StrategyId::Fifo, StrategyId::Opt};
    return e;
}

// Sets the trace fields that pagesExercise leaves at their defaults, so roundTrip covers them too.
// 0x4010 comes twice, which gives traceReferences five references to four pages, and MaxTracePage
// tries the upper end of the page numbers.
Exercise traceExercise()
{
    Exercise e;
    e.input = ReferenceFormat::Lackey;
    e.pageSize = 8192;
    e.dataOnly = true;
    e.pages = {0x4010, 0x7ff00, 0x4010, 0x30, ExerciseFormat::MaxTracePage};
    e.frames = 2;
    e.start = ReplayStart::Warm;
    e.strategies = {StrategyId::Mru, StrategyId::Clock};
    e.check = true;
    return e;
}

// A valid file with one field's value written as given ("" leaves it out).
QByteArray withField(const char* name, const QByteArray& value)
{
    // Starting from a valid written file leaves the changed field as the one thing wrong. The
    // value is JSON text, so a string needs its own quotes; it is parsed inside brackets and taken
    // out as element 0. Text that is not JSON yields an undefined value, and inserting that
    // removes the field, just as "" does.
    QJsonObject o = QJsonDocument::fromJson(WriteExercise(pagesExercise())).object();
    if (value.isEmpty())
        o.remove(QLatin1String(name));
    else
        o.insert(QLatin1String(name), QJsonDocument::fromJson("[" + value + "]").array().at(0));
    return QJsonDocument(o).toJson();
}

} // namespace

class TestExerciseFile : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<Exercise>("exercise");
        QTest::newRow("pages") << pagesExercise();
        QTest::newRow("trace") << traceExercise();
        Exercise addresses = traceExercise();
        addresses.input = ReferenceFormat::Addresses;
        // dataOnly belongs to a lackey trace alone, so it is cleared before the exercise can pass
        // ValidateExercise as addresses.
        addresses.dataOnly = false;
        QTest::newRow("addresses") << addresses;
    }
    // An empty string from ValidateExercise means a valid exercise. The last comparison writes the
    // exercise again and expects the same bytes, so the order and form of the output must be
    // stable as well as the values.
    void roundTrip()
    {
        QFETCH(Exercise, exercise);
        QCOMPARE(ValidateExercise(exercise), QString());
        const QByteArray text = WriteExercise(exercise);
        const ExerciseParseResult read = ParseExercise(text);
        QVERIFY2(read.ok, qPrintable(read.error));
        QVERIFY(read.exercise == exercise);
        QCOMPARE(WriteExercise(read.exercise), text);
    }

    // A trace's pages numbered densely in order of first use, shown by their own.
    void traceReferences()
    {
        const ReferenceInput in = ExerciseReferences(traceExercise());
        // 0x4010 gets 0, 0x7ff00 gets 1, the second 0x4010 is 0 again, 0x30 gets 2 and
        // MaxTracePage gets 3.
        QCOMPARE(in.references, (std::vector<PageNumber>{0, 1, 0, 2, 3}));
        QCOMPARE(in.pageLabel(1), QStringLiteral("0x7ff00"));
        QCOMPARE(in.pagesUsed(), 4);
        QCOMPARE(ExercisePages(in), traceExercise().pages);
        const ReferenceInput pages = ExerciseReferences(pagesExercise());
        // A page string keeps its own numbers, so the count covers 0 to the highest page, 65535 +
        // 1, though only seven pages occur.
        QCOMPARE(pages.pagesUsed(), 65536);
        QCOMPARE(ExercisePages(pages), pagesExercise().pages);
    }

    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("named");
        QTest::newRow("empty") << QByteArray(" \n") << "пуст";
        QTest::newRow("not json") << QByteArray("{\n \"format\": \"vmsim-exercise\",\n}") << "лишняя запятая перед закрывающей скобкой (строка 2, столбец 28)";
        // Written as raw text because a QJsonObject holds one value per key, so withField could
        // not repeat a field. The text also lacks the other fields, yet the repeated one is what
        // must be reported.
        QTest::newRow("twice") << QByteArray(R"({"frames": 3, "frames": 4})") << "«frames» задано дважды";
        QTest::newRow("array") << QByteArray("[1]") << "объектом JSON";
        QTest::newRow("task file") << withField("format", "\"vmsim-task\"") << "это не файл упражнения";
        QTest::newRow("newer") << withField("version", "2") << "более новой версией";
        QTest::newRow("no references") << withField("references", "") << "нет поля «references»";
        QTest::newRow("letter") << withField("references", "[1, \"x\"]") << "«references», обращение 2";
        QTest::newRow("fraction") << withField("references", "[1, 2.5]") << "обращение 2: 2.5";
        QTest::newRow("page range") << withField("references", "[1, 65536]") << "страница 65536";
        QTest::newRow("none") << withField("references", "[]") << "нет ни одного обращения";
        QTest::newRow("page size of pages") << withField("pageSize", "4096") << "только у трассы";
        QTest::newRow("data only of pages") << withField("dataOnly", "true") << "только у трассы lackey";
        QTest::newRow("input") << withField("input", "\"bytes\"") << "«input»: «bytes»";
        QTest::newRow("frames 0") << withField("frames", "0") << "от 1 до 64 кадров";
        QTest::newRow("frames 65") << withField("frames", "65") << "от 1 до 64 кадров";
        QTest::newRow("strategy") << withField("strategies", "[\"lru\", \"nru\"]") << "неизвестная стратегия «nru»";
        QTest::newRow("strategy twice") << withField("strategies", "[\"lru\", \"lru\"]") << "названа дважды";
        QTest::newRow("no strategy") << withField("strategies", "[]") << "нет ни одной стратегии";
        QTest::newRow("start") << withField("start", "\"hot\"") << "допустимы cold, warm";
        QTest::newRow("check") << withField("check", "\"yes\"") << "«check»: ожидается true или false";
        // A page size in a page string is refused for being there at all, so the power of two rule
        // needs a trace: 3000 lies between 2048 and 4096.
        QJsonObject trace = QJsonDocument::fromJson(WriteExercise(traceExercise())).object();
        trace.insert(QStringLiteral("pageSize"), 3000);
        QTest::newRow("page size") << QJsonDocument(trace).toJson() << "степенью двойки";
    }
    void badFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, named);
        const ExerciseParseResult read = ParseExercise(bytes);
        QVERIFY(!read.ok);
        QVERIFY2(read.error.contains(named), qPrintable(read.error));
        QVERIFY(!read.error.contains(QLatin1Char('\n')));
        // A refused file must leave a default Exercise, with nothing kept from the fields read
        // before the error.
        QVERIFY(read.exercise == Exercise());
    }
};

QTEST_GUILESS_MAIN(TestExerciseFile)
#include "tst_exercisefile.moc"
