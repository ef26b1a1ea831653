/*
 * Shows the counters of a run as three text lines, with an explanation below them and a button
 * that is enabled only for active statistics. The constructor creates the widgets at fixed
 * positions and leaves the labels empty. showStatistics then rewrites all four texts and the
 * button's state from the RunStatistics it is given, so it can be called again after any change.
 */
#include "ui/StatisticsBox.h"

#include "model/RunStatistics.h"
#include "platform/Fonts.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>

StatisticsBox::StatisticsBox(QWidget* parent) : QGroupBox(QStringLiteral("Статистика"), parent)
{
    setFont(UiFont(11));
    const auto line = [this](const char* name, int top, int height) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(8, top, 198, height);
        return label;
    };
    Commands = line("StatCommands", 18, 14);
    References = line("StatReferences", 32, 14);
    Faults = line("StatFaults", 46, 14);
    Explanation = line("StatExplanation", 61, 56);
    Explanation->setWordWrap(true);
    Explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Explanation->setFont(UiFont(10));
    CompareBtn = new QPushButton(QStringLiteral("Сравнить стратегии"), this);
    CompareBtn->setObjectName(QStringLiteral("CompareBtn"));
    CompareBtn->setGeometry(8, 120, 198, 23);
    CompareBtn->setEnabled(false);
}

void StatisticsBox::showStatistics(const RunStatistics& stats)
{
    if (!stats.active()) {
        Commands->setText(QStringLiteral("Выполнено команд: —"));
        References->setText(QStringLiteral("Обращений к страницам: —"));
        Faults->setText(QStringLiteral("Страничных прерываний: —"));
        Explanation->setText(QStringLiteral("Загрузите программу командой «Загрузка»."));
        CompareBtn->setEnabled(false);
        return;
    }
    Commands->setText(QStringLiteral("Выполнено команд: %1").arg(stats.commands()));
    References->setText(QStringLiteral("Обращений к страницам: %1").arg(stats.references()));
    // The Russian locale writes the share with a decimal comma: 3 faults at 37.5 percent give "3
    // (37,5 %)". The last percent sign has no digit after it, so arg leaves it alone.
    Faults->setText(QStringLiteral("Страничных прерываний: %1 (%2 %)")
                        .arg(stats.faults())
                        .arg(QLocale(QLocale::Russian).toString(stats.faultPercent(), 'f', 1)));
    Explanation->setText(stats.explanation());
    CompareBtn->setEnabled(true);
}
