#pragma once
// The window's start, as main() makes it: shown, and with `vmsim FILE` (a
// double click on a .vmtask file, the desktop entry's Exec=vmsim %f) that
// task opened in it.
#include "analysis/ExerciseFile.h"
#include "analysis/TranslationTask.h"

#include <QString>

class SimulatorFeatures;
class TVMSimulator;

// Shows the window and, unless taskFile is empty, opens it once the event
// loop runs, exactly as "Задание" → "Открыть задание…" opens the file
// chosen (TaskFiles::openTask, guarded as the menu item is): a file that
// cannot be read or is refused gives the menu's error box over the window,
// which stays as it started.
void ShowWindow(TVMSimulator& window, SimulatorFeatures& features, const QString& taskFile);

// `vmsim exercise …`: the exercise window alone ("Задание → Упражнение:
// строка обращений…"), with what the arguments opened in it once the event
// loop runs; a file that cannot be read or is refused gets the error box
// over it, which then shows the textbook string as it starts.
void ShowExercise(SimulatorFeatures& features, const ExerciseOpening& opening);

// `vmsim translate … --window` and `vmsim FILE.vmtrans`: the translation
// window alone ("Задание → Трансляция адресов…") with the task given, or,
// with a file, that file opened once the event loop runs (a file that cannot
// be read or is refused gets the error box over the window, which then shows
// its example).
void ShowTranslation(SimulatorFeatures& features, const TranslationTask& task, const QString& file);
