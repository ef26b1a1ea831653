// A student's work as it is handed in: the book of answers keeps the last
// answer of every question and counts every try, whichever way a step was
// given again; the answers' CSV is exact; names from the task and the
// student make file names any system can hold.
#include "analysis/StudentWork.h"

#include <QtTest>

namespace {

// What a command did: per reference "H<page>" hit or "F<page>><evicted>"
// fault (the Load's figures are not needed here).
StepSummary done(const QString& refs)
{
    StepSummary s;
    s.kind = StepSummary::Kind::References;
    s.strategy = StrategyId::Lru;
    for (const QString& r : refs.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        ReferenceNote& n = s.notes[static_cast<std::size_t>(s.noteCount++)];
        n.fault = r.startsWith(QLatin1Char('F'));
        const QStringList parts = r.mid(1).split(QLatin1Char('>'));
        n.page = static_cast<std::uint16_t>(parts.at(0).toInt());
        n.evicted = n.fault ? parts.value(1).toInt() : -1;
        n.frame = 0;
    }
    return s;
}

// The questions asked of that command and the answers given: per
// reference "-" none, "H" hit, "F" fault, "F<page>" fault and its victim.
CheckStepMarks marked(const QString& refs, const QString& said, bool askVictim = true)
{
    const StepSummary s = done(refs);
    CheckQuestions q;
    q.row = 1;
    q.count = s.noteCount;
    q.askVictim = askVictim;
    CheckAnswers a{};
    const QStringList answers = said.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < s.noteCount; ++i) {
        q.pages[static_cast<std::size_t>(i)] = s.notes[static_cast<std::size_t>(i)].page;
        const QString t = answers.value(i);
        CheckAnswer& c = a[static_cast<std::size_t>(i)];
        if (t.startsWith(QLatin1Char('H')))
            c.said = CheckAnswer::Said::Hit;
        if (t.startsWith(QLatin1Char('F'))) {
            c.said = CheckAnswer::Said::Fault;
            if (t.size() > 1)
                c.victim = t.mid(1).toInt();
        }
    }
    return MarkCommand(q, a, s);
}

// A line as "step question answer/expected verdict tries".
QString lineText(const AnswerLine& l)
{
    const char* verdicts[] = {"N", "U", "R", "W"};
    return QStringLiteral("%1 %2 %3/%4 %5 %6")
        .arg(l.step)
        .arg(AnswerQuestionKey(l), l.answer, l.expected, QLatin1String(verdicts[static_cast<int>(l.verdict)]))
        .arg(l.tries);
}

QStringList linesText(const std::vector<AnswerLine>& lines)
{
    QStringList out;
    for (const AnswerLine& l : lines)
        out << lineText(l);
    return out;
}

} // namespace

