/*
 * Asks the user, before a run command, whether the pages it references will hit or fault and,
 * where the strategy calls for it, which page goes out, then marks the answers when the command
 * has finished. Signals of the window call invalidate(), which queues one flush(); that rebuilds
 * m_questions from the chosen listing row and the frames in memory. commandStarted() copies the
 * questions and answers while m_fresh says they fit the window, and commandFinished() marks them
 * against the recorder's last step. Score and result are looked up by shownStep(), so a move in
 * the history shows earlier marks without marking again. In an exam, concealing() decides from the
 * mode, the questions and m_accepted whether the window's aids are hidden, and
 * aidsConcealedChanged tells the rest of the program.
 */
#include "features/KnowledgeCheck.h"

#include "analysis/RunRecorder.h"
#include "features/DockArrangement.h"
#include "features/RunHistory.h"
#include "features/StatisticsBox.h"
#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/ErrorHandler.h"
#include "platform/Fonts.h"
#include "platform/RadioGroup.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The frame of a page offered as the victim, as it was when the question was
// asked (-1: the data page, not in memory yet).
constexpr int VictimFrameRole = Qt::UserRole + 1;

// The result is ready HTML and goes into the result text unescaped. NotAsked gives an empty
// string, so a caller that prints a whole sentence around the verdict must test for it first, as
// showResult() does for the victim.
QString verdictHtml(CheckVerdict v)
{
    switch (v) {
    case CheckVerdict::Right:
        return QStringLiteral("<span style=\"color:#007a00\"><b>%1</b></span>")
            .arg(KnowledgeCheck::tr("верно"));
    case CheckVerdict::Wrong:
        return QStringLiteral("<span style=\"color:#c00000\"><b>%1</b></span>")
            .arg(KnowledgeCheck::tr("неверно"));
    case CheckVerdict::Unanswered:
        return QStringLiteral("<span style=\"color:#707070\">%1</span>").arg(KnowledgeCheck::tr("без ответа"));
    case CheckVerdict::NotAsked:
        break;
    }
    return QString();
}

QString saidText(bool fault)
{
    return fault ? KnowledgeCheck::tr("прерывание") : KnowledgeCheck::tr("попадание");
}

// "Обращение к данным: стр. 2" or "Следующая команда: стр. 0": of two
// references the first is the data access.
QString referenceTitle(int index, int count, std::uint16_t page, bool mnemonic)
{
    // With two references, index 0 is the data access (0 + 1 < 2) and index 1 the next
    // instruction. With one, index 0 is already the next instruction, since 0 + 1 < 1 is false.
    if (index + 1 < count)
        return (mnemonic ? KnowledgeCheck::tr("&Обращение к данным: стр. %1")
                         : KnowledgeCheck::tr("Обращение к данным: стр. %1"))
            .arg(page);
    return (mnemonic ? KnowledgeCheck::tr("Следующая &команда: стр. %1")
                     : KnowledgeCheck::tr("Следующая команда: стр. %1"))
        .arg(page);
}

} // namespace

KnowledgeCheck::KnowledgeCheck(TVMSimulator& window, const RunRecorder& recorder, StatisticsBox& statistics,
                               const RunHistory& history, QMenu& menu)
    : QDockWidget(tr("Проверка знаний"), &window), m_window(window), m_recorder(recorder),
      m_statistics(statistics), m_history(history)
{
    // QMainWindow finds a dock by its object name when it saves and restores its state, so the
    // name must stay the same between runs.
    setObjectName(QStringLiteral("KnowledgeCheckDock"));
    // Docked on the right or closed, beside the log when both are shown.
    setFeatures(QDockWidget::DockWidgetClosable);
    setAllowedAreas(Qt::RightDockWidgetArea);
    // The controls are made without texts and retranslateUi() fills them in, so it must come after
    // this call: it writes through the pointers set here.
    createControls();
    setFixedWidth(DockWidth);
    window.addDockWidget(Qt::RightDockWidgetArea, this, Qt::Horizontal);
    hide();

    QAction* action = toggleViewAction();
    action->setObjectName(QStringLiteral("KnowledgeCheckMode"));
    retranslateUi();
    menu.addSeparator();
    menu.addAction(action);
    // Connected after hide(), so hiding the dock during construction does not run shownChanged().
    connect(action, &QAction::toggled, this, &KnowledgeCheck::shownChanged);
    // Turning the mode on asks first: the item's own showing of the dock
    // gives way to the question.
    disconnect(action, &QAction::triggered, this, nullptr);
    // QAction changes its check mark before it emits triggered, so a click has already switched
    // the mode on here. The mark is taken back until start() sets it again; a cancelled dialog
    // thus leaves the mode off.
    connect(action, &QAction::triggered, this, [this](bool checked) {
        if (checked) {
            toggleViewAction()->setChecked(false);
            RunGuarded([this] { requestStart(); });
        } else {
            stop();
        }
    });

    subscribe();
    // A row chosen in the listing by the mouse or the keys changes the
    // questions.
    window.WorkMemoryGrid->installEventFilter(this);
    // Mouse events of a scrolling view arrive at its viewport and key events at the view itself,
    // so both need the filter.
    window.WorkMemoryGrid->viewport()->installEventFilter(this);
}

