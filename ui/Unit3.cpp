#include "ui/Unit3.h"

#include "platform/Fonts.h"
#include "platform/ScreenPlacement.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

namespace {

constexpr int ClientWidth = 377;
constexpr int ClientHeight = 246;

// A label as wide as its text, with its top left corner at (left, top).
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                 const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText); // blanks and all, as written
    label->setFont(font);
    label->adjustSize();
    label->move(left, top);
    return label;
}

struct Credit {
    const char* captionName;
    const char* name;
    const char* caption;
    const char* credit;
};

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Авторы"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(UiFont(11));
    setFixedSize(ClientWidth, ClientHeight);
    setModal(true);

    // Lowered outside, raised inside: the etched frame of a grouping panel.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    Panel1->setGeometry(7, 7, 363, 194);

    Emblem = new QLabel(Panel1);
    Emblem->setObjectName(QStringLiteral("Emblem"));
    Emblem->setGeometry(7, 7, 85, 85);
    Emblem->setPixmap(QPixmap(QStringLiteral(":/emblem-85.png")));
    Emblem->setScaledContents(true);

    const QFont plain = UiFont(11);
    ProductCaption = addLabel(Panel1, "ProductCaption", QStringLiteral("Продукт"), 195, 13, plain);

    // Centred in its field; a text wider than the field keeps the centre.
    ProductName = addLabel(Panel1, "ProductName", QStringLiteral("Симулятор Виртуальной Памяти"), 104,
                           26, MonoFont(15, true));
    {
        constexpr int fieldLeft = 104;
        constexpr int fieldWidth = 251;
        const int width = std::max(fieldWidth, ProductName->width());
        ProductName->setGeometry(fieldLeft - (width - fieldWidth) / 2, 26, width, ProductName->height());
        ProductName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QPalette pal = ProductName->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        ProductName->setPalette(pal);
    }

    VersionCaption = addLabel(Panel1, "VersionCaption", QStringLiteral("Версия"), 163, 46, plain);
    Version = addLabel(Panel1, "Version", QStringLiteral(VMSIM_VERSION), 205, 46, UiFont(11, true));

    // The credits go to the project team by its roles. The captions end at
    // one column right of the emblem, the names follow after a gap.
    static const Credit credits[] = {
        {"CreditCaption1", "Credit1", "Разработка:", "Команда проекта"},
        {"CreditCaption2", "Credit2", "Тестирование:", "Группа тестирования"},
        {"CreditCaption3", "Credit3", "Оформление:", "Группа оформления"},
        {"CreditCaption4", "Credit4", "Сопровождение:", "Команда проекта"},
    };
    constexpr int creditTop = 72;
    constexpr int creditStep = 15;
    constexpr int creditColumn = 190;
    constexpr int creditGap = 6;
    const QFont creditFont = UiFont(11, true, true);
    int top = creditTop;
    for (const Credit& c : credits) {
        QLabel* caption = addLabel(Panel1, c.captionName, QString::fromUtf8(c.caption), 0, top, plain);
        caption->move(creditColumn - caption->width(), top);
        addLabel(Panel1, c.name, QString::fromUtf8(c.credit), creditColumn + creditGap, top, creditFont);
        top += creditStep;
    }

    CommentsCaption = addLabel(Panel1, "CommentsCaption", QStringLiteral("Комментарии"), 138, 145, plain);
    const QFont italic = UiFont(11, false, true);
    Comments1 = addLabel(Panel1, "Comments1", QStringLiteral("Виртуальная память  страничной организации"),
                         56, 161, italic);
    Comments2 = addLabel(Panel1, "Comments2", QStringLiteral(" с прямым отображением"), 111, 174, italic);

    CloseButton = new QPushButton(QStringLiteral("Закрыть"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setGeometry(111, 213, 163, 25);
    CloseButton->setFont(UiFont(11, true));
    CloseButton->setDefault(true);
    CloseButton->setAutoDefault(true);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(this);
}
