#pragma once
// Errors raised by the platform layer. A command handler that runs into one
// ends at that point; the application's error handler shows its text.
#include "io/Errors.h"

using PlatformError = MessageError;

// A text that is not a signed 32-bit decimal integer.
class ConvertError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// A grid row or column index out of range, or a refused insert/delete.
class GridError : public PlatformError {
public:
    using PlatformError::PlatformError;
};
