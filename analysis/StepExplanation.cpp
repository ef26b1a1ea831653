#include "analysis/StepExplanation.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The sentences' context for translation.
class Text {
    Q_DECLARE_TR_FUNCTIONS(StepExplanation)
};

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// "шаг 3", or that there was none since the Load.
QString stepText(std::int32_t step)
{
    return step >= 0 ? Text::tr("шаг %1").arg(step) : Text::tr("не обращались");
}

// The listed entries of a reason as "a, b, c", and "и ещё n" for those the
// reason counted but has no room for.
QString listed(const VictimReason& r, const QString& first, int counted)
{
    QStringList items;
    if (!first.isEmpty())
        items << first;
    for (int k = 0; k < r.listed; ++k)
        items << QString::number(r.ids[static_cast<std::size_t>(k)]);
    QString text = items.join(QStringLiteral(", "));
    const int more = counted - static_cast<int>(items.size());
    if (more > 0)
        text += Text::tr(" и ещё %1").arg(more);
    return text;
}

// LRU: the victim's last reference beside those of the next-oldest pages.
QString lruReason(const VictimReason& r)
{
    QStringList others;
    bool otherUnreferenced = false;
    for (int k = 0; k < r.listed; ++k) {
        const std::int32_t step = r.steps[static_cast<std::size_t>(k)];
        otherUnreferenced = otherUnreferenced || step < 0;
        others << Text::tr("стр. %1 — %2").arg(r.ids[static_cast<std::size_t>(k)]).arg(stepText(step));
    }
    QString text;
    if (r.step >= 0)
        text = Text::tr("LRU: её последнее обращение давнее всех — шаг %1").arg(r.step);
    else if (otherUnreferenced)
        text = Text::tr("LRU: к ней не обращались после Загрузки (из таких первым уходит кадр с меньшим номером)");
    else
        text = Text::tr("LRU: к ней не обращались после Загрузки");
    if (!others.isEmpty())
        text += QStringLiteral("; ") + others.join(QStringLiteral(", "));
    return text + QLatin1Char('.');
}

// LFU: the smallest counter, the tie and how it was broken, and the
// counter the page brought in takes over from its frame.
QString lfuReason(const VictimReason& r, const ReferenceNote& n)
{
    const auto reached = [](std::int32_t step) {
        return step >= 0 ? Text::tr("шаг %1").arg(step) : Text::tr("с Загрузки");
    };
    QString text;
    if (r.count <= 1) {
        text = Text::tr("LFU: наименьший счётчик — %1, у кадра %2.").arg(r.counter).arg(n.frame);
    } else {
        // The tied frames stand above the victim in the table: each reached
        // the counter later, the Load's frames in the order of their numbers.
        QStringList others;
        bool otherAtLoad = false;
        for (int k = 0; k < r.listed; ++k) {
            const std::int32_t step = r.steps[static_cast<std::size_t>(k)];
            otherAtLoad = otherAtLoad || step < 0;
            others << Text::tr("кадр %1 — %2").arg(r.ids[static_cast<std::size_t>(k)]).arg(reached(step));
        }
        const QString victimReached =
            r.step < 0 && otherAtLoad ? Text::tr("с Загрузки, номер меньше") : reached(r.step);
        text = Text::tr("LFU: наименьший счётчик — %1, у кадров %2; первым до него дошёл кадр %3 (%4; %5) — "
                        "последняя строка таблицы.")
                   .arg(r.counter)
                   .arg(listed(r, QString::number(n.frame), r.count))
                   .arg(n.frame)
                   .arg(victimReached)
                   .arg(others.join(QStringLiteral(", ")));
    }
    return text + QLatin1Char(' ')
           + Text::tr("Счётчик принадлежит кадру: стр. %1 наследует %2, с этим обращением — %3.")
                 .arg(n.page)
                 .arg(r.counter)
                 .arg(static_cast<qint64>(r.counter) + 1);
}

// FIFO: when the page came in, and why it went first among the pages that
// came in with it: the Load fills the frames from 0 up, so the frame with
// the smaller number came in first; of one command's two pages the data
// page came in before the page of the next instruction.
QString fifoReason(const VictimReason& r)
{
    const QString when = r.step > 0 ? Text::tr("FIFO: из страниц в памяти она загружена первой — на шаге %1")
                                          .arg(r.step)
                                    : Text::tr("FIFO: из страниц в памяти она загружена первой — при Загрузке");
    if (r.count <= 1)
        return when + QLatin1Char('.');
    const QString with = listed(r, QString(), r.count - 1);
    if (r.step > 0)
        return when
               + Text::tr(", раньше стр. %1 того же шага: команда сначала обращается к данным, затем выбирается "
                          "следующая.")
                     .arg(with);
    return when
           + Text::tr(", как и стр. %1; Загрузка заполняет кадры по порядку с 0, поэтому из них первой уходит "
                      "страница кадра с меньшим номером.")
                 .arg(with);
}

QString rndReason(const VictimReason& r, const ReferenceNote& n)
{
    return r.count > 1 ? Text::tr("RND: кадр выбран случайно среди кадров 0–%1.").arg(r.count - 1)
                       : Text::tr("RND: кадр %1 — единственный.").arg(n.frame);
}

