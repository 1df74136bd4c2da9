#pragma once
#include "HBFrame/Jaxell/Objects/cIHBExceptionBase.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <cstdarg>

namespace nKZRes
{
// The command language's one exception. The file parser and the owners of a
// parser catch it; it never leaves them.
class cParseError : public cIHBExceptionBase
{
public:
    enum eCode : uint32
    {
        kGeneral = 1,
        kFileNotOpened = 2,
        kIncludeNotOpened = 3,
        kUnknownEnum = 4,
        kMissingEndQuote = 5,
        kMissingEndBracket = 6,
    };
    // Messages are cut to this many bytes, the NUL included.
    static constexpr uint32 kMessageBufferSize = 2048;

    // printf-style; code 1.
    explicit cParseError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    cParseError(uint32 code, const char* format, ...) __attribute__((format(printf, 3, 4)));

    const char* What() const override { return mMessage.ToChar(); }
    uint32 Code() const { return mCode; }

private:
    void Format(const char* format, va_list args);

    uint32 mCode;
    cJXString mMessage;
};
} // namespace nKZRes
