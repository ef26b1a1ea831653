/*
 * Converts the class list, a student's answers and the grade summary between CSV bytes and plain
 * structs. The two readers have ReadCsv split the bytes, check the header, then go through the
 * records in order and stop at the first bad field with an error that names its line. Records read
 * before the error stay in the result, so a caller has to look at ok before using anything else.
 * The writers build rows of strings and leave the CSV form to WriteCsv.
 */
#include "analysis/ClassRecords.h"

#include "analysis/CsvRecords.h"
#include "io/OutsideText.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace {

class ClassText {
    Q_DECLARE_TR_FUNCTIONS(ClassRecords)
};

bool wholeNumber(const QString& text, long long* value)
{
    // Only the digits 0 to 9 pass, so a sign is refused, and 12 digits always fit a long long. On
    // failure *value is left as it was.
    if (text.isEmpty() || text.size() > 12 || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    *value = text.toLongLong();
    return true;
}

// "строка N: поле «name» = «value»: why"
QString fieldError(int line, const char* name, const QString& value, const QString& why)
{
    // The three texts go in with one arg call, so a "%4" inside the file's own value is not taken
    // for a placeholder.
    return ClassText::tr("строка %1: %2 = %3: %4").arg(line).arg(QString::fromLatin1(name), QuoteOutside(value), why);
}

// A name from a student's file as the summary writes it: one that a
// spreadsheet would take for a formula (=, +, -, @ first, or a tab or a
// carriage return) gets an apostrophe before it, which spreadsheets show
// as text.
QString textCell(const QString& text)
{
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

} // namespace

bool IsVariantIdentifier(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-F]{4}-[0-9A-F]{4}$"));
    return pattern.match(text).hasMatch();
}

QByteArray WriteClassCsv(const std::vector<StrategyId>& strategies, const std::vector<ClassVariant>& variants)
{
    std::vector<QStringList> records;
    QStringList header{QStringLiteral("variant"), QStringLiteral("seed"), QStringLiteral("identifier")};
    for (const StrategyId s : strategies)
        header.append(QStringLiteral("faults_") + StrategyKey(s));
    records.push_back(header);
    for (const ClassVariant& v : variants) {
        QStringList record{v.name, QString::number(v.seed), v.identifier};
        // The faults are matched to the faults_ columns by position alone, so each variant needs
        // one per strategy, in the order of strategies.
        for (const int f : v.faults)
            record.append(QString::number(f));
        records.push_back(record);
    }
    return WriteCsv(records);
}

