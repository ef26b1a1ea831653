#pragma once
// Qt's own texts (the file dialog's columns and places, the edits' context
// menus, the standard buttons that the program does not name itself) in
// Russian, beside the program's Russian texts.

// Installs Qt's Russian translation from Qt's translations folder. Returns
// false, leaving Qt's English texts, when it is not installed.
bool InstallQtRussian();
