/*
 * Builds the dialog that asks for a name, a group and the form of the check before the check
 * starts. The constructor fills the fields from the proposed CheckStart, and start() reads them
 * back into a new one. Between the two, follow() runs on each change of the name or the form and
 * keeps the OK button and the notice in step with them. All visible wording is set in
 * retranslateUi(), which ends in follow(), so a language change refreshes the notice too.
 */
#include "features/CheckStartDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A name or a group is a line of a file name and of the report: short.
constexpr int MaxLength = 80;

} // namespace

CheckStartDialog::CheckStartDialog(const CheckStart& start, bool formFixed, QWidget* parent)
    : QDialog(parent), m_formFixed(formFixed)
{
    setObjectName(QStringLiteral("CheckStartDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    NameEdit = new QLineEdit(start.identity.student, this);
    NameEdit->setObjectName(QStringLiteral("CheckStudent"));
    NameEdit->setMaxLength(MaxLength);
    GroupEdit = new QLineEdit(start.identity.group, this);
    GroupEdit->setObjectName(QStringLiteral("CheckGroup"));
    GroupEdit->setMaxLength(MaxLength);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setBuddy(NameEdit);
    m_groupLabel = new QLabel(this);
    m_groupLabel->setBuddy(GroupEdit);
    form->addRow(m_nameLabel, NameEdit);
    form->addRow(m_groupLabel, GroupEdit);

    PracticeButton = new QRadioButton(this);
    PracticeButton->setObjectName(QStringLiteral("CheckPractice"));
    ExamButton = new QRadioButton(this);
    ExamButton->setObjectName(QStringLiteral("CheckExam"));
    auto* group = new QButtonGroup(this);
    group->addButton(PracticeButton);
    group->addButton(ExamButton);
    (start.form == CheckForm::Exam ? ExamButton : PracticeButton)->setChecked(true);
    // Disabled buttons keep their checked state, so start() still returns the proposed form when
    // it is fixed.
    PracticeButton->setEnabled(!formFixed);
    ExamButton->setEnabled(!formFixed);
    auto* forms = new QHBoxLayout;
    forms->addWidget(PracticeButton);
    forms->addWidget(ExamButton);
    forms->addStretch(1);
    m_formLabel = new QLabel(this);
    form->addRow(m_formLabel, forms);
    layout->addLayout(form);

    Notice = new QLabel(this);
    Notice->setObjectName(QStringLiteral("CheckStartNotice"));
    Notice->setWordWrap(true);
    layout->addWidget(Notice);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only now, after the initial text and form are set and Notice and Buttons exist,
    // because follow() uses both. The group field is not watched: it may stay empty.
    connect(NameEdit, &QLineEdit::textChanged, this, &CheckStartDialog::follow);
    // The two buttons exclude each other, so a switch either way toggles this one, and watching it
    // alone is enough.
    connect(ExamButton, &QRadioButton::toggled, this, &CheckStartDialog::follow);
    retranslateUi();
    setMinimumWidth(380);
    NameEdit->setFocus();
}

CheckStart CheckStartDialog::start() const
{
    CheckStart s;
    s.form = ExamButton->isChecked() ? CheckForm::Exam : CheckForm::Practice;
    // simplified() also folds inner runs of white space into one space: "  A   B " becomes "A B".
    s.identity.student = NameEdit->text().simplified();
    s.identity.group = GroupEdit->text().simplified();
    return s;
}

void CheckStartDialog::retranslateUi()
{
    setWindowTitle(tr("Проверка знаний"));
    m_nameLabel->setText(tr("&Фамилия и имя:"));
    m_groupLabel->setText(tr("&Группа:"));
    m_formLabel->setText(tr("Форма:"));
    PracticeButton->setText(tr("&Тренировка"));
    ExamButton->setText(tr("&Экзамен"));
    NameEdit->setAccessibleName(tr("Фамилия и имя"));
    GroupEdit->setAccessibleName(tr("Группа"));
    PracticeButton->setAccessibleName(tr("Тренировка"));
    ExamButton->setAccessibleName(tr("Экзамен"));
    Notice->setAccessibleName(tr("Пояснение"));
    Buttons->button(QDialogButtonBox::Ok)->setText(tr("Начать"));
    Buttons->button(QDialogButtonBox::Ok)->setAccessibleName(tr("Начать"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    Buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(tr("Отмена"));
    follow();
}

void CheckStartDialog::follow()
{
    // Cleaned the same way as in start(), so a name of blanks alone counts as missing, and OK
    // cannot hand over an empty student.
    const bool named = !NameEdit->text().simplified().isEmpty();
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(named);
    QString notice;
    if (!named)
        notice = tr("Введите фамилию и имя: они будут в отчёте и в файле ответов.");
    else if (ExamButton->isChecked())
        notice = tr("Экзамен: подсказки скрыты, пока не даны ответы шага; шаг назад и история недоступны.");
    else
        notice = tr("Тренировка: подсказки видны, шаг можно повторить; все попытки записываются.");
    // Added after whichever notice was picked, the request for a name included.
    if (m_formFixed)
        notice += QLatin1Char(' ') + tr("Форму задаёт открытое задание.");
    Notice->setText(notice);
}

void CheckStartDialog::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed; the base class still gets
    // every event afterwards.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}
