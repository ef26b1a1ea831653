// The interface in English and back: every text a person reads in the
// main window, its dialogs, docks and menus, in the middle of a run, is
// Russian at first, English after the switch (no Cyrillic left, none
// emptied) and exactly the Russian again after the way back. The choice kept
// in the settings file: read as QSettings writes it, a named pipe in its
// place never waited on, and a choice that cannot be kept said so at the
// switch, in the language chosen.
#include "features/LanguageMenu.h"
#include "io/Language.h"
#include "platform/MessageBox.h"
#include "support/FeaturesTestSupport.h"
#include "support/HangAlarm.h"
#include "support/MessageCatcher.h"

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

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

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

bool isPipe(const QString& path)
{
    struct stat info;
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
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

    // What lies at the settings file's name: the file as QSettings writes it
    // and as a person may edit it, or no file at all; a named pipe is read
    // at once as no file (a wait ends the test through the alarm) and left
    // as it is.
    void keptChoice_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Language>("language");
        QTest::newRow("as saved") << "file" << QByteArray("[interface]\nlanguage=en\n") << Language::English;
        QTest::newRow("CRLF, blanks, other keys and sections")
            << "file"
            << QByteArray("\r\n[General]\r\nlanguage=ru\r\n\r\n[interface]\r\nfont=big\r\nlanguage=en\r\n[view]\r\n")
            << Language::English;
        QTest::newRow("spaces and quotes") << "file" << QByteArray("  [ interface ]  \n language = \"en\" \n")
                                           << Language::English;
        QTest::newRow("another section only") << "file" << QByteArray("[view]\nlanguage=en\n") << Language::Russian;
        QTest::newRow("unknown language") << "file" << QByteArray("[interface]\nlanguage=de\n") << Language::Russian;
        QTest::newRow("empty") << "file" << QByteArray() << Language::Russian;
        QTest::newRow("folder") << "folder" << QByteArray() << Language::Russian;
        QTest::newRow("named pipe") << "pipe" << QByteArray() << Language::Russian;
    }
    void keptChoice()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(Language, language);
        const QString file = m_config.filePath("vmsim/vmsim.ini");
        QCOMPARE(LanguageSettingsFile(), file);
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        if (kind == "file")
            writeFile(file, bytes);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(file));
        else
            QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        {
            const HangAlarm alarm("the settings file was waited on");
            QCOMPARE(SavedLanguage(), language);
        }
        QCOMPARE(isPipe(file), kind == "pipe");
        QVERIFY(kind == "folder" ? QDir().rmdir(file) : QFile::remove(file));
        QCOMPARE(SavedLanguage(), Language::Russian);
    }

    // A choice the settings cannot keep: the one message at the switch, in
    // the language just chosen, naming the file and the cause; the language
    // is switched all the same and a named pipe at the name stays one.
    void choiceNotKept_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("message");
        const QString underFile = QStringLiteral("Выбор языка не сохранён. Не удалось записать файл «%1»: "
                                                 "не удалось создать папку «%2»: часть пути не является папкой");
        QTest::newRow("folder under a file, to Russian") << false << Language::Russian << underFile;
        QTest::newRow("named pipe, to Russian")
            << true << Language::Russian
            << QStringLiteral("Выбор языка не сохранён. Не удалось записать файл «%1»: "
                              "это именованный канал, а не обычный файл");
        // The English texts as the program's translation has them now.
        QTest::newRow("folder under a file, to English") << false << Language::English << QString();
    }
    void choiceNotKept()
    {
        QFETCH(bool, pipe);
        QFETCH(Language, language);
        QFETCH(QString, message);
        const QTemporaryDir home;
        QString config;
        if (pipe) {
            config = home.filePath("config");
            QVERIFY(QDir().mkpath(config + "/vmsim"));
            QCOMPARE(mkfifo(QFile::encodeName(config + "/vmsim/vmsim.ini").constData(), 0600), 0);
        } else {
            writeFile(home.filePath("plain"), "a file, not a folder");
            config = home.filePath("plain/config");
        }
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        const QString file = config + "/vmsim/vmsim.ini";
        QVERIFY(SwitchLanguage(language == Language::English ? Language::Russian : Language::English));

        QWidget window;
        QMenuBar bar(&window);
        LanguageMenu menu(bar, window);
        QStringList messages;
        {
            const MessageCatcher catcher([&](MessageType type, const QString& text) {
                QCOMPARE(type, MessageType::Error);
                messages << text;
            });
            const HangAlarm alarm("the settings file was waited on");
            (language == Language::English ? menu.englishAction() : menu.russianAction())->trigger();
        }
        QCOMPARE(CurrentLanguage(), language);
        QString expected = QString(message).replace("%1", file).replace("%2", config);
        if (message.isEmpty()) {
            // The cause has its English already: the message was made after the switch.
            const QString reason = QCoreApplication::translate("FileSave", "часть пути не является папкой");
            QCOMPARE(reason, QStringLiteral("a part of the path is not a folder"));
            const auto quote = [](const QString& value) {
                return QCoreApplication::translate("OutsideText", "«%1»", "a value from outside quoted in a message")
                    .arg(value);
            };
            expected = QCoreApplication::translate("LanguageMenu", "Выбор языка не сохранён. %1")
                           .arg(QCoreApplication::translate("FileSave", "Не удалось записать файл %1: %2")
                                    .arg(quote(file), QCoreApplication::translate("LanguageSettings",
                                                                                  "не удалось создать папку %1: %2")
                                                          .arg(quote(config), reason)));
        }
        QCOMPARE(messages, QStringList{expected});
        QCOMPARE(isPipe(file), pipe);
    }

    void cleanup()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        QVERIFY(SwitchLanguage(Language::Russian));
    }

private:
    QTemporaryDir m_config;
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
