#pragma once
// The translation task file (.vmtrans): one address-translation exercise —
// the setup of analysis/Translation.h and the references to translate — in
// UTF-8 JSON, format "vmsim-translation". Writing is plain; reading checks
// the whole file (strict JSON, every field, the setup's rules, every
// reference) before it gives anything back, and names what is wrong in the
// language in force. docs/TRANSLATIONFILE.md gives the format, the
// generator's draws and the checks.
#include "analysis/Translation.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace TranslationTaskFormat {
inline constexpr const char* Name = "vmsim-translation";
constexpr int Version = 1;
// Larger files are refused before parsing: about a million references.
constexpr qsizetype MaxFileBytes = 16 * 1024 * 1024;
constexpr int MaxReferences = 1'000'000;
} // namespace TranslationTaskFormat

struct TranslationTask {
    TranslationSetup setup;
    std::vector<MemoryAccess> references;
};

struct TranslationTaskParseResult {
    bool ok = false;
    TranslationTask task; // valid only when ok
    QString error;        // one line, when !ok
};

// The file's text: the parameters one a line, a reference a line ("r 0x3229").
QByteArray WriteTranslationTask(const TranslationTask& task);

// Reads and checks a whole file; never throws.
TranslationTaskParseResult ParseTranslationTask(const QByteArray& bytes);

// What `vmsim translate new` draws from its seed (the same seed, the same
// task on every machine and in every later version):
struct TranslationDraw {
    int count = 1;            // references, 1 … MaxReferences
    int writesPercent = 30;   // 0 … 100
    int validPercent = 100;   // of the pages, when setup.valid is empty; 0 … 100
    std::uint64_t seed = 1;   // also the setup's seed (RND's)
};
// setup as CheckTranslationSetup accepts it.
TranslationTask GenerateTranslationTask(const TranslationSetup& setup, const TranslationDraw& draw);