// Builds the dock's contents once, from top to bottom: form, score, command, the two reference
// boxes, the accept button, the hint and the result. The last two calls bring the controls into
// the state of the initial m_questions, before any refresh has run.
void KnowledgeCheck::createControls()
{
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("KnowledgeCheckBody"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(6, 4, 6, 4);

    FormText = new QLabel(body);
    FormText->setObjectName(QStringLiteral("CheckForm"));
    FormText->setWordWrap(true);
    layout->addWidget(FormText);

    ScoreText = new QLabel(body);
    ScoreText->setObjectName(QStringLiteral("CheckScore"));
    ScoreText->setFont(UiFont(12, true));
    layout->addWidget(ScoreText);

    CommandText = new QLabel(body);
    CommandText->setObjectName(QStringLiteral("CheckCommand"));
    CommandText->setWordWrap(true);
    layout->addWidget(CommandText);

    for (std::size_t i = 0; i < ReferenceBox.size(); ++i) {
        auto* box = new QGroupBox(body);
        box->setObjectName(QStringLiteral("CheckReference%1").arg(i + 1));
        auto* rows = new QVBoxLayout(box);
        auto* said = new QHBoxLayout;
        HitButton[i] = new QRadioButton(box);
        HitButton[i]->setObjectName(QStringLiteral("CheckHit%1").arg(i + 1));
        FaultButton[i] = new QRadioButton(box);
        FaultButton[i]->setObjectName(QStringLiteral("CheckFault%1").arg(i + 1));
        // Exclusive in a group of their own, so that "no answer" can come back.
        auto* group = new QButtonGroup(box);
        group->addButton(HitButton[i]);
        group->addButton(FaultButton[i]);
        said->addWidget(HitButton[i]);
        said->addWidget(FaultButton[i]);
        said->addStretch(1);
        rows->addLayout(said);
        auto* victim = new QHBoxLayout;
        auto* label = new QLabel(box);
        m_victimLabel[i] = label;
        VictimBox[i] = new QComboBox(box);
        VictimBox[i]->setObjectName(QStringLiteral("CheckVictim%1").arg(i + 1));
        label->setBuddy(VictimBox[i]);
        victim->addWidget(label);
        victim->addWidget(VictimBox[i], 1);
        rows->addLayout(victim);
        layout->addWidget(box);
        ReferenceBox[i] = box;
        // The two buttons exclude each other, so choosing the hit button also toggles this one
        // off. Watching it alone is enough to keep the victim list's enabling right in both
        // directions.
        connect(FaultButton[i], &QRadioButton::toggled, this, &KnowledgeCheck::victimEnabling);
    }

    AcceptBtn = new QPushButton(body);
    AcceptBtn->setObjectName(QStringLiteral("CheckAccept"));
    // Shown later by answersEnabling(), and only while an exam has questions open.
    AcceptBtn->hide();
    layout->addWidget(AcceptBtn, 0, Qt::AlignLeft);
    connect(AcceptBtn, &QPushButton::clicked, this, &KnowledgeCheck::acceptAnswers);

    m_hint = new QLabel(body);
    m_hint->setObjectName(QStringLiteral("CheckHint"));
    m_hint->setWordWrap(true);
    layout->addWidget(m_hint);

    auto* line = new QFrame(body);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    m_heading = new QLabel(body);
    m_heading->setFont(UiFont(12, true));
    layout->addWidget(m_heading);

    ResultText = new QLabel(body);
    ResultText->setObjectName(QStringLiteral("CheckResult"));
    ResultText->setWordWrap(true);
    ResultText->setTextFormat(Qt::RichText);
    ResultText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ResultText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("CheckResultArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(ResultText);
    // The Tab key passes over the scroll area, which holds nothing to answer.
    scroll->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(scroll, 1);

    setWidget(body);
    clearAnswers();
    showQuestions(m_questions);
}

// Sets every text of the dock, both at the start and after a change of language. setExam() calls
// it too, because the hint depends on m_examInForce. It leaves the answers alone: victim items get
// new texts in place and keep their data and the current index.
void KnowledgeCheck::retranslateUi()
{
    setWindowTitle(tr("Проверка знаний")); // the mode's item follows the title
    toggleViewAction()->setToolTip(tr("Перед каждой командой «Выполнение» ответить, что она сделает с памятью"));
    for (std::size_t i = 0; i < ReferenceBox.size(); ++i) {
        HitButton[i]->setText(tr("Попадание"));
        FaultButton[i]->setText(tr("Прерывание"));
        m_victimLabel[i]->setText(tr("Выгружается:"));
        VictimBox[i]->setToolTip(tr("Страница, которая при прерывании уходит на диск"));
        HitButton[i]->setAccessibleName(tr("Обращение %1: попадание").arg(i + 1));
        HitButton[i]->setAccessibleDescription(tr("Ответ: страница уже в памяти"));
        FaultButton[i]->setAccessibleName(tr("Обращение %1: прерывание").arg(i + 1));
        FaultButton[i]->setAccessibleDescription(tr("Ответ: страницы нет в памяти, будет страничное прерывание"));
        VictimBox[i]->setAccessibleName(tr("Обращение %1: выгружается").arg(i + 1));
        VictimBox[i]->setAccessibleDescription(VictimBox[i]->toolTip());
    }
    ResultText->setAccessibleName(tr("Результат последней команды"));
    ResultText->setAccessibleDescription(tr("Ответы на вопросы о последней команде и их проверка"));
    m_hint->setText(m_examInForce
                        ? tr("Ответьте, нажмите «Принять ответы» и дайте команду «Выполнение» (F5): подсказки окна "
                             "скрыты, пока ответы шага не даны.")
                        : tr("Ответьте и дайте команду «Выполнение» (F5): ответы проверятся после неё."));
    m_heading->setText(tr("Последняя команда"));
    AcceptBtn->setText(tr("Принять ответы"));
    AcceptBtn->setToolTip(tr("Закрепить ответы этого шага: после этого подсказки окна снова видны"));
    AcceptBtn->setAccessibleName(tr("Принять ответы"));
    AcceptBtn->setAccessibleDescription(AcceptBtn->toolTip());
    ScoreText->setAccessibleName(tr("Счёт"));
    FormText->setAccessibleName(tr("Форма проверки"));
    showForm();

    // The questions as they were asked, the answers given kept; the marks
    // and the score as they stand, while the mode is on (off, the dock
    // keeps none of them).
    showQuestionTexts();
    if (active()) {
        showScore();
        showResult();
    }
}

void KnowledgeCheck::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDockWidget::changeEvent(event);
}

// Ties the questions to the window's signals. The pattern in the handlers is the same: change the
// marks unless the history is replaying, drop the accepted state where the command or run has
// changed, then invalidate() so that the next refresh asks again.
void KnowledgeCheck::subscribe()
{
    TVMSimulator* w = &m_window;
    // A move in the history announces steps given before: they rebuild what
    // is shown, not the marks.
    const auto replay = [this] { return m_history.moving(); };
    // In the exam the aids go at once when the window changes: the refresh
    // shows them again when nothing is asked. Answers fixed hold for the
    // state they were given in, whichever row is chosen meanwhile: another
    // row's questions after them go unanswered, since the aids were shown.
    const auto hideAids = [this] {
        m_accepted = false;
        if (m_examInForce)
            setConcealed(true);
    };
    // hideAids() goes first, so that an exam ended by setExam(false) below brings the aids back at
    // once. In the other order they would be hidden again with no exam in force.
    connect(w, &TVMSimulator::simulationReset, this, [this, replay, hideAids] {
        hideAids();
        if (!replay()) {
            m_record.reset();
            m_book.reset();
            m_taken = false;
            // New parameters or another task: an exam left with the mode
            // off is over; one on goes on.
            setExam(active() && m_form == CheckForm::Exam);
        }
        invalidate();
    });
    connect(w, &TVMSimulator::runLoaded, this, [this, replay, hideAids] {
        if (!replay()) {
            m_record.runLoaded();
            m_taken = false;
        }
        hideAids();
        invalidate();
    });
    // commandStarted() must run before invalidate(): it reads m_fresh to decide whether the
    // answers count, and invalidate() clears that flag.
    connect(w, &TVMSimulator::commandStarted, this, [this, replay](int row) {
        if (!replay())
            commandStarted(row);
        invalidate();
    });
    connect(w, &TVMSimulator::commandFinished, this, [this, replay, hideAids] {
        if (!replay())
            commandFinished();
        hideAids();
        invalidate();
    });
    connect(w, &TVMSimulator::commandUndone, this, [this, replay, hideAids] {
        if (!replay()) {
            m_record.commandUndone(shownStep());
            m_taken = false;
        }
        hideAids();
        invalidate();
    });
    // The strategy decides whether a victim is asked in the exam.
    connect(w->UpLoadSt, &RadioGroup::clicked, this, &KnowledgeCheck::invalidate);
    // Called directly and not queued, so that the captured picture shows the questions and score
    // of the present state even if a refresh is still waiting.
    connect(w, &TVMSimulator::aboutToCapture, this, &KnowledgeCheck::flush);
    // The run command's state decides whether anything is asked.
    connect(w->Run, &QAction::enabledChanged, this, &KnowledgeCheck::invalidate);
}

void KnowledgeCheck::commandStarted(int row)
{
    m_accepted = false;
    m_record.commandStarted();
    // The answers count for this command if they were given to its questions
    // as the window stands; each is used once.
    m_taken = active() && m_fresh && m_questions.row == row;
    // Both are copied because the controls are emptied just below, and a refresh may replace
    // m_questions before the command finishes.
    if (m_taken) {
        m_takenQuestions = m_questions;
        m_takenAnswers = answers();
    }
    clearAnswers();
}

// Marks the command just run. The last entry of the recorder's steps is taken as that command, so
// the recorder must have added it before this is called. With the mode off the step still gets an
// entry in m_record, with default marks, which lastMarks() treats as no check.
void KnowledgeCheck::commandFinished()
{
    const StepRecords& steps = m_recorder.steps();
    CheckStepMarks marks;
    if (active() && !steps.empty()) {
        const StepSummary& done = steps.back().summary;
        // Unanswered, the questions still show their right answers. The
        // victim is asked as the strategy the command ran under wants it.
        CheckQuestions asked = m_taken ? m_takenQuestions : CheckQuestions();
        // The strategy is taken from the finished step and not from the window, where another one
        // may be chosen by now. This can only withdraw the victim question, never add one that the
        // user was not shown.
        asked.askVictim = asked.askVictim && AsksVictim(m_form, done.strategy);
        marks = MarkCommand(asked, m_taken ? m_takenAnswers : CheckAnswers{}, done);
        m_book.record(shownStep(), steps.back().row, m_form, marks);
    }
    m_record.commandMarked(shownStep(), marks);
    m_taken = false;
}

// The recorder's first entry is the state before any command, so the index is one less than the
// size: after three commands there are four entries and the result is 3. With no run recorded it
// is 0.
int KnowledgeCheck::shownStep() const
{
    return m_recorder.active() ? static_cast<int>(m_recorder.steps().size()) - 1 : 0;
}

bool KnowledgeCheck::active() const
{
    return toggleViewAction()->isChecked();
}

int KnowledgeCheck::right() const
{
    return m_record.scoreUpTo(shownStep()).right;
}

int KnowledgeCheck::asked() const
{
    return m_record.scoreUpTo(shownStep()).asked;
}

QString KnowledgeCheck::scoreText() const
{
    return CheckScoreText(m_record.scoreUpTo(shownStep()));
}

// Returns null both for a step without marks and for one whose marks were stored with nothing
// checked, so that callers have one case to test.
const CheckStepMarks* KnowledgeCheck::lastMarks() const
{
    const CheckStepMarks* marks = m_record.marksOf(shownStep());
    return marks && marks->done.kind != StepSummary::Kind::None ? marks : nullptr;
}

// Reads the controls into answers ordered by reference, not by box. A control left untouched keeps
// the default answer, which is then marked as unanswered.
CheckAnswers KnowledgeCheck::answers() const
{
    CheckAnswers a{};
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The boxes are filled from the bottom. With one reference, box 0 gives 0 - (2 - 1) = -1
        // and is skipped, and box 1 gives 0; with two, the box and reference numbers are the same.
        const int at = static_cast<int>(i) - (2 - m_questions.count); // control i asks reference at
        if (at < 0 || ReferenceBox[i]->isHidden())
            continue;
        CheckAnswer& answer = a[static_cast<std::size_t>(at)];
        if (HitButton[i]->isChecked())
            answer.said = CheckAnswer::Said::Hit;
        else if (FaultButton[i]->isChecked())
            answer.said = CheckAnswer::Said::Fault;
        // Index 0 is the "not chosen" item and -1 an empty list, so only later items name a page.
        // A page chosen before the user went back to the hit answer is ignored, though the
        // disabled list still shows it.
        if (answer.said == CheckAnswer::Said::Fault && VictimBox[i]->currentIndex() > 0)
            answer.victim = VictimBox[i]->currentData().toInt();
    }
    return a;
}

