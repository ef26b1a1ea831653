#pragma once
// The main window with the program's features attached, as the program
// builds it.
#include "features/SimulatorFeatures.h"
#include "ui/Unit1.h"

// The features live as long as the window (they are its child).
inline SimulatorFeatures& attachFeatures(TVMSimulator& w)
{
    return *new SimulatorFeatures(w);
}
