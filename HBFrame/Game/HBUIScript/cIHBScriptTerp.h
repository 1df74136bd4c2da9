#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBScriptVocab;

// The layout script interpreter, with its stack of vocabularies: words are
// looked up from the top of the stack down.
class cIHBScriptTerp : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5A2C1570;

    // Takes a reference and puts the vocabulary on top; false for null.
    virtual bool PushVocabulary(cIHBScriptVocab* vocabulary) = 0;

protected:
    ~cIHBScriptTerp() override = default;
};