ClassReadResult ReadClassCsv(const QByteArray& bytes)
{
    ClassReadResult result;
    // One record more than the variants allowed, for the header.
    const CsvReadResult csv = ReadCsv(bytes, MaxClassVariants + 1);
    if (!csv.ok) {
        result.error = csv.error;
        return result;
    }
    const QStringList& header = csv.records.front();
    bool headerOk = header.size() >= 3 && header[0] == QStringLiteral("variant") && header[1] == QStringLiteral("seed")
                    && header[2] == QStringLiteral("identifier");
    // headerOk guards the loop, so a header that failed above is not looked at further. Only the
    // prefix is checked, which lets the columns of any strategies through.
    for (qsizetype k = 3; headerOk && k < header.size(); ++k)
        headerOk = header[k].startsWith(QStringLiteral("faults_"));
    if (!headerOk) {
        result.error = ClassText::tr("строка 1: заголовок не variant,seed,identifier,faults_…");
        return result;
    }
    std::set<QString> identifiers;
    std::set<QString> names;
    for (std::size_t r = 1; r < csv.records.size(); ++r) {
        const QStringList& record = csv.records[r];
        const int line = static_cast<int>(r) + 1;
        ClassVariant v;
        v.name = record[0];
        // insert gives false in second for a name already in the set, so one call both tests and
        // records it.
        if (v.name.isEmpty() || !names.insert(v.name).second) {
            result.error = fieldError(line, "variant", v.name, ClassText::tr("имя варианта пусто или повторяется"));
            return result;
        }
        // 19 digits cannot overflow: 9999999999999999999 is below the 64-bit limit,
        // 18446744073709551615.
        bool seedOk = !record[1].isEmpty() && record[1].size() <= 19
                      && std::all_of(record[1].begin(), record[1].end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        v.seed = seedOk ? record[1].toULongLong(&seedOk) : 0;
        if (!seedOk) {
            result.error = fieldError(line, "seed", record[1], ClassText::tr("ожидается целое число"));
            return result;
        }
        v.identifier = record[2];
        if (!IsVariantIdentifier(v.identifier)) {
            result.error = fieldError(line, "identifier", v.identifier, ClassText::tr("ожидается идентификатор вида XXXX-XXXX"));
            return result;
        }
        if (!identifiers.insert(v.identifier).second) {
            result.error = fieldError(line, "identifier", v.identifier, ClassText::tr("идентификатор повторяется"));
            return result;
        }
        result.variants.push_back(v);
    }
    result.ok = true;
    return result;
}

AnswersReadResult ReadAnswersCsv(const QByteArray& bytes)
{
    AnswersReadResult result;
    const CsvReadResult csv = ReadCsv(bytes, MaxAnswerLines + 1);
    if (!csv.ok) {
        result.error = csv.error;
        return result;
    }
    // Joining the fields compares names, order and number at once, which fixes the meaning of f[0]
    // to f[10] below.
    if (csv.records.front().join(u',') != QLatin1String(AnswersHeader)) {
        result.error = ClassText::tr("строка 1: заголовок не %1").arg(QLatin1String(AnswersHeader));
        return result;
    }
    if (csv.records.size() < 2) {
        result.error = ClassText::tr("в файле ни одного ответа");
        return result;
    }
    AnswersSum& sum = result.sum;
    for (std::size_t r = 1; r < csv.records.size(); ++r) {
        const QStringList& f = csv.records[r];
        const int line = static_cast<int>(r) + 1;
        // Sets the error in the shared result and returns a copy of it, so each check can refuse
        // in one statement.
        const auto refuse = [&](const char* name, const QString& value, const QString& why) {
            result.error = fieldError(line, name, value, why);
            return result;
        };
        // The first answer fixes the student's identity and is the only one whose form is checked;
        // later lines need only equal it. The group may be empty.
        if (r == 1) {
            sum.variant = f[0];
            sum.form = f[1];
            sum.student = f[2];
            sum.group = f[3];
            if (!IsVariantIdentifier(sum.variant))
                return refuse("variant", f[0], ClassText::tr("ожидается идентификатор вида XXXX-XXXX"));
            if (sum.form != QStringLiteral("exam") && sum.form != QStringLiteral("practice"))
                return refuse("form", f[1], ClassText::tr("ожидается exam или practice"));
            if (sum.student.trimmed().isEmpty())
                return refuse("student", f[2], ClassText::tr("не названо"));
        } else {
            const char* names[] = {"variant", "form", "student", "group"};
            const QString* first[] = {&sum.variant, &sum.form, &sum.student, &sum.group};
            for (int k = 0; k < 4; ++k) {
                // The comparison is exact: a difference in case or a trailing space refuses the
                // file.
                if (f[k] != *first[k])
                    return refuse(names[k], f[k], ClassText::tr("не то же, что в строке 2 (%1)").arg(QuoteOutside(*first[k])));
            }
        }
        // Step and row are only checked and their values dropped. The variable is reused, so the
        // tries must be parsed last, as the sum below takes what it holds then.
        long long number = 0;
        if (!wholeNumber(f[4], &number))
            return refuse("step", f[4], ClassText::tr("ожидается целое число"));
        if (!wholeNumber(f[5], &number) || number < 1)
            return refuse("row", f[5], ClassText::tr("ожидается номер строки листинга, от 1"));
        if (f[6].isEmpty())
            return refuse("question", f[6], ClassText::tr("не названо"));
        const QString right = f[9];
        const bool yes = right == QStringLiteral("1") || right == QStringLiteral("true");
        if (!yes && right != QStringLiteral("0") && right != QStringLiteral("false"))
            return refuse("right", right, ClassText::tr("ожидается 1 или 0"));
        if (!wholeNumber(f[10], &number))
            return refuse("tries", f[10], ClassText::tr("ожидается целое число"));
        // Lines with right 1, 0, true and tries 1, 2, 1 give 3 questions, 2 right and 4 tries.
        // Even 200000 lines of 12-digit tries stay below 2 * 10^17, well inside a long long.
        ++sum.questions;
        sum.right += yes ? 1 : 0;
        sum.tries += number;
    }
    result.ok = true;
    return result;
}

QByteArray WriteGradeCsv(std::vector<GradeLine> lines)
{
    // The order is by character code, not by the rules of a language, so upper-case Latin letters
    // come before lower-case ones. It uses the names as given, before textCell can put an
    // apostrophe in front.
    std::stable_sort(lines.begin(), lines.end(), [](const GradeLine& a, const GradeLine& b) {
        const int byGroup = QString::compare(a.group, b.group);
        return byGroup != 0 ? byGroup < 0 : QString::compare(a.student, b.student) < 0;
    });
    std::vector<QStringList> records{QStringList{QStringLiteral("student"), QStringLiteral("group"), QStringLiteral("variant"),
                                                 QStringLiteral("form"), QStringLiteral("right"), QStringLiteral("questions"),
                                                 QStringLiteral("tries")}};
    // Student and group are free text from the student's file, hence textCell for these two.
    for (const GradeLine& g : lines)
        records.push_back(QStringList{textCell(g.student), textCell(g.group), g.variant, g.form, QString::number(g.right),
                                      QString::number(g.questions), QString::number(g.tries)});
    return WriteCsv(records);
}
