// The task file: a listing made the way the generator makes it goes out
// and comes back equal; every broken file gets the message that names its
// field or row; cut and scrambled files never crash and never give both a
// task and an error.
#include "analysis/TaskFile.h"
#include "io/OutsideText.h"
#include "support/TaskFixture.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <random>

namespace {

// A listing drawn like the generator's: `jumps + accesses` draws of an
// instruction, the first draw of each deciding its command; jump targets
// below the last offset of a page, as the generator draws them.
Task makeTask(int pages, int kb, int frames, int jumps, int accesses, StrategyId strategy,
              unsigned seed)
{
    Task t;
    t.virtualPages = pages;
    t.pageSizeKb = kb;
    t.physicalFrames = frames;
    t.jumps = jumps;
    t.dataAccesses = accesses;
    t.strategy = strategy;
    // expectedRows() and instructionsPerPage() depend on the page count and page size, so both
    // fields are set first. A 1 KB page holds 10 instructions, so 2 pages of 1 KB make 20 rows.
    const int rows = t.expectedRows();
    const int perPage = t.instructionsPerPage();
    // A fixed seed makes a run repeatable, but the standard leaves the algorithm of
    // uniform_int_distribution open, so another standard library may draw another listing. Tests
    // must not rely on particular rows of this task.
    std::mt19937 rng(seed);
    std::vector<int> first(static_cast<std::size_t>(rows), -1);
    // Draw number e also carries the command: the first `accesses` draws stand for data, the rest
    // for jumps. A row drawn again keeps its first draw, so the listing may hold fewer data or
    // jump rows than the parameters say, but not more. With one access and one jump that both hit
    // row 5, row 5 is data and there is no jump at all.
    for (int e = 0; e < jumps + accesses; ++e) {
        const int drawn = std::uniform_int_distribution<int>(0, rows - 1)(rng);
        if (first[static_cast<std::size_t>(drawn)] < 0)
            first[static_cast<std::size_t>(drawn)] = e;
    }
    for (int j = 0; j < rows; ++j) {
        ProgramRow r;
        // Rows run page by page, so the index alone fixes the address: with 10 instructions a
        // page, j = 11 gives page 1 and offset 100. The parser holds each row to the same rule.
        r.page = j / perPage;
        r.offset = (j % perPage) * 100;
        const int e = first[static_cast<std::size_t>(j)];
        if (e >= 0 && e < accesses) {
            r.kind = ProgramRow::Kind::Data;
            r.refPage = std::uniform_int_distribution<int>(0, pages - 1)(rng);
        } else if (e >= accesses) {
            r.kind = ProgramRow::Kind::Jump;
            r.refPage = std::uniform_int_distribution<int>(0, pages - 1)(rng);
            // The upper bound perPage - 2 leaves out the last instruction of a page: for 10
            // instructions the offsets are 0 to 800. It needs at least two instructions a page,
            // which 1 KB, the smallest page, already gives.
            r.refOffset = 100 * std::uniform_int_distribution<int>(0, perPage - 2)(rng);
        }
        t.listing.push_back(r);
    }
    return t;
}

// The fixture of the bad files (support/TaskFixture.h), under LRU.
Task fixture()
{
    // The bad-file rows count on this content: 7 pages of 1 KB, 3 frames, at most 2 jumps and 1
    // data access, 70 rows. Row 12 (index 11) is the data row, rows 21 and 31 (indexes 20 and 30)
    // are the jumps. A change to the fixture moves the expected messages, lines and columns.
    return TaskFixture(StrategyId::Lru);
}

QJsonObject fixtureObject()
{
    // Built from the writer's bytes, so the edits below work on the real field names and not on a
    // second copy of the format kept in this test.
    return QJsonDocument::fromJson(WriteTask(fixture())).object();
}

// Sets (or, with an undefined value, removes) the value at a dotted path
// such as "parameters.jumps" or "listing.11.dataPage".
QJsonValue edited(QJsonValue node, QStringList path, const QJsonValue& value)
{
    // The path is taken by value, so each level removes its own step from a private copy. It must
    // hold at least one step when called. For "listing.11.dataPage" the calls see "listing", then
    // "11", then "dataPage".
    const QString head = path.takeFirst();
    if (node.isArray()) {
        QJsonArray a = node.toArray();
        const int i = head.toInt();
        if (path.isEmpty()) {
            if (value.isUndefined())
                a.removeAt(i);
            else
                a[i] = value;
        } else {
            // QJson values are copies, so the changed child has to be stored back at each level;
            // without that the edit would be lost on the way up to the root.
            a[i] = edited(a.at(i), path, value);
        }
        return a;
    }
    QJsonObject o = node.toObject();
    if (path.isEmpty()) {
        if (value.isUndefined())
            o.remove(head);
        else
            o[head] = value;
    } else {
        // A step that is not there yet reads as undefined and becomes an empty object in the next
        // call, so the path is created where it is missing.
        o[head] = edited(o.value(head), path, value);
    }
    return o;
}

QByteArray with(const QString& path, const QJsonValue& value)
{
    // The path is split at dots, so a field whose name holds a dot cannot be reached.
    // QJsonDocument writes object fields in sorted order, not in the writer's order, so these
    // files also show that the parser does not depend on the order of fields.
    return QJsonDocument(edited(fixtureObject(), path.split(QLatin1Char('.')), value).toObject()).toJson();
}

QByteArray without(const QString& path)
{
    // An undefined value is the sign for removal in edited(). JSON null is a different value and
    // stays in the file, as the "null" row of badFile_data needs.
    return with(path, QJsonValue(QJsonValue::Undefined));
}

// The fixture as the writer writes it, one piece of its text replaced:
// for what QJsonDocument cannot write (a name twice, a number as 1.).
QByteArray replaced(const QByteArray& from, const QByteArray& to)
{
    const QByteArray valid = WriteTask(fixture());
    // An absent fragment would leave the valid file unchanged, and the test would then fail far
    // from the cause. Every occurrence is replaced, so `from` must be long enough to match in one
    // place only.
    Q_ASSERT(valid.contains(from));
    return QByteArray(valid).replace(from, to);
}

// Whether a message is one line of plain text: no control character, line
// break, byte order mark or bidirectional control.
bool plainLine(const QString& message)
{
    // An empty message passes too, so the callers also look for the expected text.
    return std::none_of(message.begin(), message.end(), [](QChar c) { return IsHiddenCharacter(c.unicode()); });
}

void compareTasks(const Task& got, const Task& want)
{
    // A failing QCOMPARE returns from this helper only: the failure is recorded, but the calling
    // test runs on.
    QCOMPARE(got.virtualPages, want.virtualPages);
    QCOMPARE(got.jumps, want.jumps);
    QCOMPARE(got.dataAccesses, want.dataAccesses);
    QCOMPARE(got.physicalFrames, want.physicalFrames);
    QCOMPARE(got.pageSizeKb, want.pageSizeKb);
    QCOMPARE(got.strategy, want.strategy);
    // Must come before the loop: on a difference it returns, so got.listing[i] below stays within
    // range.
    QCOMPARE(got.listing.size(), want.listing.size());
    for (std::size_t i = 0; i < want.listing.size(); ++i) {
        const ProgramRow& g = got.listing[i];
        const ProgramRow& w = want.listing[i];
        // Rows are named from 1, as in the parser's own messages, so index 11 is reported as row
        // 12.
        const QByteArray where = "row " + QByteArray::number(static_cast<qulonglong>(i + 1));
        QVERIFY2(g.page == w.page && g.offset == w.offset && g.kind == w.kind && g.refPage == w.refPage
                     && g.refOffset == w.refOffset,
                 where.constData());
    }
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row. The column names and types in the table must
// match the QFETCH lines of the test.
class TestTaskFile : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void writtenFieldNames();
    void checkForm_data();
    void checkForm();
    void badFile_data();
    void badFile();
    void strictJson_data();
    void strictJson();
    void outsideValuesQuoted_data();
    void outsideValuesQuoted();
    void tooLarge();
    void truncatedAndScrambled();
};

void TestTaskFile::roundTrip_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("kb");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("jumps");
    QTest::addColumn<int>("accesses");
    QTest::addColumn<QString>("strategy");
    QTest::newRow("classic 10 pages of 4 KB, LRU") << 10 << 4 << 3 << 20 << 30 << "lru";
    // The frames must stay fewer than the pages, so one frame needs two pages.
    QTest::newRow("smallest: 2 pages of 1 KB, CLOCK") << 2 << 1 << 1 << 1 << 1 << "clock";
    // 80 draws over 30 rows must repeat, which tries the rule that a row's first draw wins.
    QTest::newRow("more draws than rows, FIFO") << 3 << 1 << 2 << 40 << 40 << "fifo";
    // The largest page size allowed: 100 pages of 650 instructions make 65000 rows.
    QTest::newRow("65 KB pages, RND") << 100 << 65 << 50 << 5000 << 5000 << "rnd";
    // Pages × KB = 6553 is the highest product the format takes and gives 65530 rows; both draw
    // counts stand at their limit of 65535.
    QTest::newRow("largest listing, LFU") << 6553 << 1 << 100 << 65535 << 65535 << "lfu";
}

