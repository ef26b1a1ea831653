// The program module: runs the command line when asked for it, otherwise
// creates the forms, opens the task file given (vmsim FILE) and runs the
// application.
#include "app/WindowStart.h"
#include "cli/CommandLine.h"
#include "cli/ExerciseStart.h"
#include "features/SimulatorFeatures.h"
#include "platform/Language.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <optional>

int main(int argc, char* argv[])
{
    // `vmsim analyze …`, --help, --version: no window and no display, so
    // no QApplication either.
    if (WantsCommandLine(argc, argv)) {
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
    std::optional<ExerciseOpening> exercise;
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
        exercise = opening;
    }

    // Taken before Qt takes its own options out of argv.
    QString taskFile = exercise ? QString() : WindowTaskFile(argc, argv);
    // `vmsim FILE.vmex` (a double click on an exercise) is `vmsim exercise FILE.vmex`.
    if (taskFile.endsWith(QLatin1String(".vmex"), Qt::CaseInsensitive)) {
        exercise = ExerciseOpening{};
        exercise->file = taskFile;
        exercise->fileIsExercise = true;
        taskFile.clear();
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vmsim"));
    // The desktop entry the window belongs to (its id on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vmsim.vmsim"));
    // Russian unless English was chosen in an earlier run ("Язык /
    // Language"); the system's locale plays no part. Qt's own texts follow.
    SwitchLanguage(SavedLanguage());
    // The main window creates the parameter dialog and the about box after
    // itself; all three live until the application ends.
    TVMSimulator VMSimulator;
    // The features beside the simulation, attached to the window.
    SimulatorFeatures* features = new SimulatorFeatures(VMSimulator);
    // With `vmsim FILE`, the task opened in it as the menu opens one; Qt's
    // own options are Qt's, and any other argument after the file is left
    // alone, as the window has always left its arguments.
    if (exercise)
        ShowExercise(*features, *exercise);
    else
        ShowWindow(VMSimulator, *features, taskFile);
    return QApplication::exec();
}
