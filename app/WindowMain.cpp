#include "app/WindowMain.h"

#include "app/WindowStart.h"
#include "cli/CommandLine.h"
#include "cli/ExerciseStart.h"
#include "cli/TranslateCommand.h"
#include "features/SimulatorFeatures.h"
#include "io/Language.h"
#include "platform/AccessibleTable.h"
#include "platform/ProgramStyle.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QStringList>
#include <QTextStream>

#include <optional>

int VmsimWindowMain(int argc, char** argv)
{
    // `vmsim exercise …`, whose arguments main() has checked: the exercise
    // window alone.
    std::optional<ExerciseOpening> exercise;
    if (IsExerciseStart(argc, argv)) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        ExerciseOpening opening;
        QString unused;
        QTextStream none(&unused);
        if (CheckExerciseStart(arguments, opening, none, none) >= 0)
            return 2; // refused, as main() has already said
        exercise = opening;
    }
    // `vmsim translate … --window`, checked by main() as well: the
    // translation window alone.
    std::optional<TranslationTask> translation;
    if (IsTranslateWindowStart(argc, argv)) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        TranslationTask task;
        if (!CheckTranslateWindowStart(arguments, task))
            return 2; // refused, as main() has already said
        translation = std::move(task);
    }
    // Taken before Qt takes its own options out of argv.
    QString taskFile = exercise || translation ? QString() : WindowTaskFile(argc, argv);
    // `vmsim FILE.vmtrans`: the translation window with that task.
    QString translationFile;
    if (taskFile.endsWith(QLatin1String(".vmtrans"), Qt::CaseInsensitive)) {
        translationFile = taskFile;
        taskFile.clear();
    }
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
    // The grids, the chart and the joined labels as a screen reader reads
    // them, and the style in force with a focus frame that can be seen.
    InstallAccessibility();
    InstallProgramStyle();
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
    else if (translation || !translationFile.isEmpty())
        ShowTranslation(*features, translation.value_or(TranslationTask{}), translationFile);
    else
        ShowWindow(VMSimulator, *features, taskFile);
    return QApplication::exec();
}