void TestTaskFile::roundTrip()
{
    QFETCH(int, pages);
    QFETCH(int, kb);
    QFETCH(int, frames);
    QFETCH(int, jumps);
    QFETCH(int, accesses);
    QFETCH(QString, strategy);
    const Task task = makeTask(pages, kb, frames, jumps, accesses, StrategyFromKey(strategy).value(), 7u);
    // Checked before writing, so that a fault in makeTask shows up here and not as a parser
    // failure.
    QCOMPARE(ValidateTask(task), QString());
    const QByteArray bytes = WriteTask(task);
    // The row with the largest listing shows that a task at the format's limits still fits under
    // the size limit of the file.
    QVERIFY(bytes.size() < TaskFormat::MaxFileBytes);
    const TaskParseResult parsed = ParseTask(bytes);
    // The error is printed on failure, and the test stops before it compares a task that was not
    // read.
    QVERIFY2(parsed.ok, qPrintable(parsed.error));
    QVERIFY(parsed.error.isEmpty());
    compareTasks(parsed.task, task);
    // Writing what was read gives the same bytes.
    QCOMPARE(WriteTask(parsed.task), bytes);
    // The variant's identifier survives the save and names this task only.
    QCOMPARE(TaskVariantId(parsed.task), TaskVariantId(task));
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{4}-[0-9A-F]{4}$")).match(TaskVariantId(task)).hasMatch());
    Task other = task;
    // Picks a strategy that differs from the task's own in every row of the table: LRU becomes
    // FIFO, any other becomes LRU.
    other.strategy = other.strategy == StrategyId::Lru ? StrategyId::Fifo : StrategyId::Lru;
    QVERIFY(TaskVariantId(other) != TaskVariantId(task));
    other = task;
    // Changes a single field of a single row. The last row of a 1 KB page has offset 900, and (900
    // + 100) % 1000 gives 0, so the value is sure to differ. The listing is no longer valid, but
    // the identifier is still worked out from it.
    other.listing.back().offset = (other.listing.back().offset + 100) % (kb * 1000);
    QVERIFY(TaskVariantId(other) != TaskVariantId(task));
}

