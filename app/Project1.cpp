// The program module: creates the forms and runs the application.
#include "features/SimulatorFeatures.h"
#include "platform/QtTranslation.h"
#include "ui/Unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vmsim"));
    InstallQtRussian();
    // The main window creates the parameter dialog and the about box after
    // itself; all three live until the application ends.
    TVMSimulator VMSimulator;
    // The features beside the simulation, attached to the window.
    new SimulatorFeatures(VMSimulator);
    VMSimulator.show();
    return QApplication::exec();
}
