#include "analysis/StepExplanation.h"

#include <QStringList>

namespace {

QString strategyName(int index)
{
    static const char* const names[] = {"LRU", "LFU", "FIFO", "RND"};
    return index >= 0 && index < 4 ? QString::fromLatin1(names[index]) : QString();
}

QString explainReferences(const StepSummary& s)
{
    QStringList parts;
    for (int i = 0; i < s.noteCount; ++i) {
        const ReferenceNote& n = s.notes[static_cast<std::size_t>(i)];
        if (!n.fault) {
            parts << QStringLiteral("стр. %1 в памяти (кадр %2) — попадание").arg(n.page).arg(n.frame);
        } else {
            parts << QStringLiteral("стр. %1 — страничное прерывание: загружена в кадр %2, "
                                    "выгружена стр. %3 (%4)")
                         .arg(n.page)
                         .arg(n.frame)
                         .arg(n.evicted)
                         .arg(strategyName(s.strategy));
        }
    }
    if (parts.isEmpty())
        return QStringLiteral("Обращений к памяти не было.");
    QString text = parts.join(QStringLiteral("; "));
    text[0] = text[0].toUpper();
    return text + QLatin1Char('.');
}

} // namespace

QString ExplainStep(const StepSummary& summary)
{
    switch (summary.kind) {
    case StepSummary::Kind::Load:
        return QStringLiteral("Загрузка: страницы 0–%1 в кадрах 0–%1; стр. 0 в памяти — попадание.")
            .arg(summary.physicalPages - 1);
    case StepSummary::Kind::EndOfFile:
        return QStringLiteral("Конец файла: следующей команды нет, обращений к памяти не было.");
    case StepSummary::Kind::References:
        return explainReferences(summary);
    case StepSummary::Kind::None:
        break;
    }
    return QString();
}