// The names docs/TASKFILE.md gives, as the writer spells them.
void TestTaskFile::writtenFieldNames()
{
    const QByteArray bytes = WriteTask(fixture());
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(bytes, &error).object();
    // Looked at before any value is read, since a failed parse gives an empty object and each
    // later comparison would only hide the real cause.
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(root.value("format").toString(), QStringLiteral("vmsim-task"));
    QCOMPARE(root.value("version").toInt(), 1);
    QCOMPARE(root.value("strategy").toString(), QStringLiteral("lru"));
    const QJsonObject params = root.value("parameters").toObject();
    // keys() returns the names sorted, not in file order. Comparing the whole list also fails when
    // the writer adds a parameter.
    QCOMPARE(params.keys(), (QStringList{"dataAccesses", "jumps", "pageSizeKb", "physicalFrames", "virtualPages"}));
    QCOMPARE(params.value("virtualPages").toInt(), 7);
    QCOMPARE(params.value("physicalFrames").toInt(), 3);
    const QJsonArray listing = root.value("listing").toArray();
    QCOMPARE(listing.size(), 70);
    QCOMPARE(listing.at(0).toObject(),
             (QJsonObject{{"page", 0}, {"offset", 0}, {"command", "simple"}}));
    // Index 11 is page 1, offset 100, because each page has 10 rows. Whole objects are compared,
    // so an extra field in a row fails as well as a missing one.
    QCOMPARE(listing.at(11).toObject(),
             (QJsonObject{{"page", 1}, {"offset", 100}, {"command", "data"}, {"dataPage", 2}}));
    QCOMPARE(listing.at(20).toObject(), (QJsonObject{{"page", 2},
                                                     {"offset", 0},
                                                     {"command", "jump"},
                                                     {"targetPage", 4},
                                                     {"targetOffset", 500}}));
    // One listing row a line.
    QVERIFY(bytes.contains(
        "\n    {\"page\": 2, \"offset\": 0, \"command\": \"jump\", \"targetPage\": 4, \"targetOffset\": 500},\n"));
}

// The form of the check mode: written after the strategy when there is
// one, read back, and left out of the variant's identifier; a task without
// it is written as the files before it were.
void TestTaskFile::checkForm_data()
{
    QTest::addColumn<QString>("form"); // "" for none
    QTest::newRow("none") << "";
    QTest::newRow("exam") << "exam";
    QTest::newRow("practice") << "practice";
}

void TestTaskFile::checkForm()
{
    QFETCH(QString, form);
    const Task plain = fixture();
    Task task = plain;
    // The empty key must give no form; the next line holds it to that, so the "none" row really
    // tests a task without the field.
    task.check = CheckFormFromKey(form);
    QCOMPARE(task.check.has_value(), !form.isEmpty());
    const QByteArray bytes = WriteTask(task);
    // The expected text runs from the strategy to the listing without a gap. It therefore proves
    // both cases: the check line stands between them when there is a form, and nothing stands
    // there when there is none.
    const QByteArray line = "  \"strategy\": \"lru\",\n" + (form.isEmpty() ? QByteArray() : "  \"check\": \"" + form.toLatin1() + "\",\n")
                            + "  \"listing\": [";
    // Only the head of the file is printed on failure, enough to show the fields before the rows.
    QVERIFY2(bytes.contains(line), bytes.left(400).constData());
    const TaskParseResult parsed = ParseTask(bytes);
    QVERIFY2(parsed.ok, qPrintable(parsed.error));
    QCOMPARE(parsed.task.check, task.check);
    // Compares the whole task, while the line before gives a clearer failure for the form alone.
    QVERIFY(parsed.task == task);
    QCOMPARE(WriteTask(parsed.task), bytes);
    // Without the form, the bytes of a file written before the field; the
    // identifier is that of the program alone.
    QCOMPARE(WriteTask(plain), QByteArray(bytes).replace("  \"check\": \"" + form.toLatin1() + "\",\n", ""));
    // The identifier must not change with the form, so the exam and the practice file of one
    // program carry the same one.
    QCOMPARE(TaskVariantId(task), TaskVariantId(plain));
    // The identifier is worked out here independently: the first 4 bytes of the SHA-256 of the
    // file without its form, as 8 capital hex digits with a dash in the middle. Bytes 0a 1b 2c 3d
    // would give 0A1B-2C3D. A change to the writer's bytes, even in spacing, therefore changes the
    // identifiers.
    QCOMPARE(TaskVariantId(task),
             QString::fromLatin1(QCryptographicHash::hash(WriteTask(plain), QCryptographicHash::Sha256)
                                     .left(4)
                                     .toHex()
                                     .toUpper())
                 .insert(4, QLatin1Char('-')));
}

