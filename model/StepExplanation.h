#pragma once
// A sentence in Russian that explains what one command did with memory.
#include <QString>
#include <cstdint>
#include <vector>

struct ReferenceNote {
    std::uint16_t page = 0;
    bool fault = false;
    std::int32_t frame = -1;   // the frame that holds the page afterwards
    std::int32_t evicted = -1; // the page sent back to disk on a fault
};

// strategy: the name of the strategy chosen when the command ran.
QString ExplainReferences(const std::vector<ReferenceNote>& notes, const QString& strategy);
QString ExplainLoad(int physicalPages);
QString ExplainEndOfFile();
