/*
 * Builds the message when the error is made: both constructors hand their printf arguments to
 * Format, which fills mMessage.
 */
#include "VQMRes/Parser/cParseError.h"

#include <cstdio>

namespace nKZRes
{
cParseError::cParseError(const char* format, ...) : mCode(kGeneral)
{
    va_list args;
    va_start(args, format);
    Format(format, args);
    va_end(args);
}

cParseError::cParseError(uint32 code, const char* format, ...) : mCode(code)
{
    va_list args;
    va_start(args, format);
    Format(format, args);
    va_end(args);
}

void cParseError::Format(const char* format, va_list args)
{
    char buffer[kMessageBufferSize];
    // vsnprintf ends the text with a NUL even when it cuts it, so a longer message keeps its first
    // 2047 bytes.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    mMessage.FromChar(buffer);
}
} // namespace nKZRes
