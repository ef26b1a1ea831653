// The sentence that explains a run command, fed to the recorder as the
// window's events: which reference faulted, and why its victim was chosen
// under each strategy, with the figures that decided it.
#include "analysis/RunRecorder.h"
#include "analysis/StepwiseMemory.h"

#include <QtTest>

#include <algorithm>
#include <random>

namespace {

// Plays a script of events separated by blanks:
//   L<n>            Load with n frames, and its reference of page 0
//   C<s>            a run command under the strategy of key s (Clru, Cclock, …)
//   H<p>,<f>        a hit: page p in frame f
//   X<p>,<f>,<e>    a fault: page p brought into frame f, page e evicted
//   K<v>[,<c>...]   CLOCK's hand stopped at frame v after clearing frames c...
//   F               the command made its references
//   U               undo
void play(RunRecorder& r, const QString& script)
{
    // Blanks only separate events and empty parts are dropped, so an empty script plays nothing
    // and " U" is a single undo. Events reach the recorder strictly in the order written.
    for (const QString& event : script.split(' ', Qt::SkipEmptyParts)) {
        const QStringList n = event.mid(1).split(',', Qt::SkipEmptyParts);
        // A missing number reads as 0, because value() gives an empty string past the end and
        // toInt() turns that into 0. A short event therefore plays with zeros instead of stopping
        // the test.
        const auto at = [&n](int i) { return n.value(i).toInt(); };
        const auto page = [&at](int i) { return static_cast<std::uint16_t>(at(i)); };
        switch (event.at(0).toLatin1()) {
        case 'L':
            // The Load's own reference hits page 0 in frame 0 and belongs to step 0. This is why
            // page 0 starts with "шаг 0" under LRU and frame 0 with a counter of 1 under LFU,
            // while the other frames start untouched.
            r.runLoaded(at(0));
            r.pageReferenced(0, false, 0);
            break;
        case 'C': r.commandStarted(1, StrategyFromKey(event.mid(1)).value()); break;
        case 'H': r.pageReferenced(page(0), false, at(1)); break;
        // The page-in is told before the reference that caused it, so the recorder sees the new
        // page in its frame before counting the access. X5,1,1 becomes pageIn(5, 1, 1), then
        // pageReferenced(5, true, 1).
        case 'X':
            r.pageIn(page(0), at(1), at(2));
            r.pageReferenced(page(0), true, at(1));
            break;
        // The first number is where the hand stopped and the cleared frames start at index 1: K2,1
        // gives frame 2 and {1}, K1 gives frame 1 and an empty list. The event has to stand right
        // before its X.
        case 'K': {
            std::vector<std::int32_t> cleared;
            for (int i = 1; i < n.size(); ++i)
                cleared.push_back(at(i));
            r.clockVictimChosen(at(0), cleared);
            break;
        }
        case 'F': r.commandFinished(false); break;
        case 'U': r.commandUndone(); break;
        // QFAIL marks the test as failed but returns from play alone; the calling test function
        // goes on to its next statement.
        default: QFAIL(qPrintable("unknown event " + event));
        }
    }
}

} // namespace

// Lets StrategyId travel through a QTest data column and QFETCH. The macro specializes a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(StrategyId)

class TestExplanation : public QObject {
    Q_OBJECT
private slots:
    // Steps in the expected sentences can be counted from the script: L is step 0 and each C adds
    // one. Only the last command is explained; the earlier ones just build up the figures its
    // sentence quotes.
    void sentences_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("explanation");

        // LRU: steps 1..5 touch frames 1, 2, 3, 0, 2; frame 1 is the oldest.
        QTest::newRow("LRU names the ages of the oldest pages")
            << "L4 Clru H1,1 F Clru H2,2 F Clru H3,3 F Clru H0,0 F Clru H2,2 F Clru X5,1,1 F"
            << "Стр. 5 — страничное прерывание при выборке следующей команды: загружена в кадр 1, "
               "выгружена стр. 1. LRU: её последнее обращение давнее всех — шаг 1; стр. 3 — шаг 3, "
               "стр. 0 — шаг 4, стр. 2 — шаг 5.";
        // Pages 1 and 2 were never referenced, so they are older than page 0 with its step 0.
        // Between those two the lower frame goes first, hence page 1 as the victim and page 2 at
        // the head of the list.
        QTest::newRow("LRU, pages of the Load never referenced")
            << "L3 Clru X5,1,1 F"
            << "Стр. 5 — страничное прерывание при выборке следующей команды: загружена в кадр 1, "
               "выгружена стр. 1. LRU: к ней не обращались после Загрузки (из таких первым уходит кадр с "
               "меньшим номером); стр. 2 — не обращались, стр. 0 — шаг 0.";

