/*
 * Replays a reference string, a reference file or a saved exercise into a step-by-step table of
 * frames for the chosen strategies. build() reads the form, gets the references from readInput()
 * and gives the finished table to m_model, which holds the current step. Step commands meet in
 * goToStep(), which marks the check mode's answers and then moves the model; its stepChanged
 * signal runs showStep(). m_source, m_fileName, m_loaded and m_loadedWith say where the next build
 * takes its references, while m_input and m_built belong to the table shown. Opening, building and
 * saving report failures by throwing.
 */
#include "features/ExerciseWindow.h"

#include "features/FramesView.h"
#include "features/ExerciseReport.h"
#include "features/ReferenceTableView.h"
#include "features/TraceLoading.h"
#include "io/Errors.h"
#include "io/FileRead.h"
#include "io/FileSave.h"
#include "io/OutsideText.h"
#include "platform/ErrorHandler.h"
#include "platform/FileChooser.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

// The page sizes offered: 2^0 … 2^30 bytes, 4096 chosen.
constexpr int LargestPageSizeBit = 30;
// PageSizeBox has item n for 2^n bytes, so this exponent is also the index of the item to choose:
// 12 picks 1 << 12 = 4096.
constexpr int DefaultPageSizeBit = 12;

// The strategies chosen at first: the textbook's three and CLOCK.
bool ChosenAtFirst(StrategyId s)
{
    return s == StrategyId::Lru || s == StrategyId::Fifo || s == StrategyId::Opt || s == StrategyId::Clock;
}

// Twenty references, the largest page being 7. The string fills the edit at first, is built by the
// constructor and serves as the example in the edit's tooltip, so it has to stay a valid list of
// page numbers.
const QString TextbookString = QStringLiteral("7 0 1 2 0 3 0 4 2 3 0 3 2 1 2 0 1 7 0 1");

} // namespace

// The order of the steps matters. makeActions() comes before the button connections, which name
// the actions. The model, the timer and the widgets must exist before retranslate(), which writes
// their texts and ends with updateCommands() and showStep(). build() follows, because it reads the
// form and fills the model, the step controls and the frames tab.
ExerciseWindow::ExerciseWindow(QWidget* parent)
    : QMainWindow(parent), m_input(std::make_shared<const ReferenceInput>())
{
    setObjectName(QStringLiteral("ExerciseWindow"));
    // A widget with a parent would be embedded in it; the flag keeps this one a window of its own.
    // With WA_DeleteOnClose off, closing hides the window, so the exercise and its step are still
    // there when it is shown again.
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    makeForm(central);
    // makeForm() returns nothing, so its box is found again by object name. The two names must
    // agree, or findChild() gives null.
    layout->addWidget(findChild<QGroupBox*>(QStringLiteral("ExerciseForm")));

    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("ExerciseTabs"));
    auto* tablePage = new QWidget(m_tabs);
    tablePage->setObjectName(QStringLiteral("TablePage"));
    auto* tableLayout = new QVBoxLayout(tablePage);
    m_model = new ReferenceTableModel(this);
    m_view = new ReferenceTableView(tablePage);
    m_view->setModel(m_model);
    m_view->setMinimumHeight(220);
    tableLayout->addWidget(m_view, 1);
    LegendLabel = new QLabel(tablePage);
    LegendLabel->setObjectName(QStringLiteral("Legend"));
    LegendLabel->setWordWrap(true);
    tableLayout->addWidget(LegendLabel);

    auto* steps = new QHBoxLayout;
    // The buttons start without a text: retranslate() and updateCommands() write the texts, and
    // updateCommands() also copies the tooltip and the enabled state from the matching action.
    const auto button = [tablePage](const char* name) {
        auto* b = new QPushButton(tablePage);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    FirstButton = button("FirstStep");
    BackButton = button("StepBack");
    ForwardButton = button("StepForward");
    LastButton = button("LastStep");
    StepBox = new QSpinBox(tablePage);
    StepBox->setObjectName(QStringLiteral("StepBox"));
    StepSlider = new QSlider(Qt::Horizontal, tablePage);
    StepSlider->setObjectName(QStringLiteral("StepSlider"));
    PlayButton = button("Play");
    SpeedBox = new QSpinBox(tablePage);
    SpeedBox->setObjectName(QStringLiteral("Speed"));
    // The lower bound of 1 also keeps the timer's interval, 1000 / speed, from dividing by zero.
    // The upper bound of 50 makes it 20 ms.
    SpeedBox->setRange(1, 50);
    SpeedBox->setValue(2);
    FaultButton = button("ToFault");
    auto* stepCaption = new QLabel(tablePage);
    stepCaption->setObjectName(QStringLiteral("StepCaption"));
    stepCaption->setBuddy(StepBox);
    auto* speedCaption = new QLabel(tablePage);
    speedCaption->setObjectName(QStringLiteral("SpeedCaption"));
    speedCaption->setBuddy(SpeedBox);
    // The list's type is spelled out because the braces mix pointers to buttons, a label and a
    // spin box, from which no common type would be deduced. The slider is added apart, as it alone
    // takes the row's spare width.
    for (QWidget* w : std::initializer_list<QWidget*>{FirstButton, BackButton, ForwardButton, LastButton, stepCaption,
                                                      StepBox})
        steps->addWidget(w);
    steps->addWidget(StepSlider, 1);
    tableLayout->addLayout(steps);
    // Autoplay on a row of its own, so that the window fits a small screen.
    auto* play = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{PlayButton, speedCaption, SpeedBox, FaultButton})
        play->addWidget(w);
    CheckBox = new QCheckBox(tablePage);
    CheckBox->setObjectName(QStringLiteral("CheckMode"));
    play->addSpacing(16);
    play->addWidget(CheckBox);
    play->addStretch(1);
    tableLayout->addLayout(play);
    makeCheck(tablePage, tableLayout);
    ExplanationText = new QTextBrowser(tablePage);
    ExplanationText->setObjectName(QStringLiteral("Explanation"));
    ExplanationText->setMaximumHeight(110);
    tableLayout->addWidget(ExplanationText);
    m_tabs->addTab(tablePage, QString());
    m_frames = new FramesView(m_tabs);
    m_frames->setObjectName(QStringLiteral("FramesPage"));
    m_tabs->addTab(m_frames, QString());
    // The frames tab gets its references in build() but starts its work when it is looked at, so
    // building a table does not pay for a tab that stays closed.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == FramesTab)
            m_frames->startIfNeeded();
    });
    layout->addWidget(m_tabs, 1);
    m_loading = new TraceLoading(this);
    setCentralWidget(central);

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &ExerciseWindow::tick);
    makeActions();

    // The buttons trigger the menu's actions instead of calling the step methods, so a click, a
    // menu choice and a shortcut take the same path, and a disabled action does nothing whichever
    // way it is asked.
    connect(FirstButton, &QPushButton::clicked, FirstAction, &QAction::trigger);
    connect(BackButton, &QPushButton::clicked, BackAction, &QAction::trigger);
    connect(ForwardButton, &QPushButton::clicked, ForwardAction, &QAction::trigger);
    connect(LastButton, &QPushButton::clicked, LastAction, &QAction::trigger);
    connect(PlayButton, &QPushButton::clicked, PlayAction, &QAction::trigger);
    connect(FaultButton, &QPushButton::clicked, FaultAction, &QAction::trigger);
    // A value equal to the model's step needs no move. Passing it on would stop autoplay for
    // nothing, since goToStep() calls setPlaying(false) unless tick() is running.
    connect(StepBox, qOverload<int>(&QSpinBox::valueChanged), this, [this](int s) {
        if (s != step())
            goToStep(s);
    });
    connect(StepSlider, &QSlider::valueChanged, this, [this](int s) {
        if (s != step())
            goToStep(s);
    });
    // The interval is in whole milliseconds: 2 steps a second give 500, 3 give 333. A timer that
    // is already running takes the new interval at once, so the speed can be changed during
    // autoplay.
    connect(SpeedBox, qOverload<int>(&QSpinBox::valueChanged), this, [this](int speed) {
        m_timer->setInterval(1000 / speed);
    });
    // SpeedBox got its value before the connection above was made, so the first interval is set by
    // hand.
    m_timer->setInterval(1000 / SpeedBox->value());
    connect(m_view, &ReferenceTableView::columnClicked, this, &ExerciseWindow::goToStep);
    // This connection carries a move to the texts: goToStep() sets the model's step and does not
    // call showStep() itself.
    connect(m_model, &ReferenceTableModel::stepChanged, this, &ExerciseWindow::showStep);
    connect(CheckBox, &QCheckBox::toggled, this, &ExerciseWindow::setCheckMode);

    retranslate();
    // The textbook's string is there to begin with.
    RunGuarded([this] { build(); });
    QSize size(1000, 800);
    // Each side is bounded on its own: with 1366 × 728 available, 1000 × 800 becomes 1000 × 728.
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
}