// CLOCK: the frames the hand passed, clearing their bits, and the one it
// stopped at.
QString clockReason(const VictimReason& r, const ReferenceNote& n)
{
    if (r.count <= 0)
        return Text::tr("CLOCK: стрелка стояла на кадре %1, и его бит обращения был сброшен.").arg(n.frame);
    QStringList frames;
    for (int k = 0; k < r.listed; ++k)
        frames << QString::number(r.ids[static_cast<std::size_t>(k)]);
    if (r.count > r.listed && r.lastCleared >= 0) {
        if (r.count > r.listed + 1)
            frames << QStringLiteral("…");
        frames << QString::number(r.lastCleared);
    }
    QString cleared = frames.join(QStringLiteral(", "));
    if (r.count > r.listed + 1)
        cleared += Text::tr(" (всего %1)").arg(r.count);
    if (r.count == 1 && r.ids[0] != n.frame)
        return Text::tr("CLOCK: стрелка сбросила бит обращения кадра %1 и остановилась на кадре %2 — его бит "
                        "был сброшен.")
            .arg(cleared)
            .arg(n.frame);
    // Back at the frame it cleared first: every bit was set.
    const bool roundAgain = r.ids[0] == n.frame;
    return (roundAgain ? Text::tr("CLOCK: стрелка сбросила биты обращения кадров %1, обошла круг и "
                                  "остановилась на кадре %2 — его бит она уже сбросила.")
                       : Text::tr("CLOCK: стрелка сбросила биты обращения кадров %1 и остановилась на кадре %2 "
                                  "— его бит был сброшен."))
        .arg(cleared)
        .arg(n.frame);
}

QString victimReason(std::optional<StrategyId> strategy, const ReferenceNote& n)
{
    const VictimReason& r = n.reason;
    if (!r.known || !strategy)
        return QString();
    switch (*strategy) {
    case StrategyId::Lru: return lruReason(r);
    case StrategyId::Lfu: return lfuReason(r, n);
    case StrategyId::Fifo: return fifoReason(r);
    case StrategyId::Rnd: return rndReason(r, n);
    case StrategyId::Clock: return clockReason(r, n);
    default: return QString();
    }
}

QString hitText(const ReferenceNote& n)
{
    return Text::tr("стр. %1 в памяти (кадр %2) — попадание").arg(n.page).arg(n.frame);
}

// A fault, the reference that made it, and why its victim was chosen.
QString faultText(const StepSummary& s, int index)
{
    const ReferenceNote& n = s.notes[static_cast<std::size_t>(index)];
    // Of two references the first is the data access; the last is always
    // the fetch of the next instruction.
    const QString which = index + 1 < s.noteCount ? Text::tr("при обращении к данным")
                                                  : Text::tr("при выборке следующей команды");
    const QString reason = victimReason(s.strategy, n);
    QString text = Text::tr("Стр. %1 — страничное прерывание %2: загружена в кадр %3, выгружена стр. %4")
                       .arg(n.page)
                       .arg(which)
                       .arg(n.frame)
                       .arg(n.evicted);
    if (reason.isEmpty()) {
        return s.strategy ? text + QStringLiteral(" (%1).").arg(StrategyTitle(*s.strategy)) : text + QLatin1Char('.');
    }
    return text + QStringLiteral(". ") + reason;
}

// One reference on its own: a hit in a short sentence, a fault with its
// reason.
QString referenceText(const StepSummary& s, int index)
{
    const ReferenceNote& n = s.notes[static_cast<std::size_t>(index)];
    return n.fault ? faultText(s, index) : capitalised(hitText(n)) + QLatin1Char('.');
}

QString explainReferences(const StepSummary& s)
{
    bool anyFault = false;
    for (int i = 0; i < s.noteCount; ++i)
        anyFault = anyFault || s.notes[static_cast<std::size_t>(i)].fault;
    QStringList parts;
    if (!anyFault) {
        // Hits only: one sentence.
        for (int i = 0; i < s.noteCount; ++i)
            parts << hitText(s.notes[static_cast<std::size_t>(i)]);
        if (parts.isEmpty())
            return Text::tr("Обращений к памяти не было.");
        return capitalised(parts.join(QStringLiteral("; "))) + QLatin1Char('.');
    }
    // A fault takes a few sentences: each reference gets a line of its own.
    for (int i = 0; i < s.noteCount; ++i)
        parts << referenceText(s, i);
    return parts.join(QLatin1Char('\n'));
}

} // namespace

QString ExplainStep(const StepSummary& summary)
{
    switch (summary.kind) {
    case StepSummary::Kind::Load:
        return Text::tr("Загрузка: страницы 0–%1 в кадрах 0–%1; стр. 0 в памяти — попадание.")
            .arg(summary.physicalPages - 1);
    case StepSummary::Kind::EndOfFile:
        return Text::tr("Конец файла: следующей команды нет, обращений к памяти не было.");
    case StepSummary::Kind::References:
        return explainReferences(summary);
    case StepSummary::Kind::None:
        break;
    }
    return QString();
}

QString ExplainReference(const StepSummary& summary, int index)
{
    if (summary.kind != StepSummary::Kind::References || index < 0 || index >= summary.noteCount)
        return QString();
    return referenceText(summary, index);
}

QString ExplainVictim(StrategyId strategy, const ReferenceNote& note)
{
    return victimReason(strategy, note);
}
