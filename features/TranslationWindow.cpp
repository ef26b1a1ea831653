/*
 * Shows how virtual addresses become physical ones, one memory reference at a time, and can quiz
 * the user on the next one. A task supplies the setup and the references; m_memory simulates them
 * and m_steps collects the results, its size being the index of the next reference. Moves forward
 * go through take(), moves back rebuild the simulator and replay, and show_() then redraws every
 * pane from m_memory and the last step. In check mode the answer is read first, then the reference
 * is taken and the two are compared. A change of language rebuilds the widgets but leaves the
 * simulation as it is.
 */
#include "features/TranslationWindow.h"

#include "io/FileRead.h"
#include "io/Language.h"
#include "io/Errors.h"
#include "io/OutsideText.h"
#include "platform/ErrorHandler.h"
#include "platform/Errors.h"
#include "platform/FileChooser.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// The fields' colours; each field is named beside its colour as well.
const char* const DirectoryColour = "#f6c89f";
// Besides the field in the address this colour also marks the current row in the TLB and page
// table panes.
const char* const TableColour = "#a9cce3";
const char* const OffsetColour = "#c5e1a5";
const char* const FrameColour = "#d7bde2";
constexpr int PlayInterval = 800; // ms a reference
// Larger page tables show only the pages present and the current one.
constexpr std::uint32_t AllRowsUpTo = 64;

// Pads with leading zeros to the width of the field, so 0x229 in 12 bits gives 001000101001. A
// field of no bits gives an empty text; a value wider than the field is not cut.
QString bits(std::uint64_t value, int width)
{
    return width <= 0 ? QString() : QString::number(value, 2).rightJustified(width, u'0');
}

