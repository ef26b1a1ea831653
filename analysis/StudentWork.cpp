/*
 * Turns the marks of answered steps into a compact book, and the book into report lines, a CSV and
 * file names. AnswerBook::record stores each question as small numbers in m_steps, linesUpTo turns
 * them back into the texts an AnswerLine carries, and WriteAnswersCsv joins those lines with the
 * heading's values. answerValue writes the number coding and answerText reads it, so the two must
 * change together. File names are built apart from the book: WorkFileName cleans the task and
 * student names with FileNamePart.
 */
#include "analysis/StudentWork.h"

#include "analysis/CsvRecords.h"
#include "analysis/RunTrace.h"

#include <QStringList>

#include <algorithm>

namespace {

QString resultText(bool fault)
{
    return fault ? QStringLiteral("fault") : QStringLiteral("hit");
}

// An answer kept as a number, as the CSV writes it.
QString answerText(std::int32_t value, AnswerLine::Question question)
{
    // Negative means there is nothing to show and gives an empty field; page 0 is a valid victim
    // and comes out as "0".
    if (value < 0)
        return QString();
    return question == AnswerLine::Question::Result ? resultText(value == 1) : QString::number(value);
}

std::int32_t answerValue(const CheckAnswer& answer, AnswerLine::Question question)
{
    if (question == AnswerLine::Question::Result)
        return answer.said == CheckAnswer::Said::Nothing ? -1 : answer.said == CheckAnswer::Said::Fault ? 1 : 0;
    // Every negative victim becomes -1, the one mark for "none" in the book.
    return answer.victim >= 0 ? answer.victim : -1;
}

} // namespace

QString AnswerQuestionKey(const AnswerLine& line)
{
    return (line.reference == AnswerLine::Reference::Data ? QStringLiteral("data:") : QStringLiteral("next:"))
        + (line.question == AnswerLine::Question::Result ? QStringLiteral("result") : QStringLiteral("victim"));
}

void AnswerBook::record(int step, int row, CheckForm form, const CheckStepMarks& marks)
{
    // Steps are counted from 1, and a step that is not of the References kind leaves the book
    // untouched.
    if (step < 1 || marks.done.kind != StepSummary::Kind::References)
        return;
    // Steps skipped on the way get default entries, which are NotAsked and so give no lines. The
    // reference to the step is taken only after this, since growing the vector may move its
    // elements.
    if (m_steps.size() < static_cast<std::size_t>(step))
        m_steps.resize(static_cast<std::size_t>(step));
    Step& s = m_steps[static_cast<std::size_t>(step - 1)];
    // Only the verdict is cleared: a question not asked this time drops out of linesUpTo, while
    // its tries stay and go on counting if it is asked again.
    for (Entry& e : s)
        e.verdict = CheckVerdict::NotAsked;
    // With two notes, i = 0 fills the data slots and i = 1 the next-instruction slots; a lone note
    // fails i + 1 < count at once and goes to the next-instruction slots.
    const int count = std::min(marks.done.noteCount, 2);
    for (int i = 0; i < count; ++i) {
        const ReferenceNote& note = marks.done.notes[static_cast<std::size_t>(i)];
        const CheckMark& mark = marks.marks[static_cast<std::size_t>(i)];
        // Of two references the first is the data access.
        const std::size_t reference = i + 1 < count ? 0 : 1;
        const std::pair<AnswerLine::Question, CheckVerdict> asked[] = {
            {AnswerLine::Question::Result, mark.hitOrFault}, {AnswerLine::Question::Victim, mark.victim}};
        for (const auto& [question, verdict] : asked) {
            if (verdict == CheckVerdict::NotAsked)
                continue;
            // Relies on Result being 0 and Victim 1 in the enum: the next instruction's victim is
            // slot 1 * 2 + 1 = 3. linesUpTo undoes the same layout.
            Entry& e = s[reference * 2 + static_cast<std::size_t>(question)];
            e.row = static_cast<std::uint16_t>(row);
            e.page = note.page;
            e.form = form;
            e.verdict = verdict;
            e.answer = verdict == CheckVerdict::Unanswered ? -1 : answerValue(mark.answer, question);
            e.expected = question == AnswerLine::Question::Result ? (note.fault ? 1 : 0) : note.evicted;
            // An Unanswered question is put on record but adds no try.
            if (verdict == CheckVerdict::Right || verdict == CheckVerdict::Wrong)
                ++e.tries;
            m_any = true;
        }
    }
}

