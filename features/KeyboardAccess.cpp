#include "features/KeyboardAccess.h"

#include "io/Language.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QStyle>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// The letter a text marks with '&' ("&&" is an ampersand), upper case, or
// a null character.
QChar markedLetter(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toUpper();
        ++i;
    }
    return {};
}

// The text without its mnemonic mark, "&&" kept.
QString withoutMark(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            if (text.at(i + 1) == QLatin1Char('&'))
                plain += text.at(++i);
            continue;
        }
        plain += text.at(i);
    }
    return plain;
}

// The text as it reads: without the mark, an ampersand for "&&".
QString readable(const QString& text)
{
    QString plain;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text.at(i);
    }
    return plain;
}

// Where to put the mark in a text without one (its "&&" pairs skipped):
// the preferred letter, the first letter of a word, any other letter or
// digit, the first whose upper case is not used yet; -1 if none is free.
int mnemonicPosition(const QString& text, const QSet<QChar>& used, QChar preferred)
{
    QList<int> wordStarts, others;
    bool inWord = false;
    int preferredAt = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&')) {
            ++i; // the second of a pair
            inWord = false;
            continue;
        }
        if (!c.isLetterOrNumber()) {
            inWord = false;
            continue;
        }
        if (used.contains(c.toUpper())) {
            inWord = true;
            continue;
        }
        if (preferredAt < 0 && !preferred.isNull() && c.toUpper() == preferred.toUpper())
            preferredAt = i;
        (inWord ? others : wordStarts).append(i);
        inWord = true;
    }
    if (preferredAt >= 0)
        return preferredAt;
    if (!wordStarts.isEmpty())
        return wordStarts.first();
    return others.isEmpty() ? -1 : others.first();
}