QString hex(std::uint64_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

// A number as the check mode reads it: decimal, 0x hex or 0b binary.
std::optional<std::uint64_t> number(QString text)
{
    // Trimming and lower case come first, so that a prefix typed as 0X or 0B and stray spaces are
    // accepted.
    text = text.trimmed().toLower();
    int base = 10;
    if (text.startsWith(QLatin1String("0x"))) {
        base = 16;
        text = text.mid(2);
    } else if (text.startsWith(QLatin1String("0b"))) {
        base = 2;
        text = text.mid(2);
    }
    // Measured after the prefix is removed, so 0x alone counts as no number.
    if (text.isEmpty() || text.size() > 40)
        return std::nullopt;
    bool ok = false;
    // Fails on a foreign character, on a sign of minus and on a value beyond 64 bits, and the
    // result is then empty. 12841, 0x3229 and 0b11001000101001 give the same value.
    const qulonglong value = text.toULongLong(&ok, base);
    return ok ? std::optional<std::uint64_t>(value) : std::nullopt;
}

// One coloured field: its name above, its bits below.
QString fieldCell(const QString& name, const QString& value, const char* colour)
{
    // Only the name is escaped. The value is inserted as it is, so callers must pass plain digits,
    // as bits() makes them.
    return QStringLiteral("<td align=\"center\" style=\"background-color:%1; padding:3px 8px;\">"
                          "<span style=\"font-size:small;\">%2</span><br/><tt><b>%3</b></tt></td>")
        .arg(QLatin1String(colour), name.toHtmlEscaped(), value);
}

QString fieldTable(const QStringList& cells)
{
    return QStringLiteral("<table cellspacing=\"2\"><tr>") + cells.join(QString()) + QStringLiteral("</tr></table>");
}

// Gives the digit for a bit column of the page table.
QString yesNo(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// Each right answer is one point. The TLB point is tied to tlbAsked because the tlb mark is true
// also when the question did not apply.
int TranslationMarks::right() const
{
    return int(page) + int(offset) + int(tlbAsked && tlb) + int(result) + int(victim) + int(physical);
}

// Page, offset, result, victim and physical address are asked for each reference; the TLB makes a
// sixth.
int TranslationMarks::asked() const
{
    return 5 + int(tlbAsked);
}

// Compares what was typed with the step the simulator took. Numbers are compared by value, so the
// base in which they were typed does not matter.
TranslationMarks MarkTranslationAnswer(const TranslationAnswer& a, const TranslationStep& s, bool withTlb)
{
    TranslationMarks m;
    // An unreadable or empty text gives an empty optional, which never equals one holding a value,
    // so it is marked wrong without a special case.
    m.page = number(a.page) == std::optional<std::uint64_t>(s.page);
    m.offset = number(a.offset) == std::optional<std::uint64_t>(s.offset);
    // The TLB question drops out when there is no TLB and when the address is invalid; the mark is
    // then set to true, and asked() leaves it out of the count.
    m.tlbAsked = withTlb && s.result != AccessOutcome::Invalid;
    m.tlb = !m.tlbAsked || a.tlb == s.tlb;
    m.result = a.result == s.result;
    const QString victim = a.victim.trimmed();
    // A negative victim means that no page was evicted. Page 0 is a real victim and must be typed
    // as a number, while an empty field or a dash stands for none.
    if (s.victim < 0)
        m.victim = victim.isEmpty() || victim == QLatin1String("-") || victim == QStringLiteral("—");
    else
        m.victim = number(victim) == std::optional<std::uint64_t>(std::uint64_t(s.victim));
    const QString physical = a.physical.trimmed().toLower();
    // An invalid address has no physical one, so a word is expected. The English and Russian words
    // are accepted in every language of the window, besides the translated one.
    if (s.result == AccessOutcome::Invalid)
        m.physical = physical == QLatin1String("invalid") || physical == TranslationWindow::tr("недопустимый").toLower()
            || physical == QStringLiteral("недопустимый");
    else
        m.physical = number(physical) == std::optional<std::uint64_t>(s.physical);
    return m;
}

TranslationWindow::TranslationWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TranslationWindow"));
    setWindowFlag(Qt::Window);
    // The widgets must exist before setTask below, which writes to them.
    build();
    // As large as the screen lets it be, up to 1200 × 900.
    const QSize available = screen() ? screen()->availableGeometry().size() : QSize(1200, 900);
    // An available area of 1366 × 768 gives 1200 × 708; the margin leaves some room for the
    // window's frame.
    resize(std::min(1200, available.width() - 40), std::min(900, available.height() - 60));
    connect(&LanguageNotifier::instance(), &LanguageNotifier::changed, this, &TranslationWindow::retranslate);
    // Connected here and not in build(): the timer outlives a rebuild, and a second connection
    // would take two references at each tick. At the end of the task, or in check mode, the tick
    // stops the timer and takes nothing.
    connect(&m_play, &QTimer::timeout, this, [this] {
        if (position() >= count() || checkMode()) {
            m_play.stop();
            updateControls();
            return;
        }
        stepForward();
    });
    // OSTEP's example until a task is given: 16 KB, 4 KB pages, page 3 in frame 6.
    TranslationTask task;
    // With 12 offset bits 0x3229 splits into page 3 and offset 0x229, and frame 6 gives 6 · 4096 +
    // 0x229 = 0x6229.
    task.setup.addressBits = 14;
    task.setup.pageBits = 12;
    task.setup.physicalBits = 15;
    task.setup.map = {{3, 6}};
    task.references = {{0x3229, false}};
    setTask(task);
}

TranslationWindow::~TranslationWindow() = default;

// Makes the menus and controls and connects them, without showing any simulation state. It runs
// again after each change of language, so only connections whose sender is made here belong in it:
// they go away with the old controls.
void TranslationWindow::build()
{
    setWindowTitle(tr("Трансляция адресов"));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* grid = new QGridLayout(central);

    const auto named = [](QWidget* w, const QString& name, const QString& description) {
        w->setAccessibleName(name);
        w->setAccessibleDescription(description);
    };
    // Makes a pane of rich text that takes the keyboard focus, so that it can be reached with Tab
    // and read out by a screen reader.
    const auto label = [&](const QString& name, const QString& description) {
        auto* l = new QLabel(central);
        l->setTextFormat(Qt::RichText);
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setFocusPolicy(Qt::StrongFocus);
        named(l, name, description);
        return l;
    };
    SetupText = label(tr("Параметры"), tr("Разряды адресов, уровни таблицы страниц, TLB, стратегия и времена"));
    AddressText = label(tr("Виртуальный адрес"), tr("Адрес обращения в двоичном виде по полям"));
    PhysicalText = label(tr("Физический адрес"), tr("Физический адрес из номера кадра и смещения"));
    VictimText = label(tr("Вытеснение"), tr("Вытесняемая страница, причина выбора и запись на диск"));
    TotalsText = label(tr("Итоги"), tr("Обращения, попадания и промахи TLB, сбои, записи на диск"));
    FormulaText = label(tr("Эффективное время доступа"), tr("Формула эффективного времени доступа с долями этого прогона"));

    WalkList = new QListWidget(central);
    WalkList->setObjectName(QStringLiteral("TranslationWalk"));
    named(WalkList, tr("Трансляция по шагам"), tr("TLB, обход таблиц страниц, сбой и физический адрес этого обращения"));
    WalkList->setWordWrap(true);

    TlbTable = new QTableWidget(central);
    TlbTable->setObjectName(QStringLiteral("TranslationTlb"));
    named(TlbTable, tr("TLB"), tr("Записи TLB по наборам и путям; использованная в этом обращении отмечена"));
    PageTable = new QTableWidget(central);
    PageTable->setObjectName(QStringLiteral("TranslationPageTable"));
    named(PageTable, tr("Таблица страниц"), tr("Записи таблицы страниц: биты V, P, R, M и кадр; текущая отмечена"));
    // Both tables only display: cells cannot be edited, and whole rows are selected so that the
    // marked entry stands out.
    for (QTableWidget* t : {TlbTable, PageTable}) {
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->verticalHeader()->hide();
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }

    HistoryList = new QListWidget(central);
    HistoryList->setObjectName(QStringLiteral("TranslationHistory"));
    named(HistoryList, tr("История"), tr("Выполненные обращения; выбор строки возвращает к этому шагу"));
    // Row 0 is the first reference, and after it one reference has been taken, hence the added 1.
    connect(HistoryList, &QListWidget::itemActivated, this,
            Guarded([this] { goToStep(HistoryList->currentRow() + 1); }));

    auto* controls = new QHBoxLayout;
    // The buttons enter the row of controls in the order in which they are made.
    const auto button = [&](const QString& name, const QString& description) {
        auto* b = new QPushButton(central);
        named(b, name, description);
        b->setText(name);
        controls->addWidget(b);
        return b;
    };
    FirstButton = button(tr("В начало"), tr("К началу: ни одного обращения"));
    BackButton = button(tr("Шаг назад"), tr("Отменить последнее обращение (Ctrl+Z)"));
    ForwardButton = button(tr("Шаг вперёд"), tr("Выполнить следующее обращение (F5)"));
    PlayButton = button(tr("Пуск"), tr("Выполнять обращения одно за другим (F6)"));
    auto* stepCaption = new QLabel(tr("Шаг:"), central);
    controls->addWidget(stepCaption);
    StepBox = new QSpinBox(central);
    named(StepBox, tr("Шаг"), tr("Номер шага: сколько обращений выполнено"));
    stepCaption->setBuddy(StepBox);
    controls->addWidget(StepBox);
    CheckModeBox = new QCheckBox(tr("Проверка знаний"), central);
    named(CheckModeBox, tr("Проверка знаний"), tr("Перед каждым обращением спрашивать номер страницы, смещение, TLB, сбой, "
                                                  "вытесняемую страницу и физический адрес"));
    controls->addWidget(CheckModeBox);
    controls->addStretch(1);

    CheckGroup = new QGroupBox(tr("Ваш ответ"), central);
    auto* form = new QGridLayout(CheckGroup);
    QuestionText = new QLabel(CheckGroup);
    QuestionText->setWordWrap(true);
    QuestionText->setFocusPolicy(Qt::StrongFocus);
    named(QuestionText, tr("Вопрос"), tr("Следующее обращение, о котором спрашивается"));
    form->addWidget(QuestionText, 0, 0, 1, 6);
    int column = 0;
    int row = 1;
    // Lays the questions out three to a row, each taking a caption column and a field column, and
    // wraps when column reaches 6. The caption is the field's buddy, and without its colon and
    // ampersand it becomes the accessible name.
    const auto field = [&](const QString& caption, QWidget* w, const QString& description) {
        auto* l = new QLabel(caption, CheckGroup);
        l->setBuddy(w);
        QString name = caption;
        name.remove(u'&');
        name.remove(u':');
        named(w, tr("Ответ: %1").arg(name.trimmed()), description);
        form->addWidget(l, row, column);
        form->addWidget(w, row, column + 1);
        column += 2;
        if (column == 6) {
            column = 0;
            ++row;
        }
    };
    PageAnswer = new QLineEdit(CheckGroup);
    field(tr("Номер страницы:"), PageAnswer, tr("Номер виртуальной страницы: десятичный, 0x… или 0b…"));
    OffsetAnswer = new QLineEdit(CheckGroup);
    field(tr("Смещение:"), OffsetAnswer, tr("Смещение в странице: десятичное, 0x… или 0b…"));
    TlbAnswer = new QComboBox(CheckGroup);
    field(tr("TLB:"), TlbAnswer, tr("Попадание или промах TLB"));
    ResultAnswer = new QComboBox(CheckGroup);
    field(tr("Сбой:"), ResultAnswer, tr("Есть ли страничный сбой, или адрес недопустим"));
    VictimAnswer = new QLineEdit(CheckGroup);
    field(tr("Вытесняемая страница:"), VictimAnswer, tr("Номер вытесняемой страницы; пусто или «-», если вытеснения нет"));
    PhysicalAnswer = new QLineEdit(CheckGroup);
    field(tr("Физический адрес:"), PhysicalAnswer, tr("Физический адрес: 0x…, десятичный или 0b…; «недопустимый» (invalid) для недопустимого адреса"));
    CheckButton = new QPushButton(tr("Проверить"), CheckGroup);
    named(CheckButton, tr("Проверить"), tr("Оценить ответ и выполнить обращение (Enter)"));
    CheckButton->setDefault(true);
    // After six fields row has moved from 1 to 3, so the button and the marks share row 4, below
    // the questions.
    form->addWidget(CheckButton, row + 1, 0, 1, 2);
    MarksText = new QLabel(CheckGroup);
    MarksText->setWordWrap(true);
    MarksText->setTextFormat(Qt::RichText);
    MarksText->setFocusPolicy(Qt::StrongFocus);
    named(MarksText, tr("Оценка ответов"), tr("Какие ответы верны, какие нет, с правильными значениями, и счёт"));
    form->addWidget(MarksText, row + 1, 2, 1, 4);
    // The enum value is stored with each item and read back through currentData, so the texts can
    // be translated freely. The first item is the one checkAnswer returns to after each answer.
    TlbAnswer->addItem(tr("попадание"), int(TlbOutcome::Hit));
    TlbAnswer->addItem(tr("промах"), int(TlbOutcome::Miss));
    ResultAnswer->addItem(tr("нет сбоя (страница в памяти)"), int(AccessOutcome::Hit));
    ResultAnswer->addItem(tr("страничный сбой"), int(AccessOutcome::Fault));
    ResultAnswer->addItem(tr("недопустимый адрес"), int(AccessOutcome::Invalid));
    // Enter in a text field submits the whole answer, as the button does.
    for (QLineEdit* e : {PageAnswer, OffsetAnswer, VictimAnswer, PhysicalAnswer})
        connect(e, &QLineEdit::returnPressed, this, Guarded([this] { checkAnswer(); }));

    auto* addressBox = new QGroupBox(tr("Обращение"), central);
    auto* addressLayout = new QVBoxLayout(addressBox);
    addressLayout->addWidget(AddressText);
    addressLayout->addWidget(PhysicalText);
    addressLayout->addWidget(VictimText);
    auto* walkBox = new QGroupBox(tr("Трансляция по шагам"), central);
    (new QVBoxLayout(walkBox))->addWidget(WalkList);
    auto* tlbBox = new QGroupBox(tr("TLB"), central);
    (new QVBoxLayout(tlbBox))->addWidget(TlbTable);
    auto* tableBox = new QGroupBox(tr("Таблица страниц"), central);
    (new QVBoxLayout(tableBox))->addWidget(PageTable);
    auto* historyBox = new QGroupBox(tr("История"), central);
    (new QVBoxLayout(historyBox))->addWidget(HistoryList);
    auto* totalsBox = new QGroupBox(tr("Итоги"), central);
    auto* totalsLayout = new QVBoxLayout(totalsBox);
    totalsLayout->addWidget(TotalsText);
    totalsLayout->addWidget(FormulaText);

    grid->addWidget(SetupText, 0, 0, 1, 3);
    grid->addLayout(controls, 1, 0, 1, 3);
    grid->addWidget(addressBox, 2, 0);
    grid->addWidget(walkBox, 3, 0);
    grid->addWidget(tlbBox, 2, 1);
    // The page table spans two rows beside the address and the walk, since it can be the longest
    // pane.
    grid->addWidget(tableBox, 2, 2, 2, 1);
    grid->addWidget(historyBox, 3, 1);
    grid->addWidget(totalsBox, 4, 0, 1, 3);
    grid->addWidget(CheckGroup, 5, 0, 1, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 3);
    // Spare height goes to the row of the walk and the history.
    grid->setRowStretch(3, 1);

    // The menus, with the main window's keys.
    QMenu* fileMenu = menuBar()->addMenu(tr("&Файл"));
    QMenu* stepMenu = menuBar()->addMenu(tr("&Шаг"));
    // With the window context the keys act while this window is the active one, so a key that the
    // main window uses too is not ambiguous.
    const auto action = [this](QMenu* menu, const QString& text, const char* name, QList<QKeySequence> keys) {
        auto* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    OpenAction = action(fileMenu, tr("Открыть задание трансляции…"), "OpenTranslationTask", {QKeySequence(Qt::CTRL | Qt::Key_O)});
    QAction* closeAction = action(fileMenu, tr("Закрыть"), "CloseTranslation", {QKeySequence(Qt::CTRL | Qt::Key_W)});
    ForwardAction = action(stepMenu, tr("Шаг вперёд"), "TranslationForward",
                           {QKeySequence(Qt::Key_F5), QKeySequence(Qt::ALT | Qt::Key_Right)});
    BackAction = action(stepMenu, tr("Шаг назад"), "TranslationBack",
                        {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Left)});
    PlayAction = action(stepMenu, tr("Пуск / пауза"), "TranslationPlay", {QKeySequence(Qt::Key_F6)});
    stepMenu->addSeparator();
    CheckAction = action(stepMenu, tr("Проверка знаний"), "TranslationCheckMode", {QKeySequence(Qt::CTRL | Qt::Key_K)});
    CheckAction->setCheckable(true);
    // The menu item drives the check box, whose toggled signal calls setCheckMode, which sets the
    // menu item in turn. The circle ends there because setChecked emits nothing when the state is
    // unchanged.
    connect(CheckAction, &QAction::toggled, CheckModeBox, &QCheckBox::setChecked);
    connect(OpenAction, &QAction::triggered, this, Guarded([this] {
                FileChoice choice;
                choice.title = tr("Открыть задание трансляции");
                choice.filter = tr("Задания трансляции (*.vmtrans);;Все файлы (*)");
                choice.kind = QStringLiteral("vmtrans");
                if (const std::optional<QString> path = ChooseFile(this, choice))
                    openFile(*path);
            }));
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    // In check mode F5 submits the answer instead of stepping, so the key cannot skip the
    // question.
    connect(ForwardAction, &QAction::triggered, this, Guarded([this] {
                if (checkMode())
                    checkAnswer();
                else
                    stepForward();
            }));
    connect(BackAction, &QAction::triggered, this, Guarded([this] { stepBack(); }));
    connect(PlayAction, &QAction::triggered, this, Guarded([this] { togglePlay(); }));
    connect(FirstButton, &QPushButton::clicked, this, Guarded([this] { goToStep(0); }));
    connect(BackButton, &QPushButton::clicked, this, Guarded([this] { stepBack(); }));
    connect(ForwardButton, &QPushButton::clicked, this, Guarded([this] { stepForward(); }));
    connect(PlayButton, &QPushButton::clicked, this, Guarded([this] { togglePlay(); }));
    // editingFinished also comes when the box merely loses the focus, so an unchanged number is
    // ignored.
    connect(StepBox, &QSpinBox::editingFinished, this, Guarded([this] {
                if (StepBox->value() != position())
                    goToStep(StepBox->value());
            }));
    connect(CheckModeBox, &QCheckBox::toggled, this, [this](bool on) { RunGuarded([&] { setCheckMode(on); }); });
    connect(CheckButton, &QPushButton::clicked, this, Guarded([this] { checkAnswer(); }));
}

// m_task, m_memory, m_steps and the score are not touched, so the new controls can be filled from
// them. The check mode is kept in a control and has to be read before that control is deleted.
void TranslationWindow::retranslate()
{
    // The controls made again in the language now in force, at the same step.
    const bool check = checkMode();
    menuBar()->clear();
    // Clearing the menu bar removes only the entries. The menus are its children and would remain
    // with their actions and shortcuts beside the new ones.
    qDeleteAll(menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
    // Deletes the controls along with their container. The member pointers to them are invalid
    // until build() has run.
    delete takeCentralWidget();
    build();
    // build() has set the plain title, so the name of the open file is put back here.
    if (!m_fileName.isEmpty())
        setWindowTitle(tr("%1 — Трансляция адресов").arg(m_fileName));
    setCheckMode(check);
    // The new history list is empty, so show_() writes each of its lines again in the new
    // language.
    show_();
}

// Replaces the task and goes to its start. The file name is forgotten, as a task may come from
// elsewhere; openFile sets it again afterwards.
void TranslationWindow::setTask(const TranslationTask& task)
{
    m_play.stop();
    m_fileName.clear();
    setWindowTitle(tr("Трансляция адресов"));
    m_task = task;
    // The score runs over the whole task: stepping back or switching the check mode does not reset
    // it.
    m_right = m_asked = 0;
    m_marks = TranslationMarks{};
    MarksText->clear();
    // Must precede show_(), whose panes read m_memory, and follow the assignment of m_task, from
    // which the simulator is built.
    restart();
    show_();
}

// Reading and parsing both finish before setTask, so a file that fails leaves the present task and
// step on show.
void TranslationWindow::openFile(const QString& path)
{
    QByteArray bytes;
    try {
        bytes = ReadFileBounded(path, TranslationTaskFormat::MaxFileBytes);
    } catch (const FileReadError& error) {
        throw PlatformError(tr("Не удалось прочитать задание трансляции %1: %2").arg(QuoteOutside(path), error.text()));
    }
    const TranslationTaskParseResult parsed = ParseTranslationTask(bytes);
    if (!parsed.ok)
        throw PlatformError(tr("Задание трансляции %1 не принято: %2").arg(QuoteOutside(path), parsed.error));
    setTask(parsed.task);
    // Set after setTask, which clears it. Only the name without the folder is kept for the title.
    m_fileName = QFileInfo(path).fileName();
    setWindowTitle(tr("%1 — Трансляция адресов").arg(m_fileName));
}

void TranslationWindow::restart()
{
    // The simulator receives the address of the references inside m_task, so a changed task needs
    // a new simulator.
    m_memory = std::make_unique<TranslationMemory>(m_task.setup, &m_task.references);
    // Emptying the steps brings the index of the next reference back to 0, in line with the fresh
    // simulator.
    m_steps.clear();
    m_victimR = m_victimM = false;
}

// Takes the next reference and records its step. The caller must have checked that one is left,
// because the index is not tested here. Pass last as true for the step that will be shown, so that
// the bits of its victim are recorded.
void TranslationWindow::take(bool last)
{
    const MemoryAccess& access = m_task.references[m_steps.size()];
    // A step in the middle of a replay is never explained on screen, so the copy of the bits is
    // skipped for it.
    if (!last) {
        m_steps.push_back(m_memory->access(access));
        return;
    }
    // The bits every present page has now: the victim's are its reason.
    const std::uint32_t pages = m_task.setup.pageCount();
    std::vector<std::uint8_t> before(pages, 0);
    for (std::uint32_t p = 0; p < pages; ++p) {
        // Packs the bits as 2·R + M: a page referenced but not modified gives 2, one modified but
        // not referenced gives 1. Absent pages keep 0.
        if (m_memory->present(p))
            before[p] = std::uint8_t((m_memory->referenced(p) ? 2 : 0) | (m_memory->modified(p) ? 1 : 0));
    }
    // The bits had to be read before this call, which evicts the victim; afterwards its state can
    // no longer be asked for.
    const TranslationStep step = m_memory->access(access);
    m_steps.push_back(step);
    // Without a victim the two flags keep their old values. That does no harm, as victimReason is
    // called only for a step that has one.
    if (step.victim >= 0) {
        m_victimR = (before[std::size_t(step.victim)] & 2) != 0;
        m_victimM = (before[std::size_t(step.victim)] & 1) != 0;
    }
}

void TranslationWindow::stepForward()
{
    // Makes the call harmless at the end of the task, where take() would read past the last
    // reference.
    if (position() >= count())
        return;
    take(true);
    show_();
}

void TranslationWindow::stepBack()
{
    if (position() == 0)
        return;
    // The simulator has no undo, so this replays from the start up to the step before.
    goToStep(position() - 1);
}

// Goes to the state after n references; a number out of range is clamped. Forward it takes only
// the missing ones. Backward it starts anew: from step 10 to step 9 it takes 1 to 8 plainly and 9
// with its victim's bits. This relies on the simulator giving the same results for the same setup
// and references, since history lines already written are kept.
void TranslationWindow::goToStep(int n)
{
    n = std::clamp(n, 0, count());
    if (n < position())
        restart();
    // The test compares the position after this reference with n, so it is true for the final one
    // alone.
    while (position() < n)
        take(position() + 1 == n);
    // Redraws once at the end and not for each replayed step.
    show_();
}

void TranslationWindow::togglePlay()
{
    if (m_play.isActive()) {
        m_play.stop();
    } else if (position() < count() && !checkMode()) {
        // The first reference is taken after one interval, not at once. Nothing starts at the end
        // of the task or in check mode.
        m_play.start(PlayInterval);
    }
    updateControls();
}

// The check box itself holds the mode, so there is no second flag to keep in step.
bool TranslationWindow::checkMode() const
{
    return CheckModeBox->isChecked();
}

// May be called by code or by the check box. A call that changes the box runs this method once
// more inside setChecked; the inner call finds the box already set, and the rest does the same
// work twice with the same result.
void TranslationWindow::setCheckMode(bool on)
{
    if (CheckModeBox->isChecked() != on)
        CheckModeBox->setChecked(on); // comes back here through toggled
    CheckAction->setChecked(on);
    // Playing on would take references before they have been answered.
    m_play.stop();
    updateControls();
    showQuestion();
    // The field is disabled when the task is finished, and the focus then stays where it was.
    if (on && PageAnswer->isEnabled())
        PageAnswer->setFocus();
}

// Marks the answer to the next reference and takes that reference. All fields are read before
// anything is redrawn, and the outcome appears in the panes only after the answer is fixed. A
// wrong answer moves on as well.
void TranslationWindow::checkAnswer()
{
    if (!checkMode() || position() >= count())
        return;
    TranslationAnswer answer;
    answer.page = PageAnswer->text();
    answer.offset = OffsetAnswer->text();
    // The field is disabled in a setup without a TLB, and its first item must not then count as an
    // answer.
    answer.tlb = TlbAnswer->isEnabled() ? TlbOutcome(TlbAnswer->currentData().toInt()) : TlbOutcome::None;
    answer.result = AccessOutcome(ResultAnswer->currentData().toInt());
    answer.victim = VictimAnswer->text();
    answer.physical = PhysicalAnswer->text();
    take(true);
    // The reference into m_steps holds for the rest of the method, as no step is added or removed
    // until it returns.
    const TranslationStep& step = m_steps.back();
    m_marks = MarkTranslationAnswer(answer, step, m_task.setup.tlbEntries > 0);
    // The score grows by the points of this reference: with a TLB and a valid address at most 6 of
    // 6, otherwise at most 5 of 5.
    m_right += m_marks.right();
    m_asked += m_marks.asked();
    const auto mark = [this](const QString& what, bool right, const QString& correct) {
        // The right value is given only for a wrong answer. It is escaped because the label shows
        // rich text.
        return right ? tr("%1: верно").arg(what) : tr("%1: неверно, правильно %2").arg(what, correct.toHtmlEscaped());
    };
    QStringList lines;
    lines << mark(tr("номер страницы"), m_marks.page, QString::number(step.page))
          << mark(tr("смещение"), m_marks.offset, QStringLiteral("%1 (%2)").arg(step.offset).arg(hex(step.offset)));
    if (m_marks.tlbAsked)
        lines << mark(tr("TLB"), m_marks.tlb, step.tlb == TlbOutcome::Hit ? tr("попадание") : tr("промах"));
    // The right result is looked up in the combo box, so the marks use the very words of the
    // choices.
    lines << mark(tr("сбой"), m_marks.result, ResultAnswer->itemText(ResultAnswer->findData(int(step.result))))
          << mark(tr("вытесняемая страница"), m_marks.victim, step.victim < 0 ? tr("нет") : QString::number(step.victim))
          << mark(tr("физический адрес"), m_marks.physical,
                  step.result == AccessOutcome::Invalid ? tr("недопустимый") : hex(step.physical));
    MarksText->setText(tr("Обращение №%1: ").arg(step.step) + lines.join(QStringLiteral("; "))
                       + QStringLiteral("<br/><b>") + tr("Верно %1 из %2").arg(m_right).arg(m_asked) + QStringLiteral("</b>"));
    // The spoken description is the same text with the tags stripped.
    MarksText->setAccessibleDescription(MarksText->text().remove(QRegularExpression(QStringLiteral("<[^>]*>"))));
    for (QLineEdit* e : {PageAnswer, OffsetAnswer, VictimAnswer, PhysicalAnswer})
        e->clear();
    TlbAnswer->setCurrentIndex(0);
    ResultAnswer->setCurrentIndex(0);
    // Moves the question on and, after the last reference, disables the answer fields; the test
    // for the focus below depends on that.
    show_();
    if (PageAnswer->isEnabled())
        PageAnswer->setFocus();
}

void TranslationWindow::closeEvent(QCloseEvent* event)
{
    // The window object survives closing, so a running timer would go on taking references unseen.
    m_play.stop();
    QMainWindow::closeEvent(event);
    emit closed();
}

// Redraws everything from m_task, m_memory and m_steps. It is called after each change of
// position, of task or of language, and the panes keep no state of their own except the history
// lines.
void TranslationWindow::show_()
{
    showSetup();
    showAddress();
    showWalk();
    showTlb();
    showPageTable();
    showTotals();
    showQuestion();
    // The history: one line a reference taken.
    while (HistoryList->count() > position())
        delete HistoryList->takeItem(HistoryList->count() - 1);
    // Only missing lines are appended. Those for steps already listed stay, which spares rewriting
    // the whole list at each step.
    for (int i = HistoryList->count(); i < position(); ++i)
        HistoryList->addItem(stepLine(m_steps[std::size_t(i)]));
    // At the start this is row -1, which selects nothing. Setting the row from code does not send
    // itemActivated, so it does not lead back into goToStep.
    HistoryList->setCurrentRow(position() - 1);
    updateControls();
}

void TranslationWindow::updateControls()
{
    const bool check = checkMode();
    FirstButton->setEnabled(position() > 0);
    BackButton->setEnabled(position() > 0);
    BackAction->setEnabled(position() > 0);
    // In check mode the way forward is the answer, so the step and play buttons are both off.
    ForwardButton->setEnabled(position() < count() && !check);
    PlayButton->setEnabled(position() < count() && !check);
    PlayButton->setText(playing() ? tr("Пауза") : tr("Пуск"));
    PlayButton->setAccessibleName(PlayButton->text());
    // setRange may clamp the old value before setValue gives the new one; with the signals blocked
    // no listener sees the value in between.
    StepBox->blockSignals(true);
    StepBox->setRange(0, count());
    StepBox->setValue(position());
    StepBox->blockSignals(false);
    StepBox->setSuffix(tr(" из %1").arg(count()));
    CheckGroup->setVisible(check);
    const bool more = position() < count();
    for (QWidget* w : std::initializer_list<QWidget*>{PageAnswer, OffsetAnswer, ResultAnswer, VictimAnswer, PhysicalAnswer, CheckButton})
        w->setEnabled(check && more);
    // The TLB question needs a TLB in the setup, on top of what the other fields need.
    TlbAnswer->setEnabled(check && more && m_task.setup.tlbEntries > 0);
}

// Describes the setup in words. It depends on the task alone, not on the step.
void TranslationWindow::showSetup()
{
    const TranslationSetup& s = m_task.setup;
    QString levels;
    if (s.levels == 0)
        levels = tr("Таблица страниц в регистрах (обход без обращений к памяти)");
    else if (s.levels == 1)
        levels = tr("Одноуровневая таблица страниц");
    else
        levels = tr("Двухуровневая таблица страниц: каталог по старшим %1 разрядам номера страницы").arg(s.topBits);
    QString tlb = tr("без TLB");
    if (s.tlbEntries > 0) {
        // A number of ways of 0 stands for a fully associative TLB, that is as many ways as
        // entries. With 16 entries and 4 ways the text names 4 sets.
        const int ways = s.tlbWays > 0 ? s.tlbWays : s.tlbEntries;
        tlb = ways == s.tlbEntries ? tr("TLB: %1 записей, полностью ассоциативный, %2").arg(s.tlbEntries).arg(TlbPolicyKey(s.tlbPolicy).toUpper())
                                   : tr("TLB: %1 записей, %2-путевой (%3 наборов), %4")
                                         .arg(s.tlbEntries)
                                         .arg(ways)
                                         .arg(s.tlbEntries / ways)
                                         .arg(TlbPolicyKey(s.tlbPolicy).toUpper());
    }
    // NRU is a flag beside the engine; when it is set the engine's title is not shown.
    const QString strategy = s.strategy.nru ? tr("NRU (биты R сбрасываются каждые %1 обращений)").arg(s.nruPeriod)
                                            : StrategyTitle(s.strategy.engine);
    // The single arg calls fill %1 to %6, and the last call fills %7 to %13 together. The number
    // and order of the values must match when the text is changed. With 12 offset bits the page
    // size shown is 2^12 = 4096 bytes.
    SetupText->setText(
        tr("Виртуальный адрес: A = %1 разрядов (%2 страниц по 2^%3 = %4 байт); физический: M = %5 разрядов, кадров %6.<br/>"
           "%7; %8; замещение: %9.<br/>"
           "Время: %10обращение к памяти %11 нс, сбой %12 нс, сбой с записью на диск %13 нс.")
            .arg(s.addressBits)
            .arg(s.pageCount())
            .arg(s.pageBits)
            .arg(std::uint64_t(1) << s.pageBits)
            .arg(s.physicalBits)
            .arg(s.frameCount())
            .arg(levels, tlb, strategy,
                 s.tlbEntries > 0 ? tr("поиск в TLB %1 нс, ").arg(NanosecondsText(s.times.tlb)) : QString(),
                 NanosecondsText(s.times.memory),
                 NanosecondsText(s.times.fault), NanosecondsText(s.times.dirtyFault)));
    SetupText->setAccessibleDescription(SetupText->text().replace(QStringLiteral("<br/>"), QStringLiteral(" ")));
}

// Shows the last step's address split into its fields, the physical address put together from
// frame and offset, and the eviction. Each text is also set as a plain description, because the
// coloured tables say little to a screen reader.
void TranslationWindow::showAddress()
{
    const TranslationSetup& s = m_task.setup;
    // Before the first reference there is no last step to read, so the panes are cleared and the
    // method ends here.
    if (m_steps.empty()) {
        const QString text = tr("Начало: ни одного обращения. Обращений в задании: %1. Шаг вперёд — F5.").arg(count());
        AddressText->setText(text);
        AddressText->setAccessibleDescription(text);
        PhysicalText->clear();
        PhysicalText->setAccessibleDescription(tr("Пока нет"));
        VictimText->clear();
        VictimText->setAccessibleDescription(tr("Пока нет"));
        return;
    }
    const TranslationStep& step = m_steps.back();
    // With 14 address bits and 12 offset bits 2 are left for the page number: 0x3229 shows as 11
    // and 001000101001.
    const int numberBits = s.addressBits - s.pageBits;
    QStringList cells;
    QString plain;
    if (s.levels == 2) {
        // What the directory index leaves of the page number: 20 bits with 10 on top leave 10 for
        // the index in the table.
        const int low = numberBits - s.topBits;
        cells << fieldCell(tr("индекс каталога"), bits(step.directory, s.topBits), DirectoryColour)
              << fieldCell(tr("индекс в таблице"), bits(step.table, low), TableColour);
        plain = tr("индекс каталога %1 (%2), индекс в таблице %3 (%4)")
                    .arg(bits(step.directory, s.topBits))
                    .arg(step.directory)
                    .arg(bits(step.table, low))
                    .arg(step.table);
    } else {
        cells << fieldCell(tr("номер страницы (индекс в таблице)"), bits(step.page, numberBits), TableColour);
        plain = tr("номер страницы %1 (%2)").arg(bits(step.page, numberBits)).arg(step.page);
    }
    cells << fieldCell(tr("смещение"), bits(step.offset, s.pageBits), OffsetColour);
    plain += tr(", смещение %1 (%2)").arg(bits(step.offset, s.pageBits), hex(step.offset));
    const QString head = tr("Обращение №%1: %2 по адресу %3 — страница %4, смещение %5")
                             .arg(step.step)
                             .arg(step.access.write ? tr("запись") : tr("чтение"), hex(step.access.address))
                             .arg(step.page)
                             .arg(hex(step.offset));
    AddressText->setText(head.toHtmlEscaped() + fieldTable(cells));
    AddressText->setAccessibleDescription(head + QStringLiteral(": ") + plain);

    // An invalid step has no frame, so no physical address is formed from it.
    if (step.result == AccessOutcome::Invalid) {
        const QString text = tr("Физический адрес: нет — страница %1 недопустима (V = 0)").arg(step.page);
        PhysicalText->setText(text.toHtmlEscaped());
        PhysicalText->setAccessibleDescription(text);
    } else {
        // The same offset field follows the frame number: with 15 physical and 12 offset bits
        // frame 6 shows as 110, followed by the 12 bits of the offset.
        const int frameBits = s.physicalBits - s.pageBits;
        const QString head2 = tr("Физический адрес = кадр %1 · 2^%2 + смещение %3 = %4")
                                  .arg(step.frame)
                                  .arg(s.pageBits)
                                  .arg(hex(step.offset), hex(step.physical));
        PhysicalText->setText(head2.toHtmlEscaped()
                              + fieldTable({fieldCell(tr("номер кадра"), bits(std::uint64_t(step.frame), frameBits), FrameColour),
                                            fieldCell(tr("смещение"), bits(step.offset, s.pageBits), OffsetColour)}));
        PhysicalText->setAccessibleDescription(head2 + tr(": номер кадра %1, смещение %2")
                                                           .arg(bits(std::uint64_t(step.frame), frameBits), bits(step.offset, s.pageBits)));
    }
    QString victim;
    // A fault without a victim found a free frame. A hit or an invalid address leaves the text
    // empty, and the description then says that nothing was evicted.
    if (step.result == AccessOutcome::Fault && step.victim < 0)
        victim = tr("Вытеснения нет: страница %1 загружена в свободный кадр %2 (наименьший свободный).").arg(step.page).arg(step.frame);
    else if (step.victim >= 0)
        victim = tr("Вытесняется страница %1 из кадра %2. %3").arg(step.victim).arg(step.frame).arg(victimReason(step));
    VictimText->setText(victim.toHtmlEscaped());
    VictimText->setAccessibleDescription(victim.isEmpty() ? tr("Нет вытеснения") : victim);
}

// Explains the choice of the victim in terms of the strategy and adds whether it had to be written
// to disk. Meant only for the last step and only when it has a victim, because the R and M flags
// belong to that one.
QString TranslationWindow::victimReason(const TranslationStep& step) const
{
    const TranslationSetup& s = m_task.setup;
    QString reason;
    if (s.strategy.nru) {
        // Uses the bits recorded before the access: R = 1 and M = 0 make class 2.
        reason = tr("Причина: NRU — класс 2·R + M = %1 (R = %2, M = %3) наименьший среди страниц в памяти, "
                    "а из страниц этого класса она в кадре с наименьшим номером.")
                     .arg(2 * int(m_victimR) + int(m_victimM))
                     .arg(int(m_victimR))
                     .arg(int(m_victimM));
    } else {
        QString why;
        // There is no default branch, so a compiler that checks enum switches can point here when
        // a strategy is added.
        switch (s.strategy.engine) {
        case StrategyId::Lru:
            why = tr("к ней дольше всех не обращались");
            break;
        case StrategyId::Lfu:
            why = tr("к ней обращались реже всех");
            break;
        case StrategyId::Fifo:
            why = tr("она загружена раньше всех");
            break;
        case StrategyId::Rnd:
            why = tr("выбрана случайно (зерно %1)").arg(s.seed);
            break;
        case StrategyId::Clock:
            why = tr("первая без бита обращения по ходу стрелки часов");
            break;
        case StrategyId::Opt:
            why = tr("к ней обратятся позже всех или больше не обратятся");
            break;
        case StrategyId::Aging:
            why = tr("у неё наименьший счётчик старения");
            break;
        case StrategyId::Mru:
            why = tr("к ней обращались последней");
            break;
        }
        reason = tr("Причина: %1 — %2.").arg(StrategyTitle(s.strategy.engine), why);
    }
    reason += QLatin1Char(' ');
    // This sentence follows the step's own writtenBack flag and not the recorded M bit, so it
    // holds for each strategy alike.
    reason += step.writtenBack ? tr("Запись на диск: M = 1 — страница изменялась после загрузки, её копия на диске устарела.")
                               : tr("Без записи на диск: M = 0 — страница не изменялась после загрузки.");
    return reason;
}

// Writes the translation of the last reference as numbered lines, following the order of the
// lookups: split, TLB, page tables, fault, TLB entry, memory, physical address and time. Lines
// that do not apply are left out, so the numbers are given only at the end.
void TranslationWindow::showWalk()
{
    WalkList->clear();
    if (m_steps.empty())
        return;
    const TranslationSetup& s = m_task.setup;
    const TranslationStep& step = m_steps.back();
    QStringList lines;
    // %3 occurs twice and one arg call fills both places. For 0x3229 with 12 offset bits: 0x3229
    // >> 12 = 3, and the lower 12 bits are 0x229.
    lines << tr("Адрес %1: страница %2 = адрес >> %3, смещение %4 = адрес & (2^%3 − 1)")
                 .arg(hex(step.access.address))
                 .arg(step.page)
                 .arg(s.pageBits)
                 .arg(hex(step.offset));
    // The walk ends here for an invalid address: no table, frame or time follows.
    if (step.result == AccessOutcome::Invalid) {
        lines << tr("V = 0: страница %1 не входит в допустимые — недопустимый адрес; ничего не меняется, "
                    "во время доступа не входит")
                     .arg(step.page);
    } else {
        if (step.tlb == TlbOutcome::Hit)
            lines << tr("TLB (%1 нс): попадание — страница %2 в кадре %3; обход таблиц не нужен")
                         .arg(NanosecondsText(s.times.tlb))
                         .arg(step.page)
                         .arg(step.frame);
        else if (step.tlb == TlbOutcome::Miss)
            lines << tr("TLB (%1 нс): промах — страницы %2 в TLB нет, обход таблиц").arg(NanosecondsText(s.times.tlb)).arg(step.page);
        else
            lines << tr("TLB нет: сразу обход таблиц");
        // A TLB hit already gives the frame, so the table lines appear only after a miss or
        // without a TLB.
        if (step.tlb != TlbOutcome::Hit) {
            // The last table entry read tells whether the page is present; this text closes the
            // line of whichever level comes last.
            const QString outcome = step.result == AccessOutcome::Fault ? tr("P = 0 — страничный сбой")
                                                                        : tr("P = 1 — кадр %1").arg(step.frame);
            // The number of levels is the number of memory references the walk costs: none for
            // registers, one for a single table, two for a directory and a table.
            if (s.levels == 0)
                lines << tr("Таблица страниц в регистрах: запись %1 без обращения к памяти; %2").arg(step.page).arg(outcome);
            else if (s.levels == 1)
                lines << tr("Таблица страниц[%1] (обращение к памяти, %2 нс): V = 1, %3")
                             .arg(step.page)
                             .arg(NanosecondsText(s.times.memory), outcome);
            else
                lines << tr("Каталог[%1] (обращение к памяти, %2 нс): таблица второго уровня №%1")
                             .arg(step.directory)
                             .arg(NanosecondsText(s.times.memory))
                      << tr("Таблица %1 [%2] (обращение к памяти, %3 нс): V = 1, %4")
                             .arg(step.directory)
                             .arg(step.table)
                             .arg(NanosecondsText(s.times.memory), outcome);
        }
        // The time given includes the access itself, and it is the higher one when the victim is
        // written back.
        if (step.result == AccessOutcome::Fault) {
            if (step.victim < 0)
                lines << tr("Сбой: страница %1 загружается в свободный кадр %2 (%3 нс, с обращением)")
                             .arg(step.page)
                             .arg(step.frame)
                             .arg(NanosecondsText(s.times.fault));
            else
                lines << tr("Сбой: вытесняется страница %1%2; страница %3 загружается в кадр %4 (%5 нс, с обращением)")
                             .arg(step.victim)
                             .arg(step.writtenBack ? tr(" с записью на диск") : QString())
                             .arg(step.page)
                             .arg(step.frame)
                             .arg(NanosecondsText(step.writtenBack ? s.times.dirtyFault : s.times.fault));
        }
        // Applies after a fault as well: once the page is loaded its frame goes into the TLB.
        if (step.tlb == TlbOutcome::Miss)
            lines << tr("В TLB заносится страница %1 → кадр %2").arg(step.page).arg(step.frame);
        // Left out after a fault, whose time already covers the reference; listing it would count
        // it twice.
        if (step.result != AccessOutcome::Fault)
            lines << tr("Обращение к памяти (%1 нс)").arg(NanosecondsText(s.times.memory));
        lines << tr("Физический адрес: кадр %1 · 2^%2 + %3 = %4%5")
                     .arg(step.frame)
                     .arg(s.pageBits)
                     .arg(hex(step.offset), hex(step.physical),
                          step.access.write ? tr("; запись ставит M = 1") : QString());
        // The time comes from the simulator's step and is not added up from the lines above.
        lines << tr("Время этого обращения: %1 нс").arg(NanosecondsText(step.time));
    }
    for (int i = 0; i < lines.size(); ++i)
        WalkList->addItem(QStringLiteral("%1. %2").arg(i + 1).arg(lines[i]));
}

// Lists the TLB slot by slot as it is after the last reference and marks the slot that was hit or
// filled.
void TranslationWindow::showTlb()
{
    const Tlb* tlb = m_memory->tlb();
    // clear() removes the header texts too, so they are set again each time.
    TlbTable->clear();
    TlbTable->setColumnCount(5);
    TlbTable->setHorizontalHeaderLabels({tr("Набор"), tr("Путь"), tr("Страница"), tr("Кадр"), tr("Отметка")});
    if (tlb == nullptr) {
        TlbTable->setRowCount(0);
        TlbTable->setAccessibleDescription(tr("TLB нет"));
        return;
    }
    TlbTable->setAccessibleDescription(tr("Записи TLB по наборам и путям; использованная в этом обращении отмечена"));
    const std::vector<TlbEntry>& entries = tlb->all();
    TlbTable->setRowCount(int(entries.size()));
    // A step that did not consult the TLB leaves no mark, even though the TLB may still remember
    // an earlier slot.
    const bool used = !m_steps.empty() && m_steps.back().tlb != TlbOutcome::None;
    const int mark = used ? tlb->lastSlot() : -1;
    for (int i = 0; i < int(entries.size()); ++i) {
        const TlbEntry& e = entries[std::size_t(i)];
        QString note;
        if (i == mark)
            note = m_steps.back().tlb == TlbOutcome::Hit ? tr("◀ попадание") : tr("◀ занесена");
        // The slots are stored set after set: with 4 ways slot 5 is way 1 of set 1. An empty slot
        // shows no frame.
        const QStringList cells{QString::number(i / tlb->ways()), QString::number(i % tlb->ways()),
                                e.valid ? QString::number(e.page) : tr("пусто"), e.valid ? QString::number(e.frame) : QString(), note};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The entry is marked by bold type and colour, and by the words in the last column for
            // those who cannot tell the colours.
            if (i == mark) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                item->setBackground(QColor(QString::fromLatin1(TableColour)));
            }
            TlbTable->setItem(i, c, item);
        }
    }
    // Scrolls as well as selects, since the slot may lie outside the visible part of the table.
    if (mark >= 0) {
        TlbTable->selectRow(mark);
        TlbTable->scrollToItem(TlbTable->item(mark, 0));
    } else {
        TlbTable->clearSelection();
    }
}