        // LFU: counters f0 2, f1 1 (step 1), f2 0, f3 1 (step 3).
        const QString lfu = "L4 Clfu H1,1 F Clfu H0,0 F Clfu H3,3 F";
        // Frame 0 stands at 2 from the Load's reference plus step 2. The fault does not reset a
        // counter: page 6 takes over frame 2's 0, and its own reference makes it 1.
        QTest::newRow("LFU, the one smallest counter, inherited by the page")
            << lfu + " Clfu X6,2,2 F"
            << "Стр. 6 — страничное прерывание при выборке следующей команды: загружена в кадр 2, "
               "выгружена стр. 2. LFU: наименьший счётчик — 0, у кадра 2. Счётчик принадлежит кадру: "
               "стр. 6 наследует 0, с этим обращением — 1.";
        // Frame 2 then reaches 1 at step 4: frames 1, 3 and 2 share it.
        QTest::newRow("LFU, a tie broken by who reached the counter first")
            << lfu + " Clfu X6,2,2 F Clfu X7,1,1 F"
            << "Стр. 7 — страничное прерывание при выборке следующей команды: загружена в кадр 1, "
               "выгружена стр. 1. LFU: наименьший счётчик — 1, у кадров 1, 3, 2; первым до него дошёл кадр 1 "
               "(шаг 1; кадр 3 — шаг 3, кадр 2 — шаг 4) — последняя строка таблицы. Счётчик принадлежит "
               "кадру: стр. 7 наследует 1, с этим обращением — 2.";
        // Frame 0 already has 1 from the Load's reference, so only frames 1 and 2 share the 0.
        // Both have had it since the Load, which leaves the frame number to decide.
        QTest::newRow("LFU, a tie among the frames of the Load")
            << "L3 Clfu X5,1,1 F"
            << "Стр. 5 — страничное прерывание при выборке следующей команды: загружена в кадр 1, "
               "выгружена стр. 1. LFU: наименьший счётчик — 0, у кадров 1, 2; первым до него дошёл кадр 1 "
               "(с Загрузки, номер меньше; кадр 2 — с Загрузки) — последняя строка таблицы. Счётчик "
               "принадлежит кадру: стр. 5 наследует 0, с этим обращением — 1.";
        // Five frames, 1 to 5, share the 0. The sentence writes out the victim and three others
        // and only counts the rest: 5 - 4 = 1.
        QTest::newRow("LFU, a tie wider than the sentence lists")
            << "L6 Clfu X7,1,1 F"
            << "Стр. 7 — страничное прерывание при выборке следующей команды: загружена в кадр 1, "
               "выгружена стр. 1. LFU: наименьший счётчик — 0, у кадров 1, 2, 3, 4 и ещё 1; первым до него "
               "дошёл кадр 1 (с Загрузки, номер меньше; кадр 2 — с Загрузки, кадр 3 — с Загрузки, кадр 4 — "
               "с Загрузки) — последняя строка таблицы. Счётчик принадлежит кадру: стр. 7 наследует 0, с "
               "этим обращением — 1.";

        // The hit on page 1 at step 1 must leave the order alone, since FIFO goes by loading and
        // not by use.
        QTest::newRow("FIFO, a page of the Load")
            << "L3 Cfifo H1,1 F Cfifo X3,0,0 F"
            << "Стр. 3 — страничное прерывание при выборке следующей команды: загружена в кадр 0, "
               "выгружена стр. 0. FIFO: из страниц в памяти она загружена первой — при Загрузке, как и стр. 1, "
               "2; Загрузка заполняет кадры по порядку с 0, поэтому из них первой уходит страница кадра с "
               "меньшим номером.";
        // Steps 1 to 3 replace all three pages of the Load, so at step 4 the oldest page is 3,
        // brought in at step 1, and the sentence names a step instead of the Load.
        QTest::newRow("FIFO, a page brought in later")
            << "L3 Cfifo X3,0,0 F Cfifo X4,1,1 F Cfifo X5,2,2 F Cfifo X6,0,3 F"
            << "Стр. 6 — страничное прерывание при выборке следующей команды: загружена в кадр 0, "
               "выгружена стр. 3. FIFO: из страниц в памяти она загружена первой — на шаге 1.";

