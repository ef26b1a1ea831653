/*
 * Holds the parameter block and step registers shared by the whole simulation, and derives the
 * block from the dialog's texts. The order of the assignments matters, as sizes in bytes come from
 * the parsed counts and instruction counts from those sizes. For example, 10 pages of 4 kilobytes
 * give 4000 bytes a page, 40000 in the file, 400 instructions and 40 per page.
 */
#include "model/SimParams.h"

#include "platform/Errors.h"
#include "platform/NumberText.h"

TSimParams SimParams;
TStepRegisters StepRegisters;

namespace {
std::uint16_t low16(std::int64_t value)
{
    // Going through unsigned makes the cut well defined for negatives too: -1 gives 65535, 65541
    // gives 5.
    return static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFFu);
}
} // namespace

void ApplyParameters(const QString& virtualPages, const QString& jumps, const QString& pageSizeKb,
                     const QString& physicalPages, const QString& accesses)
{
    TSimParams& p = SimParams;
    p.VirtualPages = low16(StrToInt(virtualPages));
    p.Jumps = low16(StrToInt(jumps));
    p.PageBytes = static_cast<std::int32_t>(low16(StrToInt(pageSizeKb))) * BytesPerKilobyte;
    p.FileBytes = static_cast<std::int32_t>(static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(p.VirtualPages) * static_cast<std::uint64_t>(p.PageBytes)));
    p.PhysicalPages = low16(StrToInt(physicalPages));
    p.InstructionCount = low16(p.FileBytes / InstructionBytes);
    p.InstructionsPerPage = low16(p.PageBytes / InstructionBytes);
    // Must come before the remainder below, which divides by PageBytes.
    if (p.PageBytes == 0)
        throw PlatformError(QStringLiteral("Division by zero"));
    const double remainder = static_cast<double>(p.FileBytes % p.PageBytes);
    p.Accesses = low16(StrToInt(accesses));
    if (remainder != 0.0)
        p.VirtualPages = static_cast<std::uint16_t>(p.VirtualPages + 1);
}

void ClearSimParams()
{
    const std::uint16_t accesses = SimParams.Accesses;
    SimParams = TSimParams();
    SimParams.Accesses = accesses;
}