std::vector<AnswerLine> AnswerBook::linesUpTo(int step) const
{
    std::vector<AnswerLine> lines;
    // A negative step is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number and select the whole book.
    const std::size_t steps = std::min(m_steps.size(), static_cast<std::size_t>(std::max(step, 0)));
    for (std::size_t s = 0; s < steps; ++s) {
        for (std::size_t k = 0; k < 4; ++k) {
            const Entry& e = m_steps[s][k];
            if (e.verdict == CheckVerdict::NotAsked)
                continue;
            AnswerLine l;
            l.step = static_cast<int>(s + 1);
            l.row = e.row;
            // Slot 2, for example, is Next (not below 2) and Result (even).
            l.reference = k < 2 ? AnswerLine::Reference::Data : AnswerLine::Reference::Next;
            l.question = k % 2 == 0 ? AnswerLine::Question::Result : AnswerLine::Question::Victim;
            l.page = e.page;
            l.form = e.form;
            l.answer = answerText(e.answer, l.question);
            l.expected = answerText(e.expected, l.question);
            l.verdict = e.verdict;
            l.tries = e.tries;
            lines.push_back(l);
        }
    }
    return lines;
}

QByteArray WriteAnswersCsv(const WorkHeading& heading, const std::vector<AnswerLine>& lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    bytes.reserve(static_cast<qsizetype>(lines.size()) * 64 + 96);
    bytes += AnswersHeader;
    bytes += "\r\n";
    // These are the same on every line, so they are quoted once, before the loop.
    const QString variant = CsvField(heading.variant);
    const QString student = CsvField(heading.identity.student);
    const QString group = CsvField(heading.identity.group);
    for (const AnswerLine& line : lines) {
        const QStringList fields{variant,
                                 CheckFormKey(line.form),
                                 student,
                                 group,
                                 QString::number(line.step),
                                 QString::number(line.row),
                                 AnswerQuestionKey(line),
                                 CsvField(line.answer),
                                 CsvField(line.expected),
                                 line.right() ? QStringLiteral("1") : QStringLiteral("0"),
                                 QString::number(line.tries)};
        bytes += fields.join(QLatin1Char(',')).toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

QString FileNamePart(const QString& text)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString out;
    out.reserve(text.size());
    bool space = false;
    for (const QChar c : text) {
        // Tested before the control characters, so a tab or line break counts as white space and
        // does not become "_".
        if (c.isSpace()) {
            space = true;
            continue;
        }
        // A space is written only when a further character follows, so runs shrink to one and none
        // is left at either end: " a  b:" gives "a b_".
        if (space && !out.isEmpty())
            out += QLatin1Char(' ');
        space = false;
        const bool control = c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
        out += forbidden.contains(c) || control ? QChar(QLatin1Char('_')) : c;
    }
    const auto trimEnds = [](QString& s) {
        while (!s.isEmpty() && (s.front() == QLatin1Char('.') || s.front() == QLatin1Char(' ')))
            s.remove(0, 1);
        while (!s.isEmpty() && (s.back() == QLatin1Char('.') || s.back() == QLatin1Char(' ')))
            s.chop(1);
    };
    trimEnds(out);
    // The cut may fall just after a dot or a space, hence the second trim.
    if (out.size() > 80) {
        out.truncate(80);
        trimEnds(out);
    }
    return out;
}

QString WorkFileName(const QString& taskBaseName, const QString& student, const QString& what,
                     const QString& suffix, const QString& fallback)
{
    QStringList parts;
    // A name made only of dots and spaces is empty after cleaning and is left out like a missing
    // one.
    for (const QString& part : {FileNamePart(taskBaseName), FileNamePart(student)}) {
        if (!part.isEmpty())
            parts << part;
    }
    // Checked before what is added, so what alone never makes a name. The fallback, what and
    // suffix are used as given, without FileNamePart, so callers must pass text fit for a file
    // name.
    if (parts.isEmpty())
        return fallback;
    if (!what.isEmpty())
        parts << what;
    return parts.join(QStringLiteral(" — ")) + QLatin1Char('.') + suffix;
}