// Marks the shown questions as no longer fitting the window. Until the next flush() a command
// takes no answers from them and acceptAnswers() does nothing.
void KnowledgeCheck::invalidate()
{
    m_fresh = false;
    scheduleRefresh();
}

void KnowledgeCheck::scheduleRefresh()
{
    // The flag folds the several signals of one command into a single refresh. With the mode off
    // nothing is queued; shownChanged() calls flush() itself when it comes on.
    if (m_refreshPending || !active())
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(
        this, [this] { RunGuarded([this] { flush(); }); }, Qt::QueuedConnection);
}

// Brings the dock up to date with the window: score, questions, aids, then result. A queued call
// may still arrive after the mode was turned off or after a direct call; the first case only
// clears the score, the second repeats the work with the same outcome.
void KnowledgeCheck::flush()
{
    m_refreshPending = false;
    if (!active()) {
        m_statistics.setScore(QString());
        return;
    }
    showScore();

    // What the next run command will reference, from the row it executes.
    CheckQuestions q;
    const TVertGrid& listing = *m_window.WorkMemoryGrid;
    const int row = listing.selection().top;
    const bool runnable = m_recorder.active() && m_window.Run->isEnabled();
    // Row 0 is never run, so the chosen row must be at least 1.
    if (runnable && row >= 1 && row < listing.rowCount()) {
        InstructionRecord rec;
        ReadInstructionRow(listing, row, rec);
        const bool end = MeetsEndOfFile(rec.NextPage, rec.NextOffset, SimParams.InstructionsPerPage,
                                        SimParams.InstructionCount);
        std::vector<std::int32_t> pages;
        for (const FrameBook::Frame& f : m_recorder.frameBook().frames())
            pages.push_back(f.page);
        q = AskCommand(row, rec.DataPage, rec.NextPage, end, pages,
                       AsksVictim(m_form, m_window.strategyInForce()));
    } else {
        // Without a question the row tells why: -1 means a command could run but no row is chosen,
        // 0 that none can be given. showQuestionTexts() picks its message by this.
        q.row = runnable ? -1 : 0;
    }
    const bool loaded = m_recorder.active();
    // Answers are cleared only when the questions differ, so a refresh for the same row keeps what
    // the user has entered. The loaded flag is compared separately because row 0 has two messages,
    // one with a program and one without.
    if (q != m_questions || loaded != m_questionsLoaded) {
        m_questions = q;
        m_questionsLoaded = loaded;
        clearAnswers();
        showQuestions(q);
    }
    m_fresh = true;
    // Must come after m_questions is set, which concealing() reads, and before showResult(), which
    // reads m_concealed.
    setConcealed(concealing());
    answersEnabling();
    showResult();
}

