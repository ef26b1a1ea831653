// The program module: runs the command line when asked for it, otherwise
// starts the window (app/WindowMain.h), loading its module first where the
// window lives in one.
#include "app/WindowMain.h"
#include "cli/CommandLine.h"
#include "cli/ExerciseStart.h"
#include "cli/TranslateCommand.h"
#include "io/Language.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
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

int startWindow(int argc, char** argv)
{
    QString reasons;
    for (const QString& path : windowModuleCandidates()) {
        if (!QFileInfo(path).isFile())
            continue;
        QLibrary module(path);
        // Resolved now, so that a broken module is named here rather than
        // at a first call.
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        using Start = int (*)(int, char**);
        if (const auto start = reinterpret_cast<Start>(module.resolve(WindowMainSymbol)))
            return start(argc, argv);
        reasons += QLatin1Char(' ') + module.errorString();
    }
    // No window can show this: one line on the standard error in the
    // language kept, as the command line reports.
    QCoreApplication app(argc, argv);
    SwitchLanguage(SavedLanguage());
    const QString message = QCoreApplication::translate("WindowStart", "vmsim: окно не открывается: модуль %1 не найден или не загружается.%2")
                                .arg(QStringLiteral(VMSIM_WINDOW_MODULE), reasons);
    std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    return 1;
}

} // namespace
#endif

int main(int argc, char* argv[])
{
    // `vmsim translate … --window` with arguments that pass opens the
    // window; its help and a refusal are the command line's, below.
    bool translateWindow = false;
    if (IsTranslateWindowStart(argc, argv)) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        TranslationTask task;
        translateWindow = CheckTranslateWindowStart(arguments, task);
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
    if (IsExerciseStart(argc, argv)) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        ExerciseOpening opening;
        QString unused;
        QTextStream none(&unused);
        if (CheckExerciseStart(arguments, opening, none, none) >= 0) {
            QCoreApplication app(argc, argv);
            QTextStream out(stdout), err(stderr);
            return CheckExerciseStart(arguments, opening, out, err, [](const QString& key) {
                SwitchLanguage(LanguageFromKey(key).value_or(SavedLanguage()));
            });
        }
    }
#ifdef VMSIM_WINDOW_MODULE
    return startWindow(argc, argv);
#else
    return VmsimWindowMain(argc, argv);
#endif
}
