#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <string_view>

// A number format that may come from data: literal text around exactly one
// floating-point conversion ("%f", "%e", "%g", "%E" or "%G" with flags, a
// width and a precision of at most two digits each). Anything else, a "*" or
// a second conversion included, is refused, so such text never reaches the
// C library's formatter as a format of its own.
class cJXNumberFormat
{
public:
    static constexpr uint32 kMaxFieldDigits = 2;

    // False when format is not of that shape; the parts are then empty.
    bool Parse(std::string_view format);

    // The text before and after the conversion, each "%%" reduced to "%".
    const cJXString& Prefix() const { return mPrefix; }
    const cJXString& Suffix() const { return mSuffix; }
    // The value printed with the conversion alone.
    cJXString Print(double value) const;

private:
    // Where the conversion at position ends (one past its letter), or 0 when
    // it is not a conversion this class accepts.
    static size_t ConversionEnd(std::string_view format, size_t position);
    // text with "%%" reduced to "%"; false when a lone "%" remains.
    static bool Literal(std::string_view text, cJXString& out);

    cJXString mPrefix;
    cJXString mConversion;
    cJXString mSuffix;
};