ExerciseWindow::~ExerciseWindow() = default;

// Makes the box with the question, the two answers, the list of victims and the marks. It stays
// hidden until setCheckMode() shows it. The radio buttons share QuestionBox as their parent, which
// makes them exclusive; setAnswer() has to work around that.
void ExerciseWindow::makeCheck(QWidget* parent, QLayout* layout)
{
    QuestionBox = new QGroupBox(parent);
    QuestionBox->setObjectName(QStringLiteral("Questions"));
    auto* grid = new QGridLayout(QuestionBox);
    QuestionLabel = new QLabel(QuestionBox);
    QuestionLabel->setObjectName(QStringLiteral("Question"));
    QuestionLabel->setWordWrap(true);
    HitAnswer = new QRadioButton(QuestionBox);
    HitAnswer->setObjectName(QStringLiteral("AnswerHit"));
    FaultAnswer = new QRadioButton(QuestionBox);
    FaultAnswer->setObjectName(QStringLiteral("AnswerFault"));
    VictimAnswer = new QComboBox(QuestionBox);
    VictimAnswer->setObjectName(QStringLiteral("AnswerVictim"));
    auto* victimCaption = new QLabel(QuestionBox);
    victimCaption->setObjectName(QStringLiteral("VictimCaption"));
    victimCaption->setBuddy(VictimAnswer);
    CheckLabel = new QLabel(QuestionBox);
    CheckLabel->setObjectName(QStringLiteral("CheckMarks"));
    CheckLabel->setWordWrap(true);
    grid->addWidget(QuestionLabel, 0, 0, 1, 5);
    grid->addWidget(HitAnswer, 1, 0);
    grid->addWidget(FaultAnswer, 1, 1);
    grid->addWidget(victimCaption, 1, 2);
    grid->addWidget(VictimAnswer, 1, 3);
    grid->setColumnStretch(4, 1);
    grid->addWidget(CheckLabel, 2, 0, 1, 5);
    layout->addWidget(QuestionBox);
    QuestionBox->setVisible(false);
    // A page is sent back only on a fault, so the list follows the fault button. The signal comes
    // on a change and the button starts unchecked, hence the first state is set by hand.
    connect(FaultAnswer, &QRadioButton::toggled, VictimAnswer, &QWidget::setEnabled);
    VictimAnswer->setEnabled(false);
}

bool ExerciseWindow::checkMode() const
{
    return m_check;
}

// Switches the questions on or off, for the checkbox and for openExercise(). Either way the record
// starts anew, so marks collected earlier do not come back when the mode is switched on again. The
// table and the step stay as they are.
void ExerciseWindow::setCheckMode(bool on)
{
    m_check = on;
    {
        // Setting the checkbox would emit toggled, which is connected to this very method, and the
        // work below would be done twice.
        const QSignalBlocker blocker(CheckBox);
        CheckBox->setChecked(on);
    }
    QuestionBox->setVisible(on);
    // The steps shown so far were not asked about.
    m_record.reset();
    m_record.runLoaded();
    updateQuestions();
    // The step has not changed, so the model is not asked to signal anything; the line of marks
    // and score is renewed by this direct call.
    showStep();
}

// Reads what is chosen at this moment. The victim counts beside a fault alone: with a hit or no
// choice it is -1, even if the list still shows a page. -1 is also the data of the item "—", which
// says that a free frame was taken.
CheckAnswer ExerciseWindow::answer() const
{
    CheckAnswer a;
    a.said = HitAnswer->isChecked() ? CheckAnswer::Said::Hit
           : FaultAnswer->isChecked() ? CheckAnswer::Said::Fault
                                      : CheckAnswer::Said::Nothing;
    a.victim = a.said == CheckAnswer::Said::Fault ? VictimAnswer->currentData().toInt() : -1;
    return a;
}

// Puts an answer into the controls. updateQuestions() passes an empty CheckAnswer to clear them
// for the next question.
void ExerciseWindow::setAnswer(const CheckAnswer& a)
{
    // Qt refuses to uncheck the checked button of an exclusive group, so the exclusiveness is off
    // while the two are set. Without this the answer to the previous step would stay chosen under
    // the new question.
    HitAnswer->setAutoExclusive(false);
    FaultAnswer->setAutoExclusive(false);
    HitAnswer->setChecked(a.said == CheckAnswer::Said::Hit);
    FaultAnswer->setChecked(a.said == CheckAnswer::Said::Fault);
    HitAnswer->setAutoExclusive(true);
    FaultAnswer->setAutoExclusive(true);
    // findData() gives -1 for a page that is not in the list; std::max() then takes item 0, the
    // "—".
    const int index = VictimAnswer->findData(a.victim);
    VictimAnswer->setCurrentIndex(std::max(index, 0));
}

// Prepares the question about the reference after the current step and clears the answer. It has
// to run after a change of the step, the table or the mode, or m_questions would describe another
// step than the one markSteps() marks. retranslate() calls it too, because the question's text is
// translated; the controls are cleared then as well.
void ExerciseWindow::updateQuestions()
{
    m_questions = CheckQuestions();
    VictimAnswer->clear();
    VictimAnswer->addItem(QStringLiteral("—"), -1);
    const int s = step();
    const ReferenceTable& t = m_model->table();
    if (m_check && !t.strategies.empty() && s < m_model->references()) {
        const StrategyTable& first = t.strategies.front();
        // steps() counts from 0, so steps()[s] is the reference not made yet, and framesAfter(s -
        // 1) is the memory it will meet. At step 4 these are the fifth reference and the frames
        // after the fourth. At step 0 the index is -1, which stands for the frames before any
        // reference.
        const std::vector<int> frames = first.framesAfter(s - 1);
        const int page = int(first.steps()[std::size_t(s)].reference);
        m_questions = AskCommand(s + 1, -1, std::uint16_t(page), false, std::vector<std::int32_t>(frames.begin(), frames.end()));
        // The list shows the page as written in the input but keeps its number as the item's data,
        // which answer() reads, so no label has to be parsed back.
        for (const std::uint16_t c : m_questions.candidates)
            VictimAnswer->addItem(m_input->pageLabel(c), int(c));
        QuestionLabel->setText(
            (t.strategies.size() > 1
                 ? tr("Вопросы — о первой из показанных стратегий, %1. ").arg(StrategyTitle(first.strategy()))
                 : QString())
            + tr("Шаг %1: обращение к стр. %2 — попадание или страничное прерывание? При прерывании — какая "
                 "страница выгружается (пока кадр свободен — «—»)? Ответьте и сделайте шаг.")
                  .arg(s + 1)
                  .arg(m_input->pageLabel(PageNumber(page))));
    } else {
        QuestionLabel->setText(m_check ? tr("Вопросов нет: все обращения сделаны.") : QString());
    }
    setAnswer(CheckAnswer());
    QuestionBox->setEnabled(m_questions.count > 0);
}

// Records the marks of the steps from + 1 … to, judged by the first strategy shown. It must run
// before the model's step and the question change, because m_questions and the controls still
// belong to step from + 1. A move back, or none at all, records nothing.
void ExerciseWindow::markSteps(int from, int to)
{
    const ReferenceTable& t = m_model->table();
    if (!m_check || t.strategies.empty() || to <= from)
        return;
    const StrategyTable& first = t.strategies.front();
    const CheckAnswer given = answer();
    for (int k = from + 1; k <= to; ++k) {
        const ReferenceTableStep& st = first.steps()[std::size_t(k - 1)];
        // MarkCommand() judges an answer against a summary of what happened, so the table's step
        // is turned into a summary with a single note: the page, fault or hit, the frame and the
        // page sent back.
        StepSummary done;
        done.kind = StepSummary::Kind::References;
        done.strategy = first.strategy();
        ReferenceNote note;
        note.page = std::uint16_t(st.reference);
        note.fault = st.fault;
        note.frame = st.frame;
        note.evicted = st.victim;
        done.addNote(note);
        CheckQuestions q;
        CheckAnswers answers{};
        // The controls' answer is used for a move by exactly one step. From 4 to 5, step 5 is
        // marked with the question asked and the answer given. From 4 to 7, steps 5, 6 and 7 each
        // get a question made here and an empty answer, even if something was chosen for step 5.
        if (k == from + 1 && to == from + 1) {
            q = m_questions;
            answers[0] = given;
        } else {
            q.row = k;
            q.count = 1;
            q.pages[0] = note.page;
        }
        m_record.commandStarted();
        m_record.commandMarked(k, MarkCommand(q, answers, done));
    }
}

