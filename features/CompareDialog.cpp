#include "features/CompareDialog.h"

#include "analysis/StrategyReplay.h"
#include "platform/Fonts.h"
#include "features/FaultChart.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TCompareDialog::TCompareDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CompareDialog"));
    setWindowTitle(QStringLiteral("Сравнение стратегий"));
    setFont(UiFont(11));
    setModal(true);
    resize(560, 480);

    auto* layout = new QVBoxLayout(this);
    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("Summary"));
    Summary->setWordWrap(true);
    layout->addWidget(Summary);

    auto* table = new QFrame(this);
    table->setObjectName(QStringLiteral("ResultTable"));
    table->setFrameShape(QFrame::StyledPanel);
    ResultTable = table;
    auto* grid = new QGridLayout(table);
    grid->setHorizontalSpacing(18);
    const QStringList headers = {QStringLiteral("Стратегия"), QStringLiteral("Прерывания"),
                                 QStringLiteral("Доля прерываний")};
    for (int c = 0; c < 3; ++c) {
        auto* header = new QLabel(headers.at(c), table);
        header->setFont(UiFont(11, true));
        header->setAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(header, 0, c);
        for (int r = 0; r < StrategyRows; ++r) {
            m_cells[r][c] = new QLabel(table);
            m_cells[r][c]->setAlignment(header->alignment());
            grid->addWidget(m_cells[r][c], r + 1, c);
        }
    }
    layout->addWidget(table);

    Chart = new FaultChart(this);
    Chart->setObjectName(QStringLiteral("Chart"));
    layout->addWidget(Chart, 1);

    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void TCompareDialog::setRun(int frames, int virtualPages, const std::vector<std::uint16_t>& references,
                            const std::vector<bool>& runFaults)
{
    struct Row {
        QString name;
        QColor color;
        Qt::PenStyle style;
        std::vector<int> cumulative;
    };
    std::vector<Row> rows;
    const auto replay = [&](ReplayStrategy s) {
        return ReplayReferences(s, frames, virtualPages, references).cumulative;
    };
    rows.push_back({QStringLiteral("LRU"), QColor(0x1f, 0x77, 0xb4), Qt::SolidLine, replay(ReplayStrategy::Lru)});
    rows.push_back({QStringLiteral("LFU"), QColor(0x2c, 0xa0, 0x2c), Qt::SolidLine, replay(ReplayStrategy::Lfu)});
    rows.push_back({QStringLiteral("FIFO"), QColor(0xff, 0x7f, 0x0e), Qt::SolidLine, replay(ReplayStrategy::Fifo)});
    rows.push_back({QStringLiteral("Оптимальная"), QColor(0x9a, 0x1b, 0x9a), Qt::DashLine,
                    replay(ReplayStrategy::Opt)});
    std::vector<int> own;
    own.reserve(runFaults.size());
    int faults = 0;
    for (const bool f : runFaults)
        own.push_back(faults += f ? 1 : 0);
    rows.push_back({QStringLiteral("Ваш запуск"), Qt::black, Qt::DotLine, own});

    const int n = static_cast<int>(references.size());
    std::vector<FaultChart::Series> series;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Row& row = rows[i];
        const int total = row.cumulative.empty() ? 0 : row.cumulative.back();
        const double percent = n > 0 ? 100.0 * total / n : 0.0;
        m_cells[i][0]->setText(row.name);
        m_cells[i][1]->setText(QString::number(total));
        m_cells[i][2]->setText(QStringLiteral("%1 %").arg(QLocale(QLocale::Russian).toString(percent, 'f', 1)));
        series.push_back({row.name, row.color, row.cumulative, row.style});
    }
    Chart->setSeries(std::move(series));
    Summary->setText(QStringLiteral("Обращений к страницам с последней загрузки: %1; физических страниц: %2. "
                                    "Все стратегии начинают с той же памяти, что и загрузка "
                                    "(страницы 0–%3 в кадрах с теми же номерами).")
                         .arg(n)
                         .arg(frames)
                         .arg(frames - 1));
}

QString TCompareDialog::cellText(int row, int col) const
{
    if (row < 0 || row >= StrategyRows || col < 0 || col >= 3)
        return {};
    return m_cells[row][col]->text();
}
