#pragma once
// Fonts at exact pixel sizes: the platform's user-interface font and a
// monospaced font. Both come from the system's font set, which covers
// Cyrillic on every supported system.
#include <QFont>

QFont UiFont(int pixelSize, bool bold = false, bool italic = false);
QFont MonoFont(int pixelSize, bool bold = false);