// Makes the line under the question: the marks of the current step, if it was asked about, and
// then the score. With the mode off it is empty, which clears the label.
QString ExerciseWindow::checkText() const
{
    if (!m_check)
        return QString();
    QStringList parts;
    const int s = step();
    // marksOf() can give null, for a step without marks. Reading marks[0] and notes[0] relies on
    // markSteps(), which records one question and one note for a step.
    if (const CheckStepMarks* marks = m_record.marksOf(s); marks != nullptr && marks->asked > 0) {
        const CheckMark& m = marks->marks[0];
        const ReferenceNote& n = marks->done.notes[0];
        const auto verdict = [](CheckVerdict v) {
            return v == CheckVerdict::Right ? tr("верно") : v == CheckVerdict::Wrong ? tr("неверно") : tr("нет ответа");
        };
        QString text = tr("Шаг %1: «%2» — %3")
                           .arg(s)
                           .arg(m.answer.said == CheckAnswer::Said::Hit ? tr("попадание") : tr("прерывание"))
                           .arg(verdict(m.hitOrFault));
        if (m.victim == CheckVerdict::Right || m.victim == CheckVerdict::Wrong)
            text += tr("; выгружается %1 — %2")
                        .arg(m.answer.victim >= 0 ? tr("стр. %1").arg(m_input->pageLabel(PageNumber(m.answer.victim)))
                                                  : tr("ничего"))
                        .arg(verdict(m.victim));
        // What really happened is added when one of the verdicts is "wrong". An evicted page below
        // 0 on a fault means that the page went into a free frame.
        if (m.hitOrFault == CheckVerdict::Wrong || m.victim == CheckVerdict::Wrong)
            text += tr(" (было: %1)")
                        .arg(!n.fault          ? tr("попадание")
                             : n.evicted < 0   ? tr("прерывание, кадр был свободен")
                                               : tr("прерывание, выгружена стр. %1").arg(m_input->pageLabel(PageNumber(n.evicted))));
        parts << text + QLatin1Char('.');
    }
    parts << tr("Счёт: %1.").arg(CheckScoreText(score()));
    return parts.join(QLatin1Char(' '));
}

// Makes the form's controls without captions; retranslate() writes them, finding the labels by the
// object names given here. The lists keep their meaning in the items' data, which form() reads and
// setForm() searches, so the texts can change with the language.
void ExerciseWindow::makeForm(QWidget* parent)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QStringLiteral("ExerciseForm"));
    auto* grid = new QGridLayout(box);
    RefsEdit = new QLineEdit(box);
    RefsEdit->setObjectName(QStringLiteral("RefsEdit"));
    // A pasted string is never cut short (QLineEdit keeps 32767 characters by default).
    RefsEdit->setMaxLength(std::numeric_limits<int>::max());
    RefsEdit->setText(TextbookString);
    OpenButton = new QPushButton(box);
    OpenButton->setObjectName(QStringLiteral("OpenFile"));
    FormatBox = new QComboBox(box);
    FormatBox->setObjectName(QStringLiteral("Format"));
    // The order is fixed, because retranslate() names the items by their indexes 0, 1 and 2.
    for (const ReferenceFormat f : {ReferenceFormat::Pages, ReferenceFormat::Addresses, ReferenceFormat::Lackey})
        FormatBox->addItem(QString(), int(f));
    PageSizeBox = new QComboBox(box);
    PageSizeBox->setObjectName(QStringLiteral("PageSize"));
    // The 1 is widened before the shift, and the data is kept as qulonglong, the same type
    // setForm() looks for.
    for (int bit = 0; bit <= LargestPageSizeBit; ++bit)
        PageSizeBox->addItem(QString::number(qulonglong(1) << bit), QVariant::fromValue(qulonglong(1) << bit));
    PageSizeBox->setCurrentIndex(DefaultPageSizeBit);
    DataOnlyBox = new QCheckBox(box);
    DataOnlyBox->setObjectName(QStringLiteral("DataOnly"));
    FramesBox = new QSpinBox(box);
    FramesBox->setObjectName(QStringLiteral("Frames"));
    FramesBox->setRange(1, MaxFrames);
    FramesBox->setValue(3);
    StartBox = new QComboBox(box);
    StartBox->setObjectName(QStringLiteral("Start"));
    StartBox->addItem(QString(), int(ReplayStart::Cold));
    StartBox->addItem(QString(), int(ReplayStart::Warm));
    BuildButton = new QPushButton(box);
    BuildButton->setObjectName(QStringLiteral("Build"));
    BuildButton->setDefault(true);
    SourceLabel = new QLabel(box);
    SourceLabel->setObjectName(QStringLiteral("Source"));

    const auto caption = [box](const char* name, QWidget* buddy) {
        auto* l = new QLabel(box);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(caption("RefsCaption", RefsEdit), 0, 0);
    grid->addWidget(RefsEdit, 0, 1, 1, 6);
    grid->addWidget(OpenButton, 0, 7);
    grid->addWidget(caption("FormatCaption", FormatBox), 1, 0);
    grid->addWidget(FormatBox, 1, 1);
    grid->addWidget(caption("PageSizeCaption", PageSizeBox), 1, 2);
    grid->addWidget(PageSizeBox, 1, 3);
    grid->addWidget(DataOnlyBox, 1, 4);
    grid->addWidget(caption("FramesCaption", FramesBox), 2, 0);
    grid->addWidget(FramesBox, 2, 1);
    grid->addWidget(caption("StartCaption", StartBox), 2, 2);
    grid->addWidget(StartBox, 2, 3, 1, 2);
    auto* strategies = new QHBoxLayout;
    // StrategyBoxes stays parallel to StrategiesIn(): retranslate(), setForm() and
    // shownStrategies() pair box i with strategy i. A box added or left out here would shift them
    // all.
    for (const StrategyId s : StrategiesIn(StrategyPlace::Comparison)) {
        auto* check = new QCheckBox(box);
        check->setObjectName(QStringLiteral("Strategy_") + StrategyKey(s));
        check->setChecked(ChosenAtFirst(s));
        StrategyBoxes.push_back(check);
        strategies->addWidget(check);
    }
    strategies->addStretch(1);
    auto* strategiesCaption = new QLabel(box);
    strategiesCaption->setObjectName(QStringLiteral("StrategiesCaption"));
    grid->addWidget(strategiesCaption, 3, 0);
    grid->addLayout(strategies, 3, 1, 1, 6);
    grid->addWidget(BuildButton, 3, 7);
    grid->addWidget(SourceLabel, 4, 0, 1, 8);
    grid->setColumnStretch(6, 1);

    // The page size matters for addresses and traces, the data-only choice for lackey traces;
    // sameReading() follows the same rule. It is called once by hand below, because the items were
    // added before the connection was made.
    const auto formatChanged = [this] {
        const auto f = ReferenceFormat(FormatBox->currentData().toInt());
        PageSizeBox->setEnabled(f != ReferenceFormat::Pages);
        DataOnlyBox->setEnabled(f == ReferenceFormat::Lackey);
    };
    connect(FormatBox, qOverload<int>(&QComboBox::currentIndexChanged), this, formatChanged);
    formatChanged();
    // A string typed makes the edit the input again.
    connect(RefsEdit, &QLineEdit::textEdited, this, [this] {
        // textEdited comes from typing and not from setText(), so openExercise() can fill the edit
        // and still choose the source itself. Dropping m_loaded does not touch the table shown,
        // which has its own share in m_input; retranslate() renews the label that names the
        // source.
        m_source = Source::Text;
        m_loaded.reset();
        retranslate();
    });
    // Built from the form, the table takes the focus: the step keys are its
    // (in the edit Ctrl+Z would undo the typing).
    const auto buildClick = [this] {
        build();
        m_view->setFocus();
    };
    // build() throws on an unreadable string or when no strategy is chosen. An exception must not
    // leave a slot and travel through Qt's event loop, so the slots that can throw are wrapped in
    // Guarded().
    connect(RefsEdit, &QLineEdit::returnPressed, this, Guarded(buildClick));
    connect(BuildButton, &QPushButton::clicked, this, Guarded(buildClick));
    connect(OpenButton, &QPushButton::clicked, this, Guarded([this] { OpenFileClick(); }));
}

