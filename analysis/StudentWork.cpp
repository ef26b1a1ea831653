#include "analysis/StudentWork.h"

#include "analysis/RunTrace.h"

#include <QStringList>

#include <algorithm>

namespace {

// The place of a question among a step's: reference × question.
std::size_t slotOf(AnswerLine::Reference reference, AnswerLine::Question question)
{
    return static_cast<std::size_t>(reference) * 2 + static_cast<std::size_t>(question);
}

QString resultText(bool fault)
{
    return fault ? QStringLiteral("fault") : QStringLiteral("hit");
}

QString answerText(const CheckAnswer& answer, AnswerLine::Question question)
{
    if (question == AnswerLine::Question::Result) {
        if (answer.said == CheckAnswer::Said::Nothing)
            return QString();
        return resultText(answer.said == CheckAnswer::Said::Fault);
    }
    return answer.victim >= 0 ? QString::number(answer.victim) : QString();
}

} // namespace

QString AnswerQuestionKey(const AnswerLine& line)
{
    return (line.reference == AnswerLine::Reference::Data ? QStringLiteral("data:") : QStringLiteral("next:"))
        + (line.question == AnswerLine::Question::Result ? QStringLiteral("result") : QStringLiteral("victim"));
}

void AnswerBook::record(int step, int row, CheckForm form, const CheckStepMarks& marks)
{
    if (step < 1 || marks.done.kind != StepSummary::Kind::References)
        return;
    if (m_steps.size() < static_cast<std::size_t>(step))
        m_steps.resize(static_cast<std::size_t>(step));
    Step& s = m_steps[static_cast<std::size_t>(step - 1)];
    if (s.places.empty())
        s.places.resize(4);
    for (Slot& slot : s.places)
        slot.present = false;
    const int count = std::min(marks.done.noteCount, 2);
    for (int i = 0; i < count; ++i) {
        const ReferenceNote& note = marks.done.notes[static_cast<std::size_t>(i)];
        const CheckMark& mark = marks.marks[static_cast<std::size_t>(i)];
        // Of two references the first is the data access.
        const auto reference = i + 1 < count ? AnswerLine::Reference::Data : AnswerLine::Reference::Next;
        const std::pair<AnswerLine::Question, CheckVerdict> asked[] = {
            {AnswerLine::Question::Result, mark.hitOrFault}, {AnswerLine::Question::Victim, mark.victim}};
        for (const auto& [question, verdict] : asked) {
            if (verdict == CheckVerdict::NotAsked)
                continue;
            Slot& slot = s.places[slotOf(reference, question)];
            AnswerLine& line = slot.line;
            slot.present = true;
            line.step = step;
            line.row = row;
            line.reference = reference;
            line.question = question;
            line.page = note.page;
            line.form = form;
            line.verdict = verdict;
            line.answer = verdict == CheckVerdict::Unanswered ? QString() : answerText(mark.answer, question);
            line.expected = question == AnswerLine::Question::Result ? resultText(note.fault)
                                                                      : QString::number(note.evicted);
            if (verdict == CheckVerdict::Right || verdict == CheckVerdict::Wrong)
                ++line.tries;
        }
    }
}

std::vector<AnswerLine> AnswerBook::linesUpTo(int step) const
{
    std::vector<AnswerLine> lines;
    const std::size_t steps = std::min(m_steps.size(), static_cast<std::size_t>(std::max(step, 0)));
    for (std::size_t s = 0; s < steps; ++s) {
        for (const Slot& slot : m_steps[s].places) {
            if (slot.present)
                lines.push_back(slot.line);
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
        if (c.isSpace()) {
            space = true;
            continue;
        }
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
    for (const QString& part : {FileNamePart(taskBaseName), FileNamePart(student)}) {
        if (!part.isEmpty())
            parts << part;
    }
    if (parts.isEmpty())
        return fallback;
    if (!what.isEmpty())
        parts << what;
    return parts.join(QStringLiteral(" — ")) + QLatin1Char('.') + suffix;
}