        // Pages 3 and 4 came in at step 1, the data page first.
        QTest::newRow("FIFO, two pages of one command")
            << "L2 Cfifo X3,0,0 X4,1,1 F Cfifo X5,0,3 F"
            << "Стр. 5 — страничное прерывание при выборке следующей команды: загружена в кадр 0, "
               "выгружена стр. 3. FIFO: из страниц в памяти она загружена первой — на шаге 1, раньше стр. 4 "
               "того же шага: команда сначала обращается к данным, затем выбирается следующая.";
        // Steps 1 and 2 have evicted pages 0 and 1, so page 2 is the last one left from the Load.
        // With nothing to share its place, the sentence drops both the list and the rule about the
        // lower frame.
        QTest::newRow("FIFO, the last page of the Load")
            << "L3 Cfifo X3,0,0 F Cfifo X4,1,1 F Cfifo X5,2,2 F"
            << "Стр. 5 — страничное прерывание при выборке следующей команды: загружена в кадр 2, "
               "выгружена стр. 2. FIFO: из страниц в памяти она загружена первой — при Загрузке.";
        // Five other pages came with the Load; three are named and the remaining two are counted.
        QTest::newRow("FIFO, more pages of the Load than listed")
            << "L6 Cfifo X7,0,0 F"
            << "Стр. 7 — страничное прерывание при выборке следующей команды: загружена в кадр 0, "
               "выгружена стр. 0. FIFO: из страниц в памяти она загружена первой — при Загрузке, как и стр. 1, "
               "2, 3 и ещё 2; Загрузка заполняет кадры по порядку с 0, поэтому из них первой уходит страница "
               "кадра с меньшим номером.";

        QTest::newRow("RND")
            << "L4 Crnd X9,2,2 F"
            << "Стр. 9 — страничное прерывание при выборке следующей команды: загружена в кадр 2, "
               "выгружена стр. 2. RND: кадр выбран случайно среди кадров 0–3.";

        QTest::newRow("CLOCK, the hand clears one frame")
            << "L3 Cclock K2,1 X4,2,2 F"
            << "Стр. 4 — страничное прерывание при выборке следующей команды: загружена в кадр 2, "
               "выгружена стр. 2. CLOCK: стрелка сбросила бит обращения кадра 1 и остановилась на кадре 2 "
               "— его бит был сброшен.";
        // Frame 0 is both the stop and one of the cleared frames, which is what tells a full round
        // from a short sweep: the hand cleared 0, 1 and 2 and came back to 0.
        QTest::newRow("CLOCK, the hand goes round")
            << "L3 Cclock K0,0,1,2 X3,0,0 F"
            << "Стр. 3 — страничное прерывание при выборке следующей команды: загружена в кадр 0, "
               "выгружена стр. 0. CLOCK: стрелка сбросила биты обращения кадров 0, 1, 2, обошла круг и "
               "остановилась на кадре 0 — его бит она уже сбросила.";
        // A long list is cut to its first three frames and its last, with the total in brackets.
        QTest::newRow("CLOCK, more frames cleared than listed")
            << "L6 Cclock K0,0,1,2,3,4,5 X7,0,0 F"
            << "Стр. 7 — страничное прерывание при выборке следующей команды: загружена в кадр 0, "
               "выгружена стр. 0. CLOCK: стрелка сбросила биты обращения кадров 0, 1, 2, …, 5 (всего 6), "
               "обошла круг и остановилась на кадре 0 — его бит она уже сбросила.";
        QTest::newRow("CLOCK, the hand on a clear bit")
            << "L3 Cclock K1 X4,1,1 F"
            << "Стр. 4 — страничное прерывание при выборке следующей команды: загружена в кадр 1, "
               "выгружена стр. 1. CLOCK: стрелка стояла на кадре 1, и его бит обращения был сброшен.";
        // The hand's choice belongs to the fault right after it, and only
        // to a fault in the frame it chose.
        QTest::newRow("CLOCK without the hand's choice")
            << "L3 Cclock K2 X4,1,1 F"
            << "Стр. 4 — страничное прерывание при выборке следующей команды: загружена в кадр 1, "
               "выгружена стр. 1 (CLOCK).";
        // The frame matches this time, but the choice was made in step 1, which had no fault. It
        // must not leak into step 2, so the sentence ends with the bare strategy name.
        QTest::newRow("CLOCK, a choice of the command before")
            << "L3 Cclock K1 F Cclock X4,1,1 F"
            << "Стр. 4 — страничное прерывание при выборке следующей команды: загружена в кадр 1, "
               "выгружена стр. 1 (CLOCK).";