// Shows the page table as it is after the last reference. The columns for directory and index
// appear only with two levels, so the cells below are added under the same condition as the
// headers.
void TranslationWindow::showPageTable()
{
    const TranslationSetup& s = m_task.setup;
    const bool two = s.levels == 2;
    QStringList headers{tr("Страница")};
    if (two)
        headers << tr("Каталог") << tr("Индекс");
    headers << QStringLiteral("V") << QStringLiteral("P") << QStringLiteral("R") << QStringLiteral("M") << tr("Кадр")
            << tr("Отметка");
    PageTable->clear();
    PageTable->setColumnCount(int(headers.size()));
    PageTable->setHorizontalHeaderLabels(headers);
    const bool any = !m_steps.empty();
    // The 0 is only a filler before the first reference; each use of current is guarded by any.
    const std::uint32_t current = any ? m_steps.back().page : 0;
    std::vector<std::uint32_t> pages;
    if (s.pageCount() <= AllRowsUpTo) {
        for (std::uint32_t p = 0; p < s.pageCount(); ++p)
            pages.push_back(p);
    } else {
        // The current page is listed even when it is not present, so an invalid reference still
        // has its row.
        for (std::uint32_t p = 0; p < s.pageCount(); ++p) {
            if (m_memory->present(p) || (any && p == current))
                pages.push_back(p);
        }
    }
    PageTable->setRowCount(int(pages.size()));
    // The width of the index within a second-level table, used only with two levels. If it is 2,
    // page 6 has directory index 1 and table index 2.
    const int low = s.addressBits - s.pageBits - s.topBits;
    int currentRow = -1;
    for (int r = 0; r < int(pages.size()); ++r) {
        const std::uint32_t p = pages[std::size_t(r)];
        const bool valid = s.isValid(p);
        const bool present = m_memory->present(p);
        QStringList cells{QString::number(p)};
        if (two)
            cells << QString::number(p >> low) << QString::number(p & ((std::uint32_t(1) << low) - 1));
        // The simulator is asked for R, M and the frame only of pages in memory; for the others
        // the row shows zeros and a dash.
        cells << yesNo(valid) << yesNo(present) << (present ? yesNo(m_memory->referenced(p)) : QStringLiteral("0"))
              << (present ? yesNo(m_memory->modified(p)) : QStringLiteral("0"))
              << (present ? QString::number(m_memory->frameOf(p)) : QStringLiteral("—"));
        const bool isCurrent = any && p == current;
        cells << (isCurrent ? tr("◀ текущая") : QString());
        if (isCurrent)
            currentRow = r;
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The mark of the current row takes precedence over the grey of invalid pages, so an
            // invalid current page stands out like any other.
            if (isCurrent) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                item->setBackground(QColor(QString::fromLatin1(TableColour)));
            } else if (!valid) {
                item->setForeground(Qt::gray);
            }
            PageTable->setItem(r, c, item);
        }
    }
    // Before the first reference there is no current row, and the table is neither selected nor
    // scrolled.
    if (currentRow >= 0) {
        PageTable->selectRow(currentRow);
        PageTable->scrollToItem(PageTable->item(currentRow, 0));
    }
}

