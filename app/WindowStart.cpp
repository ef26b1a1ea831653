#include "app/WindowStart.h"

#include "features/ExerciseWindow.h"
#include "features/SimulatorFeatures.h"
#include "features/TaskFiles.h"
#include "features/TranslationWindow.h"
#include "platform/ErrorHandler.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QTimer>

void ShowWindow(TVMSimulator& window, SimulatorFeatures& features, const QString& taskFile)
{
    window.show();
    if (taskFile.isEmpty())
        return;
    // Queued, so that the window is up before the task fills it or the
    // error box comes over it; nobody waits at a terminal for a message.
    TaskFiles* tasks = features.Tasks;
    QTimer::singleShot(0, tasks, [tasks, taskFile] { RunGuarded([&] { tasks->openTask(taskFile); }); });
}

void ShowExercise(SimulatorFeatures& features, const ExerciseOpening& opening)
{
    ExerciseWindow* exercise = features.Tasks->showExercise();
    // The main window stays hidden: closing the exercise ends the program,
    // as closing the last window does.
    QWidget* main = exercise->parentWidget();
    QObject::connect(exercise, &ExerciseWindow::closed, exercise, [main] {
        if (main == nullptr || !main->isVisible())
            QCoreApplication::exit(0);
    });
    QTimer::singleShot(0, exercise, [exercise, opening] { RunGuarded([&] { exercise->open(opening); }); });
}

void ShowTranslation(SimulatorFeatures& features, const TranslationTask& task, const QString& file)
{
    TranslationWindow* window = features.Tasks->showTranslation();
    QWidget* main = window->parentWidget();
    QObject::connect(window, &TranslationWindow::closed, window, [main] {
        if (main == nullptr || !main->isVisible())
            QCoreApplication::exit(0);
    });
    if (file.isEmpty())
        window->setTask(task);
    else
        QTimer::singleShot(0, window, [window, file] { RunGuarded([&] { window->openFile(file); }); });
}
