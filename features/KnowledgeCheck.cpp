#include "features/KnowledgeCheck.h"

#include "analysis/RunRecorder.h"
#include "features/DockArrangement.h"
#include "features/RunHistory.h"
#include "features/StatisticsBox.h"
#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/ErrorHandler.h"
#include "platform/Fonts.h"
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
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The frame of a page offered as the victim, as it was when the question was
// asked (-1: the data page, not in memory yet).
constexpr int VictimFrameRole = Qt::UserRole + 1;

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
    setObjectName(QStringLiteral("KnowledgeCheckDock"));
    // Docked on the right or closed, beside the log when both are shown.
    setFeatures(QDockWidget::DockWidgetClosable);
    setAllowedAreas(Qt::RightDockWidgetArea);
    createControls();
    setFixedWidth(DockWidth);
    window.addDockWidget(Qt::RightDockWidgetArea, this, Qt::Horizontal);
    hide();

    QAction* action = toggleViewAction();
    action->setObjectName(QStringLiteral("KnowledgeCheckMode"));
    retranslateUi();
    menu.addSeparator();
    menu.addAction(action);
    connect(action, &QAction::toggled, this, &KnowledgeCheck::shownChanged);

    subscribe();
    // A row chosen in the listing by the mouse or the keys changes the
    // questions.
    window.WorkMemoryGrid->installEventFilter(this);
    window.WorkMemoryGrid->viewport()->installEventFilter(this);
}

void KnowledgeCheck::createControls()
{
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("KnowledgeCheckBody"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(6, 4, 6, 4);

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
        connect(FaultButton[i], &QRadioButton::toggled, this, &KnowledgeCheck::victimEnabling);
    }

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
    scroll->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(scroll, 1);

    setWidget(body);
    clearAnswers();
    showQuestions(m_questions);
}

void KnowledgeCheck::retranslateUi()
{
    setWindowTitle(tr("Проверка знаний")); // the mode's item follows the title
    toggleViewAction()->setToolTip(tr("Перед каждой командой «Выполнение» ответить, что она сделает с памятью"));
    for (std::size_t i = 0; i < ReferenceBox.size(); ++i) {
        HitButton[i]->setText(tr("Попадание"));
        FaultButton[i]->setText(tr("Прерывание"));
        m_victimLabel[i]->setText(tr("Выгружается:"));
        VictimBox[i]->setToolTip(tr("Страница, которая при прерывании уходит на диск"));
    }
    m_hint->setText(tr("Ответьте и дайте команду «Выполнение» (F5): ответы проверятся после неё."));
    m_heading->setText(tr("Последняя команда"));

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

void KnowledgeCheck::subscribe()
{
    TVMSimulator* w = &m_window;
    // A move in the history announces steps given before: they rebuild what
    // is shown, not the marks.
    const auto replay = [this] { return m_history.moving(); };
    connect(w, &TVMSimulator::simulationReset, this, [this, replay] {
        if (!replay()) {
            m_record.reset();
            m_taken = false;
        }
        invalidate();
    });
    connect(w, &TVMSimulator::runLoaded, this, [this, replay] {
        if (!replay()) {
            m_record.runLoaded();
            m_taken = false;
        }
        invalidate();
    });
    connect(w, &TVMSimulator::commandStarted, this, [this, replay](int row) {
        if (!replay())
            commandStarted(row);
        invalidate();
    });
    connect(w, &TVMSimulator::commandFinished, this, [this, replay] {
        if (!replay())
            commandFinished();
        invalidate();
    });
    connect(w, &TVMSimulator::commandUndone, this, [this, replay] {
        if (!replay()) {
            m_record.commandUndone(shownStep());
            m_taken = false;
        }
        invalidate();
    });
    connect(w, &TVMSimulator::aboutToCapture, this, &KnowledgeCheck::flush);
    // The run command's state decides whether anything is asked.
    connect(w->Run, &QAction::enabledChanged, this, &KnowledgeCheck::invalidate);
}

void KnowledgeCheck::commandStarted(int row)
{
    m_record.commandStarted();
    // The answers count for this command if they were given to its questions
    // as the window stands; each is used once.
    m_taken = active() && m_fresh && m_questions.row == row;
    if (m_taken) {
        m_takenQuestions = m_questions;
        m_takenAnswers = answers();
    }
    clearAnswers();
}

void KnowledgeCheck::commandFinished()
{
    const StepRecords& steps = m_recorder.steps();
    CheckStepMarks marks;
    if (active() && !steps.empty()) {
        // Unanswered, the questions still show their right answers.
        marks = m_taken ? MarkCommand(m_takenQuestions, m_takenAnswers, steps.back().summary)
                        : MarkCommand(CheckQuestions(), CheckAnswers{}, steps.back().summary);
    }
    m_record.commandMarked(shownStep(), marks);
    m_taken = false;
}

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

const CheckStepMarks* KnowledgeCheck::lastMarks() const
{
    const CheckStepMarks* marks = m_record.marksOf(shownStep());
    return marks && marks->done.kind != StepSummary::Kind::None ? marks : nullptr;
}

CheckAnswers KnowledgeCheck::answers() const
{
    CheckAnswers a{};
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int at = static_cast<int>(i) - (2 - m_questions.count); // control i asks reference at
        if (at < 0 || ReferenceBox[i]->isHidden())
            continue;
        CheckAnswer& answer = a[static_cast<std::size_t>(at)];
        if (HitButton[i]->isChecked())
            answer.said = CheckAnswer::Said::Hit;
        else if (FaultButton[i]->isChecked())
            answer.said = CheckAnswer::Said::Fault;
        if (answer.said == CheckAnswer::Said::Fault && VictimBox[i]->currentIndex() > 0)
            answer.victim = VictimBox[i]->currentData().toInt();
    }
    return a;
}

