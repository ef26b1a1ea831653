// The whole program from the keyboard: the menus' mnemonics, Alt and F10,
// the command keys (each its own command, nothing while the command is
// disabled, none on a key a control needs), the focus after an undo, the
// Tab order by the controls' places, the parameter dialog's editing keys,
// and a run started by keys alone against the same run by clicks.
#include "features/KeyboardAccess.h"
#include "features/HelpWindow.h"
#include "features/RunLogPanel.h"
#include "features/StatisticsBox.h"
#include "platform/FilteredEdit.h"
#include "io/Language.h"
#include "platform/ListBox.h"
#include "platform/RadioGroup.h"
#include "model/Random.h"
#include "platform/SavePictureDialog.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/VertGrid1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/WindowState.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <map>
#include <optional>

namespace {

const QStringList Parameters = {"7", "30", "10", "4", "5"};

// How far the window is taken before a key is pressed.
enum Stage { Fresh, Listed, Loaded, OneRun };

// Closes every modal dialog that opens while it lives, and names it.
class ModalCloser {
public:
    ModalCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                seen << d->objectName();
                d->reject();
            }
        });
        m_timer.start(5);
    }
    QStringList seen;

private:
    QTimer m_timer;
};

// The window with its features, shown and active, taken to a stage.
struct Fixture {
    TVMSimulator w;
    SimulatorFeatures& f = attachFeatures(w);

    bool show()
    {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }
    bool reach(Stage stage)
    {
        if (stage >= Listed)
            runParameterCommand(w, Parameters);
        if (stage >= Loaded)
            w.LoadClick();
        if (stage >= OneRun)
            w.RunClick();
        // The closed dialog gives the keyboard back to the window.
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == &w; });
    }
    QWidget* focus() { return QApplication::focusWidget() ? QApplication::focusWidget() : &w; }
    void press(const QKeySequence& key)
    {
        const Qt::Key code = key[0].key();
        // QTest's key clicks know Latin keys only; a Cyrillic letter goes
        // with its text.
        if (code < 0x80 || code > 0xffff)
            QTest::keyClick(focus(), code, key[0].keyboardModifiers());
        else
            QTest::sendKeyEvent(QTest::Click, focus(), code, QString(QChar(code).toLower()),
                                key[0].keyboardModifiers());
    }
};

// The mnemonic letter of a menu item's text: the character after its one
// '&' (not "&&"), upper case; a null character when it has none, and '?'
// when it has more than one.
QChar markOf(const QString& text)
{
    QChar mark;
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (!mark.isNull())
            return QLatin1Char('?');
        mark = text.at(i + 1).toUpper();
    }
    return mark;
}

