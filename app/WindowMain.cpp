#include "app/WindowMain.h"

#include "app/WindowStart.h"
#include "cli/CommandLine.h"
#include "cli/ExerciseStart.h"
#include "cli/TaskCommands.h"
#include "features/ListingReport.h"
#include "cli/TranslateCommand.h"
#include "features/SimulatorFeatures.h"
#include "io/Language.h"
#include "platform/AccessibleTable.h"
#include "platform/ProgramStyle.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <optional>

int VmsimWindowMain(int argc, char** argv)
{
    // `vmsim exercise …`, whose arguments main() has checked: the exercise
    // window alone.
    std::optional<ExerciseOpening> exercise = ExerciseToOpen(argc, argv);
    if (!exercise && IsExerciseStart(argc, argv))
        return 2; // refused, as main() has already said
    // `vmsim translate … --window`, checked by main() as well: the
    // translation window alone.
    std::optional<TranslationTask> translation;
    if (IsTranslateWindowStart(argc, argv)) {
        TranslationTask task;
        if (!CheckTranslateWindowStart(ExerciseArguments(argc, argv), task))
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

int VmsimListingMain(int argc, char** argv, const char* task, qint64 size)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Painted on no screen: the offscreen platform, asked for by this
    // process's own arguments to Qt (the command's stay as they were).
    // The command's stderr carries its own line alone: Qt's notes and
    // warnings about the platform (a session without XDG_RUNTIME_DIR, the
    // fonts) stay off it; its critical messages pass as Qt writes them.
    static const QtMessageHandler qtHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if ((type == QtCriticalMsg || type == QtFatalMsg) && qtHandler)
            qtHandler(type, context, message);
    });
    static char platformOption[] = "-platform";
    static char platformName[] = "offscreen";
    char* guiArgv[] = {argc > 0 ? argv[0] : platformOption, platformOption, platformName, nullptr};
    int guiArgc = 3;
    QGuiApplication app(guiArgc, guiArgv);
    QGuiApplication::setApplicationName(QStringLiteral("vmsim"));
    SetTaskListingPainter(BuildListingPdf, task ? std::optional<QByteArray>(QByteArray(task, size)) : std::nullopt);
    return RunCommandLineOnStandardStreams(arguments, [](const QString& key) {
        SwitchLanguage(LanguageFromKey(key).value_or(SavedLanguage()));
    });
}
