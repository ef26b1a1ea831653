/*
 * Builds a modal dialog that takes five whole numbers, three about the program's file and two
 * about memory, and hands them to the simulation. The edits start from SimParams, and the text the
 * user leaves in them is what OkButton1Click reads back. That handler runs a chain of checks that
 * ends in checkSupportedRange; a failed check shows a message and leaves the dialog open with
 * nothing changed. Once all checks pass, the main window's simulation is reset, the parameters are
 * applied and the dialog is accepted. Texts are set apart from construction, so a language change
 * can replace them while the numbers stay.
 */
#include "ui/Unit2.h"

#include "model/SimParams.h"
#include "platform/ErrorHandler.h"
#include "platform/FilteredEdit.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "platform/ScreenPlacement.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <utility>

namespace {

// The largest values the parameter block holds exactly.
constexpr int MaxCount = 65535;
constexpr int MaxPageSizeKb = 65;
// Used twice: as the limit for the page count alone, since the smallest page is 1 KB, and as the
// limit for pages times page size.
constexpr int MaxPagesTimesKb = 6553;

// The sheet becomes the Qt parent and so owns the edit; coordinates are relative to the sheet.
FilteredEdit* makeEdit(QWidget* sheet, const char* name, int left, int top, int width, int height)
{
    auto* edit = new FilteredEdit(sheet);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, top, width, height);
    return edit;
}

// A label with its top left corner at (left, top), as wide as its text
// (setLabelText).
QLabel* makeLabel(QWidget* sheet, const char* name, int left, int top)
{
    auto* label = new QLabel(sheet);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    return label;
}

// The labels sit at fixed positions with no layout to size them, so each new text needs
// adjustSize; otherwise a longer translation would be cut off at the old width.
void setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

} // namespace

// The main window is both the Qt parent, which owns the dialog, and the object OkButton1Click
// resets. Controls are created without visible texts, so retranslateUi has to run after all of
// them exist: it dereferences every label, edit, tab and button.
TSimParamDialog::TSimParamDialog(TVMSimulator* mainWindow)
    : QDialog(mainWindow), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("SimParamDialog"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint
                   | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(UiFont(11));
    setFixedSize(436, 207);
    setModal(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 0, 430, 176);
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QString());
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QString());

    Label1 = makeLabel(TabSheet1, "Label1", 13, 33);
    Label2 = makeLabel(TabSheet1, "Label2", 13, 72);
    Label3 = makeLabel(TabSheet1, "Label3", 12, 104);
    FileSize = makeEdit(TabSheet1, "FileSize", 293, 26, 85, 21);
    NumJumps = makeEdit(TabSheet1, "NumJumps", 293, 65, 85, 21);
    NumAcces = makeEdit(TabSheet1, "NumAcces", 292, 100, 89, 21);

    Label4 = makeLabel(TabSheet2, "Label4", 13, 33);
    Label5 = makeLabel(TabSheet2, "Label5", 13, 72);
    SharedPhPages = makeEdit(TabSheet2, "SharedPhPages", 293, 26, 85, 21);
    PageSize = makeEdit(TabSheet2, "PageSize", 293, 65, 85, 21);

    OkButton1 = new QPushButton(this);
    OkButton1->setObjectName(QStringLiteral("OkButton1"));
    OkButton1->setGeometry(202, 182, 111, 20);
    OkButton1->setFont(UiFont(7, true));
    // Enter presses the default button. Cancel has autoDefault switched off below, so it does not
    // take over that role when it gets the focus.
    OkButton1->setDefault(true);
    OkButton1->setAutoDefault(true);
    {
        QPalette pal = OkButton1->palette();
        pal.setColor(QPalette::ButtonText, Qt::black);
        OkButton1->setPalette(pal);
    }
    CancelButton1 = new QPushButton(this);
    CancelButton1->setObjectName(QStringLiteral("CancelButton1"));
    CancelButton1->setGeometry(319, 182, 111, 20);
    CancelButton1->setAutoDefault(false);

    setTabOrder(PageControl1, OkButton1);
    setTabOrder(OkButton1, CancelButton1);
    // Within the first sheet Tab goes from NumJumps to FileSize and then to NumAcces, which is not
    // the order from top to bottom.
    setTabOrder(NumJumps, FileSize);
    setTabOrder(FileSize, NumAcces);
    setTabOrder(SharedPhPages, PageSize);

    for (FilteredEdit* edit : {FileSize, NumJumps, NumAcces, SharedPhPages, PageSize})
        edit->setKeyFilter(&TSimParamDialog::KeyPress);
    // The lambda captures the edit pointer by value, because the loop variable is gone by the time
    // a click arrives.
    for (FilteredEdit* edit : {FileSize, NumJumps, SharedPhPages, PageSize})
        connect(edit, &FilteredEdit::clicked, this, [this, edit] { EditClick(edit); });
    connect(OkButton1, &QPushButton::clicked, this, Guarded([this] { OkButton1Click(); }));
    connect(CancelButton1, &QPushButton::clicked, this, Guarded([this] { CancelButton1Click(); }));

    retranslateUi();
    FormCreate();
}