void KnowledgeCheck::showScore()
{
    const QString score = scoreText();
    m_statistics.setScore(tr("Проверка знаний: %1").arg(score));
    ScoreText->setText(tr("Счёт: %1").arg(score));
}

void KnowledgeCheck::clearAnswers()
{
    for (std::size_t i = 0; i < ReferenceBox.size(); ++i) {
        // Neither button checked: the group lets go of its exclusiveness for
        // a moment.
        QButtonGroup* group = HitButton[i]->group();
        group->setExclusive(false);
        HitButton[i]->setChecked(false);
        FaultButton[i]->setChecked(false);
        group->setExclusive(true);
        VictimBox[i]->setCurrentIndex(0);
    }
    victimEnabling();
    answersEnabling();
}

// Rebuilds both boxes for q. showQuestionTexts() at the end reads m_questions and not q, so the
// caller must have stored q there first, as flush() does.
void KnowledgeCheck::showQuestions(const CheckQuestions& q)
{
    // The references fill the boxes from the bottom: the next instruction's
    // page is always in the second one.
    for (std::size_t i = 0; i < ReferenceBox.size(); ++i) {
        const int at = static_cast<int>(i) - (2 - q.count);
        ReferenceBox[i]->setHidden(at < 0);
        QComboBox* victims = VictimBox[i];
        // Nothing of an earlier question stays behind in a hidden box.
        victims->clear();
        victims->setHidden(!q.askVictim);
        m_victimLabel[i]->setHidden(!q.askVictim);
        if (at < 0)
            continue;
        // The first item added to an empty combo box becomes the current one, so a refilled list
        // starts at this entry, which answers() takes as no choice.
        victims->addItem(QString(), -1);
        const std::vector<FrameBook::Frame>& frames = m_recorder.frameBook().frames();
        for (const std::uint16_t page : q.candidates) {
            // A page that faults is not in memory: it never goes back itself.
            if (page == q.pages[static_cast<std::size_t>(at)])
                continue;
            // The position in the frame list is the frame number shown to the user. With pages 4,
            // 7, 2 in memory and a question about page 5, page 7 gets frame 1; a candidate that is
            // not among them gets -1.
            const auto f = std::find_if(frames.begin(), frames.end(),
                                        [page](const FrameBook::Frame& fr) { return fr.page == page; });
            victims->addItem(QString(), static_cast<int>(page));
            // The frame as it was when asked, for the item's text.
            victims->setItemData(victims->count() - 1,
                                 f != frames.end() ? static_cast<int>(f - frames.begin()) : -1, VictimFrameRole);
        }
    }
    showQuestionTexts();
    victimEnabling();
}

