#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIHBVariant;

// A dictionary from words to values; words that differ only in the case of
// ASCII letters are one word.
class cIHBScriptVocab : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x1A2BDEBB;

    // False, with no reference taken, when the word is present already.
    virtual bool AddTranslation(const cIHBString& word, cIHBVariant* value) = 0;
    virtual bool AddTranslation(const cIHBString& word, uint32 value) = 0;
    virtual bool RemoveTranslation(const cIHBString& word) = 0;
    // The value with one added reference; false when the word is absent.
    virtual bool GetTranslation(const cIHBString& word, cIHBVariant** out) = 0;
    virtual bool Clear() = 0;

protected:
    ~cIHBScriptVocab() override = default;
};
