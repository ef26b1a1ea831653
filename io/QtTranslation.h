#pragma once
// Qt's own texts (the file dialog's columns and places, the edits' context
// menus, the standard buttons that the program does not name itself) in
// Russian, beside the program's Russian texts.
#include <memory>

class QTranslator;

// Qt's Russian translation from Qt's translations folder, not installed;
// null when it is not there.
std::unique_ptr<QTranslator> LoadQtRussian();

// Installs Qt's Russian translation. Returns false, leaving Qt's English
// texts, when it is not installed.
bool InstallQtRussian();
