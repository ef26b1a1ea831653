// The program module: runs the command line when asked for it, otherwise
// starts the window (app/WindowMain.h), loading its module first where the
// window lives in one.
#include "app/WindowMain.h"
#include "cli/CommandLine.h"
#include "cli/ExerciseStart.h"
#include "cli/TaskCommands.h"
#include "cli/TranslateCommand.h"
#include "io/Language.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTextStream>

#include <optional>

#ifdef VMSIM_WINDOW_MODULE
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <cstdio>

namespace {

// The module beside the program (the build) or in the library folder's
// vmsim/ (installed), found from the program's own path, not from PATH or
// the current folder.
QStringList windowModuleCandidates()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QDir folder = QFileInfo(program).absoluteDir();
    return {QDir::cleanPath(folder.filePath(QStringLiteral(VMSIM_WINDOW_MODULE_INSTALLED))),
            folder.filePath(QStringLiteral(VMSIM_WINDOW_MODULE))};
}

// One of the module's starts (WindowMainSymbol, ListingMainSymbol), or
// null with the reasons the module gave.
QFunctionPointer resolveModule(const char* symbol, QString& reasons)
{
    for (const QString& path : windowModuleCandidates()) {
        if (!QFileInfo(path).isFile())
            continue;
        QLibrary module(path);
        // Resolved now, so that a broken module is named here rather than
        // at a first call.
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (const QFunctionPointer start = module.resolve(symbol))
            return start;
        reasons += QLatin1Char(' ') + module.errorString();
    }
    return nullptr;
}

// Nothing can be shown or painted: one line on the standard error in the
// language kept, as the command line reports.
int moduleMissing(int argc, char** argv, const char* message, const QString& reasons)
{
    QCoreApplication app(argc, argv);
    SwitchLanguage(SavedLanguage());
    const QString line = QCoreApplication::translate("WindowStart", message).arg(QStringLiteral(VMSIM_WINDOW_MODULE), reasons);
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    return 1;
}

int startWindow(int argc, char** argv)
{
    QString reasons;
    using Start = int (*)(int, char**);
    if (const auto start = reinterpret_cast<Start>(resolveModule(WindowMainSymbol, reasons)))
        return start(argc, argv);
    return moduleMissing(argc, argv,
                         QT_TRANSLATE_NOOP("WindowStart", "vmsim: окно не открывается: модуль %1 не найден или не загружается.%2"),
                         reasons);
}

int startListing(int argc, char** argv, const QByteArray& task)
{
    QString reasons;
    if (const auto start = reinterpret_cast<ListingStart>(resolveModule(ListingMainSymbol, reasons)))
        return start(argc, argv, task.constData(), task.size());
    return moduleMissing(argc, argv,
                         QT_TRANSLATE_NOOP("WindowStart",
                                           "vmsim task listing: PDF не строится: модуль %1 не найден или не загружается.%2"),
                         reasons);
}

} // namespace
#endif

int main(int argc, char* argv[])
{
    // `vmsim task listing FILE -o OUT.pdf`: the arguments and the task file
    // checked on Qt Core (a refusal needs no Gui), then the PDF painted by
    // the window module's listing start with the bytes read here.
    if (IsTaskListing(argc, argv)) {
        HoldClosedStandardStreams();
        QByteArray task;
        {
            QCoreApplication app(argc, argv);
            QCoreApplication::setApplicationName(QStringLiteral("vmsim"));
            const int status = RunCommandLineOnStandardStreams(QCoreApplication::arguments(), [](const QString& key) {
                SwitchLanguage(LanguageFromKey(key).value_or(SavedLanguage()));
            });
            if (status != ExitListingNeedsPainter)
                return status;
            task = CheckedListingTask();
        }
#ifdef VMSIM_WINDOW_MODULE
        return startListing(argc, argv, task);
#else
        return VmsimListingMain(argc, argv, task.constData(), task.size());
#endif
    }
    // `vmsim translate … --window` with arguments that pass opens the
    // window; its help and a refusal are the command line's, below.
    bool translateWindow = false;
    if (IsTranslateWindowStart(argc, argv)) {
        TranslationTask task;
        translateWindow = CheckTranslateWindowStart(ExerciseArguments(argc, argv), task);
    }
    // `vmsim analyze …`, --help, --version: no window and no display, so
    // no QApplication either.
    if (!translateWindow && WantsCommandLine(argc, argv)) {
        HoldClosedStandardStreams();
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("vmsim"));
        // --lang en|ru anywhere among the arguments, else the choice kept
        // by the window; asked once, before anything is written. A failed
        // write to the standard output ends with status 1 and its cause; a
        // closed pipe (| head) ends the program quietly, by SIGPIPE as for
        // every other command of a pipeline.
        return RunCommandLineOnStandardStreams(QCoreApplication::arguments(), [](const QString& key) {
            SwitchLanguage(LanguageFromKey(key).value_or(SavedLanguage()));
        });
    }
    // `vmsim exercise …`: its arguments checked before any window; the help
    // and a refusal (one line, status 2) need the language, and no display.
    if (IsExerciseStart(argc, argv) && !ExerciseToOpen(argc, argv)) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout), err(stderr);
        ExerciseOpening opening;
        return CheckExerciseStart(ExerciseArguments(argc, argv), opening, out, err, [](const QString& key) {
            SwitchLanguage(LanguageFromKey(key).value_or(SavedLanguage()));
        });
    }
#ifdef VMSIM_WINDOW_MODULE
    return startWindow(argc, argv);
#else
    return VmsimWindowMain(argc, argv);
#endif
}