// Makes the menus and their actions, still without texts. The constructor connects the step
// buttons to these actions, and updateCommands() keeps their state.
void ExerciseWindow::makeActions()
{
    m_fileMenu = menuBar()->addMenu(QString());
    m_fileMenu->setObjectName(QStringLiteral("ExerciseFileMenu"));
    m_stepMenu = menuBar()->addMenu(QString());
    m_stepMenu->setObjectName(QStringLiteral("ExerciseStepMenu"));
    // The order of the keys counts: QAction::shortcut() gives the first one, and updateCommands()
    // shows that one in the tooltip. WindowShortcut limits the keys to the time this window is
    // active, which lets the main window use the same ones.
    const auto action = [this](QMenu* menu, const char* name, QList<QKeySequence> keys) {
        auto* a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    OpenAction = action(m_fileMenu, "OpenReferences", {QKeySequence(Qt::CTRL | Qt::Key_O)});
    OpenExerciseAction = action(m_fileMenu, "OpenExerciseFile", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)});
    SaveExerciseAction = action(m_fileMenu, "SaveExerciseFile", {QKeySequence(Qt::CTRL | Qt::Key_S)});
    m_fileMenu->addSeparator();
    PictureAction = action(m_fileMenu, "SaveTablePicture", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    CsvAction = action(m_fileMenu, "SaveTableCsv", {});
    // The report adds its own action to the menu, so this call's place decides where the item
    // stands. The object is a child of the window and is deleted with it.
    ReportAction = (new ExerciseReport(*this, *m_fileMenu))->action();
    m_fileMenu->addSeparator();
    CloseAction = action(m_fileMenu, "CloseExercise", {QKeySequence(Qt::CTRL | Qt::Key_W)});
    // The main window's keys: F5 the run command, Ctrl+Z its undo, Alt+Left
    // and Alt+Right the history, F6 autoplay, F7 to the next fault.
    ForwardAction = action(m_stepMenu, "ExerciseForward",
                           {QKeySequence(Qt::Key_F5), QKeySequence(Qt::ALT | Qt::Key_Right)});
    BackAction = action(m_stepMenu, "ExerciseBack",
                        {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Left)});
    FirstAction = action(m_stepMenu, "ExerciseFirst", {QKeySequence(Qt::ALT | Qt::Key_Home)});
    LastAction = action(m_stepMenu, "ExerciseLast", {QKeySequence(Qt::ALT | Qt::Key_End)});
    m_stepMenu->addSeparator();
    PlayAction = action(m_stepMenu, "ExercisePlay", {QKeySequence(Qt::Key_F6)});
    FaultAction = action(m_stepMenu, "ExerciseToFault", {QKeySequence(Qt::Key_F7)});

    connect(OpenAction, &QAction::triggered, this, Guarded([this] { OpenFileClick(); }));
    connect(OpenExerciseAction, &QAction::triggered, this, Guarded([this] { OpenExerciseClick(); }));
    connect(SaveExerciseAction, &QAction::triggered, this, Guarded([this] { SaveExerciseClick(); }));
    connect(PictureAction, &QAction::triggered, this, Guarded([this] { SavePictureClick(); }));
    connect(CsvAction, &QAction::triggered, this, Guarded([this] { SaveCsvClick(); }));
    connect(CloseAction, &QAction::triggered, this, &QWidget::close);
    connect(ForwardAction, &QAction::triggered, this, [this] { stepForward(); });
    connect(BackAction, &QAction::triggered, this, [this] { stepBack(); });
    // Step 0 is the state before the first reference, and step references() the state after the
    // last, so a string of n references has n + 1 steps to stand on.
    connect(FirstAction, &QAction::triggered, this, [this] { goToStep(0); });
    connect(LastAction, &QAction::triggered, this, [this] { goToStep(m_model->references()); });
    connect(PlayAction, &QAction::triggered, this, [this] { setPlaying(!playing()); });
    connect(FaultAction, &QAction::triggered, this, [this] { toNextFault(); });
}

