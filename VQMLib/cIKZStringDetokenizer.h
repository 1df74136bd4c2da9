#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBString;

// Replaces the tokens of display texts by live values.
class cIKZStringDetokenizer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A2C3240;

    // in and out may be the same string; false when a token found no value.
    virtual bool Detokenize(const cIHBString& in, cIHBString& out) = 0;
    // Whether replacements are escaped for HTML.
    virtual void SetHTMLCleanMode(bool clean) = 0;
    virtual bool GetHTMLCleanMode() const = 0;
};