void TestTaskFile::badFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A piece the error must contain, not the whole of it, so a row may give just the part that
    // matters to it.
    QTest::addColumn<QString>("message");
    const QByteArray valid = WriteTask(fixture());

    // The file itself.
    QTest::newRow("empty") << QByteArray("  \n") << "файл задания пуст";
    QTest::newRow("cut off") << valid.left(40) << "файл задания — не JSON: ";
    // Column 11 is the quote where a colon was due: the brace takes column 1, the name with its
    // quotes 2 to 9, the space 10.
    QTest::newRow("syntax with its place") << QByteArray("{\"format\" \"vmsim-task\"}")
                                           << "файл задания — не JSON: после имени поля нет двоеточия (строка 1, столбец 11)";
    QTest::newRow("garbage after") << valid + "x" << "лишние символы после конца документа";
    QTest::newRow("an array") << QByteArray("[1, 2]") << "файл задания должен быть объектом JSON";
    QTest::newRow("no format") << without("format") << "нет поля «format»: это не файл задания";
    QTest::newRow("other format") << with("format", "vmsim-tusk")
                                  << "поле «format»: «vmsim-tusk» вместо «vmsim-task» — это не файл задания";
    QTest::newRow("format a number") << with("format", 1) << "поле «format»: число вместо «vmsim-task»";
    // A quoted value is cut at 40 UTF-16 units, never inside a character,
    // and a lone surrogate from an escape is shown as U+FFFD.
    QTest::newRow("quoted value cut before a pair")
        << QByteArray("{\"format\": \"" + QByteArray(39, 'x') + "\xf0\x9f\x98\x80\"}")
        << "поле «format»: «" + QString(39, QLatin1Char('x')) + "» вместо";
    // 38 letters and the two units of the pair fill the 40 exactly, so the pair is kept and "yz"
    // is dropped. In the row before, 39 letters leave one unit, which cannot hold a pair, so the
    // quote ends after the letters.
    QTest::newRow("quoted value ending in a pair")
        << QByteArray("{\"format\": \"" + QByteArray(38, 'x') + "\xf0\x9f\x98\x80yz\"}")
        << "поле «format»: «" + QString(38, QLatin1Char('x')) + "\U0001F600» вместо";
    // The escape is put into the text by hand, as raw JSON, so that the parser itself meets half
    // of a surrogate pair. Offset 300 on page 0 is index 3, hence row 4.
    QTest::newRow("lone surrogate in a row's field name")
        << QByteArray(WriteTask(fixture())).replace("{\"page\": 0, \"offset\": 300", "{\"page\": 0, \"p\\ud800\": 1, \"offset\": 300")
        << "строка 4 листинга: лишнее поле «p\uFFFD» у команды simple";
    QTest::newRow("newer version") << with("version", 2)
                                   << "файл задания версии 2 создан более новой версией программы; эта "
                                      "программа читает только версию 1";
    QTest::newRow("version 0") << with("version", 0) << "поле «version»: версии 0 не бывает";
    QTest::newRow("version a string") << with("version", "1")
                                      << "поле «version»: ожидается целое число, а не строка";
    QTest::newRow("no version") << without("version") << "нет поля «version»";

    // The parameters.
    QTest::newRow("no parameters") << without("parameters") << "нет поля «parameters»";
    QTest::newRow("parameters an array") << with("parameters", QJsonArray{1})
                                         << "поле «parameters»: ожидается объект, а не массив";
    QTest::newRow("no page size") << without("parameters.pageSizeKb") << "нет поля «parameters.pageSizeKb»";
    QTest::newRow("fraction") << with("parameters.jumps", 1.5)
                              << "поле «parameters.jumps»: ожидается целое число, а не 1.5";
    QTest::newRow("boolean") << with("parameters.dataAccesses", true)
                             << "поле «parameters.dataAccesses»: ожидается целое число, а не логическое значение";
    QTest::newRow("null") << with("parameters.physicalFrames", QJsonValue::Null)
                          << "поле «parameters.physicalFrames»: ожидается целое число, а не null";
    // A whole number, but far beyond the range of int, so it must be refused before any conversion
    // and not reported as a fraction.
    QTest::newRow("huge") << with("parameters.jumps", 1e20) << "поле «parameters.jumps»: число 1e+20 слишком велико";
    QTest::newRow("zero pages") << with("parameters.virtualPages", 0)
                                << "параметр «parameters.virtualPages» (количество виртуальных страниц) = 0: "
                                   "допустимы значения от 1 до 6553";
    QTest::newRow("66 KB") << with("parameters.pageSizeKb", 66)
                           << "параметр «parameters.pageSizeKb» (размер страницы в КБ) = 66: допустимы значения "
                              "от 1 до 65";
    QTest::newRow("negative jumps") << with("parameters.jumps", -3)
                                    << "параметр «parameters.jumps» (количество переходов) = -3";
    QTest::newRow("65536 accesses") << with("parameters.dataAccesses", 65536) << "от 1 до 65535";
    // Equal counts are already refused: the frames must be strictly fewer than the 7 pages.
    QTest::newRow("frames as many as pages")
        << with("parameters.physicalFrames", 7)
        << "параметр «parameters.physicalFrames» = 7 не меньше числа виртуальных страниц 7";
    {
        // Two parameters have to change together, which with() cannot do. Each is in its own
        // range, but 3277 × 2 = 6554 is one above the limit of 6553; at 10 instructions a KB that
        // would be 65540 rows. The inner object is a copy, so it is put back before writing.
        QJsonObject o = fixtureObject();
        QJsonObject p = o.value("parameters").toObject();
        p["virtualPages"] = 3277;
        p["pageSizeKb"] = 2;
        o["parameters"] = p;
        QTest::newRow("more than 65535 instructions")
            << QJsonDocument(o).toJson()
            << "параметры «parameters.virtualPages» × «parameters.pageSizeKb» = 6554 больше 6553";
    }
    QTest::newRow("unknown parameter") << with("parameters.frames", 3) << "неизвестный параметр «parameters.frames»";

    // The strategy.
    QTest::newRow("no strategy") << without("strategy") << "нет поля «strategy»";
    QTest::newRow("strategy OPT") << with("strategy", "opt")
                                  << "поле «strategy»: неизвестная стратегия «opt»; допустимы lru, lfu, fifo, rnd, clock";
    // Keys are matched with their case, here and for the check form and its "Exam" below.
    QTest::newRow("strategy in capitals") << with("strategy", "LRU") << "неизвестная стратегия «LRU»";
    QTest::newRow("strategy a number") << with("strategy", 0) << "поле «strategy»: ожидается строка, а не число";

    // The form of the check mode.
    QTest::newRow("check a number") << with("check", 1) << "поле «check»: ожидается строка, а не число";
    QTest::newRow("check unknown") << with("check", "Exam")
                                   << "поле «check»: неизвестная форма проверки «Exam»; допустимы exam, practice";

    // The listing as a whole.
    QTest::newRow("no listing") << without("listing") << "нет поля «listing»";
    QTest::newRow("listing an object") << with("listing", QJsonObject{}) << "поле «listing»: ожидается массив";
    // Removing the last row keeps the addresses of the others right, so the count is the only
    // fault.
    QTest::newRow("a row short") << without("listing.69")
                                 << "строк в листинге: 69, а должно быть 70 (виртуальных страниц: 7, команд на "
                                    "странице: 10)";
    // 8 pages of 10 instructions call for 80 rows, while the listing still has 70.
    QTest::newRow("pages changed, listing kept")
        << with("parameters.virtualPages", 8) << "строк в листинге: 70, а должно быть 80";
    // The parameters are upper limits on the rows of a kind: the fixture's two jumps exceed a
    // limit of 1, while fewer rows than the limit are fine.
    QTest::newRow("too many jumps") << with("parameters.jumps", 1)
                                    << "команд перехода в листинге: 2, а параметр «parameters.jumps» допускает не "
                                       "больше 1";
    // Index 5 becomes a correct data row, so with row 12 there are two against a limit of 1 and
    // the count alone is wrong.
    QTest::newRow("too many accesses")
        << with("listing.5", QJsonObject{{"page", 0}, {"offset", 500}, {"command", "data"}, {"dataPage", 6}})
        << "команд доступа к данным в листинге: 2, а параметр «parameters.dataAccesses» допускает не больше 1";

    // One row.
    QTest::newRow("row a number") << with("listing.3", 5) << "строка 4 листинга: ожидается объект JSON, а не число";
    QTest::newRow("wrong page") << with("listing.11.page", 2)
                                << "строка 12 листинга: страница 2, а должна быть 1 (команд на странице: 10)";
    QTest::newRow("wrong offset") << with("listing.11.offset", 300)
                                  << "строка 12 листинга: смещение 300, а должно быть 100";
    QTest::newRow("offset a string") << with("listing.11.offset", "100")
                                     << "строка 12 листинга: поле «offset»: ожидается целое число, а не строка";
    QTest::newRow("no page") << without("listing.0.page") << "строка 1 листинга: нет поля «page»";
    QTest::newRow("no command") << without("listing.11.command") << "строка 12 листинга: нет поля «command»";
    QTest::newRow("command a number") << with("listing.11.command", 2)
                                      << "строка 12 листинга: поле «command» должно быть строкой, а не число";
    QTest::newRow("unknown command") << with("listing.11.command", "call")
                                     << "строка 12 листинга: неизвестная команда «call»; допустимы simple, data, jump";
    QTest::newRow("Russian command text") << with("listing.11.command", "Доступ к данным")
                                          << "строка 12 листинга: неизвестная команда «Доступ к данным»";
    QTest::newRow("data page beyond the file") << with("listing.11.dataPage", 9)
                                               << "строка 12 листинга: страница 9 вне файла из 7 страниц";
    QTest::newRow("data page negative") << with("listing.11.dataPage", -1)
                                        << "строка 12 листинга: страница -1 вне файла из 7 страниц";
    QTest::newRow("data page missing") << without("listing.11.dataPage")
                                       << "строка 12 листинга: нет поля «dataPage»";
    // The value 0 would be a good offset; the field is refused because a data row may not have it
    // at all.
    QTest::newRow("data row with a target offset")
        << with("listing.11.targetOffset", 0) << "строка 12 листинга: лишнее поле «targetOffset» у команды data";
    QTest::newRow("simple row with a data page") << with("listing.0.dataPage", 1)
                                                 << "строка 1 листинга: лишнее поле «dataPage» у команды simple";
    QTest::newRow("simple row turned jump") << with("listing.0.command", "jump")
                                            << "строка 1 листинга: нет поля «targetPage»";
    // Pages count from 0, so 7 is the first number outside a file of 7 pages.
    QTest::newRow("jump beyond the file") << with("listing.20.targetPage", 7)
                                          << "строка 21 листинга: страница 7 вне файла из 7 страниц";
    // 1000 is the first offset past a 1 KB page, whose last instruction starts at 900. It is a
    // multiple of 100, so only the range check can refuse it.
    QTest::newRow("jump beyond its page") << with("listing.20.targetOffset", 1000)
                                          << "строка 21 листинга: смещение перехода 1000 вне страницы в 1 КБ (от 0 "
                                             "до 900)";
    QTest::newRow("jump offset not a multiple") << with("listing.20.targetOffset", 150)
                                                << "строка 21 листинга: смещение перехода 150 не кратно 100";
    QTest::newRow("jump without its offset") << without("listing.30.targetOffset")
                                             << "строка 31 листинга: нет поля «targetOffset»";
    QTest::newRow("jump fraction") << with("listing.30.targetPage", 0.5)
                                   << "строка 31 листинга: поле «targetPage»: ожидается целое число, а не 0.5";
}