bool reachedByTab(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

// The direct child of area that holds w (w itself when it is one).
QWidget* unitOf(QWidget* area, QWidget* w)
{
    while (w && w->parentWidget() != area)
        w = w->parentWidget();
    return w;
}

struct Placed {
    QRect rect;
    QWidget* unit;
};

// Splits the boxes, sorted by where they begin along one axis, into runs
// that leave a gap between them: each run ends before the next begins.
QList<QList<Placed>> runs(QList<Placed> boxes, bool vertical)
{
    const auto begin = [vertical](const Placed& p) { return vertical ? p.rect.top() : p.rect.left(); };
    const auto end = [vertical](const Placed& p) {
        return vertical ? p.rect.top() + p.rect.height() : p.rect.left() + p.rect.width();
    };
    std::stable_sort(boxes.begin(), boxes.end(),
                     [&](const Placed& a, const Placed& b) { return begin(a) < begin(b); });
    QList<QList<Placed>> result;
    int reach = 0;
    for (const Placed& p : boxes) {
        if (result.isEmpty() || begin(p) >= reach) {
            result.append(QList<Placed>());
            reach = end(p);
        }
        result.last().append(p);
        reach = std::max(reach, end(p));
    }
    return result;
}

// Reading order of boxes: bands one above the other from the top, columns
// side by side from the left inside a band, and so on inside each; boxes
// that neither a band nor a column separates go by their tops, then lefts.
void readBoxes(const QList<Placed>& boxes, QList<QWidget*>& out)
{
    if (boxes.size() <= 1) {
        for (const Placed& p : boxes)
            out.append(p.unit);
        return;
    }
    for (const bool vertical : {true, false}) {
        const QList<QList<Placed>> parts = runs(boxes, vertical);
        if (parts.size() > 1) {
            for (const QList<Placed>& part : parts)
                readBoxes(part, out);
            return;
        }
    }
    QList<Placed> rest = boxes;
    std::stable_sort(rest.begin(), rest.end(), [](const Placed& a, const Placed& b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    for (const Placed& p : rest)
        out.append(p.unit);
}

QAction* firstMenu(const QMenuBar* bar)
{
    for (QAction* a : bar->actions()) {
        if (a->isVisible() && a->isEnabled() && !a->isSeparator())
            return a;
    }
    return nullptr;
}

} // namespace

KeyboardAccess::KeyboardAccess(TVMSimulator& window, QAbstractButton* compareButton)
    : QObject(&window), m_window(window), m_windowWidget(&window), m_undoButton(window.UnDoBtn),
      m_bar(window.menuBar())
{
    setObjectName(QStringLiteral("KeyboardAccess"));

    // "Выход" keeps the first letter free for "Выполнение" before it.
    m_preferred.insert(window.Quit1, QChar(0x0425)); // Х
    applyMnemonics();
    // The menu bar shows the keys of its own commands as tooltips.
    m_bar->installEventFilter(this);

    setCommandKeys(compareButton);

    MenuKey = new QShortcut(QKeySequence(Qt::Key_F10), &m_window);
    MenuKey->setObjectName(QStringLiteral("MenuKey"));
    MenuKey->setContext(Qt::WindowShortcut);
    connect(MenuKey, &QShortcut::activated, this, &KeyboardAccess::openMenuBar);

    keepFocusAfterUndo();
    keepWindowActive();
    setTabOrder();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::changed, this, &KeyboardAccess::languageChanged);
}

void KeyboardAccess::setCommandKeys(QAbstractButton* compareButton)
{
    // The window's own menu commands: their keys are properties of the
    // actions, which the menus show beside the texts.
    m_window.Simparameters1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m_window.Load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    // The menu's "Выполнение" and the button run the same command and are
    // enabled together: one key, on the action.
    m_window.Run->setShortcut(QKeySequence(Qt::Key_F5));
    for (QAction* a : {m_window.Simparameters1, m_window.Load, m_window.Run})
        a->setShortcutContext(Qt::WindowShortcut);
    showKeyInToolTip(m_window.BitRun,
                     QStringLiteral(" (%1)").arg(m_window.Run->shortcut().toString(QKeySequence::NativeText)));

    // The buttons without a menu item.
    UndoKey = bindButton(m_window.UnDoBtn, QKeySequence(Qt::CTRL | Qt::Key_Z));
    UndoKey->setObjectName(QStringLiteral("UndoKey"));
    if (compareButton) {
        CompareKey = bindButton(compareButton, QKeySequence(Qt::CTRL | Qt::Key_K));
        CompareKey->setObjectName(QStringLiteral("CompareKey"));
    }
    SaveKey = bindButton(m_window.SaveImageBtn, QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveKey->setObjectName(QStringLiteral("SaveKey"));
}

QShortcut* KeyboardAccess::bindButton(QAbstractButton* button, const QKeySequence& key)
{
    // A key of the window, not of the button: the focus stays where it is,
    // and the click is the button's own, at once.
    auto* shortcut = new QShortcut(key, &m_window);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(false);
    QPointer<QAbstractButton> target(button);
    connect(shortcut, &QShortcut::activated, button, [target] {
        if (target && target->isEnabled())
            target->click();
    });
    const ButtonKey bound{target, shortcut, QStringLiteral(" (%1)").arg(key.toString(QKeySequence::NativeText))};
    m_buttonKeys.append(bound);
    followButton(bound);
    button->installEventFilter(this);
    showKeyInToolTip(button, bound.keyText);
    return shortcut;
}

void KeyboardAccess::followButton(const ButtonKey& key)
{
    // A disabled or hidden button cannot be clicked; its key then does
    // nothing and reaches the focused control instead.
    key.shortcut->setEnabled(key.button && key.button->isEnabled() && key.button->isVisibleTo(m_windowWidget));
}

void KeyboardAccess::showKeyInToolTip(QAbstractButton* button, const QString& suffix)
{
    const QString tip = button->toolTip();
    if (tip.endsWith(suffix))
        return;
    const QString shown = (tip.isEmpty() ? readable(button->text()) : tip) + suffix;
    const QString made = tip.isEmpty() ? shown : QString();
    const auto known = std::find_if(m_keyTips.begin(), m_keyTips.end(),
                                    [button](const KeyTip& t) { return t.button == button; });
    if (known != m_keyTips.end())
        known->madeFromText = made;
    else
        m_keyTips.append({button, suffix, made});
    button->setToolTip(shown);
}

void KeyboardAccess::remakeToolTips()
{
    // A tooltip its button set in the new language has its key already;
    // one made from the old text is made from the new one.
    for (KeyTip& t : m_keyTips) {
        if (!t.button || t.madeFromText.isEmpty() || t.button->toolTip() != t.madeFromText)
            continue;
        t.madeFromText = readable(t.button->text()) + t.suffix;
        t.button->setToolTip(t.madeFromText);
    }
}

bool KeyboardAccess::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
        // An item added or renamed later gets its mnemonic too.
        scheduleMnemonics();
        break;
    case QEvent::LanguageChange:
        // A translator came or went, announced or not.
        if (watched == m_bar)
            languageChanged();
        break;
    case QEvent::EnabledChange:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ToolTipChange:
        for (const ButtonKey& key : std::as_const(m_buttonKeys)) {
            if (key.button != watched)
                continue;
            followButton(key);
            // A tooltip set anew keeps naming the key.
            if (event->type() == QEvent::ToolTipChange)
                showKeyInToolTip(key.button, key.keyText);
        }
        break;
    case QEvent::FocusOut:
        // Disabling the focused button moves the focus on to the next
        // control before the undo announces itself.
        if (m_undoButton && watched == m_undoButton && !m_undoButton->isEnabled())
            m_undoLostFocus = true;
        break;
    case QEvent::ToolTip:
        if (watched == m_bar) {
            auto* help = static_cast<QHelpEvent*>(event);
            QAction* action = m_bar->actionAt(help->pos());
            if (action && !action->menu() && !action->shortcut().isEmpty()) {
                QToolTip::showText(help->globalPos(),
                                   readable(action->text()) + QStringLiteral(" (%1)").arg(action->shortcut().toString(
                                                                  QKeySequence::NativeText)),
                                   m_bar, m_bar->actionGeometry(action));
            } else {
                QToolTip::hideText();
            }
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// ---- Mnemonics ----

void KeyboardAccess::giveMnemonics(const QList<QAction*>& level, const QHash<QAction*, QChar>& preferred)
{
    GivenMarks given;
    markLevel(level, preferred, {}, false, given);
}

void KeyboardAccess::markLevel(const QList<QAction*>& level, const QHash<QAction*, QChar>& preferred,
                               const GivenMarks& before, bool fresh, GivenMarks& after)
{
    QSet<QChar> used;
    // The items to mark, each with the text its owner set.
    QList<std::pair<QAction*, QString>> unmarked;
    for (QAction* a : level) {
        if (a->isSeparator() || a->text().isEmpty())
            continue;
        const auto given = before.constFind(a);
        const bool ours = given != before.cend() && given->marked == a->text();
        const QString owner = ours ? given->owner : a->text();
        const QChar letter = markedLetter(fresh ? owner : a->text());
        if (!letter.isNull() && !used.contains(letter)) {
            used.insert(letter);
            if (ours && !fresh)
                after.insert(a, *given);
            else if (ours && owner != a->text())
                a->setText(owner); // the owner's own mark, free now
        } else {
            unmarked.append({a, owner});
        }
    }
    for (const auto& [a, owner] : std::as_const(unmarked)) {
        QString text = withoutMark(owner);
        // withoutMark turned "&&" into "&": back to the pairs for the mark.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const int at = mnemonicPosition(text, used, preferred.value(a));
        if (at >= 0) {
            used.insert(text.at(at).toUpper());
            text.insert(at, QLatin1Char('&'));
        }
        after.insert(a, {owner, text});
        if (text != a->text())
            a->setText(text);
    }
    for (QAction* a : level) {
        if (a->menu())
            markLevel(a->menu()->actions(), preferred, before, fresh, after);
    }
}

void KeyboardAccess::scheduleMnemonics()
{
    if (m_mnemonicsPending)
        return;
    m_mnemonicsPending = true;
    QMetaObject::invokeMethod(this, [this] { applyMnemonics(); }, Qt::QueuedConnection);
}

void KeyboardAccess::applyMnemonics(bool fresh)
{
    if (!fresh)
        m_mnemonicsPending = false;
    GivenMarks given;
    markLevel(m_bar->actions(), m_preferred, m_given, fresh, given);
    m_given.swap(given);
    watchMenus();
}

void KeyboardAccess::languageChanged()
{
    // The notifier speaks before the windows have had their LanguageChange,
    // which is queued; queued after it, the texts are all new. Kept apart
    // from a pass already waiting, which may come before them.
    QMetaObject::invokeMethod(
        this,
        [this] {
            applyMnemonics(true);
            remakeToolTips();
        },
        Qt::QueuedConnection);
}

void KeyboardAccess::watchMenus()
{
    QList<QObject*> menus{m_bar};
    for (int i = 0; i < menus.size(); ++i) {
        const QList<QAction*> actions =
            i == 0 ? m_bar->actions() : static_cast<QMenu*>(menus.at(i))->actions();
        for (QAction* a : actions) {
            if (a->menu() && !menus.contains(a->menu()))
                menus.append(a->menu());
        }
    }
    for (QObject* menu : std::as_const(menus)) {
        if (m_watchedMenus.contains(menu))
            continue;
        m_watchedMenus.append(menu);
        menu->installEventFilter(this);
    }
}

// ---- The menu bar from the keyboard ----

void KeyboardAccess::openMenuBar()
{
    QAction* first = firstMenu(m_bar);
    if (!first || !m_bar->isVisible())
        return;
    if (m_bar->activeAction()) {
        // Pressed again: back to the control that had the focus.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(m_bar, &escape);
        return;
    }
    if (m_bar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, m_bar)) {
        // Alt pressed and released alone puts the bar into its keyboard
        // mode (it takes the focus, the arrows and Enter work in it, and it
        // gives the focus back when it closes); the bar watches the window
        // for it, so F10 hands it the same three events.
        for (const QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress}) {
            QKeyEvent press(type, Qt::Key_Alt, Qt::AltModifier);
            QCoreApplication::sendEvent(&m_window, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_window, &release);
    }
    m_bar->setActiveAction(first);
    // With its first item chosen, as Alt and the menu's letter open it:
    // Enter gives that command at once.
    if (QMenu* menu = first->menu()) {
        for (QAction* item : menu->actions()) {
            if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
                menu->setActiveAction(item);
                break;
            }
        }
    }
}

// ---- The focus after an undo ----

void KeyboardAccess::keepFocusAfterUndo()
{
    m_window.UnDoBtn->installEventFilter(this);
    connect(&m_window, &TVMSimulator::simulationReset, this, [this] { m_undoLostFocus = false; });
    connect(&m_window, &TVMSimulator::commandUndone, this, [this] {
        // The undo button disables itself; the focus it had goes to the
        // run button, the next command, not to whatever follows the undo
        // button in the Tab order. A focus elsewhere stays where it is.
        const bool lost = m_undoLostFocus;
        m_undoLostFocus = false;
        QWidget* focus = m_window.focusWidget();
        const bool sensible = focus && focus != m_window.UnDoBtn && focus->isVisible() && focus->isEnabled();
        if (lost || !sensible) {
            QWidget* next = m_window.BitRun->isEnabled() ? static_cast<QWidget*>(m_window.BitRun)
                                                         : static_cast<QWidget*>(m_window.WorkMemoryGrid);
            next->setFocus(Qt::OtherFocusReason);
        }
    });
}

// ---- The keyboard back after a dialog ----

void KeyboardAccess::keepWindowActive()
{
    // Every window of the program that takes the keyboard is watched for
    // its closing: the dialogs, the message boxes, the help, the menus.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (!window)
            return;
        // Activated once it had closed already (the activation arrives
        // late): as good as closed now.
        if (!window->isVisible())
            windowClosed(window);
        if (m_watchedWindows.contains(window))
            return;
        m_watchedWindows.append(window);
        connect(window, &QWindow::visibleChanged, this, [this, window](bool visible) {
            if (!visible)
                windowClosed(window);
        });
    });
}