// Every level of the menu bar has each item marked once, letters unique.
void checkMnemonics(const QList<QAction*>& level, const QString& where)
{
    QHash<QChar, QString> taken;
    for (const QAction* a : level) {
        if (a->isSeparator())
            continue;
        const QChar mark = markOf(a->text());
        const QString item = where + " → " + shownText(a);
        QVERIFY2(!mark.isNull() && mark != QLatin1Char('?'), qPrintable(item + ": " + a->text()));
        QVERIFY2(!taken.contains(mark),
                 qPrintable(QString("%1 and %2 share %3").arg(taken.value(mark), item).arg(mark)));
        taken.insert(mark, item);
        if (a->menu()) {
            checkMnemonics(a->menu()->actions(), item);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

// The key of a menu item at the bar: Alt and its letter.
QKeySequence altKey(QChar letter)
{
    return QKeySequence(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(letter.toUpper().unicode())));
}

// A letter typed into an open menu.
void typeInto(QWidget* popup, QChar letter)
{
    QTest::sendKeyEvent(QTest::Click, popup, static_cast<Qt::Key>(letter.toUpper().unicode()), QString(letter.toLower()),
                        Qt::NoModifier);
}

// Every key the main window gives a command: its actions (the menus', the
// window's own), its shortcuts, its buttons' keys and the bar's mnemonics.
std::multimap<QString, QString> windowKeys(TVMSimulator& w)
{
    std::multimap<QString, QString> keys;
    const auto add = [&keys](const QKeySequence& key, const QString& what) {
        if (!key.isEmpty())
            keys.emplace(key.toString(QKeySequence::PortableText), what);
    };
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (const QAction* a : actions) {
            for (const QKeySequence& key : a->shortcuts())
                add(key, shownText(a));
            if (a->menu())
                walk(a->menu()->actions());
        }
    };
    walk(w.menuBar()->actions());
    for (QAction* a : w.menuBar()->actions())
        add(altKey(markOf(a->text())), "Alt: " + shownText(a));
    for (QWidget* widget : w.findChildren<QWidget*>()) {
        if (widget->window() != &w || qobject_cast<QMenu*>(widget))
            continue;
        for (const QAction* a : widget->actions()) {
            if (!w.menuBar()->actions().contains(a))
                add(a->shortcut(), shownText(a));
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button->shortcut(), button->text());
    }
    for (const QShortcut* s : w.findChildren<QShortcut*>()) {
        auto* owner = qobject_cast<QWidget*>(s->parent());
        if (owner && owner->window() == &w)
            add(s->key(), s->objectName());
    }
    return keys;
}

// The places of the client area's controls, as the Tab key reaches them.
QList<QWidget*> tabChain(TVMSimulator& w)
{
    QList<QWidget*> chain;
    QWidget* area = w.clientArea();
    for (QWidget* x = w.nextInFocusChain(); x && x != &w; x = x->nextInFocusChain()) {
        if (x->window() == &w && area->isAncestorOf(x) && (x->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
            && !x->focusProxy())
            chain << x;
    }
    return chain;
}

QWidget* unitOf(QWidget* area, QWidget* w)
{
    while (w->parentWidget() != area)
        w = w->parentWidget();
    return w;
}

QWidget* tabBarOf(QTabWidget* panel)
{
    return panel->findChild<QTabBar*>();
}

// Every menu item's text as it stands, marks included, by its place.
QStringList menuTexts(const QList<QAction*>& level, const QString& where = "bar")
{
    QStringList texts;
    for (int i = 0; i < level.size(); ++i) {
        const QAction* a = level.at(i);
        const QString place = where + "/" + QString::number(i);
        texts << place + ": " + a->text();
        if (a->menu())
            texts += menuTexts(a->menu()->actions(), place);
    }
    return texts;
}

// The keys of the window's commands, the menu bar's mnemonics left out.
QStringList keysOfCommands(TVMSimulator& w)
{
    QStringList keys;
    for (const auto& [key, owner] : windowKeys(w)) {
        if (!owner.startsWith("Alt: "))
            keys << key;
    }
    return keys;
}

// Another language with other letters: every Russian text in Latin letters
// ("Загрузка" → "Zagruzka"), so that the marks meet other collisions.
class LatinTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        static const QStringList latin = {"a", "b", "v", "g", "d", "e", "zh", "z", "i", "y", "k",
                                          "l", "m", "n", "o", "p", "r", "s", "t", "u", "f", "kh",
                                          "ts", "ch", "sh", "shch", "", "y", "", "e", "yu", "ya"};
        const QString text = QString::fromUtf8(source);
        QString out;
        bool cyrillic = false;
        for (const QChar c : text) {
            const QChar lower = c.toLower();
            if (lower >= QChar(0x0430) && lower <= QChar(0x044F)) {
                cyrillic = true;
                QString l = latin.at(lower.unicode() - 0x0430);
                out += c.isUpper() && !l.isEmpty() ? l.at(0).toUpper() + l.mid(1) : l;
            } else if (lower == QChar(0x0451)) { // ё
                cyrillic = true;
                out += c.isUpper() ? "Yo" : "yo";
            } else {
                out += c;
            }
        }
        return cyrillic ? out : QString();
    }
};

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private:
    QStringList m_messages;
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

