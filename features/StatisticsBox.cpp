#include "features/StatisticsBox.h"

#include "analysis/RunRecorder.h"
#include "platform/Fonts.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

StatisticsBox::StatisticsBox(QWidget* parent) : QGroupBox(QStringLiteral("Статистика"), parent)
{
    setFont(UiFont(11));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setSpacing(1);
    const auto line = [this, layout](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        layout->addWidget(label);
        return label;
    };
    Commands = line("StatCommands");
    References = line("StatReferences");
    Faults = line("StatFaults");
    Explanation = line("StatExplanation");
    Explanation->setWordWrap(true);
    Explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Explanation->setFont(UiFont(10));
    layout->setStretchFactor(Explanation, 1);
    CompareBtn = new QPushButton(QStringLiteral("Сравнить стратегии"), this);
    CompareBtn->setObjectName(QStringLiteral("CompareBtn"));
    CompareBtn->setEnabled(false);
    layout->addWidget(CompareBtn);
}

void StatisticsBox::setLoadAvailable(bool available)
{
    m_loadAvailable = available;
    if (!m_active)
        showNextCommand();
}

void StatisticsBox::showNextCommand()
{
    Explanation->setText(m_loadAvailable
                             ? QStringLiteral("Загрузите программу командой «Загрузка».")
                             : QStringLiteral("Задайте параметры: «Инициализация → Параметры Симулятора…»."));
}

void StatisticsBox::showStatistics(const RunRecorder& stats)
{
    m_active = stats.active();
    if (!m_active) {
        Commands->setText(QStringLiteral("Выполнено команд: —"));
        References->setText(QStringLiteral("Обращений к страницам: —"));
        Faults->setText(QStringLiteral("Страничных прерываний: —"));
        showNextCommand();
        CompareBtn->setEnabled(false);
        return;
    }
    Commands->setText(QStringLiteral("Выполнено команд: %1").arg(stats.commands()));
    References->setText(QStringLiteral("Обращений к страницам: %1").arg(stats.references()));
    Faults->setText(QStringLiteral("Страничных прерываний: %1 (%2 %)")
                        .arg(stats.faults())
                        .arg(QLocale(QLocale::Russian).toString(stats.faultPercent(), 'f', 1)));
    Explanation->setText(stats.explanation());
    CompareBtn->setEnabled(true);
}