void TestTaskFile::badFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const TaskParseResult r = ParseTask(bytes);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(message), qPrintable(r.error));
    // Fails if a cut quote or a lone surrogate from the file leaves half a pair in the message.
    QVERIFY2(r.error.isValidUtf16(), qPrintable(r.error));
    // A refused file must leave the task at its defaults, so a caller cannot take up a half-read
    // one.
    QCOMPARE(r.task, Task());
}

// What Qt's reader takes and JSON does not: a name given twice (Qt keeps
// the last), numbers such as 1. and .5, unknown escapes, raw control
// characters; and the line and the column (in characters) of every fault.
void TestTaskFile::strictJson_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // A name twice: by its way from the top, or by its listing row.
    QTest::newRow("strategy twice, the last would win")
        << replaced("  \"strategy\": \"lru\",", "  \"strategy\": \"fifo\", \"strategy\": \"lru\",")
        << "поле «strategy» задано дважды (строка 11, столбец 23)";
    // Column 17 is the start of the second name: four spaces, then `"jumps": 7, ` with its 12
    // characters. The place given is that of the repeat, not of the first use.
    QTest::newRow("a parameter twice") << replaced("    \"jumps\": 2,", "    \"jumps\": 7, \"jumps\": 2,")
                                       << "поле «parameters.jumps» задано дважды (строка 8, столбец 17)";
    QTest::newRow("a row's field twice")
        << replaced("\"dataPage\": 2}", "\"dataPage\": 2, \"dataPage\": 5}")
        << "строка 12 листинга: поле «dataPage» задано дважды (строка 24, столбец 66)";
    QTest::newRow("a name twice, once as escapes")
        << replaced("  \"version\"", "  \"form\\u0061t\": \"vmsim-task\",\n  \"version\"")
        << "поле «format» задано дважды (строка 3, столбец 3)";
    // Repeats are looked for at every depth, and in the path array elements count from 1: the
    // object is the second element, hence "a.2.b".
    QTest::newRow("a name twice deep in a note")
        << replaced("  \"version\"", "  \"comment\": {\"a\": [1, {\"b\": 1, \"b\": 2}]},\n  \"version\"")
        << "поле «comment.a.2.b» задано дважды (строка 3, столбец 33)";
    // "%2" is a placeholder for QString::arg. A name put into the message before a later arg()
    // call would be filled in with another value, so it must come out unchanged.
    QTest::newRow("a name twice holding a placeholder") << QByteArray("{\"%2\": 1, \"%2\": 2}")
                                                        << "поле «%2» задано дважды (строка 1, столбец 11)";

    // Numbers outside JSON's grammar, those Qt takes and those it refuses.
    const char* const numbers[] = {"1.", ".5", "1.e3", "-.5", "01", "-01", "+1", "1e", "1e+", "0x10", "2e308"};
    // Column 14 is where the number starts, after four spaces, the quoted name, the colon and a
    // space. 2e308 fits the grammar but is larger than a double can hold, so it belongs among the
    // refused ones.
    for (const char* number : numbers)
        QTest::newRow(qPrintable(QStringLiteral("number %1").arg(QLatin1String(number))))
            << replaced("    \"jumps\": 2,", "    \"jumps\": " + QByteArray(number) + ",")
            << QStringLiteral("файл задания — не JSON: недопустимое число «%1» (строка 8, столбец 14)").arg(QLatin1String(number));

    // The place is that of the comma itself and not of the bracket on the next line.
    QTest::newRow("comma before }") << replaced("\"dataAccesses\": 1\n", "\"dataAccesses\": 1,\n")
                                    << "файл задания — не JSON: лишняя запятая перед закрывающей скобкой (строка 9, "
                                       "столбец 22)";
    QTest::newRow("comma before ]")
        << replaced("\"command\": \"simple\"}\n  ]", "\"command\": \"simple\"},\n  ]")
        << "лишняя запятая перед закрывающей скобкой (строка 82, столбец 52)";
    QTest::newRow("unknown escape") << replaced("\"lru\"", "\"\\lru\"")
                                    << "файл задания — не JSON: недопустимая escape-последовательность (строка 11, "
                                       "столбец 16)";
    QTest::newRow("raw tab in a string") << replaced("\"lru\"", "\"l\tru\"")
                                         << "файл задания — не JSON: управляющий символ «\\u0009» внутри строки "
                                            "(строка 11, столбец 17)";
    // The place is the opening quote at column 15, since the end of the string is what is missing.
    QTest::newRow("string left open at the line's end") << replaced("\"lru\",", "\"lru,")
                                                        << "строка не закрыта (строка 11, столбец 15)";
    QTest::newRow("name not quoted") << replaced("\"version\"", "version")
                                     << "ожидается имя поля в кавычках (строка 3, столбец 3)";
    // 512 levels are taken and the 513th bracket is refused, so the input cannot exhaust the
    // stack.
    QTest::newRow("deep nesting") << QByteArray(100000, '[') << "слишком глубокая вложенность (строка 1, столбец 513)";

    // The column counts characters, not bytes or UTF-16 units; lines end at
    // LF, CR LF or CR; a byte order mark is not counted.
    QTest::newRow("Cyrillic before the fault")
        << QByteArray("{\"comment\": \"Задание\", \"format\" \"vmsim-task\"}")
        << "после имени поля нет двоеточия (строка 1, столбец 33)";
    // The emoji is one character, though two UTF-16 units and four bytes. Counting units would
    // give column 28, counting bytes 30.
    QTest::newRow("a character beyond the BMP before the fault")
        << QByteArray("{\"comment\": \"\xf0\x9f\x98\x80\", \"format\" \"vmsim-task\"}")
        << "после имени поля нет двоеточия (строка 1, столбец 27)";
    QTest::newRow("lines and Cyrillic")
        << QByteArray("{\n  \"comment\": \"Задание 1\",\n  \"формат\" \"vmsim-task\"\n}")
        << "после имени поля нет двоеточия (строка 3, столбец 12)";
    QTest::newRow("CR LF lines") << QByteArray("{\r\n  \"format\": \"vmsim-task\",\r\n  \"version\" 1\r\n}")
                                 << "после имени поля нет двоеточия (строка 3, столбец 13)";
    QTest::newRow("CR lines") << QByteArray("{\r  \"format\": \"vmsim-task\",\r  \"version\" 1\r}")
                              << "после имени поля нет двоеточия (строка 3, столбец 13)";
    // The same column as for this text without the mark; counting it would give 12.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"format\" \"vmsim-task\"}")
                                     << "после имени поля нет двоеточия (строка 1, столбец 11)";
}