private slots:
    void init()
    {
        m_messages.clear();
        m_catcher.emplace(m_messages);
        SeedRandom(7);
    }
    void cleanup()
    {
        m_catcher.reset();
        // A failed check may leave the program's English behind.
        if (CurrentLanguage() != Language::Russian)
            SwitchLanguage(Language::Russian);
    }

    // Every menu and item has a letter of its own in its level, the texts
    // read as before, and the window without its features keeps its texts.
    void mnemonics()
    {
        {
            TVMSimulator plain;
            QStringList texts;
            for (const QAction* a : plain.menuBar()->actions())
                texts << a->text();
            QCOMPARE(texts, (QStringList{"Инициализация", "Загрузка", "Выполнение", "Авторы", "Выход"}));
            QCOMPARE(plain.Simparameters1->text(), QString("Параметры Симулятора"));
            QVERIFY(plain.Run->shortcut().isEmpty());
        }
        Fixture x;
        QCoreApplication::processEvents();
        TVMSimulator& w = x.w;
        checkMnemonics(w.menuBar()->actions(), "menu bar");
        if (QTest::currentTestFailed())
            return;
        QStringList bar;
        for (const QAction* a : w.menuBar()->actions())
            bar << a->text();
        QCOMPARE(bar.mid(0, 5), (QStringList{"&Инициализация", "&Загрузка", "&Выполнение", "&Авторы", "Вы&ход"}));
        QCOMPARE(bar.mid(5, 4), (QStringList{"&Прогон", "Ви&д", "Зада&ние", "&Справка"}));
        QCOMPARE(w.Simparameters1->text(), QString("&Параметры Симулятора"));
        QCOMPARE(w.Erase1->text(), QString("&Сброс параметров"));
        QCOMPARE(x.f.LogPanel->showAction()->text(), QString("&Журнал"));
        QCOMPARE(x.f.HelpAction->text(), QString("&Руководство пользователя"));

        // Items added later get theirs too: a mark taken already moves on,
        // an ampersand stays one.
        QMenu* extra = w.menuBar()->addMenu("Проба");
        QAction* one = extra->addAction("Один шаг");
        QCoreApplication::processEvents();
        QAction* again = extra->addAction("&Ось");
        QAction* amp = extra->addAction("Шаг && ось");
        QAction* digits = extra->addAction("123");
        QCoreApplication::processEvents();
        checkMnemonics(w.menuBar()->actions(), "menu bar");
        QCOMPARE(shownText(extra->menuAction()), QString("Проба"));
        QCOMPARE(one->text(), QString("&Один шаг"));
        QCOMPARE(again->text(), QString("О&сь"));
        QCOMPARE(amp->text(), QString("&Шаг && ось"));
        QCOMPARE(shownText(amp), QString("Шаг & ось"));
        QCOMPARE(digits->text(), QString("&123"));
        // A renamed item is marked again.
        one->setText("Два");
        QCoreApplication::processEvents();
        QCOMPARE(one->text(), QString("&Два"));
    }

    // After a change of language every item has a letter of its own again,
    // made for its new text, a mnemonic and the command keys work, the
    // tooltips made from the buttons' texts follow; back in Russian every
    // text and mark is as before.
    void mnemonicsFollowTheLanguage_data()
    {
        QTest::addColumn<bool>("program");
        QTest::newRow("the program's English") << true;
        QTest::newRow("Latin letters") << false;
    }
    void mnemonicsFollowTheLanguage()
    {
        QFETCH(bool, program);
        Fixture x;
        QVERIFY(x.show());
        QVERIFY(x.reach(Listed));
        TVMSimulator& w = x.w;
        QPushButton* compare = x.f.StatBox->CompareBtn;
        const QStringList russian = menuTexts(w.menuBar()->actions());
        const QStringList keys = keysOfCommands(w);
        LatinTranslator latin;
        // As a switch does it: the translator, then the notifier.
        const auto speak = [&](Language language) {
            bool switched = true;
            if (program) {
                switched = SwitchLanguage(language);
            } else {
                if (language == Language::English)
                    QCoreApplication::installTranslator(&latin);
                else
                    QCoreApplication::removeTranslator(&latin);
                emit LanguageNotifier::instance().changed(language);
            }
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            return switched;
        };

        QVERIFY(speak(Language::English));
        if (program && shownText(w.Load) == "Загрузка") {
            QVERIFY(speak(Language::Russian));
            QSKIP("the program's translation has no English menus yet");
        }
        QVERIFY(menuTexts(w.menuBar()->actions()) != russian);
        checkMnemonics(w.menuBar()->actions(), "menu bar");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(keysOfCommands(w), keys);
        QCOMPARE(compare->toolTip(), compare->text() + " (Ctrl+K)");
        QSignalSpy loads(&w, &TVMSimulator::runLoaded);
        QSignalSpy runs(&w, &TVMSimulator::commandStarted);
        x.press(altKey(markOf(w.Load->text())));
        QTRY_COMPARE(loads.count(), 1);
        x.press(QKeySequence(Qt::Key_F5));
        QTRY_COMPARE(runs.count(), 1);

        QVERIFY(speak(Language::Russian));
        QCOMPARE(menuTexts(w.menuBar()->actions()), russian);
        QCOMPARE(compare->toolTip(), QString("Сравнить стратегии (Ctrl+K)"));
        QCOMPARE(keysOfCommands(w), keys);
    }

    // Alt and a letter at the bar, then a letter in the menu, reach the
    // command.
    void mnemonicKeys_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("command");
        QTest::newRow("Загрузка") << "З" << "load";
        QTest::newRow("Инициализация → Сброс параметров") << "ИС" << "reset";
        QTest::newRow("Инициализация → Параметры Симулятора") << "ИП" << "parameters";
        QTest::newRow("Вид → Журнал") << "ДЖ" << "log";
        QTest::newRow("Справка → Руководство") << "СР" << "help";
    }
    void mnemonicKeys()
    {
        QFETCH(QString, letters);
        QFETCH(QString, command);
        Fixture x;
        QVERIFY(x.show());
        QVERIFY(x.reach(Listed));
        QSignalSpy loads(&x.w, &TVMSimulator::runLoaded);
        QSignalSpy resets(&x.w, &TVMSimulator::simulationReset);
        ModalCloser modals;
        x.press(altKey(letters.at(0)));
        if (letters.size() > 1) {
            QWidget* popup = QApplication::activePopupWidget();
            QVERIFY(popup);
            typeInto(popup, letters.at(1));
        }
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(loads.count(), command == "load" ? 1 : 0);
        QCOMPARE(resets.count(), command == "reset" ? 1 : 0);
        QCOMPARE(modals.seen, command == "parameters" ? QStringList{"SimParamDialog"} : QStringList{});
        QCOMPARE(x.f.LogPanel->showAction()->isChecked(), command == "log");
        QCOMPARE(x.f.Help->isVisible(), command == "help");
        x.f.Help->close();
    }

    // Alt alone and F10 put the bar into its keyboard mode; the arrows and
    // Enter give a command there, Esc or F10 again leave it, and the focus
    // comes back to the control that had it.
    void altAndF10()
    {
        Fixture x;
        QVERIFY(x.show());
        QVERIFY(x.reach(Listed));
        QMenuBar* bar = x.w.menuBar();
        QWidget* grid = x.w.WorkMemoryGrid;
        QCOMPARE(QApplication::focusWidget(), grid);
        QAction* first = bar->actions().first();

        QTest::keyPress(grid, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(grid, Qt::Key_Alt, Qt::AltModifier);
        QCOMPARE(bar->activeAction(), first);
        QVERIFY(bar->hasFocus());
        QVERIFY(!QApplication::activePopupWidget());
        QTest::keyClick(bar, Qt::Key_Escape);
        QVERIFY(!bar->activeAction());
        QCOMPARE(QApplication::focusWidget(), grid);

        // F10 opens the first menu; Right goes on to "Загрузка", Enter loads.
        QSignalSpy loads(&x.w, &TVMSimulator::runLoaded);
        QTest::keyClick(grid, Qt::Key_F10);
        QCOMPARE(bar->activeAction(), first);
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(x.w.Initialize1));
        QTest::keyClick(x.w.Initialize1, Qt::Key_Right);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(bar->activeAction(), x.w.Load);
        QVERIFY(bar->hasFocus());
        QTest::keyClick(bar, Qt::Key_Return);
        QCOMPARE(loads.count(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), grid);

        // Esc closes the menu and leaves the bar active; F10 leaves it.
        QTest::keyClick(grid, Qt::Key_F10);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(bar->activeAction(), first);
        QTest::keyClick(bar, Qt::Key_F10);
        QVERIFY(!bar->activeAction());
        QCOMPARE(QApplication::focusWidget(), grid);

        // F10 and Enter: the parameter dialog.
        ModalCloser modals;
        QTest::keyClick(grid, Qt::Key_F10);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
        QTRY_COMPARE(modals.seen, QStringList{"SimParamDialog"});
    }

    // Each key gives its command once and nothing else, and nothing while
    // the command is disabled.
    void commandKeys_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("enabled");
        const QKeySequence ctrlN(Qt::CTRL | Qt::Key_N), ctrlL(Qt::CTRL | Qt::Key_L), f5(Qt::Key_F5),
            ctrlZ(Qt::CTRL | Qt::Key_Z), ctrlK(Qt::CTRL | Qt::Key_K), ctrlS(Qt::CTRL | Qt::Key_S), f1(Qt::Key_F1),
            ctrlJ(Qt::CTRL | Qt::Key_J);
        QTest::newRow("Ctrl+N: parameters") << ctrlN << int(Fresh) << "parameters" << true;
        QTest::newRow("Ctrl+N: parameters again") << ctrlN << int(OneRun) << "parameters" << true;
        QTest::newRow("Ctrl+L: no listing yet") << ctrlL << int(Fresh) << "load" << false;
        QTest::newRow("Ctrl+L: load") << ctrlL << int(Listed) << "load" << true;
        QTest::newRow("F5: not loaded") << f5 << int(Listed) << "run" << false;
        QTest::newRow("F5: run") << f5 << int(Loaded) << "run" << true;
        QTest::newRow("Ctrl+Z: nothing to undo") << ctrlZ << int(Loaded) << "undo" << false;
        QTest::newRow("Ctrl+Z: undo") << ctrlZ << int(OneRun) << "undo" << true;
        QTest::newRow("Ctrl+K: no run yet") << ctrlK << int(Listed) << "compare" << false;
        QTest::newRow("Ctrl+K: compare") << ctrlK << int(Loaded) << "compare" << true;
        QTest::newRow("Ctrl+S: save") << ctrlS << int(Fresh) << "save" << true;
        QTest::newRow("Ctrl+S: button disabled") << ctrlS << int(Fresh) << "save" << false;
        QTest::newRow("F1: help") << f1 << int(Fresh) << "help" << true;
        QTest::newRow("Ctrl+J: log") << ctrlJ << int(Loaded) << "log" << true;
    }
    void commandKeys()
    {
        QFETCH(QKeySequence, key);
        QFETCH(int, stage);
        QFETCH(QString, command);
        QFETCH(bool, enabled);
        Fixture x;
        QVERIFY(x.show());
        QVERIFY(x.reach(static_cast<Stage>(stage)));
        if (command == "save" && !enabled)
            x.w.SaveImageBtn->setEnabled(false);
        QSignalSpy loads(&x.w, &TVMSimulator::runLoaded);
        QSignalSpy runs(&x.w, &TVMSimulator::commandStarted);
        QSignalSpy undos(&x.w, &TVMSimulator::commandUndone);
        QSignalSpy logs(x.f.LogPanel->showAction(), &QAction::toggled);
        int saves = 0;
        const SavePictureHook previous = SetSavePictureHook([&saves](const SavePictureDialog&) {
            ++saves;
            return std::optional<QString>();
        });
        const auto tables = capture(x.w);
        {
            ModalCloser modals;
            x.press(key);
            QCoreApplication::processEvents();
            SetSavePictureHook(previous);
            std::map<QString, int> happened{{"parameters", modals.seen.count("SimParamDialog")},
                                            {"compare", modals.seen.count("CompareDialog")},
                                            {"load", int(loads.count())},
                                            {"run", int(runs.count())},
                                            {"undo", int(undos.count())},
                                            {"save", saves},
                                            {"help", x.f.Help->isVisible() ? 1 : 0},
                                            {"log", int(logs.count())}};
            for (const auto& [name, count] : happened)
                QVERIFY2(count == (name == command && enabled ? 1 : 0), qPrintable(name));
        }
        if (!enabled)
            QCOMPARE(difference(tables, capture(x.w), true), QString());
        x.f.Help->close();
    }

    // The keys stand in the menus and in the buttons' tooltips; no two
    // commands of the window share a key, and none takes a key the tables,
    // the lists, the buttons or the log's copy need.
    void keysShownAndFree()
    {
        Fixture x;
        QVERIFY(x.show());
        TVMSimulator& w = x.w;
        QCOMPARE(w.Simparameters1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(w.Load->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(w.Run->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(w.BitRun->toolTip(), QString("Выполнение (F5)"));
        QCOMPARE(w.UnDoBtn->toolTip(), QString("Один шаг назад (Ctrl+Z)"));
        QCOMPARE(w.SaveImageBtn->toolTip(), QString("Сохранить изображение (Ctrl+S)"));
        QCOMPARE(x.f.StatBox->CompareBtn->toolTip(), QString("Сравнить стратегии (Ctrl+K)"));
        // A tooltip set anew keeps its key.
        w.UnDoBtn->setToolTip("Отменить последнюю команду");
        QCOMPARE(w.UnDoBtn->toolTip(), QString("Отменить последнюю команду (Ctrl+Z)"));
        // The bar's own commands name their keys under the pointer.
        QMenuBar* bar = w.menuBar();
        for (QAction* a : {w.Load, w.Run}) {
            const QPoint at = bar->actionGeometry(a).center();
            QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
            QCoreApplication::sendEvent(bar, &help);
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), shownText(a) + " (" + a->shortcut().toString(QKeySequence::NativeText) + ")");
            QToolTip::hideText();
        }

        const std::multimap<QString, QString> keys = windowKeys(w);
        for (const char* key : {"Ctrl+N", "Ctrl+L", "F5", "Ctrl+Z", "Ctrl+K", "Ctrl+S", "F1", "Ctrl+J", "F10"})
            QVERIFY2(keys.count(key) == 1, key);
        for (auto it = keys.begin(); it != keys.end(); it = keys.upper_bound(it->first)) {
            QStringList owners;
            for (auto [i, end] = keys.equal_range(it->first); i != end; ++i)
                owners << i->second;
            QVERIFY2(owners.size() == 1, qPrintable(it->first + ": " + owners.join(", ")));
        }
        for (const char* needed : {"Up", "Down", "Left", "Right", "PgUp", "PgDown", "Home", "End", "Space", "Return",
                                   "Enter", "Tab", "Backtab", "Esc", "Ctrl+A", "Ctrl+C", "Ctrl+Tab"})
            QVERIFY2(keys.count(needed) == 0, needed);
    }

    // The listing's keys move its selection and give no command.
    void tablesKeepTheirKeys()
    {
        Fixture x;
        QVERIFY(x.show());
        QVERIFY(x.reach(Loaded));
        TVertGrid* grid = x.w.WorkMemoryGrid;
        grid->setFocus();
        QSignalSpy runs(&x.w, &TVMSimulator::commandStarted);
        const int start = grid->row();
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->row(), start + 1);
        QTest::keyClick(grid, Qt::Key_End);
        QCOMPARE(grid->row(), grid->rowCount() - 1);
        QTest::keyClick(grid, Qt::Key_PageUp);
        QVERIFY(grid->row() < grid->rowCount() - 1);
        QTest::keyClick(grid, Qt::Key_Home);
        QCOMPARE(grid->row(), 1);
        QCOMPARE(runs.count(), 0);
        // Space on a focused button is the button's own click.
        x.w.BitRun->setFocus();
        QTest::keyClick(x.w.BitRun, Qt::Key_Space);
        QCOMPARE(runs.count(), 1);
    }

    // After an undo the focus that was on the undo button, which disables
    // itself, goes to the run button; a focus elsewhere stays.
    void focusAfterUndo_data()
    {
        QTest::addColumn<QString>("focusBefore");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("undo clicked") << "WorkMemoryGrid" << "click" << "BitRun";
        QTest::newRow("Space on the undo button") << "UnDoBtn" << "space" << "BitRun";
        QTest::newRow("Ctrl+Z on the undo button") << "UnDoBtn" << "key" << "BitRun";
        QTest::newRow("Ctrl+Z on the run button") << "BitRun" << "key" << "BitRun";
        QTest::newRow("Ctrl+Z in the listing") << "WorkMemoryGrid" << "key" << "WorkMemoryGrid";
        QTest::newRow("Ctrl+Z on a strategy") << "Item2" << "key" << "Item2";
    }
    void focusAfterUndo()
    {
        QFETCH(QString, focusBefore);
        QFETCH(QString, how);
        QFETCH(QString, focusAfter);
        Fixture x;
        QVERIFY(x.show());
        QVERIFY(x.reach(OneRun));
        auto* before = x.w.findChild<QWidget*>(focusBefore);
        QVERIFY(before);
        before->setFocus();
        QCOMPARE(QApplication::focusWidget(), before);
        QSignalSpy undos(&x.w, &TVMSimulator::commandUndone);
        if (how == "click")
            QTest::mouseClick(x.w.UnDoBtn, Qt::LeftButton);
        else if (how == "space")
            QTest::keyClick(x.w.UnDoBtn, Qt::Key_Space);
        else
            x.press(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(undos.count(), 1);
        QVERIFY(!x.w.UnDoBtn->isEnabled());
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        // The next Space runs the command again where the focus went there.
        if (focusAfter == "BitRun") {
            QSignalSpy runs(&x.w, &TVMSimulator::commandStarted);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QCOMPARE(runs.count(), 1);
        }
    }

    // The Tab order reads the client area from its top left to its bottom
    // right: a control above another that shares its columns comes first,
    // and one left of another that shares its rows; the controls inside a
    // tab panel or a group keep their own order. Tab keys walk it.
    void tabOrderByPlace()
    {
        Fixture x;
        QVERIFY(x.show());
        QVERIFY(x.reach(OneRun));
        TVMSimulator& w = x.w;
        QWidget* area = w.clientArea();
        const QList<QWidget*> chain = tabChain(w);
        QCOMPARE(chain, KeyboardAccess::readingOrder(area));

        QList<QWidget*> units;
        for (QWidget* c : chain) {
            QWidget* unit = unitOf(area, c);
            if (units.isEmpty() || units.last() != unit) {
                QVERIFY2(!units.contains(unit), qPrintable(unit->objectName() + " is split in the Tab order"));
                units << unit;
            }
        }
        for (int i = 0; i < units.size(); ++i) {
            for (int j = i + 1; j < units.size(); ++j) {
                const QRect a = units[i]->geometry(), b = units[j]->geometry();
                const bool sharesColumns = b.left() < a.right() && a.left() < b.right();
                const bool sharesRows = b.top() < a.bottom() && a.top() < b.bottom();
                const QString pair = units[i]->objectName() + " before " + units[j]->objectName();
                QVERIFY2(!(sharesColumns && b.bottom() < a.top()), qPrintable(pair + ", which is above it"));
                QVERIFY2(!(sharesRows && b.right() < a.left()), qPrintable(pair + ", which is left of it"));
            }
        }
        // The controls of the window and of the features, in that order.
        const QList<QRadioButton*> items = w.UpLoadSt->findChildren<QRadioButton*>();
        QCOMPARE(items.size(), 4);
        QList<QWidget*> named{tabBarOf(w.FilePanel), w.WorkMemoryGrid, w.BitRun, w.UnDoBtn, w.SaveImageBtn,
                              tabBarOf(w.PagePanel), w.PageState, tabBarOf(w.StackPanel), w.LRUStack, w.LFUStack,
                              w.FIFOStack, items[0], items[1], items[2], items[3],
                              w.findChild<QWidget*>("ClockBtn"), x.f.StatBox->CompareBtn};
        int last = -1;
        for (QWidget* c : named) {
            QVERIFY(c);
            const int at = chain.indexOf(c);
            QVERIFY2(at > last, qPrintable(c->objectName()));
            last = at;
        }

        // Tab walks every control shown and enabled, in that order; of a
        // group of radio buttons with a chosen one only that one is a Tab
        // stop.
        QList<QWidget*> reachable;
        for (QWidget* c : chain) {
            auto* radio = qobject_cast<QRadioButton*>(c);
            if (c->isVisible() && c->isEnabled() && !(radio && radio->group() && radio->group()->checkedButton()
                                                          && !radio->isChecked()))
                reachable << c;
        }
        QVERIFY(reachable.size() > 10);
        reachable.first()->setFocus(Qt::TabFocusReason);
        QList<QWidget*> walked;
        walked << QApplication::focusWidget();
        for (int i = 1; i < reachable.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget();
        }
        QCOMPARE(walked, reachable);
    }

    // The parameter dialog is a window of its own: its edits keep Ctrl+A,
    // Ctrl+Z, Ctrl+X and Ctrl+V, and the main window's keys stay out.
    void dialogEditingKeys()
    {
        Fixture x;
        QVERIFY(x.show());
        QVERIFY(x.reach(OneRun));
        QSignalSpy undos(&x.w, &TVMSimulator::commandUndone);
        QSignalSpy loads(&x.w, &TVMSimulator::runLoaded);
        QStringList texts;
        QTimer::singleShot(0, &x.w, [&] {
            TSimParamDialog* d = x.w.SimParamDialog;
            FilteredEdit* e = d->FileSize;
            e->setFocus(Qt::TabFocusReason);
            QTest::keyClick(e, Qt::Key_End);
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, "12");
            texts << e->text();
            QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
            texts << e->text();
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
            texts << e->text() << QGuiApplication::clipboard()->text();
            QGuiApplication::clipboard()->setText("345");
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            texts << e->text();
            QTest::keyClick(e, Qt::Key_L, Qt::ControlModifier);
            d->reject();
        });
        x.press(QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(texts, (QStringList{"12", "7", "", "7", "345"}));
        QCOMPARE(undos.count(), 0);
        QCOMPARE(loads.count(), 0);
    }

    // A run by keys alone (Ctrl+N, the five numbers, Enter, Ctrl+L, F5 …)
    // gives the tables the same run gives by clicks.
    void wholeRunByKeys()
    {
        Tables byKeys, byClicks;
        quint64 listingByKeys = 0, listingByClicks = 0;
        {
            SeedRandom(7);
            Fixture x;
            QVERIFY(x.show());
            QSignalSpy runs(&x.w, &TVMSimulator::commandStarted);
            QTimer::singleShot(0, &x.w, [&x] {
                // The dialog opens on its first tab's tab bar: Tab goes to
                // the jumps, the pages, the accesses; Ctrl+Tab to the
                // second tab's frames, whose text Ctrl+A selects; Tab to
                // the page size; Enter accepts.
                const auto type = [](const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); };
                const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
                    QTest::keyClick(QApplication::focusWidget(), k, m);
                };
                TSimParamDialog* d = x.w.SimParamDialog;
                QVERIFY(QTest::qWaitFor([d] {
                    return QApplication::focusWidget() && QApplication::focusWidget()->window() == d;
                }));
                key(Qt::Key_Tab);
                type("30");
                key(Qt::Key_Tab);
                type("7");
                key(Qt::Key_Tab);
                type("10");
                key(Qt::Key_Tab, Qt::ControlModifier);
                key(Qt::Key_A, Qt::ControlModifier);
                type("4");
                key(Qt::Key_Tab);
                type("5");
                key(Qt::Key_Return);
            });
            x.press(QKeySequence(Qt::CTRL | Qt::Key_N));
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
            QTRY_COMPARE(QApplication::activeWindow(), &x.w);
            QVERIFY(x.w.WorkMemoryGrid->isVisible());
            x.press(QKeySequence(Qt::CTRL | Qt::Key_L));
            for (int i = 0; i < 6; ++i)
                x.press(QKeySequence(Qt::Key_F5));
            QCOMPARE(runs.count(), 6);
            byKeys = capture(x.w);
            listingByKeys = listingDigest(*x.w.WorkMemoryGrid);
        }
        {
            SeedRandom(7);
            Fixture x;
            QVERIFY(x.show());
            runParameterCommand(x.w, Parameters);
            x.w.Load->trigger();
            for (int i = 0; i < 6; ++i)
                QTest::mouseClick(x.w.BitRun, Qt::LeftButton);
            byClicks = capture(x.w);
            listingByClicks = listingDigest(*x.w.WorkMemoryGrid);
        }
        QCOMPARE(listingByKeys, listingByClicks);
        QCOMPARE(difference(byKeys, byClicks, true), QString());
        QVERIFY(byKeys.pageRows > 2);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