// Writes the window's texts: at the start, when the language changes, and when the source changes,
// since SourceLabel names it. Captions without a member are found by object name and the result is
// used unchecked, so a caption renamed in makeForm(), makeCheck() or the constructor has to be
// renamed here too.
void ExerciseWindow::retranslate()
{
    setWindowTitle(tr("Упражнение: строка обращений"));
    findChild<QGroupBox*>(QStringLiteral("ExerciseForm"))->setTitle(tr("Упражнение"));
    findChild<QLabel*>(QStringLiteral("RefsCaption"))->setText(tr("&Строка обращений:"));
    RefsEdit->setAccessibleName(tr("Строка обращений"));
    RefsEdit->setToolTip(tr("Номера страниц через пробел или запятую, например %1").arg(TextbookString));
    OpenButton->setText(tr("Открыть &файл…"));
    OpenButton->setAccessibleName(tr("Открыть файл обращений"));
    findChild<QLabel*>(QStringLiteral("FormatCaption"))->setText(tr("&Вид входа:"));
    FormatBox->setItemText(0, tr("номера страниц"));
    FormatBox->setItemText(1, tr("адреса, по одному в строке"));
    FormatBox->setItemText(2, tr("трасса valgrind lackey"));
    FormatBox->setAccessibleName(tr("Вид входа"));
    findChild<QLabel*>(QStringLiteral("PageSizeCaption"))->setText(tr("Размер с&траницы, байт:"));
    PageSizeBox->setAccessibleName(tr("Размер страницы, байт"));
    DataOnlyBox->setText(tr("Только &данные"));
    DataOnlyBox->setToolTip(tr("Трасса lackey без выборки команд (строк I)"));
    DataOnlyBox->setAccessibleName(tr("Только данные"));
    findChild<QLabel*>(QStringLiteral("FramesCaption"))->setText(tr("&Кадров:"));
    FramesBox->setAccessibleName(tr("Число кадров"));
    findChild<QLabel*>(QStringLiteral("StartCaption"))->setText(tr("&Начало:"));
    StartBox->setItemText(0, tr("холодное: кадры пусты"));
    StartBox->setItemText(1, tr("тёплое: как после Загрузки"));
    StartBox->setAccessibleName(tr("Начальная память"));
    findChild<QLabel*>(QStringLiteral("StrategiesCaption"))->setText(tr("Стратегии:"));
    const auto& strategies = StrategiesIn(StrategyPlace::Comparison);
    for (std::size_t i = 0; i < StrategyBoxes.size(); ++i) {
        StrategyBoxes[i]->setText(StrategyTitle(strategies[i]));
        StrategyBoxes[i]->setAccessibleName(tr("Стратегия %1").arg(StrategyTitle(strategies[i])));
        StrategyBoxes[i]->setToolTip(StrategyConvention(strategies[i]));
    }
    BuildButton->setText(tr("&Построить"));
    BuildButton->setAccessibleName(tr("Построить таблицу"));
    const QString source = QuoteOutside(QDir::toNativeSeparators(m_fileName));
    SourceLabel->setText(m_source == Source::File       ? tr("Вход: файл %1").arg(source)
                         : m_source == Source::Exercise ? tr("Вход: упражнение %1").arg(source)
                                                        : tr("Вход: строка обращений"));

    m_tabs->setTabText(TableTab, tr("Таблица"));
    m_tabs->setTabText(FramesTab, tr("Кадры и расстояния"));
    m_tabs->setAccessibleName(tr("Виды упражнения"));
    m_tabs->setAccessibleDescription(tr("Таблица кадров по шагам; прерывания при каждом числе кадров и "
                                        "расстояния в стеке LRU"));
    m_frames->setMarkerTitle(tr("Упражнение"));
    m_view->setAccessibleName(tr("Таблица кадров по шагам"));
    LegendLabel->setText(tr("F — страничное прерывание (красный), +7 — загруженная страница (зелёный), "
                            "−3 — выгруженная страница (оранжевый); рамка — текущий шаг. Щелчок по столбцу — "
                            "переход к этому шагу."));
    FirstButton->setText(tr("|◄"));
    FirstButton->setAccessibleName(tr("В начало"));
    BackButton->setText(tr("◄ Назад"));
    BackButton->setAccessibleName(tr("Шаг назад"));
    ForwardButton->setText(tr("Шаг ►"));
    ForwardButton->setAccessibleName(tr("Шаг вперёд"));
    LastButton->setText(tr("►|"));
    LastButton->setAccessibleName(tr("В конец"));
    findChild<QLabel*>(QStringLiteral("StepCaption"))->setText(tr("Ш&аг:"));
    StepBox->setAccessibleName(tr("Шаг"));
    StepSlider->setAccessibleName(tr("Шаг"));
    findChild<QLabel*>(QStringLiteral("SpeedCaption"))->setText(tr("Шагов в секунду:"));
    SpeedBox->setAccessibleName(tr("Шагов в секунду"));
    FaultButton->setText(tr("До прерывания"));
    FaultButton->setAccessibleName(tr("До следующего прерывания"));
    ExplanationText->setAccessibleName(tr("Пояснение шага"));
    CheckBox->setText(tr("Проверка &знаний"));
    CheckBox->setAccessibleName(tr("Проверка знаний"));
    CheckBox->setToolTip(tr("Перед каждым шагом — вопрос: попадание или прерывание и какая страница выгружается"));
    QuestionBox->setTitle(tr("Проверка знаний"));
    HitAnswer->setText(tr("Попадание"));
    HitAnswer->setAccessibleName(tr("Ответ: попадание"));
    FaultAnswer->setText(tr("Прерывание"));
    FaultAnswer->setAccessibleName(tr("Ответ: страничное прерывание"));
    findChild<QLabel*>(QStringLiteral("VictimCaption"))->setText(tr("&Выгружается:"));
    VictimAnswer->setAccessibleName(tr("Ответ: выгружаемая страница"));
    QuestionLabel->setAccessibleName(tr("Вопрос"));
    CheckLabel->setAccessibleName(tr("Оценка ответов"));
    if (m_model && m_input)
        updateQuestions();

    // What each control does, for a screen reader.
    RefsEdit->setAccessibleDescription(RefsEdit->toolTip());
    OpenButton->setAccessibleDescription(
        tr("Открывает файл номеров страниц, адресов или трассу lackey; вид входа выбирается ниже"));
    FormatBox->setAccessibleDescription(tr("Что в строке или файле: номера страниц, адреса или трасса lackey"));
    PageSizeBox->setAccessibleDescription(tr("Степень двойки; по ней адреса делятся на страницы"));
    DataOnlyBox->setAccessibleDescription(DataOnlyBox->toolTip());
    FramesBox->setAccessibleDescription(tr("Сколько кадров у памяти упражнения, от 1 до %1").arg(MaxFrames));
    StartBox->setAccessibleDescription(tr("Холодное: кадры пусты, как в учебниках; тёплое: страницы 0 … n−1 в "
                                          "кадрах, как после Загрузки"));
    for (std::size_t i = 0; i < StrategyBoxes.size(); ++i)
        StrategyBoxes[i]->setAccessibleDescription(
            tr("Показать стратегию в таблице; %1").arg(StrategyConvention(strategies[i])));
    BuildButton->setAccessibleDescription(tr("Строит таблицу кадров по строке или файлу с выбранными настройками"));
    m_view->setAccessibleDescription(tr("Столбец на обращение, строка на кадр; F — прерывание, + — загруженная "
                                        "страница, − — выгруженная"));
    FirstButton->setAccessibleDescription(tr("К началу: ни одного обращения не сделано"));
    BackButton->setAccessibleDescription(tr("Отменяет последнее обращение"));
    ForwardButton->setAccessibleDescription(tr("Делает следующее обращение"));
    LastButton->setAccessibleDescription(tr("Делает все обращения"));
    StepBox->setAccessibleDescription(tr("Номер шага: сколько обращений сделано"));
    StepSlider->setAccessibleDescription(StepBox->accessibleDescription());
    PlayButton->setAccessibleDescription(tr("Шаги по одному сами, с выбранной скоростью"));
    SpeedBox->setAccessibleDescription(tr("Скорость автоматических шагов"));
    FaultButton->setAccessibleDescription(tr("Шаги до следующего прерывания первой стратегии"));
    ExplanationText->setAccessibleDescription(tr("Что произошло на шаге и почему выгружена эта страница"));
    CheckBox->setAccessibleDescription(CheckBox->toolTip());
    HitAnswer->setAccessibleDescription(tr("Ответ: следующее обращение попадёт в память"));
    FaultAnswer->setAccessibleDescription(tr("Ответ: следующее обращение вызовет страничное прерывание"));
    VictimAnswer->setAccessibleDescription(tr("Какая страница будет выгружена; «—» — кадр свободен"));

    m_fileMenu->setTitle(tr("&Файл"));
    OpenAction->setText(tr("&Открыть файл обращений…"));
    OpenExerciseAction->setText(tr("Открыть &упражнение…"));
    SaveExerciseAction->setText(tr("&Сохранить упражнение…"));
    PictureAction->setText(tr("Сохранить таблицу как &рисунок (PNG, SVG)…"));
    CsvAction->setText(tr("Сохранить таблицу в &CSV…"));
    CloseAction->setText(tr("&Закрыть"));
    m_stepMenu->setTitle(tr("&Шаг"));
    ForwardAction->setText(tr("Шаг &вперёд"));
    BackAction->setText(tr("Шаг &назад"));
    FirstAction->setText(tr("В &начало"));
    LastAction->setText(tr("В &конец"));
    FaultAction->setText(tr("До &прерывания"));
    // This must follow the actions' new texts, because the tooltips are made from them. It also
    // writes the text of the play command, which depends on whether autoplay is running.
    updateCommands();
    showStep();
}

void ExerciseWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt sends LanguageChange when a translator is installed or removed. m_model is tested because
    // retranslate() needs what the constructor makes.
    if (event->type() == QEvent::LanguageChange && m_model)
        retranslate();
}

void ExerciseWindow::closeEvent(QCloseEvent* event)
{
    // The window outlives its closing, so the timer would go on making steps while nobody sees
    // them.
    setPlaying(false);
    QMainWindow::closeEvent(event);
    emit closed();
}

// Gives what the controls say now, which may differ from the table shown: build() keeps the
// settings it used in m_built.
ExerciseForm ExerciseWindow::form() const
{
    ExerciseForm f;
    f.format = ReferenceFormat(FormatBox->currentData().toInt());
    f.pageSize = PageSizeBox->currentData().toULongLong();
    f.dataOnly = DataOnlyBox->isChecked();
    f.frames = FramesBox->value();
    f.start = ReplayStart(StartBox->currentData().toInt());
    f.strategies = shownStrategies();
    return f;
}

// Writes settings into the controls and builds nothing. A page size that is not in the list leaves
// the present one, FramesBox clamps the count to 1 … MaxFrames, and a strategy outside the
// comparison has no box and is dropped. form() read afterwards may therefore differ from f.
void ExerciseWindow::setForm(const ExerciseForm& f)
{
    FormatBox->setCurrentIndex(FormatBox->findData(int(f.format)));
    const int size = PageSizeBox->findData(QVariant::fromValue(qulonglong(f.pageSize)));
    if (size >= 0)
        PageSizeBox->setCurrentIndex(size);
    DataOnlyBox->setChecked(f.dataOnly);
    FramesBox->setValue(f.frames);
    StartBox->setCurrentIndex(StartBox->findData(int(f.start)));
    const auto& all = StrategiesIn(StrategyPlace::Comparison);
    for (std::size_t i = 0; i < all.size(); ++i)
        StrategyBoxes[i]->setChecked(std::find(f.strategies.begin(), f.strategies.end(), all[i]) != f.strategies.end());
}

// setText() does not emit textEdited, so the source is switched by hand. The table stays as it was
// until build() is called.
void ExerciseWindow::setReferenceText(const QString& text)
{
    RefsEdit->setText(text);
    m_source = Source::Text;
    m_loaded.reset();
    retranslate();
}

// The order is that of StrategiesIn(), not that of clicking or of a loaded exercise. It matters
// because the questions, the marks and toNextFault() go by the first strategy of the table.
std::vector<StrategyId> ExerciseWindow::shownStrategies() const
{
    std::vector<StrategyId> chosen;
    const auto& all = StrategiesIn(StrategyPlace::Comparison);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (StrategyBoxes[i]->isChecked())
            chosen.push_back(all[i]);
    }
    return chosen;
}

// Tells whether two forms would read the same file into the same references, so that it need not
// be read again. Settings without effect are left out: with page numbers, 4096 and 8192 bytes
// compare as equal; with addresses they do not, and a changed data-only box counts for lackey
// traces alone.
bool ExerciseWindow::sameReading(const ExerciseForm& a, const ExerciseForm& b)
{
    return a.format == b.format && (a.format == ReferenceFormat::Pages || a.pageSize == b.pageSize)
           && (a.format != ReferenceFormat::Lackey || a.dataOnly == b.dataOnly);
}

