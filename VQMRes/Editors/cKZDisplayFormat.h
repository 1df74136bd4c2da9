#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

// A printf-style display format read from the catalog's settings file. The
// file is outside input, so a format is only used when it holds exactly one
// conversion of the kind its value needs (an integer, a float or a text),
// with plain flags, width and precision; anything else (a second
// conversion, '*', "%n", a conversion of another kind) is refused, and the
// caller shows the value in its default form.
class cKZDisplayFormat
{
public:
    explicit cKZDisplayFormat(const cJXString& format);

    // Each writes into text and answers true when the format takes that kind
    // of value; otherwise text is left as it was.
    bool FormatInteger(int64 value, cJXString& text) const;
    bool FormatFloat(double value, cJXString& text) const;
    bool FormatText(const cJXString& value, cJXString& text) const;

private:
    enum class eKind
    {
        kNone,
        kInteger,
        kCharacter,
        kFloat,
        kText,
    };
    void Parse(const cJXString& format);

    eKind mKind = eKind::kNone;
    // The format with its one conversion rewritten for a 64-bit integer or
    // a double.
    std::string mPrefix;
    std::string mSpec;
    char mConversion = 0;
    std::string mSuffix;
};