void KnowledgeCheck::showQuestionTexts()
{
    const CheckQuestions& q = m_questions;
    if (q.row == 0) {
        CommandText->setText(m_questionsLoaded
                                 ? tr("Команду «Выполнение» сейчас дать нельзя.")
                                 : tr("Загрузите программу: перед каждой командой «Выполнение» здесь появятся вопросы."));
    } else if (q.row < 0) {
        CommandText->setText(tr("Выберите строку листинга: её выполнит следующая команда."));
    } else if (q.endOfFile) {
        CommandText->setText(tr("Строка %1: следующая команда встретит конец файла — обращений к страницам не будет.")
                                 .arg(q.row));
    } else {
        CommandText->setText(tr("Строка %1. Что сделает команда «Выполнение» с каждой страницей?").arg(q.row));
    }
    for (std::size_t i = 0; i < ReferenceBox.size(); ++i) {
        const int at = static_cast<int>(i) - (2 - q.count);
        ReferenceBox[i]->setTitle(at < 0 ? QString()
                                         : referenceTitle(at, q.count, q.pages[static_cast<std::size_t>(at)], true));
        QComboBox* victims = VictimBox[i];
        for (int k = 0; k < victims->count(); ++k) {
            const int page = victims->itemData(k).toInt();
            const int frame = victims->itemData(k, VictimFrameRole).toInt();
            // The page is tested first: the "not chosen" item carries no frame, and its missing
            // value reads as 0, which would pass for frame 0.
            victims->setItemText(k, page < 0     ? tr("— не выбрано —")
                                    : frame >= 0 ? tr("стр. %1 (кадр %2)").arg(page).arg(frame)
                                                 : tr("стр. %1 (после обращения к данным)").arg(page));
        }
    }
}