// Reads a file through m_loading and waits for the outcome. Null means that the loading was
// cancelled, which is not an error; a failure throws. Nothing in m_source, m_loaded or m_fileName
// changes here: that is left to the callers.
std::shared_ptr<const ReferenceInput> ExerciseWindow::loadFile(const QString& fileName, const ExerciseForm& f)
{
    ReferenceReadOptions options;
    options.format = f.format;
    options.pageSize = f.pageSize;
    options.dataOnly = f.dataOnly;
    options.byPosition = false;
    TraceLoadResult result;
    QEventLoop loop;
    // The connection is made before start(), so that the result cannot come while nobody listens.
    const QMetaObject::Connection done =
        connect(m_loading, &TraceLoading::finished, &loop, [&](const TraceLoadResult& r) {
            result = r;
            loop.quit();
        });
    m_loading->start(fileName, options, MaxFileBytes);
    // The local event loop turns the signal into a plain return: exec() ends once the lambda has
    // copied the result and called quit(). Events are still handled meanwhile, so the window does
    // not freeze during a long file.
    loop.exec();
    // m_loading lives on after this call, while the lambda refers to the local result and loop, so
    // the connection has to end here.
    disconnect(done);
    switch (result.outcome) {
    case TraceLoadResult::Outcome::Loaded:
        return std::make_shared<const ReferenceInput>(std::move(result.input));
    case TraceLoadResult::Outcome::Cancelled: return nullptr;
    case TraceLoadResult::Outcome::Failed: break;
    }
    // A failure carries one of two texts: fileError, when it is set, is about opening the file,
    // and otherwise error says why no exercise could be made of it.
    if (!result.fileError.isEmpty())
        throw ExerciseError(tr("Не удалось открыть файл обращений %1: %2")
                                .arg(QuoteOutside(QDir::toNativeSeparators(fileName)), result.fileError));
    throw ExerciseError(tr("Упражнение не построено: %1").arg(result.error));
}

// Gives the references for the next table from the current source. An opened exercise is handed
// out as it is, whatever the format controls say. A file is taken from m_loaded as long as the
// form reads it the same way. A typed string is parsed anew on each call.
std::shared_ptr<const ReferenceInput> ExerciseWindow::readInput(const ExerciseForm& f)
{
    if (m_source == Source::Exercise && m_loaded)
        return m_loaded;
    if (m_source == Source::File) {
        // Changing the frames from 3 to 4 keeps the reading valid, so a large trace is not loaded
        // twice; switching from page numbers to addresses makes it stale.
        if (m_loaded && sameReading(f, m_loadedWith))
            return m_loaded;
        // Another kind of input chosen: the file is read again.
        std::shared_ptr<const ReferenceInput> read = loadFile(m_fileName, f);
        // After a cancelled loading m_loaded and m_loadedWith stay a matching pair, and the null
        // returned makes build() stop.
        if (read) {
            m_loaded = read;
            m_loadedWith = f;
        }
        return read;
    }
    ReferenceReadOptions options;
    options.format = f.format;
    options.pageSize = f.pageSize;
    options.dataOnly = f.dataOnly;
    options.byPosition = true;
    options.where = tr("строка обращений");
    ReferenceReadResult read = ReadReferences(RefsEdit->text().toUtf8(), options);
    if (!read.ok)
        throw ExerciseError(tr("Упражнение не построено: %1").arg(read.error));
    return std::make_shared<const ReferenceInput>(std::move(read.input));
}

// Makes the table from the form and the current source. Until the table exists the work is done on
// locals, apart from the cache that readInput() may renew, so an exception from a missing
// strategy, the input or the table leaves the window with its former table. openReferenceFile()
// and openExercise() count on that when they put the old source back.
void ExerciseWindow::build()
{
    const ExerciseForm f = form();
    if (f.strategies.empty())
        throw ExerciseError(tr("Упражнение не построено: выберите хотя бы одну стратегию."));
    const std::shared_ptr<const ReferenceInput> input = readInput(f);
    // The loading was cancelled: the former table stays, and exerciseBuilt is not emitted.
    if (!input)
        return;
    // Every page up to the largest one referenced (the dense pages of a
    // trace: as many as it uses), as `vmsim analyze` counts them.
    const int pages = std::max(1, input->pagesUsed());
    ReferenceTableRequest request;
    request.strategies = f.strategies;
    request.frames = f.frames;
    request.virtualPages = pages;
    request.start = f.start;
    request.references = &input->references;
    ReferenceTable table = BuildReferenceTable(request);

    // From here the window changes over to the new table. m_input, m_start and the explainers are
    // set before setTable(), because a stepChanged signal from the model runs showStep(), which
    // reads them.
    setPlaying(false);
    m_input = input;
    m_built = f;
    m_start = f.start;
    m_virtualPages = pages;
    m_explainers.clear();
    // The explainers get the same frames, pages, start and seed as the request, so that their
    // words describe the run the table shows. They are given the address of m_input's references,
    // and m_input has to keep that object as long as they are in use.
    for (const StrategyId s : f.strategies)
        m_explainers.push_back(std::make_unique<ExerciseExplainer>(s, f.frames, pages, f.start, request.seed,
                                                                   &m_input->references));
    // The model's function holds its own share of the input, so the labels stay valid when m_input
    // is replaced by a later build.
    const std::shared_ptr<const ReferenceInput> shown = m_input;
    m_model->setTable(std::move(table), [shown](PageNumber page) { return shown->pageLabel(page); });
    // The marks belong to the former table's steps and would be wrong beside the new ones.
    m_record.reset();
    m_record.runLoaded();
    const int n = m_model->references();
    StepBox->setRange(0, n);
    StepSlider->setRange(0, n);
    m_view->ensureColumnVisible(0);
    // The frames tab: the exercise's references from the exercise's start.
    m_frames->setReferences(f.frames, pages, f.start, m_input->references, MaxSweepFrames);
    // currentChanged does not come for a tab that is already open, so the work is started from
    // here in that case.
    if (m_tabs->currentIndex() == FramesTab)
        m_frames->startIfNeeded();
    updateQuestions();
    updateCommands();
    showStep();
    emit exerciseBuilt();
}

// Reads the file with the form's present settings, so a caller that wants others sets the form
// first, as open() does. False means cancelled, with the former source and table untouched.
bool ExerciseWindow::openReferenceFile(const QString& fileName)
{
    const ExerciseForm f = form();
    std::shared_ptr<const ReferenceInput> read = loadFile(fileName, f);
    if (!read)
        return false;
    // The file becomes the input only when its table is built.
    auto oldLoaded = std::exchange(m_loaded, std::move(read));
    // m_loadedWith gets the settings the file was just read with, so readInput() inside build()
    // finds the same reading and does not load the file again. The old values are kept because
    // build() can still throw, for example when no strategy is chosen.
    const ExerciseForm oldWith = std::exchange(m_loadedWith, f);
    const QString oldName = std::exchange(m_fileName, fileName);
    const Source oldSource = std::exchange(m_source, Source::File);
    try {
        build();
    } catch (...) {
        m_loaded = std::move(oldLoaded);
        m_loadedWith = oldWith;
        m_fileName = oldName;
        m_source = oldSource;
        throw;
    }
    retranslate();
    return true;
}

