#include "ui/Unit3.h"

#include "platform/Fonts.h"
#include "platform/ScreenPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

namespace {

constexpr int ClientWidth = 377;
constexpr int ClientHeight = 246;

// A label with its top left corner at (left, top), as wide as its text
// (setLabelText).
QLabel* addLabel(QWidget* parent, const char* name, int left, int top, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText); // blanks and all, as written
    label->setFont(font);
    label->move(left, top);
    return label;
}

void setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

// A label written in the source language at (left, top), its text set to
// the translation of source: as wide as the translation and moved so that
// its centre (AlignHCenter) or its right end (AlignRight) stays where the
// source text's is. The source text itself stays at left.
void setPlacedText(QLabel* label, const QString& source, const QString& text, int left, int top,
                   Qt::AlignmentFlag anchor)
{
    setLabelText(label, text);
    const QFontMetrics metrics(label->font());
    const int room = metrics.horizontalAdvance(source) - metrics.horizontalAdvance(text);
    label->move(left + (anchor == Qt::AlignRight ? room : room / 2), top);
}

// The texts placed as their Russian source, and where.
struct Placed {
    const char* source;
    int left;
    int top;
};
const Placed ProductCaptionText{QT_TRANSLATE_NOOP("TAboutBox", "Продукт"), 195, 13};
const Placed VersionCaptionText{QT_TRANSLATE_NOOP("TAboutBox", "Версия"), 163, 46};
const Placed CommentsCaptionText{QT_TRANSLATE_NOOP("TAboutBox", "Комментарии"), 138, 145};
// One sentence over two lines, centred one below the other.
const char* const CommentsText =
    QT_TRANSLATE_NOOP("TAboutBox", "Виртуальная память  страничной организации\n с прямым отображением");
const int CommentsLeft[] = {56, 111};
const int CommentsTop[] = {161, 174};

void setPlacedText(QLabel* label, const Placed& placed, Qt::AlignmentFlag anchor)
{
    setPlacedText(label, QString::fromUtf8(placed.source), QCoreApplication::translate("TAboutBox", placed.source),
                  placed.left, placed.top, anchor);
}

// The credits go to the project team by its roles.
struct Credit {
    const char* captionName;
    const char* name;
    const char* caption;
    const char* credit;
};
const Credit Credits[TAboutBox::CreditCount] = {
    {"CreditCaption1", "Credit1", QT_TRANSLATE_NOOP("TAboutBox", "Разработка:"),
     QT_TRANSLATE_NOOP("TAboutBox", "Команда проекта")},
    {"CreditCaption2", "Credit2", QT_TRANSLATE_NOOP("TAboutBox", "Тестирование:"),
     QT_TRANSLATE_NOOP("TAboutBox", "Группа тестирования")},
    {"CreditCaption3", "Credit3", QT_TRANSLATE_NOOP("TAboutBox", "Оформление:"),
     QT_TRANSLATE_NOOP("TAboutBox", "Группа оформления")},
    {"CreditCaption4", "Credit4", QT_TRANSLATE_NOOP("TAboutBox", "Сопровождение:"),
     QT_TRANSLATE_NOOP("TAboutBox", "Команда проекта")},
};
// The captions end at one column right of the emblem, the names follow
// after a gap, a line each.
constexpr int CreditTop = 72;
constexpr int CreditStep = 15;
constexpr int CreditColumn = 190;
constexpr int CreditGap = 6;

// The product's name is centred in its field; a text wider than the field
// keeps the centre.
constexpr int ProductFieldLeft = 104;
constexpr int ProductFieldWidth = 251;
constexpr int ProductTop = 26;

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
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
    ProductCaption = addLabel(Panel1, "ProductCaption", ProductCaptionText.left, ProductCaptionText.top, plain);

    ProductName = addLabel(Panel1, "ProductName", ProductFieldLeft, ProductTop, MonoFont(15, true));
    ProductName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    {
        QPalette pal = ProductName->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        ProductName->setPalette(pal);
    }

    VersionCaption = addLabel(Panel1, "VersionCaption", VersionCaptionText.left, VersionCaptionText.top, plain);
    Version = addLabel(Panel1, "Version", 205, 46, UiFont(11, true));
    setLabelText(Version, QStringLiteral(VMSIM_VERSION));

    const QFont creditFont = UiFont(11, true, true);
    for (int i = 0; i < CreditCount; ++i) {
        const int top = CreditTop + CreditStep * i;
        m_creditCaptions[i] = addLabel(Panel1, Credits[i].captionName, 0, top, plain);
        m_credits[i] = addLabel(Panel1, Credits[i].name, CreditColumn + CreditGap, top, creditFont);
    }

    CommentsCaption = addLabel(Panel1, "CommentsCaption", CommentsCaptionText.left, CommentsCaptionText.top, plain);
    const QFont italic = UiFont(11, false, true);
    Comments1 = addLabel(Panel1, "Comments1", CommentsLeft[0], CommentsTop[0], italic);
    Comments2 = addLabel(Panel1, "Comments2", CommentsLeft[1], CommentsTop[1], italic);

    CloseButton = new QPushButton(this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setGeometry(111, 213, 163, 25);
    CloseButton->setFont(UiFont(11, true));
    CloseButton->setDefault(true);
    CloseButton->setAutoDefault(true);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

    retranslateUi();
}

void TAboutBox::retranslateUi()
{
    setWindowTitle(tr("Авторы"));
    setPlacedText(ProductCaption, ProductCaptionText, Qt::AlignHCenter);

    setLabelText(ProductName, tr("Симулятор Виртуальной Памяти"));
    const int width = std::max(ProductFieldWidth, ProductName->width());
    ProductName->setGeometry(ProductFieldLeft - (width - ProductFieldWidth) / 2, ProductTop, width,
                             ProductName->height());

    // The caption ends before the version, as the source's does.
    setPlacedText(VersionCaption, VersionCaptionText, Qt::AlignRight);

    for (int i = 0; i < CreditCount; ++i) {
        QLabel* caption = m_creditCaptions[i];
        setLabelText(caption, QCoreApplication::translate("TAboutBox", Credits[i].caption));
        caption->move(CreditColumn - caption->width(), caption->y());
        setLabelText(m_credits[i], QCoreApplication::translate("TAboutBox", Credits[i].credit));
    }

    setPlacedText(CommentsCaption, CommentsCaptionText, Qt::AlignHCenter);
    const QStringList sources = QString::fromUtf8(CommentsText).split(QLatin1Char('\n'));
    const QStringList comments = QCoreApplication::translate("TAboutBox", CommentsText).split(QLatin1Char('\n'));
    QLabel* const lines[] = {Comments1, Comments2};
    for (int i = 0; i < 2; ++i)
        setPlacedText(lines[i], sources.value(i), comments.value(i), CommentsLeft[i], CommentsTop[i],
                      Qt::AlignHCenter);

    CloseButton->setText(tr("Закрыть"));
    CloseButton->setAccessibleName(tr("Закрыть"));
    CloseButton->setAccessibleDescription(tr("Закрывает окно «Авторы»"));
}

void TAboutBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(this);
}
