// The interface in English and back: every text a person reads in the
// main window, its dialogs, docks and menus, in the middle of a run, is
// Russian at first, English after the switch (no Cyrillic left, none
// emptied) and exactly the Russian again after the way back.
#include "features/LanguageMenu.h"
#include "platform/Language.h"
#include "support/FeaturesTestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

using Texts = QMap<QString, QString>;

// A widget's place among the widgets: its chain of object names (or class
// names with the index among like siblings).
QString placeOf(const QObject* o)
{
    QStringList chain;
    for (; o; o = o->parent()) {
        QString name = o->objectName();
        if (name.isEmpty()) {
            name = QString::fromLatin1(o->metaObject()->className());
            if (o->parent()) {
                int index = 0;
                for (const QObject* sibling : o->parent()->children()) {
                    if (sibling == o)
                        break;
                    if (sibling->metaObject() == o->metaObject() && sibling->objectName().isEmpty())
                        ++index;
                }
                name += QLatin1Char('#') + QString::number(index);
            }
        }
        chain.prepend(name);
    }
    return chain.join(QLatin1Char('/'));
}

void put(Texts& texts, const QString& key, const QString& text)
{
    if (!text.trimmed().isEmpty())
        texts.insert(key, text);
}

void actionTexts(Texts& texts, const QString& place, const QList<QAction*>& actions)
{
    for (int i = 0; i < actions.size(); ++i) {
        const QAction* a = actions.at(i);
        const QString key = place + QStringLiteral("/action#%1").arg(i);
        put(texts, key + QStringLiteral(".text"), a->text());
        if (a->toolTip() != a->text() && a->toolTip() != shownText(a))
            put(texts, key + QStringLiteral(".toolTip"), a->toolTip());
        put(texts, key + QStringLiteral(".statusTip"), a->statusTip());
        if (a->menu())
            put(texts, key + QStringLiteral(".menu"), a->menu()->title());
    }
}

// Every text of every window the application has, shown or not.
Texts allTexts()
{
    Texts texts;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        widgets.prepend(top);
        for (QWidget* w : widgets) {
            const QString place = placeOf(w);
            if (w->isWindow() || qobject_cast<QDockWidget*>(w))
                put(texts, place + QStringLiteral(".windowTitle"), w->windowTitle());
            put(texts, place + QStringLiteral(".toolTip"), w->toolTip());
            put(texts, place + QStringLiteral(".statusTip"), w->statusTip());
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                put(texts, place + QStringLiteral(".text"), b->text());
            if (auto* l = qobject_cast<QLabel*>(w))
                put(texts, place + QStringLiteral(".text"), l->text());
            if (auto* g = qobject_cast<QGroupBox*>(w))
                put(texts, place + QStringLiteral(".title"), g->title());
            if (auto* e = qobject_cast<QLineEdit*>(w))
                put(texts, place + QStringLiteral(".placeholder"), e->placeholderText());
            if (auto* t = qobject_cast<QTextEdit*>(w))
                put(texts, place + QStringLiteral(".text"), t->toPlainText().left(400));
            if (auto* c = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < c->count(); ++i)
                    put(texts, place + QStringLiteral(".item#%1").arg(i), c->itemText(i));
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < tabs->count(); ++i) {
                    put(texts, place + QStringLiteral(".tab#%1").arg(i), tabs->tabText(i));
                    put(texts, place + QStringLiteral(".tabToolTip#%1").arg(i), tabs->tabToolTip(i));
                }
            if (auto* m = qobject_cast<QMenu*>(w)) {
                put(texts, place + QStringLiteral(".title"), m->title());
                actionTexts(texts, place, m->actions());
            }
            if (auto* bar = qobject_cast<QMenuBar*>(w))
                actionTexts(texts, place, bar->actions());
            if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
                const QAbstractItemModel* model = view->model();
                for (int c = 0; c < model->columnCount(); ++c)
                    put(texts, place + QStringLiteral(".header#%1").arg(c),
                        model->headerData(c, Qt::Horizontal).toString());
                // The first rows: titles drawn in the table, the log's words.
                for (int r = 0; r < std::min(model->rowCount(), 12); ++r)
                    for (int c = 0; c < model->columnCount(); ++c)
                        put(texts, place + QStringLiteral(".cell#%1,%2").arg(r).arg(c),
                            model->data(model->index(r, c)).toString());
            }
        }
    }
    return texts;
}

bool hasCyrillic(const QString& text)
{
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// Texts meant for both readers: the language menu names itself and
// Russian in their own words.
bool bilingual(const QString& text)
{
    const QString shown = QString(text).remove(QLatin1Char('&'));
    return shown == QStringLiteral("Язык / Language") || shown == QStringLiteral("Русский");
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

// A program of 4 pages of 1 KB: simple rows, a data access to page 3 on
// row 3 and a jump back to row 2 from row 12, so that a few run commands
// give a hit, a fault and an eviction.
std::vector<ProgramRow> smallProgram()
{
    std::vector<ProgramRow> rows;
    for (int i = 0; i < 40; ++i) {
        ProgramRow r;
        r.page = static_cast<std::uint16_t>(i / 10);
        r.offset = static_cast<std::uint16_t>(100 * (i % 10));
        rows.push_back(r);
    }
    rows[2].kind = ProgramRow::Kind::Data;
    rows[2].refPage = 3;
    rows[11].kind = ProgramRow::Kind::Jump;
    rows[11].refPage = 0;
    rows[11].refOffset = 100;
    return rows;
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The choice is kept in the settings: a folder of the test's own.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        QCOMPARE(CurrentLanguage(), Language::Russian);
        // As the program starts: Qt's own texts in Russian too.
        QVERIFY(SwitchLanguage(Language::Russian));
    }

    void everyTextSwitchesAndComesBack()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ShowProgram(ProgramParameters{4, 1, 1, 2, 1}, smallProgram());
        w.LoadClick();
        for (int i = 0; i < 6; ++i)
            w.RunClick();
        settle();

        const Texts russian = allTexts();
        QVERIFY(russian.size() > 100);

        f.Languages->englishAction()->trigger();
        settle();
        QCOMPARE(CurrentLanguage(), Language::English);
        QCOMPARE(SavedLanguage(), Language::English);
        QVERIFY(f.Languages->englishAction()->isChecked());
        const Texts english = allTexts();
        QStringList untranslated, lost;
        for (auto it = russian.cbegin(); it != russian.cend(); ++it) {
            const QString now = english.value(it.key());
            if (now.isEmpty())
                lost << it.key() + QStringLiteral(": ") + it.value();
            else if (hasCyrillic(now) && !bilingual(now))
                untranslated << it.key() + QStringLiteral(": ") + now;
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(QStringLiteral("left in Russian:\n") + untranslated.join('\n')));
        QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("gone in English:\n") + lost.join('\n')));

        f.Languages->russianAction()->trigger();
        settle();
        QCOMPARE(CurrentLanguage(), Language::Russian);
        QCOMPARE(SavedLanguage(), Language::Russian);
        const Texts back = allTexts();
        QStringList changed;
        for (auto it = russian.cbegin(); it != russian.cend(); ++it)
            if (back.value(it.key()) != it.value())
                changed << it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") + back.value(it.key());
        for (auto it = back.cbegin(); it != back.cend(); ++it)
            if (!russian.contains(it.key()))
                changed << it.key() + QStringLiteral(": new ") + it.value();
        QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("not as before:\n") + changed.join('\n')));
    }

private:
    QTemporaryDir m_config;
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