// Opens a saved exercise: the file is read and parsed, its settings go into the form and build()
// makes the table. A file that cannot be read or parsed is refused before anything in the window
// changes.
void ExerciseWindow::openExercise(const QString& fileName)
{
    const QString shown = QuoteOutside(QDir::toNativeSeparators(fileName));
    // A name that means a standard stream is replaced by "./-", a path to a file called "-" in the
    // current directory. The messages still show the name as it was given.
    const QString name = IsStandardStream(fileName) ? QStringLiteral("./-") : fileName;
    QByteArray bytes;
    try {
        bytes = ReadFileBounded(name, ExerciseFormat::MaxFileBytes);
    } catch (const FileReadError& e) {
        throw ExerciseError(tr("Не удалось открыть упражнение %1: %2").arg(shown, e.text()));
    }
    const ExerciseParseResult parsed = ParseExercise(bytes);
    if (!parsed.ok)
        throw ExerciseError(tr("Не удалось открыть упражнение %1: %2").arg(shown, parsed.error));
    const Exercise& e = parsed.exercise;
    ExerciseForm f;
    f.format = e.input;
    f.pageSize = e.pageSize;
    f.dataOnly = e.dataOnly;
    f.frames = e.frames;
    f.start = e.start;
    f.strategies = e.strategies;
    // The exercise is checked whole: its table is built without a fault.
    const ExerciseForm oldForm = form();
    // Source::Exercise makes readInput() hand out m_loaded without parsing, so the references need
    // not pass through the edit.
    const Source oldSource = std::exchange(m_source, Source::Exercise);
    auto oldLoaded = std::exchange(m_loaded, std::make_shared<const ReferenceInput>(ExerciseReferences(e)));
    const QString oldName = std::exchange(m_fileName, fileName);
    try {
        setForm(f);
        build();
    } catch (...) {
        // The table shown is still the former one if build() refuses the new one, so the form and
        // the source go back to match it. The exception goes on to the caller.
        setForm(oldForm);
        m_source = oldSource;
        m_loaded = std::move(oldLoaded);
        m_fileName = oldName;
        throw;
    }
    // This comes after build(), so a failed opening leaves the mode as it was. The questions are
    // then made from the new table.
    setCheckMode(e.check);
    // A string of pages goes into the edit, where it can be changed.
    if (e.input == ReferenceFormat::Pages && e.pages.size() <= 100000) {
        // The pages 7, 0, 1 become "7 0 1", and the next build() parses the edit like a typed
        // string. A longer exercise, or one of addresses or a trace, stays Source::Exercise and is
        // built again from m_loaded.
        QStringList pages;
        for (const std::uint64_t p : e.pages)
            pages << QString::number(p);
        RefsEdit->setText(pages.join(QLatin1Char(' ')));
        m_source = Source::Text;
        m_loaded.reset();
    }
    retranslate();
}

// Describes the exercise the table was built from, not the one in the form: with a table of 3
// frames and the box since changed to 4, it gives 3. The check mode alone is taken as it is now.
Exercise ExerciseWindow::currentExercise() const
{
    if (m_model->references() == 0)
        throw PlatformError(tr("Упражнение не сохранено: таблицы нет. Нажмите «Построить»."));
    Exercise e;
    e.input = m_input->format;
    e.pageSize = m_input->pageSize;
    // The box may be checked while another format is chosen, so the flag is kept for a lackey
    // trace alone.
    e.dataOnly = m_input->format == ReferenceFormat::Lackey && m_built.dataOnly;
    e.pages = ExercisePages(*m_input);
    e.frames = m_built.frames;
    e.start = m_built.start;
    e.strategies = m_built.strategies;
    e.check = m_check;
    return e;
}

void ExerciseWindow::saveExercise(const QString& fileName) const
{
    const Exercise e = currentExercise();
    // The exercise is checked before any byte goes to the file, so a refused one does not touch a
    // file of that name.
    const QString problem = ValidateExercise(e);
    if (!problem.isEmpty())
        throw PlatformError(tr("Упражнение не сохранено: %1").arg(problem));
    SaveFileBytes(WriteExercise(e), fileName);
}

// Opens the window with the given settings, where a value that is absent keeps the form's. The
// data-only flag has no absent state and is always taken over. An exercise file brings its own
// format, page size and data-only flag, so for it just the frames, the start and the strategies
// given are applied.
void ExerciseWindow::open(const ExerciseOpening& o)
{
    ExerciseForm f = form();
    if (o.input)
        f.format = *o.input;
    if (o.pageSize)
        f.pageSize = *o.pageSize;
    f.dataOnly = o.dataOnly;
    if (o.frames)
        f.frames = *o.frames;
    if (o.start)
        f.start = *o.start;
    if (o.strategies)
        f.strategies = *o.strategies;
    if (!o.file.isEmpty() && o.fileIsExercise) {
        openExercise(o.file);
        // The settings given on the command line over the file's.
        if (o.frames || o.start || o.strategies) {
            // The form is read again because openExercise() has filled it from the file;
            // value_or() then keeps the file's value where none was given. A second build is
            // needed, as the first used the file's settings.
            ExerciseForm g = form();
            g.frames = o.frames.value_or(g.frames);
            g.start = o.start.value_or(g.start);
            g.strategies = o.strategies.value_or(g.strategies);
            setForm(g);
            build();
        }
        return;
    }
    // The form is set first because openReferenceFile() and build() both read their settings from
    // it.
    setForm(f);
    if (!o.file.isEmpty()) {
        openReferenceFile(o.file);
        return;
    }
    if (o.refs)
        setReferenceText(*o.refs);
    build();
}

const ReferenceTable& ExerciseWindow::table() const
{
    return m_model->table();
}

int ExerciseWindow::step() const
{
    return m_model->step();
}

// Every move of the step goes through here. Any number may be asked for: it is clamped to 0 …
// references(), so stepBack() at step 0 and stepForward() at the end stay where they are. A move
// that does not come from tick() stops autoplay.
void ExerciseWindow::goToStep(int s)
{
    if (!m_ticking)
        setPlaying(false);
    const int from = step();
    const int to = std::clamp(s, 0, m_model->references());
    // The marks come before setStep(), for two reasons: the controls still hold the answer to the
    // old question, and showStep(), run by the model's signal, already looks up the marks of the
    // new step.
    markSteps(from, to);
    m_model->setStep(to);
    // Without a move the question is still the same one, and making it anew would wipe an answer
    // already chosen.
    if (to != from)
        updateQuestions();
}

void ExerciseWindow::stepForward()
{
    goToStep(step() + 1);
}

void ExerciseWindow::stepBack()
{
    goToStep(step() - 1);
}

// Goes on to the next step at which the first strategy faults, or to the end if there is none. It
// is one move, so when hits are passed over, the check mode marks the steps without the answer in
// the controls.
void ExerciseWindow::toNextFault()
{
    const ReferenceTable& t = m_model->table();
    if (t.strategies.empty())
        return;
    const auto& steps = t.strategies.front().steps();
    // The index s in steps() is the reference after step s. For the textbook string with LRU and
    // three empty frames, from step 4: steps[4] is page 0, a hit; steps[5] is page 3, a fault; so
    // s = 5 and the move goes to step 6. With no fault left s reaches steps.size(), and std::min()
    // takes off the extra one.
    int s = step();
    while (std::size_t(s) < steps.size() && !steps[std::size_t(s)].fault)
        ++s;
    goToStep(std::min(s + 1, int(steps.size())));
}

bool ExerciseWindow::playing() const
{
    return m_timer->isActive();
}

void ExerciseWindow::setPlaying(bool on)
{
    // At the end there is nothing to play, so a request to start is turned into a stop.
    if (on && step() >= m_model->references())
        on = false;
    if (on)
        m_timer->start();
    else
        m_timer->stop();
    updateCommands();
}

void ExerciseWindow::tick()
{
    // Tells goToStep() that this move is autoplay's own; otherwise the first tick would stop the
    // timer.
    m_ticking = true;
    stepForward();
    m_ticking = false;
    // The timer is stopped on reaching the end, not on the tick after it, and setPlaying() then
    // turns the play command's text back to "Пуск".
    if (step() >= m_model->references())
        setPlaying(false);
}

// Sets what can be done at the current step, first on the actions and then on the buttons, which
// copy them. It must run after a change of the step, the table or the playing state; showStep()
// and setPlaying() see to that.
void ExerciseWindow::updateCommands()
{
    const int n = m_model->references();
    const int s = step();
    const bool any = n > 0;
    BackAction->setEnabled(s > 0);
    FirstAction->setEnabled(s > 0);
    ForwardAction->setEnabled(s < n);
    LastAction->setEnabled(s < n);
    FaultAction->setEnabled(s < n);
    // While autoplay runs the command means "pause", so it stays enabled even on the last step,
    // until tick() has stopped the timer.
    PlayAction->setEnabled(any && (s < n || playing()));
    PictureAction->setEnabled(any);
    SaveExerciseAction->setEnabled(any);
    CsvAction->setEnabled(any);
    PlayAction->setText(playing() ? tr("П&ауза") : tr("П&уск"));
    PlayButton->setText(playing() ? tr("Пауза") : tr("Пуск"));
    PlayButton->setAccessibleName(playing() ? tr("Пауза") : tr("Пуск"));
    // The "&" of the menu text marks its access key and would show up in a tooltip, so it is
    // removed: "Шаг &вперёд" with F5 first among its keys becomes "Шаг вперёд (F5)".
    for (QAction* a : {FirstAction, BackAction, ForwardAction, LastAction, PlayAction, FaultAction}) {
        const QString key = a->shortcut().toString(QKeySequence::NativeText);
        a->setToolTip(key.isEmpty() ? a->text().remove(QLatin1Char('&'))
                                    : QStringLiteral("%1 (%2)").arg(a->text().remove(QLatin1Char('&')), key));
    }
    FirstButton->setEnabled(FirstAction->isEnabled());
    BackButton->setEnabled(BackAction->isEnabled());
    ForwardButton->setEnabled(ForwardAction->isEnabled());
    LastButton->setEnabled(LastAction->isEnabled());
    PlayButton->setEnabled(PlayAction->isEnabled());
    FaultButton->setEnabled(FaultAction->isEnabled());
    FirstButton->setToolTip(FirstAction->toolTip());
    BackButton->setToolTip(BackAction->toolTip());
    ForwardButton->setToolTip(ForwardAction->toolTip());
    LastButton->setToolTip(LastAction->toolTip());
    PlayButton->setToolTip(PlayAction->toolTip());
    FaultButton->setToolTip(FaultAction->toolTip());
    StepBox->setEnabled(any);
    StepSlider->setEnabled(any);
}

