#include "app/WindowStart.h"

#include "features/SimulatorFeatures.h"
#include "features/TaskFiles.h"
#include "platform/ErrorHandler.h"
#include "ui/Unit1.h"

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