class TestStudentWork : public QObject {
    Q_OBJECT
private slots:
    // Each item gives step N again ("N: references | answers"), as the
    // window gives it after an undo or a move back; "show N" is the step the
    // window stands on when the lines are read.
    void triesOnRecord_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one step, right")
            << QStringList{"1: F2>1 H0 | F1 H"} << 1
            << QStringList{"1 data:result fault/fault R 1", "1 data:victim 1/1 R 1", "1 next:result hit/hit R 1"};
        QTest::newRow("wrong, undone, right: two tries")
            << QStringList{"1: F2>1 | H", "1: F2>1 | F1"} << 1
            << QStringList{"1 next:result fault/fault R 2", "1 next:victim 1/1 R 1"};
        QTest::newRow("answered, then given again unanswered: the try stays")
            << QStringList{"1: F2>1 | F0", "1: F2>1 | -"} << 1
            << QStringList{"1 next:result /fault U 1", "1 next:victim /1 U 1"};
        QTest::newRow("a step undone and not given again is not shown")
            << QStringList{"1: H3 | H", "2: F2>1 | F1"} << 1 << QStringList{"1 next:result hit/hit R 1"};
        QTest::newRow("moved back and forward: the steps after stay")
            << QStringList{"1: H3 | H", "2: F2>1 | F0", "2: F2>1 | F1"} << 2
            << QStringList{"1 next:result hit/hit R 1", "2 next:result fault/fault R 2", "2 next:victim 1/1 R 2"};
        QTest::newRow("no victim asked (RND in the exam)")
            << QStringList{"1: F2>1 | F1 noVictim"} << 1 << QStringList{"1 next:result fault/fault R 1"};
        QTest::newRow("another row given at the step: its questions, the tries kept")
            << QStringList{"1: H0 F2>1 | H F0", "1: F3>0 | F0"} << 1
            << QStringList{"1 next:result fault/fault R 2", "1 next:victim 0/0 R 2"};
    }
    void triesOnRecord()
    {
        QFETCH(QStringList, script);
        QFETCH(int, shown);
        QFETCH(QStringList, lines);
        AnswerBook book;
        for (const QString& item : script) {
            const int step = item.section(QLatin1Char(':'), 0, 0).toInt();
            const QString rest = item.section(QLatin1Char(':'), 1);
            QString said = rest.section(QLatin1Char('|'), 1).trimmed();
            const bool noVictim = said.endsWith(QLatin1String("noVictim"));
            said.remove(QLatin1String("noVictim"));
            book.record(step, 5, CheckForm::Practice,
                        marked(rest.section(QLatin1Char('|'), 0, 0).trimmed(), said, !noVictim));
        }
        QCOMPARE(linesText(book.linesUpTo(shown)), lines);
        book.reset();
        QVERIFY(book.linesUpTo(shown).empty());
    }

    // The header exactly, the heading on every line, the form of each line,
    // fields with a comma or a quote quoted, CRLF, a byte order mark.
    void answersCsv()
    {
        AnswerBook book;
        book.record(1, 12, CheckForm::Exam, marked("F2>1", "F0"));
        book.record(2, 13, CheckForm::Exam, marked("H4", "-"));
        WorkHeading h;
        h.variant = QStringLiteral("1A2B-3C4D");
        h.taskFile = QStringLiteral("variant-07.vmtask");
        h.identity.student = QStringLiteral("Иванов, Пётр \"Петя\"");
        h.identity.group = QStringLiteral("ИВТ-21");
        const QByteArray csv = WriteAnswersCsv(h, book.linesUpTo(2));
        QCOMPARE(csv, QByteArray("\xEF\xBB\xBF"
                                 "variant,form,student,group,step,row,question,answer,expected,right,tries\r\n"
                                 "1A2B-3C4D,exam,\"Иванов, Пётр \"\"Петя\"\"\",ИВТ-21,1,12,next:result,fault,fault,1,1\r\n"
                                 "1A2B-3C4D,exam,\"Иванов, Пётр \"\"Петя\"\"\",ИВТ-21,1,12,next:victim,0,1,0,1\r\n"
                                 "1A2B-3C4D,exam,\"Иванов, Пётр \"\"Петя\"\"\",ИВТ-21,2,13,next:result,,hit,0,0\r\n"));
        QCOMPARE(WriteAnswersCsv(h, {}), QByteArray("\xEF\xBB\xBF") + AnswersHeader + "\r\n");
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("student");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("name");
        QTest::newRow("task and student") << "вариант-07" << "Иванов" << "" << "вариант-07 — Иванов.pdf";
        QTest::newRow("with what") << "вариант-07" << "Иванов" << "ход" << "вариант-07 — Иванов — ход.pdf";
        QTest::newRow("no student") << "вариант-07" << "" << "ход" << "вариант-07 — ход.pdf";
        QTest::newRow("no task") << "" << "Иванов" << "" << "Иванов.pdf";
        QTest::newRow("neither") << "" << "" << "ход" << "fallback.pdf";
        QTest::newRow("forbidden characters") << "a/b\\c:d" << "И*в?а\"н<о>в|\t\u0007" << ""
                                              << "a_b_c_d — И_в_а_н_о_в_ _.pdf";
        QTest::newRow("dots and spaces at the ends, runs of space") << ". .task.." << "  Пётр   Иванов  " << ""
                                                                    << "task — Пётр Иванов.pdf";
        QTest::newRow("a name of dots only") << "" << "..." << "" << "fallback.pdf";
        QTest::newRow("long name cut") << "" << QString(100, QLatin1Char('x')) << "" << QString(80, QLatin1Char('x')) + ".pdf";
    }
    void fileNames()
    {
        QFETCH(QString, task);
        QFETCH(QString, student);
        QFETCH(QString, what);
        QFETCH(QString, name);
        QCOMPARE(WorkFileName(task, student, what, QStringLiteral("pdf"), QStringLiteral("fallback.pdf")), name);
    }
};

QTEST_GUILESS_MAIN(TestStudentWork)
#include "tst_studentwork.moc"