void KnowledgeCheck::victimEnabling()
{
    for (std::size_t i = 0; i < VictimBox.size(); ++i)
        VictimBox[i]->setEnabled(FaultButton[i]->isChecked() && !m_accepted);
}

// Locks the answers once they are accepted and opens them again when m_accepted is cleared. The
// accept button stays visible but disabled after use, until the step's questions go.
void KnowledgeCheck::answersEnabling()
{
    for (std::size_t i = 0; i < ReferenceBox.size(); ++i) {
        HitButton[i]->setEnabled(!m_accepted);
        FaultButton[i]->setEnabled(!m_accepted);
    }
    victimEnabling();
    const bool asking = m_questions.row > 0 && m_questions.count > 0;
    AcceptBtn->setVisible(m_examInForce && asking);
    AcceptBtn->setEnabled(!m_accepted);
}

void KnowledgeCheck::acceptAnswers()
{
    // Stale questions cannot be accepted: fixing them would show the aids for a state about which
    // nothing was asked yet.
    if (!m_examInForce || m_accepted || !m_fresh)
        return;
    m_accepted = true;
    answersEnabling();
    setConcealed(concealing());
    showResult();
}

// Outside an exam nothing is hidden. In one, the aids are hidden while the mode is off, so closing
// the dock does not reveal them, and while questions are open and not accepted. A command that
// meets the end of file asks nothing, so they show.
bool KnowledgeCheck::concealing() const
{
    if (!m_examInForce)
        return false;
    if (!active())
        return true;
    // A row to run whose questions are open (or no row chosen yet).
    const bool open = m_questions.row < 0 || (m_questions.row > 0 && !m_questions.endOfFile);
    return open && !m_accepted;
}

