#pragma once
// The whole program from the keyboard: a mnemonic on every menu and menu
// item, the menu bar reached with Alt or F10, keys for the commands (shown
// in the menus and in the buttons' tooltips), the focus kept on the run
// button after an undo, the keyboard given back to the main window when a
// dialog closes, and a Tab order that reads the client area from its top
// left to its bottom right. Created after every other feature, so
// that it sees all their menu items and controls.
//
// After a change of language every item has its new text: the mnemonics
// are then computed anew for all of them, from the texts their owners set,
// as at the start (the same texts get the same letters back), and the
// tooltips made from a button's text are made again; the keys stay.
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QAction;
class QMenuBar;
class QShortcut;
class QWidget;
class QWindow;
class TVMSimulator;

class KeyboardAccess : public QObject {
    Q_OBJECT
public:
    // compareButton: the statistics box's "Сравнить стратегии".
    KeyboardAccess(TVMSimulator& window, QAbstractButton* compareButton);

    // The buttons' keys: each clicks its button while the button can be
    // clicked, and is off (leaves its key to the focused control) while it
    // cannot.
    QShortcut* UndoKey = nullptr;    // Ctrl+Z, "Один шаг назад"
    QShortcut* CompareKey = nullptr; // Ctrl+K, "Сравнить стратегии"
    QShortcut* SaveKey = nullptr;    // Ctrl+S, "Сохранить изображение"
    QShortcut* MenuKey = nullptr;    // F10, the menu bar

    // Opens the first menu of the bar with the bar in its keyboard mode, as
    // Alt does: the arrows move between the menus, Enter gives the command,
    // Esc leaves. While the bar is in that mode already, leaves it.
    void openMenuBar();

    // The client area's controls the Tab key reaches, in reading order: the
    // area's direct children by their places (bands from top to bottom,
    // columns from left to right inside a band, and so on inside each),
    // each with the controls inside it in their own order.
    static QList<QWidget*> readingOrder(QWidget* area);

    // Marks a letter of every item of this menu level with '&' where the
    // item has none yet, or one that an earlier item of the level has
    // taken: the preferred letter if it is free, then the first letter of
    // a word, then any other letter; then the same inside every submenu.
    // The texts read as before, with one letter underlined.
    static void giveMnemonics(const QList<QAction*>& level, const QHash<QAction*, QChar>& preferred = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ButtonKey {
        QPointer<QAbstractButton> button;
        QShortcut* shortcut;
        QString keyText; // the suffix shown in the tooltip
    };
    // A tooltip that names a key: the button's own one, or one made from
    // its text (made again in a new language).
    struct KeyTip {
        QPointer<QAbstractButton> button;
        QString suffix;
        QString madeFromText; // the tooltip made from the text; empty for the button's own
    };
    // What an item's owner set as its text and what the mark made of it.
    struct GivenMark {
        QString owner;
        QString marked;
    };
    using GivenMarks = QHash<QAction*, GivenMark>;

    // giveMnemonics, remembering in after the text of every item it marks.
    // Fresh: the marks given before (recorded in before and still on their
    // items) are given anew as if the items had none.
    static void markLevel(const QList<QAction*>& level, const QHash<QAction*, QChar>& preferred,
                          const GivenMarks& before, bool fresh, GivenMarks& after);

    void setCommandKeys(QAbstractButton* compareButton);
    QShortcut* bindButton(QAbstractButton* button, const QKeySequence& key);
    void followButton(const ButtonKey& key);
    void showKeyInToolTip(QAbstractButton* button, const QString& suffix);
    void watchMenus();
    void scheduleMnemonics();
    void applyMnemonics(bool fresh = false);
    // The texts are new: the mnemonics and the tooltips made from texts
    // anew, once every object has set its texts.
    void languageChanged();
    void remakeToolTips();
    void keepFocusAfterUndo();
    void keepWindowActive();
    void windowClosed(QWindow* closed);
    void setTabOrder();

    TVMSimulator& m_window;
    // What the event filter and the closing of windows look at: they also
    // run while the window is being destroyed, when only its QWidget part
    // is left.
    QWidget* m_windowWidget = nullptr;
    QPointer<QAbstractButton> m_undoButton;
    QMenuBar* m_bar = nullptr;
    QList<ButtonKey> m_buttonKeys;
    QList<KeyTip> m_keyTips;
    GivenMarks m_given;
    QList<QPointer<QObject>> m_watchedMenus;
    QList<QPointer<QWindow>> m_watchedWindows;
    QHash<QAction*, QChar> m_preferred;
    bool m_mnemonicsPending = false;
    bool m_undoLostFocus = false; // the undo button gave the focus away as it disabled itself
};
