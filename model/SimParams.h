#pragma once
// The simulation's parameter block and step registers (process-wide).
#include <QString>
#include <cstdint>

struct TSimParams {
    std::int32_t FileBytes = 0;            // VirtualPages * PageBytes
    std::uint16_t Jumps = 0;               // jumps requested
    std::int32_t PageBytes = 0;            // kilobytes * 1000
    std::uint16_t PhysicalPages = 0;       // physical page frames
    std::uint16_t InstructionCount = 0;    // FileBytes / 100
    std::uint16_t InstructionsPerPage = 0; // PageBytes / 100
    std::uint16_t VirtualPages = 0;        // virtual pages of the program file
    std::uint16_t Accesses = 0;            // data accesses requested
};

// The address of the instruction that follows the one being executed.
struct TStepRegisters {
    std::uint16_t NextPage = 0;   // its page
    std::uint16_t NextOffset = 0; // its offset index (byte offset / 100)
};

extern TSimParams SimParams;
extern TStepRegisters StepRegisters;

// Instructions are 100 bytes long; a kilobyte counts 1000 bytes.
constexpr int InstructionBytes = 100;
constexpr int BytesPerKilobyte = 1000;

// Derives SimParams from the five texts of the parameter dialog, each parsed
// as a signed 32-bit decimal number; counts keep their low 16 bits. Raises
// ConvertError for a text that is not a number.
void ApplyParameters(const QString& virtualPages, const QString& jumps, const QString& pageSizeKb,
                     const QString& physicalPages, const QString& accesses);

// Zeroes every field of SimParams except Accesses.
void ClearSimParams();