// Called by the constructor and again on each language change. It touches only texts, never the
// contents of the edits, so numbers being typed survive a switch of language.
void TSimParamDialog::retranslateUi()
{
    setWindowTitle(tr("Параметры симулятора"));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), tr("Параметры файла"));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet2), tr("Параметры памяти"));
    setLabelText(Label1, tr("Количество виртуальных страниц:"));
    setLabelText(Label2, tr("Количество операций перехода в сегменте команд:"));
    setLabelText(Label3, tr("Количество операций доступа к файлам:"));
    setLabelText(Label4, tr("Количество выделенных физических страниц :"));
    setLabelText(Label5, tr("Размер страницы (в килобайтах) :"));

    // The form's hints stay as a property; what the mouse shows is a tooltip
    // with each number's meaning and range.
    FileSize->setProperty("hint", tr("Размер файла для моделирования "));
    NumJumps->setProperty("hint", tr("Количество переходов в файле"));
    PageSize->setProperty("hint", tr("Размер страниц (виртуальных и физических) "));
    SharedPhPages->setProperty("hint", tr("Количество  физических страниц  выделенных OS для работы"));
    // A single arg call fills both places marked %1, so the page limit and the product limit show
    // the same number.
    FileSize->setToolTip(tr("Сколько виртуальных страниц занимает программа: от 1 до %1; "
                            "страницы, умноженные на размер страницы в КБ, — не больше %1.")
                             .arg(MaxPagesTimesKb));
    NumJumps->setToolTip(tr("Сколько команд перехода будет в листинге: от 1 до %1.").arg(MaxCount));
    NumAcces->setToolTip(tr("Сколько команд обращения к данным будет в листинге: от 1 до %1.").arg(MaxCount));
    SharedPhPages->setToolTip(tr("Сколько физических страниц (кадров) выделяет программе ОС: от 1 до %1, "
                                 "меньше, чем виртуальных страниц.")
                                  .arg(MaxCount));
    PageSize->setToolTip(tr("Размер страницы и кадра в килобайтах: от 1 до %1.").arg(MaxPageSizeKb));

    OkButton1->setText(tr("Принять"));
    CancelButton1->setText(tr("Отмена"));

    // What a screen reader says of each control: an edit by its label and its tooltip.
    const std::pair<FilteredEdit*, QLabel*> edits[] = {
        {FileSize, Label1}, {NumJumps, Label2}, {NumAcces, Label3}, {SharedPhPages, Label4}, {PageSize, Label5}};
    // Has to come after the labels and tooltips are set, since both are read back here.
    for (const auto& [edit, label] : edits) {
        // text() returns a copy, so the label on screen keeps its colon. simplified() drops the
        // blank left behind where a label ends in " :".
        edit->setAccessibleName(label->text().remove(QLatin1Char(':')).simplified());
        edit->setAccessibleDescription(edit->toolTip());
    }
    PageControl1->setAccessibleName(tr("Параметры симулятора"));
    PageControl1->setAccessibleDescription(tr("Два листа: параметры файла и параметры памяти"));
    OkButton1->setAccessibleName(tr("Принять"));
    OkButton1->setAccessibleDescription(tr("Принимает параметры и создаёт новый листинг"));
    CancelButton1->setAccessibleName(tr("Отмена"));
    CancelButton1->setAccessibleDescription(tr("Закрывает окно, не меняя параметров"));
}

// The type test also protects construction: setFont can raise a font change here before any
// control exists, and retranslateUi would then follow null pointers.
void TSimParamDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// The page size is stored in bytes but edited in kilobytes, hence the division. Cancelling does
// not call this, so typed but unaccepted text stays in the edits.
void TSimParamDialog::FormCreate()
{
    FileSize->setText(QString::number(SimParams.VirtualPages));
    PageSize->setText(QString::number(SimParams.PageBytes / BytesPerKilobyte));
    SharedPhPages->setText(QString::number(SimParams.PhysicalPages));
    NumJumps->setText(QString::number(SimParams.Jumps));
    NumAcces->setText(QString::number(SimParams.Accesses));
}