void KnowledgeCheck::invalidate()
{
    m_fresh = false;
    scheduleRefresh();
}

void KnowledgeCheck::scheduleRefresh()
{
    if (m_refreshPending || !active())
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(
        this, [this] { RunGuarded([this] { flush(); }); }, Qt::QueuedConnection);
}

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
    if (runnable && row >= 1 && row < listing.rowCount()) {
        InstructionRecord rec;
        ReadInstructionRow(listing, row, rec);
        const bool end = MeetsEndOfFile(rec.NextPage, rec.NextOffset, SimParams.InstructionsPerPage,
                                        SimParams.InstructionCount);
        std::vector<std::int32_t> pages;
        for (const FrameBook::Frame& f : m_recorder.frameBook().frames())
            pages.push_back(f.page);
        q = AskCommand(row, rec.DataPage, rec.NextPage, end, pages);
    } else {
        q.row = runnable ? -1 : 0;
    }
    const bool loaded = m_recorder.active();
    if (q != m_questions || loaded != m_questionsLoaded) {
        m_questions = q;
        m_questionsLoaded = loaded;
        clearAnswers();
        showQuestions(q);
    }
    m_fresh = true;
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
}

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
        if (at < 0)
            continue;
        victims->addItem(QString(), -1);
        const std::vector<FrameBook::Frame>& frames = m_recorder.frameBook().frames();
        for (const std::uint16_t page : q.candidates) {
            // A page that faults is not in memory: it never goes back itself.
            if (page == q.pages[static_cast<std::size_t>(at)])
                continue;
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
            victims->setItemText(k, page < 0     ? tr("— не выбрано —")
                                    : frame >= 0 ? tr("стр. %1 (кадр %2)").arg(page).arg(frame)
                                                 : tr("стр. %1 (после обращения к данным)").arg(page));
        }
    }
}

void KnowledgeCheck::victimEnabling()
{
    for (std::size_t i = 0; i < VictimBox.size(); ++i)
        VictimBox[i]->setEnabled(FaultButton[i]->isChecked());
}

void KnowledgeCheck::showResult()
{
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
        scheduleRefresh();
        break;
    default:
        break;
    }
    return QDockWidget::eventFilter(watched, event);
}

void KnowledgeCheck::shownChanged(bool shown)
{
    if (!shown) {
        m_statistics.setScore(QString());
        ScoreText->clear();
        ResultText->clear();
        return;
    }
    m_fresh = false;
    flush();
    // The dock and the separator beside it come out of the window's new
    // width, not out of its client area (DockArrangement).
}

int KnowledgeCheck::addedWidth() const
{
    const auto* docks = m_window.findChild<const DockArrangement*>(QString(), Qt::FindDirectChildrenOnly);
    return docks ? docks->addedWidth(this) : 0;
}

void KnowledgeCheck::setDockWidth(int width)
{
    setFixedWidth(std::max(width, DockWidth));
}