void TestTaskFile::strictJson()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const TaskParseResult r = ParseTask(bytes);
    QVERIFY2(!r.ok, "accepted");
    QVERIFY2(r.error.contains(message), qPrintable(r.error));
    // Messages here quote pieces of broken input, such as the raw tab, which must not reach the
    // text unescaped.
    QVERIFY2(plainLine(r.error), qPrintable(r.error));
    QCOMPARE(r.task, Task());
}

// Names and values from the file are quoted with every control character,
// line break and bidirectional control as a visible escape, after the cut
// to 40 units, so that a message stays one line of plain text.
void TestTaskFile::outsideValuesQuoted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("terminal title, clear and colour in the format")
        << QByteArray("{\"format\": \"\\u001b]0;owned\\u0007\\u001b[2J\\u001b[31mX\"}")
        << "поле «format»: «\\u001B]0;owned\\u0007\\u001B[2J\\u001B[31mX» вместо «vmsim-task»";
    QTest::newRow("CR LF in the format") << QByteArray("{\"format\": \"vmsim-task\\r\\nok\"}")
                                         << "поле «format»: «vmsim-task\\u000D\\u000Aok» вместо";
    // The cut counts decoded units, not the escapes shown: of 45 escape characters 40 remain, and
    // each takes six visible characters, so the quote is 240 long.
    QTest::newRow("cut, then escaped") << QByteArray("{\"format\": \"" + QByteArray("\\u001b").repeated(45) + "\"}")
                                       << "поле «format»: «" + QStringLiteral("\\u001B").repeated(40) + "» вместо";
    QTest::newRow("bidi override in the strategy") << with("strategy", QStringLiteral("\u202Elru"))
                                                   << "неизвестная стратегия «\\u202Elru»";
    QTest::newRow("escape in a parameter's name") << with("parameters.\u001b[2J", 1)
                                                  << "неизвестный параметр «parameters.\\u001B[2J»";
    QTest::newRow("line separator in a command") << with("listing.11.command", QStringLiteral("data\u2028"))
                                                 << "строка 12 листинга: неизвестная команда «data\\u2028»";
    // The NUL is added as a QChar because a string literal would end at it.
    QTest::newRow("NUL in a row's field name") << with("listing.0.x" + QString(QChar(0)), 1)
                                               << "строка 1 листинга: лишнее поле «x\\u0000» у команды simple";
    // A byte order mark is skipped only at the start of the file; inside a name it is part of the
    // name and has to be shown.
    QTest::newRow("a name twice with a byte order mark")
        << QByteArray("{\"\\ufeffa\": 1, \"\\ufeffa\": 2}") << "поле «\\uFEFFa» задано дважды";
}

