#pragma once
// The window's start, as main() makes it: shown, and with `vmsim FILE` (a
// double click on a .vmtask file, the desktop entry's Exec=vmsim %f) that
// task opened in it.
#include <QString>

class SimulatorFeatures;
class TVMSimulator;

// Shows the window and, unless taskFile is empty, opens it once the event
// loop runs, exactly as "Задание" → "Открыть задание…" opens the file
// chosen (TaskFiles::openTask, guarded as the menu item is): a file that
// cannot be read or is refused gives the menu's error box over the window,
// which stays as it started.
void ShowWindow(TVMSimulator& window, SimulatorFeatures& features, const QString& taskFile);