        // With two references in a command the first is the data access and the second the fetch
        // of the next instruction; a lone reference is explained as the fetch. Once there is a
        // fault, each reference gets its own line.
        QTest::newRow("the data access faults, the next instruction hits")
            << "L2 Cfifo X3,1,1 H0,0 F"
            << "Стр. 3 — страничное прерывание при обращении к данным: загружена в кадр 1, выгружена стр. 1. "
               "FIFO: из страниц в памяти она загружена первой — при Загрузке, как и стр. 0; Загрузка заполняет "
               "кадры по порядку с 0, поэтому из них первой уходит страница кадра с меньшим номером.\n"
               "Стр. 0 в памяти (кадр 0) — попадание.";
        QTest::newRow("the data access hits, the next instruction faults")
            << "L2 Crnd H1,1 X3,0,0 F"
            << "Стр. 1 в памяти (кадр 1) — попадание.\n"
               "Стр. 3 — страничное прерывание при выборке следующей команды: загружена в кадр 0, "
               "выгружена стр. 0. RND: кадр выбран случайно среди кадров 0–1.";
        // The second fault's figures follow the first page-in.
        QTest::newRow("two faults in one command")
            << "L2 Clru H1,1 F Clru X3,0,0 X4,1,1 F"
            << "Стр. 3 — страничное прерывание при обращении к данным: загружена в кадр 0, выгружена стр. 0. "
               "LRU: её последнее обращение давнее всех — шаг 0; стр. 1 — шаг 1.\n"
               "Стр. 4 — страничное прерывание при выборке следующей команды: загружена в кадр 1, "
               "выгружена стр. 1. LRU: её последнее обращение давнее всех — шаг 1; стр. 3 — шаг 2.";
        // Without a fault the references are joined by a semicolon on one line, instead of the
        // line break used above.
        QTest::newRow("hits only keep one sentence")
            << "L2 Clru H1,1 H0,0 F" << "Стр. 1 в памяти (кадр 1) — попадание; стр. 0 в памяти (кадр 0) — попадание.";
        // A victim the bookkeeping does not know gets no figures.
        QTest::newRow("a frame outside the memory")
            << "L2 Clru X3,5,1 F"
            << "Стр. 3 — страничное прерывание при выборке следующей команды: загружена в кадр 5, "
               "выгружена стр. 1 (LRU).";
    }
    // Each row gets a fresh recorder, so no figures carry over from one script to the next. QTEST
    // compares with the column of the given name, which has to match the one declared in the data
    // function.
    void sentences()
    {
        QFETCH(QString, script);
        RunRecorder r;
        play(r, script);
        QTEST(r.explanation(), "explanation");
    }

    void sentenceAfterUndoIsTheSame_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("between"); // events between the command and its undo
        QTest::newRow("LFU tie") << "L4 Clfu H1,1 F Clfu H0,0 F Clfu H3,3 F Clfu X6,2,2 F" << "Clfu X7,1,1 F" << "";
        QTest::newRow("LRU, two faults") << "L3 Clru H1,1 F Clru H2,2 F" << "Clru X3,0,0 X4,1,1 F" << "";
        // The L4 comes after the command, so the undo has to bring back the three-frame book from
        // behind a Load with a different number of frames.
        QTest::newRow("FIFO, across a Load") << "L3 Cfifo X3,0,0 F Cfifo X4,1,1 F" << "Cfifo X5,2,2 F" << "L4";
        QTest::newRow("LRU, across two Loads") << "L3 Clru H2,2 F" << "Clru X5,1,1 X6,0,0 F" << "L2 L5";
        // There is no F: the undo arrives while the command is still open, and its page-in and
        // reference must be taken back all the same.
        QTest::newRow("LFU, a command cut short") << "L3 Clfu H2,2 F Clfu X4,1,1 F" << "Clfu X5,0,0" << "";
    }
    void sentenceAfterUndoIsTheSame()
    {
        // The command, undone (after a Load too) and given again, is
        // explained by the same figures: the bookkeeping came back exactly.
        QFETCH(QString, before);
        QFETCH(QString, command);
        QFETCH(QString, between);
        RunRecorder r;
        play(r, before);
        // A copy, not a reference, so that the events played next cannot change what the book is
        // compared with after the undo.
        const FrameBook book = r.frameBook();
        play(r, command);
        const QString first = r.explanation();
        play(r, between + " U");
        // Comparing the whole book also catches leftovers that the repeated sentence would not
        // quote, such as the figures of another strategy.
        QVERIFY(r.frameBook() == book);
        play(r, command);
        QCOMPARE(r.explanation(), first);
    }

    // The frame book keeps the figures of every strategy of the window at
    // once, several times cheaper than the policies told of the same events
    // (bench/framebook_bench.cpp); the stepwise memory is its reference. On
    // random runs of commands of one or two references, with the victims
    // the memory chooses, the book's figures are the policy's, in the steps
    // of the run: the victim's, and the frames the sentence lists beside it.
    void bookFollowsTheStepwiseMemory_data()
    {
        QTest::addColumn<StrategyId>("strategy");
        for (const StrategyId s : {StrategyId::Lru, StrategyId::Lfu, StrategyId::Fifo, StrategyId::Rnd})
            QTest::newRow(qPrintable(StrategyKey(s))) << s;
    }
    void bookFollowsTheStepwiseMemory()
    {
        QFETCH(StrategyId, strategy);
        // The fixed seed makes every run play the same sequences, so a failure can be repeated.
        std::mt19937 gen(5);
        int faults = 0;
        for (int trial = 0; trial < 100; ++trial) {
            // This gives 2 to 12 pages and, below, 1 to pages - 1 frames. There is always at least
            // one page more than fits, so faults can occur in any trial.
            const int pages = 2 + int(gen() % 11);
            const int frames = 1 + int(gen() % unsigned(pages - 1));
            std::vector<PageNumber> refs{0}; // the Load's own reference
            const std::size_t length = 1 + gen() % 80;
            // About a third of the references go to any page, the rest to the first frames + 2
            // pages: with 10 pages and 3 frames, to pages 0 to 4. A set slightly larger than the
            // memory mixes hits with frequent faults.
            while (refs.size() <= length)
                refs.push_back(PageNumber(gen() % 3 == 0 ? gen() % pages : gen() % std::min(pages, frames + 2)));
            PolicySetup setup;
            // The setup keeps a bare pointer into refs, which is complete by now; adding to the
            // vector later could move its storage and leave the pointer dangling.
            setup.references = refs.data();
            setup.referenceCount = refs.size();
            setup.seed = 1 + std::uint64_t(trial);
            StepwiseMemory memory(strategy, frames, pages, setup);
            FrameBook book;
            book.load(frames);
            std::vector<int> commandOf; // by reference: the step of the run that made it
            // A step of the memory in the steps of the run: its figures
            // number the references, the Load's before all of them.
            const auto stepOf = [&commandOf](std::int64_t reference) {
                // A negative figure stands for something that dates from the Load itself, before
                // reference 0, and becomes -1. Otherwise two references of one command map to the
                // same step.
                return reference < 0 ? -1 : commandOf[std::size_t(reference)];
            };
            int command = 0;
            // The inner loop advances i, while this one counts commands. Command 0 is the Load
            // with its single reference; the others take one or two, cut off at the end of refs.
            for (std::size_t i = 0; i < refs.size(); ++command) {
                if (command > 0)
                    book.beginCommand();
                const std::size_t end = std::min(refs.size(), i + (command == 0 ? 1 : 1 + gen() % 2));
                for (; i < end; ++i) {
                    const int page = int(refs[i]);
                    const bool fault = memory.frameOf(page) < 0;
                    int victim = -1;
                    if (fault) {
                        ++faults;
                        // The victim and all figures are read before memory.reference() below,
                        // which makes the replacement and so changes them.
                        victim = memory.nextVictim();
                        std::vector<std::pair<VictimFigures, int>> others;
                        for (int f = 0; f < frames; ++f) {
                            if (f != victim)
                                others.push_back({memory.policy().figures(f, memory.steps()), f});
                        }
                        const VictimFigures v = memory.policy().figures(victim, memory.steps());
                        // The book is asked at the same moment, before its own pageIn puts the new
                        // page into the victim's frame.
                        const VictimReason r = book.reasonFor(strategy, victim);
                        QVERIFY(r.known);
                        switch (strategy) {
                        case StrategyId::Lru: {
                            QCOMPARE(r.step, stepOf(v.value));
                            // Sorting uses the raw reference numbers, not steps. Two pages touched
                            // by one command share a step, and those untouched since the Load
                            // share -1, so steps alone would not settle their order.
                            std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) {
                                return a.first.value < b.first.value;
                            });
                            QCOMPARE(int(r.listed), std::min<int>(int(others.size()), VictimReason::Listed));
                            for (int k = 0; k < r.listed; ++k) {
                                // Under LRU the ids are pages, so the frame has to be translated;
                                // under LFU below they are the frames themselves.
                                QCOMPARE(int(r.ids[std::size_t(k)]), memory.pageIn(others[std::size_t(k)].second));
                                QCOMPARE(r.steps[std::size_t(k)], stepOf(others[std::size_t(k)].first.value));
                            }
                            break;
                        }
                        case StrategyId::Lfu: {
                            QCOMPARE(qint64(r.counter), v.value);
                            QCOMPARE(r.step, stepOf(v.since));
                            // Only frames that tie with the victim's counter stay, ordered by when
                            // they reached it. The count checked below includes the victim, hence
                            // the 1 added to the others.
                            others.erase(std::remove_if(others.begin(), others.end(),
                                                        [&v](const auto& o) { return o.first.value != v.value; }),
                                         others.end());
                            std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) {
                                return a.first.since < b.first.since;
                            });
                            QCOMPARE(r.count, 1 + int(others.size()));
                            QCOMPARE(int(r.listed), std::min<int>(int(others.size()), VictimReason::Listed));
                            for (int k = 0; k < r.listed; ++k) {
                                QCOMPARE(int(r.ids[std::size_t(k)]), others[std::size_t(k)].second);
                                QCOMPARE(r.steps[std::size_t(k)], stepOf(others[std::size_t(k)].first.since));
                            }
                            break;
                        }
                        // FIFO gives pages of the Load step 0, where stepOf says -1; LRU above
                        // keeps the -1 to tell "never referenced" from step 0.
                        case StrategyId::Fifo: QCOMPARE(r.step, std::max(stepOf(v.value), 0)); break;
                        default: QCOMPARE(qint64(r.count), v.value); break;
                        }
                    }
                    const StepOutcome out = memory.reference(page);
                    // Appended once per reference, so the index equals the reference number. The
                    // figures read above concern earlier references only, whose entries are
                    // already there.
                    commandOf.push_back(command);
                    QCOMPARE(out.fault, fault);
                    if (fault) {
                        // Confirms that the victim announced by nextVictim() is the one really
                        // replaced; under RND this means asking must not change the draw.
                        QCOMPARE(out.frame, victim);
                        book.pageIn(std::uint16_t(page), out.frame, command);
                    }
                    book.reference(std::uint16_t(page), out.frame, command);
                    QCOMPARE(book.frames()[std::size_t(out.frame)].page, page);
                }
            }
        }
        // The figures are compared only on faults, so this keeps the test from passing with hardly
        // anything checked.
        QVERIFY(faults > 500);
    }
};

// No window is needed, so the test runs on a QCoreApplication. The moc file is included because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestExplanation)
#include "tst_explanation.moc"
