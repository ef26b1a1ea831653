#pragma once
// A window with a parameter set, the ways the tests give it one. The five
// texts are always in the order of the dialog's edits: virtual pages,
// jumps, data accesses, frames (physical pages), page size in KB.
#include <QStringList>

class TVMSimulator;
class TSimParamDialog;

// The five texts for five numbers.
QStringList parameterTexts(int pages, int jumps, int accesses, int frames, int kb);

// Types the five texts into the dialog's edits.
void typeParameters(TSimParamDialog& d, const QStringList& texts);

// Types the five texts and presses "Принять" without showing the dialog;
// true when the dialog accepted them.
bool acceptParameters(TVMSimulator& w, const QStringList& texts);

// The parameter command itself, with its modal dialog answered from a
// timer: the five texts typed in, then a click on "Принять" (on "Отмена"
// when texts is empty).
void runParameterCommand(TVMSimulator& w, const QStringList& texts);

// The parameter block as an accepted dialog leaves it, without the dialog
// and its checks (for sets it would refuse): the reset, then the derived
// parameters.
void setParameters(TVMSimulator& w, const QStringList& texts);

// What the parameter command does after an accepted dialog, short of
// showing the panels: a fresh listing and Load enabled.
void listProgram(TVMSimulator& w);

// setParameters, then listProgram.
void newProgram(TVMSimulator& w, const QStringList& texts);