// Emits only on a real change, so callers may repeat the same state freely.
void KnowledgeCheck::setConcealed(bool concealed)
{
    if (concealed == m_concealed)
        return;
    m_concealed = concealed;
    emit aidsConcealedChanged(concealed);
}

void KnowledgeCheck::setExam(bool inForce)
{
    if (inForce == m_examInForce)
        return;
    // Set before the two calls below, since the hint's text and concealing() both depend on it.
    m_examInForce = inForce;
    retranslateUi();
    setConcealed(concealing());
    emit examChanged(inForce);
}

void KnowledgeCheck::showForm()
{
    if (!FormText)
        return;
    if (m_identity.student.isEmpty()) {
        FormText->setText(tr("Форма: %1").arg(CheckFormTitle(m_form)));
        return;
    }
    const QString who = m_identity.group.isEmpty()
                            ? m_identity.student
                            : tr("%1, группа %2").arg(m_identity.student, m_identity.group);
    FormText->setText(tr("Форма: %1. %2").arg(CheckFormTitle(m_form), who));
}

// Asks for the form and the student, then starts. A form given by the task is only proposed as
// fixed, so it is put back over whatever the prompt or dialog returns. A cancelled request returns
// false and changes nothing.
bool KnowledgeCheck::requestStart()
{
    CheckStart proposed;
    proposed.form = m_taskForm.value_or(m_form);
    proposed.identity = m_identity;
    const bool fixed = m_taskForm.has_value();
    std::optional<CheckStart> chosen;
    if (m_prompt) {
        chosen = m_prompt(proposed, fixed);
    } else {
        CheckStartDialog dialog(proposed, fixed, &m_window);
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.start();
    }
    if (!chosen)
        return false;
    if (fixed)
        chosen->form = *m_taskForm;
    start(*chosen);
    return true;
}

// The identity and form are stored before setExam(), whose new texts show them. showForm() is
// still called afterwards, because setExam() returns early when the exam state stays the same.
void KnowledgeCheck::start(const CheckStart& s)
{
    m_identity = s.identity;
    m_form = s.form;
    // A start in practice ends an exam; one as an exam begins it.
    setExam(s.form == CheckForm::Exam);
    showForm();
    if (!active()) {
        // Showing the dock in a visible window checks the item already; the next line covers a
        // window not shown yet, which has had no show event. Either way the item's change runs
        // shownChanged() and so the first refresh.
        show();
        toggleViewAction()->setChecked(true);
    } else {
        invalidate();
    }
    emit started();
}

void KnowledgeCheck::stop()
{
    if (!isHidden())
        close();
    // Covers the same case when closing: a dock whose window is not visible gets no hide event to
    // uncheck the item. An exam stays in force here, with the aids hidden.
    toggleViewAction()->setChecked(false);
}

std::vector<AnswerLine> KnowledgeCheck::answerLines() const
{
    return m_book.linesUpTo(shownStep());
}