void TestTaskFile::outsideValuesQuoted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const TaskParseResult r = ParseTask(bytes);
    QVERIFY(!r.ok);
    // The message is escaped before it is printed, because when this test fails the raw one may
    // hold the very characters that would disturb a terminal.
    QVERIFY2(r.error.contains(message), qPrintable(EscapeHidden(r.error)));
    QVERIFY2(plainLine(r.error), qPrintable(EscapeHidden(r.error)));
}

void TestTaskFile::tooLarge()
{
    // Refused by its size alone, before it is parsed (valid JSON inside).
    QByteArray big = WriteTask(fixture());
    // The spaces go right after the opening brace, where JSON allows them, so size is the only
    // thing wrong with the file.
    big.insert(1, QByteArray(TaskFormat::MaxFileBytes, ' '));
    const TaskParseResult r = ParseTask(big);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.startsWith(QStringLiteral("файл задания слишком велик: %1 байт, а допустимо не больше 16 МБ")
                                    .arg(big.size())),
             qPrintable(r.error));
    // Just at the limit it is read.
    big.remove(1, big.size() - TaskFormat::MaxFileBytes);
    // The bytes removed are all padding: the excess over the limit equals the fixture's own size,
    // far below the number of spaces put in. The limit itself is thus shown to be allowed.
    QCOMPARE(big.size(), TaskFormat::MaxFileBytes);
    QVERIFY(ParseTask(big).ok);
}