// Shows the counts since the start of the task, as the simulator keeps them. After a step back
// they are right again because the replay counts anew.
void TranslationWindow::showTotals()
{
    const TranslationTotals& t = m_memory->totals();
    QString text = tr("Обращений: %1 (недопустимых %2)").arg(t.references).arg(t.invalid);
    if (m_task.setup.tlbEntries > 0)
        text += tr("; TLB: попаданий %1, промахов %2").arg(t.tlbHits).arg(t.tlbMisses);
    text += tr("; сбоев: %1; записей на диск: %2; суммарное время: %3 нс")
                .arg(t.faults)
                .arg(t.writeBacks)
                .arg(NanosecondsText(t.time));
    TotalsText->setText(text.toHtmlEscaped());
    TotalsText->setAccessibleDescription(text);
    // The formula is made from the setup and these totals, so it changes with each step. Without a
    // valid reference there is nothing to average, and a message takes its place.
    const EffectiveAccessFormula formula = FormulaOf(m_task.setup, t);
    const QString f = t.valid() > 0 ? formula.text() + tr(" (среднее по %1 допустимым обращениям)").arg(t.valid())
                                    : tr("EAT: пока нет допустимых обращений");
    FormulaText->setText(QStringLiteral("<b>") + f.toHtmlEscaped() + QStringLiteral("</b>"));
    FormulaText->setAccessibleDescription(f);
}

