#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBString;

// A dictionary from words (compared without regard to ASCII case) to values
// that layout scripts may name.
class cIHBScriptVocab : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x1A2BDEBB;
    static constexpr uint32 kCLSID = 0xBA2E7954;

    // False, and nothing added, when the word is there already.
    virtual bool AddTranslation(const cIHBString& word, uint32 value) = 0;

protected:
    ~cIHBScriptVocab() override = default;
};