void TestTaskFile::truncatedAndScrambled()
{
    const QByteArray valid = WriteTask(fixture());
    // Gives a bool and leaves the QVERIFY to the caller, because that macro returns without a
    // value on failure and could not stand in a lambda with a result.
    auto check = [](const QByteArray& bytes) {
        const TaskParseResult r = ParseTask(bytes);
        if (r.ok) {
            // A mutation that still makes a valid task (a digit turned into
            // another, a space removed) reads back as itself.
            if (!r.error.isEmpty() || !ValidateTask(r.task).isEmpty())
                return false;
            // Writing and reading once more must give the same task, so an accepted mutation
            // cannot carry something the writer would lose.
            return ParseTask(WriteTask(r.task)).task == r.task;
        }
        return !r.error.isEmpty() && r.task == Task();
    };
    // Tries every proper prefix, from the empty file up to one byte short. A prefix that still
    // parses is fine as long as check() holds.
    for (qsizetype n = 0; n < valid.size(); ++n)
        QVERIFY2(check(valid.left(n)), qPrintable(QStringLiteral("prefix of %1 bytes").arg(n)));

    // Only raw draws with % are used below, and the standard fixes the sequence of mt19937, so a
    // round number from a failure leads to the same bytes again on any platform.
    std::mt19937 rng(20261222u);
    // Mostly characters with a meaning in JSON, so that many edits go past simple nonsense into
    // numbers, escapes and brackets. The last two bytes are not valid UTF-8 by themselves.
    const char alphabet[] = "0123456789-.e{}[]\":, \n\\uxtfn\x80\xff";
    int accepted = 0;
    for (int round = 0; round < 600; ++round) {
        QByteArray bytes = valid;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = static_cast<qsizetype>(rng() % static_cast<unsigned>(bytes.size()));
            // One less than sizeof leaves out the literal's closing NUL.
            const char c = alphabet[rng() % (sizeof alphabet - 1)];
            switch (rng() % 4) {
            case 0:
                bytes[at] = c;
                break;
            case 1:
                bytes.insert(at, c);
                break;
            case 2:
                // Removes 1 to 8 bytes; near the end QByteArray removes just what is left.
                bytes.remove(at, 1 + static_cast<qsizetype>(rng() % 8));
                break;
            default:
                // Any byte at all, including NUL and others missing from the alphabet.
                bytes[at] = static_cast<char>(rng() & 0xFF);
                break;
            }
            // Keeps the size above zero, since the next edit takes a remainder by it.
            if (bytes.isEmpty())
                bytes = "{";
        }
        const bool good = check(bytes);
        QVERIFY2(good, qPrintable(QStringLiteral("mutation round %1").arg(round)));
        accepted += ParseTask(bytes).ok ? 1 : 0;
    }
    // Guards the test itself: if every mutation were accepted, the refusal branch of check() would
    // not have been tried by these rounds.
    QVERIFY(accepted < 600); // the mutations do break files

    // Deep nesting and a long run of rows are refused, not recursed into.
    QVERIFY(!ParseTask(QByteArray(100000, '[') + QByteArray(100000, ']')).ok);
    // The head of the valid file is kept, so the parser gets as far as the listing, which has
    // 500001 elements where 70 are due.
    const QByteArray manyRows = valid.left(valid.indexOf("\"listing\"")) + "\"listing\": ["
        + QByteArray("1,").repeated(500000) + "1]}\n";
    const TaskParseResult r = ParseTask(manyRows);
    QVERIFY(!r.ok);
    // The count must be reported, though the elements are numbers and not objects: the number of
    // rows is checked before the first row is looked at.
    QVERIFY2(r.error.startsWith(QStringLiteral("строк в листинге: ")), qPrintable(r.error));
}

// Runs the tests under QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestTaskFile)
#include "tst_taskfile.moc"