QString ExerciseWindow::explanation() const
{
    return ExplanationText->toPlainText();
}

// Brings the step controls, the commands, the explanation and the marks into line with the model's
// step. It changes no step itself, so it can be called at any time to renew the texts, as
// retranslate() and setCheckMode() do.
void ExerciseWindow::showStep()
{
    if (!m_model || !ExplanationText)
        return;
    const int s = step();
    const int n = m_model->references();
    {
        // The values are written without signals, or valueChanged would lead back into the
        // handlers that ask for a move.
        const QSignalBlocker b1(StepBox), b2(StepSlider);
        StepBox->setValue(s);
        StepSlider->setValue(s);
    }
    // Columns count from 0 and steps from 1: step 1 is column 0. At step 0 no column is current,
    // and the view stays where it is.
    if (s >= 1)
        m_view->ensureColumnVisible(s - 1);
    updateCommands();
    QStringList lines;
    if (n == 0) {
        lines << tr("Введите строку обращений или откройте файл, выберите число кадров и стратегии и нажмите "
                    "«Построить».");
    } else if (s == 0) {
        // front() is there because build() refuses an empty choice of strategies. For a warm start
        // with 3 frames, arg(frames - 1) puts 2 in both places of "%1", giving pages 0–2 in frames
        // 0–2, and the next arg() fills "%2".
        const int frames = m_model->table().strategies.front().frames();
        lines << (m_start == ReplayStart::Cold
                      ? tr("Начало: кадры пусты (кадров: %1). Обращений: %2. Шаг вперёд — F5.").arg(frames).arg(n)
                      : tr("Начало: страницы 0–%1 в кадрах 0–%1, как после Загрузки. Обращений: %2. Шаг вперёд — F5.")
                            .arg(frames - 1)
                            .arg(n));
    } else {
        lines << tr("Шаг %1 из %2: обращение к стр. %3.")
                     .arg(s)
                     .arg(n)
                     .arg(m_input->pageLabel(m_input->references[std::size_t(s - 1)]));
        // The explainers count references from 0 like the table, hence s - 1, and each shown
        // strategy gets a line of its own.
        for (const auto& e : m_explainers)
            lines << StrategyTitle(e->strategy()) + QStringLiteral(" — ") + e->explain(s - 1);
        if (s == n) {
            QStringList totals;
            for (const StrategyTable& t : m_model->table().strategies)
                totals << QStringLiteral("%1 %2").arg(StrategyTitle(t.strategy())).arg(t.faults());
            lines << tr("Всего прерываний: %1.").arg(totals.join(QStringLiteral(", ")));
        }
    }
    ExplanationText->setPlainText(lines.join(QLatin1Char('\n')));
    if (CheckLabel)
        CheckLabel->setText(checkText());
}

QByteArray ExerciseWindow::csv() const
{
    const std::shared_ptr<const ReferenceInput> shown = m_input;
    return ReferenceTableCsv(m_model->table(), [shown](PageNumber page) { return shown->pageLabel(page); });
}

void ExerciseWindow::saveCsv(const QString& fileName) const
{
    if (m_model->references() == 0)
        throw PlatformError(tr("Таблица не сохранена: таблицы нет. Нажмите «Построить»."));
    SaveFileBytes(csv(), fileName);
}

// Draws the whole table into memory, as SVG for the suffix "svg" and as PNG for any other;
// savePicture() has checked the suffix before. An empty result means that the PNG could not be
// written.
QByteArray ExerciseWindow::picture(const QString& suffix) const
{
    const QSize size = m_view->tableSize();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (suffix == QLatin1String("svg")) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(), size));
        generator.setTitle(windowTitle());
        // The painter is declared after the generator and so ends before it; its end is what makes
        // the generator finish the document, and the bytes are returned after both are gone.
        QPainter painter(&generator);
        m_view->renderTable(painter);
    } else {
        QImage image(size, QImage::Format_RGB32);
        {
            // The painter has its own block so that drawing is over before the image is saved.
            QPainter painter(&image);
            m_view->renderTable(painter);
        }
        if (!image.save(&buffer, "PNG"))
            return {};
    }
    return bytes;
}

// Writes the table as a picture. The suffix, an empty table and the width are checked in this
// order before anything is drawn, and the file is written once all the bytes exist, so a refusal
// leaves a file of that name alone.
void ExerciseWindow::savePicture(const QString& fileName) const
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg"))
        throw WriteRefused(fileName, tr("формат задаётся расширением имени: .png или .svg"));
    const int columns = m_model->references();
    if (columns == 0)
        throw PlatformError(tr("Таблица не сохранена: таблицы нет. Нажмите «Построить»."));
    // The table has a column per reference, so the picture widens with the string. The limit is
    // checked before picture() would allocate an image of that size.
    if (columns > MaxPictureColumns)
        throw WriteRefused(fileName, tr("в рисунке не больше %1 столбцов, в таблице %2; сохраните её в CSV")
                                         .arg(MaxPictureColumns)
                                         .arg(columns));
    const QByteArray bytes = picture(suffix);
    if (bytes.isEmpty())
        throw WriteRefused(fileName, tr("не удалось построить изображение"));
    SaveFileBytes(bytes, fileName);
}

// An empty choice means that the dialog was cancelled, and nothing happens; the other file
// commands below treat it the same way. A failure in openReferenceFile() is thrown to the
// Guarded() slot.
void ExerciseWindow::OpenFileClick()
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::Open;
    choice.title = tr("Открыть файл обращений");
    choice.filter = tr("Текстовые файлы (*.txt *.log *.trace);;Все файлы (*)");
    choice.kind = QStringLiteral("references");
    if (const std::optional<QString> name = ChooseFile(this, choice))
        openReferenceFile(*name);
}

void ExerciseWindow::OpenExerciseClick()
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::Open;
    choice.title = tr("Открыть упражнение");
    choice.filter = tr("Упражнения (*.vmex)");
    choice.kind = QStringLiteral("exercise");
    if (const std::optional<QString> name = ChooseFile(this, choice))
        openExercise(*name);
}

// The first call of currentExercise() serves its exception alone, and its result is dropped;
// saveExercise() takes the exercise again and also validates it once a name has been chosen.
void ExerciseWindow::SaveExerciseClick()
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::Save;
    choice.title = tr("Сохранить упражнение");
    choice.filter = tr("Упражнения (*.vmex)");
    choice.defaultSuffix = QStringLiteral("vmex");
    choice.kind = QStringLiteral("exercise");
    choice.suggestedName = tr("упражнение") + QStringLiteral(".vmex");
    // The exercise is taken before the dialog: a failure needs no file name.
    currentExercise();
    if (const std::optional<QString> name = ChooseFile(this, choice))
        saveExercise(*name);
}

void ExerciseWindow::SavePictureClick()
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::Save;
    choice.title = tr("Сохранить таблицу как рисунок");
    choice.filter = QStringLiteral("PNG (*.png);;SVG (*.svg)");
    choice.defaultSuffix = QStringLiteral("png");
    choice.kind = QStringLiteral("exercise-picture");
    choice.suggestedName = tr("таблица") + QStringLiteral(".png");
    if (const std::optional<QString> name = ChooseFile(this, choice))
        savePicture(*name);
}

void ExerciseWindow::SaveCsvClick()
{
    FileChoice choice;
    choice.mode = FileChoice::Mode::Save;
    choice.title = tr("Сохранить таблицу в CSV");
    choice.filter = tr("Таблицы CSV (*.csv)");
    choice.defaultSuffix = QStringLiteral("csv");
    choice.kind = QStringLiteral("exercise-table");
    choice.suggestedName = tr("таблица") + QStringLiteral(".csv");
    if (const std::optional<QString> name = ChooseFile(this, choice))
        saveCsv(*name);
}
