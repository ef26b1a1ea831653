/*
 * Builds the Russian sentences that tell what a command did with memory, one clause per reference
 * in the order given, joined by semicolons.
 */
#include "model/StepExplanation.h"

#include <QStringList>

QString ExplainReferences(const std::vector<ReferenceNote>& notes, const QString& strategy)
{
    QStringList parts;
    for (const ReferenceNote& n : notes) {
        if (!n.fault) {
            parts << QStringLiteral("стр. %1 в памяти (кадр %2) — попадание").arg(n.page).arg(n.frame);
        } else {
            // The strategy name goes in last, so that a percent sign and digit in it would not be
            // taken for a placeholder.
            parts << QStringLiteral("стр. %1 — страничное прерывание: загружена в кадр %2, "
                                    "выгружена стр. %3 (%4)")
                         .arg(n.page)
                         .arg(n.frame)
                         .arg(n.evicted)
                         .arg(strategy);
        }
    }
    if (parts.isEmpty())
        return QStringLiteral("Обращений к памяти не было.");
    QString text = parts.join(QStringLiteral("; "));
    // The list was not empty, so there is a first character.
    text[0] = text[0].toUpper();
    return text + QLatin1Char('.');
}

QString ExplainLoad(int physicalPages)
{
    // One arg call fills both %1 places: 4 frames read 0–3 twice.
    return QStringLiteral("Загрузка: страницы 0–%1 в кадрах 0–%1; стр. 0 в памяти — попадание.")
        .arg(physicalPages - 1);
}

QString ExplainEndOfFile()
{
    return QStringLiteral("Конец файла: следующей команды нет, обращений к памяти не было.");
}