// Asks about the reference that comes next. Nothing is done while the mode is off, when the group
// of answers is hidden.
void TranslationWindow::showQuestion()
{
    if (!checkMode())
        return;
    if (position() >= count()) {
        QuestionText->setText(tr("Все обращения задания выполнены."));
    } else {
        // This reference has not been taken yet, so the text can give only its address and kind.
        // The binary form has all the address bits, ready to be split into page and offset.
        const MemoryAccess& a = m_task.references[m_steps.size()];
        QuestionText->setText(tr("Обращение №%1: %2 по адресу %3 (двоичный %4). Каковы номер страницы, смещение, TLB, "
                                 "сбой, вытесняемая страница и физический адрес?")
                                  .arg(position() + 1)
                                  .arg(a.write ? tr("запись") : tr("чтение"), hex(a.address),
                                       bits(a.address, m_task.setup.addressBits)));
    }
    QuestionText->setAccessibleDescription(QuestionText->text());
}

// Makes one line of the history from a step alone, independent of the present position. A read of
// 0x3229 that finds page 3 in frame 6, with 4 KB pages and no TLB, gives: №1: r 0x3229 → страница
// 3, в памяти → 0x6229.
QString TranslationWindow::stepLine(const TranslationStep& step) const
{
    QString result;
    switch (step.result) {
    case AccessOutcome::Hit:
        result = tr("в памяти");
        break;
    case AccessOutcome::Fault:
        // The victim is named only if there was one, with a note when it was written to disk.
        result = step.victim >= 0 ? tr("сбой, вытеснена %1%2").arg(step.victim).arg(step.writtenBack ? tr(" (запись)") : QString())
                                  : tr("сбой");
        break;
    case AccessOutcome::Invalid:
        result = tr("недопустимый");
        break;
    }
    // Stays empty when the TLB was not consulted, so the line simply omits it.
    QString tlb;
    if (step.tlb == TlbOutcome::Hit)
        tlb = tr(", TLB попадание");
    else if (step.tlb == TlbOutcome::Miss)
        tlb = tr(", TLB промах");
    // The physical address with its arrow is one optional piece, left out for an invalid
    // reference.
    return tr("№%1: %2 %3 → страница %4%5, %6%7")
        .arg(step.step)
        .arg(step.access.write ? QStringLiteral("w") : QStringLiteral("r"), hex(step.access.address))
        .arg(step.page)
        .arg(tlb, result,
             step.result == AccessOutcome::Invalid ? QString() : QStringLiteral(" → %1").arg(hex(step.physical)));
}
