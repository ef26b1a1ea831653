/*
 * Turns a run of a task into quiz questions whose answers come from that run. QuizVariantOf()
 * executes the task into a recorder and keeps the page references of the trace in order; the two
 * writers then only format those variants, so both outputs rest on the same results.
 * WriteMoodleQuiz() puts a variant into one cloze question, WriteGiftQuiz() spreads it over
 * several questions. They share the wording helpers, and each has its own escaping, html() or
 * gift(), applied to the wording but not to the markup around it.
 */
#include "analysis/QuizWriter.h"

#include "analysis/RunRecorder.h"
#include "analysis/TaskRun.h"

#include <QCoreApplication>
#include <QStringList>
#include <QXmlStreamWriter>

namespace {

// Gives the free functions below a tr() with the translation context "Quiz"; the context is part
// of the lookup key, so renaming it detaches the existing translations.
class QuizText {
    Q_DECLARE_TR_FUNCTIONS(Quiz)
};

QString hitText() { return QuizText::tr("попадание"); }
QString faultText() { return QuizText::tr("страничное прерывание"); }

// A key other than "data" and "jump", an empty one included, is worded as a simple command.
QString commandText(const QString& key)
{
    if (key == QStringLiteral("data"))
        return QuizText::tr("доступ к данным");
    if (key == QStringLiteral("jump"))
        return QuizText::tr("переход");
    return QuizText::tr("простая");
}

// Serves both as the answer to the question about the total and as the divisor of the GIFT
// weights, so the two cannot disagree.
int faultCount(const QuizVariant& v)
{
    int faults = 0;
    for (const QuizReference& r : v.references)
        faults += r.line.fault ? 1 : 0;
    return faults;
}

// What every question of the variant says first: the program, the memory
// after the Load and what to do.
QString introduction(const QuizVariant& v)
{
    // Shown twice: as the number of frames and, less one, as the last index k, so 4 frames read "k
    // = 0…3".
    const int frames = v.task.physicalFrames;
    return QuizText::tr("Вариант %1. Виртуальных страниц — %2, размер страницы — %3 КБ, кадров — %4, стратегия "
                        "замещения — %5. После «Загрузки» в кадре k страница k (k = 0…%6). Команд «Выполнение» "
                        "с первой строки листинга — %7, их обращения к страницам по порядку ниже.")
        .arg(v.identifier)
        .arg(v.task.virtualPages)
        .arg(v.task.pageSizeKb)
        .arg(frames)
        .arg(StrategyTitle(v.task.strategy))
        .arg(frames - 1)
        .arg(v.commands);
}

// "шаг 2, строка 7, данные: страница 3"
QString referenceText(const QuizReference& r)
{
    const QString what = r.data ? QuizText::tr("данные") : QuizText::tr("следующая команда");
    // The two-string arg() fills %3 and %4 in one pass, so neither text is searched for place
    // markers again.
    return QuizText::tr("шаг %1, строка %2 (%3), %4: страница %5")
        .arg(r.line.step)
        .arg(r.line.row)
        .arg(commandText(r.line.command), what)
        .arg(r.line.page);
}

// The references one after another, without their results.
QString referenceList(const QuizVariant& v)
{
    QStringList items;
    for (const QuizReference& r : v.references)
        items.append(referenceText(r));
    return QuizText::tr("Обращения: %1.").arg(items.join(QStringLiteral("; ")));
}

// A weight of GIFT and Moodle: a percentage with at most five decimals.
QString weight(double percent)
{
    QString text = QString::number(percent, 'f', 5);
    // Zeros are cut only down to the decimal point: "100.00000" becomes "100." and then "100",
    // while "33.33333" stays whole.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// GIFT's own characters in a text escaped with a backslash.
QString gift(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        // The backslash is in the set too, or one in the text would act as an escape. Each source
        // character is looked at once, so the added backslashes are not doubled.
        if (c == u'~' || c == u'=' || c == u'#' || c == u'{' || c == u'}' || c == u':' || c == u'\\')
            escaped += u'\\';
        // A line break becomes a space because a blank line ends a question in GIFT.
        escaped += c == u'\n' ? QChar(u' ') : c;
    }
    return escaped;
}

QString html(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

QuizVariant QuizVariantOf(const Task& task, int commands, std::uint64_t rndSeed)
{
    QuizVariant v;
    v.identifier = TaskVariantId(task);
    v.task = task;
    TaskRunSetup setup;
    setup.commands = commands;
    setup.seed = rndSeed;
    RunRecorder recorder;
    const TaskRunResult run = RunTask(task, setup, recorder);
    // The count reported by the run, not the one asked for; introduction() prints it.
    v.commands = run.commands;
    int step = -1;
    // The recorder must have been filled by RunTask() before this. The lines are taken by
    // non-const reference so that the kept ones can be moved out.
    for (TraceLine& line : TraceOf(recorder, [&task](int row) { return TaskRowCommand(task, row); })) {
        // A data row's first reference is its data access.
        const bool first = line.step != step;
        step = line.step;
        // Worked out before the line is moved from. If a data row at step 2 gives two lines, the
        // first differs from the remembered step and is the data access, the second is the fetch
        // of the next command.
        const bool data = first && line.command == QStringLiteral("data");
        // Lines of step 0 are no part of the questions, though they still update the remembered
        // step.
        if (line.step > 0)
            v.references.push_back(QuizReference{std::move(line), data});
    }
    return v;
}

QByteArray WriteMoodleQuiz(const std::vector<QuizVariant>& variants)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    // Writes a value as a text element nested in the named one. The name and the category go
    // without a format attribute; the question body needs CDATA to keep its HTML tags readable.
    const auto text = [&xml](const QString& name, const QString& value, bool cdata = false) {
        xml.writeStartElement(name);
        if (name != QStringLiteral("name") && name != QStringLiteral("category"))
            xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
        xml.writeStartElement(QStringLiteral("text"));
        if (cdata)
            xml.writeCDATA(value);
        else
            xml.writeCharacters(value);
        xml.writeEndElement();
        xml.writeEndElement();
    };
    // The category is itself written as a question and applies to those after it, so it comes
    // before the variants.
    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
    text(QStringLiteral("category"), QStringLiteral("$course$/vmsim"));
    xml.writeEndElement();
    for (const QuizVariant& v : variants) {
        QString body = QStringLiteral("<p>") + html(introduction(v)) + QStringLiteral("</p>\n<p>")
                       + html(QuizText::tr("Для каждого обращения выберите, попадание это или страничное прерывание, и "
                                           "введите страницу, которая уходит на диск (-1, если никакая)."))
                       + QStringLiteral("</p>\n<table border=\"1\">\n<tr><th>")
                       + html(QuizText::tr("Обращение")) + QStringLiteral("</th><th>") + html(QuizText::tr("Результат"))
                       + QStringLiteral("</th><th>") + html(QuizText::tr("Уходит на диск")) + QStringLiteral("</th></tr>\n");
        // The choices in one order for every reference; the right one marked.
        for (const QuizReference& r : v.references) {
            // Both strings start with the separator "~", which mid(1) removes below; "=" marks the
            // right choice. A hit thus gives "=попадание~страничное прерывание".
            const QString choices = r.line.fault ? QStringLiteral("~") + hitText() + QStringLiteral("~=") + faultText()
                                               : QStringLiteral("~=") + hitText() + QStringLiteral("~") + faultText();
            // The arg() belongs to the last literal alone, so a percent sign in the reference text
            // is left as it is. Both fields weigh 1 and the number has tolerance 0; with the total
            // below, 5 references make 11 equal fields.
            body += QStringLiteral("<tr><td>") + html(referenceText(r)) + QStringLiteral("</td><td>{1:MULTICHOICE:")
                    + choices.mid(1) + QStringLiteral("}</td><td>{1:NUMERICAL:=%1:0}</td></tr>\n").arg(QuizVictim(r));
        }
        body += QStringLiteral("</table>\n<p>") + html(QuizText::tr("Страничных прерываний всего:"))
                + QStringLiteral(" {1:NUMERICAL:=%1:0}</p>").arg(faultCount(v));
        xml.writeStartElement(QStringLiteral("question"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("cloze"));
        text(QStringLiteral("name"), QuizText::tr("Вариант %1").arg(v.identifier));
        text(QStringLiteral("questiontext"), body, true);
        text(QStringLiteral("generalfeedback"), QString());
        xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
        xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("idnumber"), v.identifier);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// A variant with n references gives n + 2 questions: one on which references fault, one per
// reference on the page that leaves, and one on the total. Each repeats the introduction, since a
// question may be shown without the others.
QByteArray WriteGiftQuiz(const std::vector<QuizVariant>& variants)
{
    QString out = QStringLiteral("// vmsim\n\n$CATEGORY: $course$/vmsim\n\n");
    for (const QuizVariant& v : variants) {
        const int faults = faultCount(v);
        const int hits = static_cast<int>(v.references.size()) - faults;
        const QString title = QuizText::tr("Вариант %1").arg(v.identifier);
        out += QStringLiteral("// ") + title + u'\n';
        // Which references fault: their weights share 100 %, the others' -100 %.
        out += QStringLiteral("::") + gift(title + QStringLiteral(" — ") + QuizText::tr("прерывания")) + QStringLiteral("::")
               + gift(introduction(v) + u' ' + QuizText::tr("Отметьте обращения, которые вызывают страничное прерывание."))
               + QStringLiteral(" {\n");
        for (const QuizReference& r : v.references) {
            // Neither division can meet a zero: a branch is taken only for a reference that its
            // own divisor counts. With 2 faults and 3 hits the weights are 50 and -33.33333, so
            // ticking everything earns about nothing.
            const QString w = r.line.fault ? weight(100.0 / faults) : weight(-100.0 / hits);
            out += QStringLiteral("  ~%") + w + u'%' + gift(referenceText(r)) + u'\n';
        }
        // Keeps the question answerable when nothing faults: this choice is then worth 100,
        // otherwise it cancels a full score.
        out += QStringLiteral("  ~%") + (faults == 0 ? QStringLiteral("100") : QStringLiteral("-100")) + u'%'
               + gift(QuizText::tr("ни одно из них")) + QStringLiteral("\n}\n\n");
        for (const QuizReference& r : v.references) {
            const QString what = r.data ? QuizText::tr("данные") : QuizText::tr("следующая команда");
            // The title names the kind of reference besides the step, which tells apart the two
            // references of one data command. The whole list is given because the page that leaves
            // depends on the references before it.
            out += QStringLiteral("::") + gift(title + QStringLiteral(" — ") + QuizText::tr("шаг %1, %2").arg(r.line.step).arg(what))
                   + QStringLiteral("::")
                   + gift(introduction(v) + u' ' + referenceList(v) + u' '
                          + QuizText::tr("Какая страница уходит на диск при обращении «%1»? Если никакая, введите -1.")
                                .arg(referenceText(r)))
                   + QStringLiteral(" {#%1}\n\n").arg(QuizVictim(r));
        }
        out += QStringLiteral("::") + gift(title + QStringLiteral(" — ") + QuizText::tr("всего")) + QStringLiteral("::")
               + gift(introduction(v) + u' ' + referenceList(v) + u' ' + QuizText::tr("Сколько страничных прерываний вызывают эти обращения?"))
               + QStringLiteral(" {#%1}\n\n").arg(faults);
    }
    return out.toUtf8();
}