// Digits and backspace (character 8) pass unchanged; any other character is replaced by the null
// character, so a minus sign or a decimal point is turned down.
void TSimParamDialog::KeyPress(QChar& key)
{
    if (key == QChar(8) || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return;
    key = QChar();
}

void TSimParamDialog::EditClick(FilteredEdit* sender)
{
    sender->setFocus(Qt::MouseFocusReason);
}

void TSimParamDialog::CancelButton1Click()
{
    reject();
}

// Checks run in a fixed order and stop at the first failure, so the user sees one message at a
// time. Zero is tested here first to give each number its own wording; the general range check
// follows.
void TSimParamDialog::OkButton1Click()
{
    const int virtualPages = StrToInt(FileSize->text());
    if (virtualPages == 0) {
        ShowMessage(MessageType::Error, tr("Неверный размер рабочего файла !!! "));
        return;
    }
    const int pageSize = StrToInt(PageSize->text());
    if (pageSize == 0) {
        ShowMessage(MessageType::Error, tr("Размер страниц не может быть 0 !!! "));
        return;
    }
    if (StrToInt(SharedPhPages->text()) == 0) {
        ShowMessage(MessageType::Error, tr("Количество физических страниц не может быть 0 !!! "));
        return;
    }
    const int jumps = StrToInt(NumJumps->text());
    if (jumps == 0) {
        ShowMessage(MessageType::Information, tr("Количество переходов должно быть больше 0"));
        return;
    }
    const int physicalPages = StrToInt(SharedPhPages->text());
    // Physical pages must be strictly fewer than virtual ones: 7 frames for 8 pages pass, 8 for 8
    // are refused, because with a frame for every page nothing would ever be paged out.
    if (!(physicalPages < StrToInt(FileSize->text()))) {
        // %1 is the carriage return that breaks the message's line.
        ShowMessage(MessageType::Information,
                    tr("Количество требуемых Виртуальных Страниц меньше количества физических !!! "
                       "%1( невозможна откачка страниц )")
                        .arg(QChar(13)));
        return;
    }
    const int accesses = StrToInt(NumAcces->text());
    if (accesses == 0) {
        ShowMessage(MessageType::Information, tr("Количество обращений должно быть больше 0"));
        return;
    }
    if (!checkSupportedRange(virtualPages, pageSize, physicalPages, jumps, accesses))
        return;

    // Nothing before this point alters the simulation. The reset comes before the new parameters
    // are applied, and accept() comes last, so the dialog reports acceptance only with the
    // parameters in place.
    m_mainWindow->ResetSimulation();
    ApplyParameters(FileSize->text(), NumJumps->text(), PageSize->text(), SharedPhPages->text(),
                    NumAcces->text());
    accept();
}

// Tests each number against its own limit, then the two that depend on each other. Returns false
// after showing one message, for the first limit broken.
bool TSimParamDialog::checkSupportedRange(int virtualPages, int pageSizeKb, int physicalPages, int jumps,
                                          int accesses) const
{
    // The name is kept as untranslated source text, marked for the translation tools, and is
    // translated only when a message needs it; the context string must match in both places.
    struct Limit {
        int value;
        int max;
        const char* what;
    };
    const Limit limits[] = {
        {virtualPages, MaxPagesTimesKb, QT_TRANSLATE_NOOP("TSimParamDialog", "Количество виртуальных страниц")},
        {pageSizeKb, MaxPageSizeKb, QT_TRANSLATE_NOOP("TSimParamDialog", "Размер страницы (в килобайтах)")},
        {physicalPages, MaxCount, QT_TRANSLATE_NOOP("TSimParamDialog", "Количество физических страниц")},
        {jumps, MaxCount, QT_TRANSLATE_NOOP("TSimParamDialog", "Количество переходов")},
        {accesses, MaxCount, QT_TRANSLATE_NOOP("TSimParamDialog", "Количество обращений")},
    };
    for (const Limit& limit : limits) {
        // The lower bound also catches negative numbers, which the caller's comparisons with zero
        // let through.
        if (limit.value < 1 || limit.value > limit.max) {
            ShowMessage(MessageType::Information,
                        tr("%1: допустимы значения от 1 до %2")
                            .arg(QCoreApplication::translate("TSimParamDialog", limit.what))
                            .arg(limit.max));
            return false;
        }
    }
    // Two values can each be in range and still fail together: 100 pages of 65 KB give 6500 and
    // pass, 101 give 6565 and are refused.
    if (static_cast<long long>(virtualPages) * pageSizeKb > MaxPagesTimesKb) {
        ShowMessage(MessageType::Information,
                    tr("Количество виртуальных страниц, умноженное на размер страницы "
                       "(в килобайтах), не может быть больше %1: в файле не может быть "
                       "больше 65535 команд")
                        .arg(MaxPagesTimesKb));
        return false;
    }
    return true;
}

void TSimParamDialog::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Esc does not close the dialog.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event ends its handling here; passed on, QDialog would treat Escape as a
        // rejection. Other keys, Enter included, still reach the base class.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSimParamDialog::showEvent(QShowEvent* event)
{
    // The base class may place the dialog itself, so it runs first and the centring has the last
    // word.
    QDialog::showEvent(event);
    CentreOnScreen(this);
}
