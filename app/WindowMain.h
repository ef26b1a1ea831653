#pragma once
// The window's start: the application, Qt's Russian texts, the main window
// with its features, the task file of `vmsim FILE` opened in it, and the
// event loop. main() (Project1.cpp) calls it for every start that is not the
// command line's.
//
// On Linux the window lives in a module of its own (vmsim-window.so, beside
// the program in the build, in the library folder's vmsim/ when installed),
// which main() loads only when a window is wanted: the command line then
// starts with Qt Core alone, without loading Qt's widgets, the graphics
// libraries and the fonts it never uses. Elsewhere the program is one file
// and main() calls VmsimWindowMain directly.
#include <QtGlobal>

extern "C" Q_DECL_EXPORT int VmsimWindowMain(int argc, char** argv);

// The symbol main() resolves in the module.
inline constexpr const char* WindowMainSymbol = "VmsimWindowMain";

// `vmsim task listing FILE -o OUT.pdf|-` (cli/TaskCommands.h), whose
// arguments and task file main() has checked on Qt Core: a QGuiApplication
// on the "offscreen" platform (this process only, no display needed), the
// listing's painter (features/ListingReport.h) set with the task's bytes
// main() read (size bytes at task), and the command line run again to write
// the PDF. Returns the command line's exit status.
extern "C" Q_DECL_EXPORT int VmsimListingMain(int argc, char** argv, const char* task, qint64 size);
using ListingStart = int (*)(int, char**, const char*, qint64);
inline constexpr const char* ListingMainSymbol = "VmsimListingMain";