// Looks at the whole book, not only up to the shown step, so it stays true after a move back in
// the history.
bool KnowledgeCheck::anyAnswers() const
{
    return m_book.any();
}

void KnowledgeCheck::showResult()
{
    // In an exam the last command's result counts as an aid, so it is held back together with the
    // others until this step's answers are accepted.
    if (m_concealed && active()) {
        ResultText->setText(QStringLiteral("<span style=\"color:#707070\">%1</span>")
                                .arg(tr("Экзамен: результат прошлой команды и подсказки окна появятся, когда "
                                        "будут даны ответы этого шага.")
                                         .toHtmlEscaped()));
        return;
    }
    const CheckStepMarks* marks = lastMarks();
    if (!marks) {
        ResultText->setText(shownStep() > 0 ? tr("Эта команда выполнена без проверки.") : QString());
        return;
    }
    const StepSummary& s = marks->done;
    if (s.kind == StepSummary::Kind::EndOfFile) {
        ResultText->setText(tr("Конец файла: обращений к страницам не было, вопросов тоже."));
        return;
    }
    QString html;
    for (int i = 0; i < s.noteCount; ++i) {
        const ReferenceNote& n = s.notes[static_cast<std::size_t>(i)];
        const CheckMark& m = marks->marks[static_cast<std::size_t>(i)];
        html += QStringLiteral("<p><b>%1</b><br>").arg(referenceTitle(i, s.noteCount, n.page, false).toHtmlEscaped());
        // There are only two possible answers, so a wrong one is the opposite of what happened:
        // for a fault, saidText(!n.fault) gives the hit as the user's answer.
        html += m.hitOrFault == CheckVerdict::Wrong
                    ? tr("Попадание или прерывание: %1 — ваш ответ «%2», а было %3.")
                          .arg(verdictHtml(m.hitOrFault), saidText(!n.fault), saidText(n.fault))
                    : tr("Попадание или прерывание: %1 — %2.").arg(verdictHtml(m.hitOrFault), saidText(n.fault));
        if (m.victim != CheckVerdict::NotAsked) {
            html += QStringLiteral("<br>");
            html += m.victim == CheckVerdict::Wrong
                        ? tr("Выгружаемая страница: %1 — ваш ответ стр. %2, а выгружена стр. %3.")
                              .arg(verdictHtml(m.victim))
                              .arg(m.answer.victim)
                              .arg(n.evicted)
                        : tr("Выгружаемая страница: %1 — стр. %2.").arg(verdictHtml(m.victim)).arg(n.evicted);
        }
        // The explanation is plain text and is escaped before it joins the HTML; the verdicts
        // above are markup and must not be.
        html += QStringLiteral("<br><span style=\"color:#404040\">%1</span></p>")
                    .arg(ExplainReference(s, i).toHtmlEscaped());
    }
    ResultText->setText(html);
}

bool KnowledgeCheck::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
        // The filter sees the event before the listing does, so the row is read later, in the
        // queued refresh. m_fresh is left alone: a release that does not change the row costs no
        // answers.
        scheduleRefresh();
        break;
    default:
        break;
    }
    return QDockWidget::eventFilter(watched, event);
}

// Runs on every change of the mode, by the menu or by start() and stop(). Off, it clears the score
// and result; on, it refreshes at once instead of waiting for the event loop.
void KnowledgeCheck::shownChanged(bool shown)
{
    if (!shown) {
        m_statistics.setScore(QString());
        ScoreText->clear();
        ResultText->clear();
        // Off, the exam keeps the aids hidden.
        setConcealed(concealing());
        return;
    }
    m_fresh = false;
    flush();
    // The dock and the separator beside it come out of the window's new
    // width, not out of its client area (DockArrangement).
}

// Without a DockArrangement among the window's direct children the dock has added no width, and
// the result is 0.
int KnowledgeCheck::addedWidth() const
{
    const auto* docks = m_window.findChild<const DockArrangement*>(QString(), Qt::FindDirectChildrenOnly);
    return docks ? docks->addedWidth(this) : 0;
}

void KnowledgeCheck::setDockWidth(int width)
{
    // DockWidth is the lower limit: a smaller request still gives DockWidth, and a larger one is
    // taken as it is.
    setFixedWidth(std::max(width, DockWidth));
}