void KeyboardAccess::windowClosed(QWindow* closed)
{
    if (closed == m_windowWidget->windowHandle())
        return;
    // A window manager gives the keyboard back to the window below a
    // closed dialog; without one it goes to the screen, where no key
    // reaches the program. Once the closing is over, the dialog still open
    // or else the main window takes it, unless another window has it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QWindow* focus = QGuiApplication::focusWindow();
            if (focus && focus->isVisible())
                return;
            QWidget* target = QApplication::activeModalWidget();
            if (!target)
                target = m_windowWidget;
            if (target->isVisible() && !target->isMinimized())
                target->activateWindow();
        },
        Qt::QueuedConnection);
}

// ---- The Tab order ----

QList<QWidget*> KeyboardAccess::readingOrder(QWidget* area)
{
    // The controls in the window's focus chain as it is, grouped by the
    // area's child that holds them: a group keeps its own order.
    QWidget* window = area->window();
    QHash<QWidget*, QList<QWidget*>> members;
    QList<Placed> units;
    QWidget* w = window;
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == window)
            break;
        if (w->window() != window || !area->isAncestorOf(w) || !reachedByTab(w))
            continue;
        QWidget* unit = unitOf(area, w);
        if (!members.contains(unit))
            units.append({unit->geometry(), unit});
        members[unit].append(w);
    }
    QList<QWidget*> unitOrder;
    readBoxes(units, unitOrder);
    QList<QWidget*> order;
    for (QWidget* unit : std::as_const(unitOrder))
        order += members.value(unit);
    return order;
}

void KeyboardAccess::setTabOrder()
{
    const QList<QWidget*> order = readingOrder(m_window.clientArea());
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}
