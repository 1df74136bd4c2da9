#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBScriptTarget;
class cIHBScriptVocab;
class cIHBString;
class cIHBVariant;
struct cHBPersistResourceKey;

// Runs a layout text and reports its tags, parameters and free text to a
// script target. Words resolve through a stack of vocabularies.
class cIHBScriptTerp : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5A2C1570;

    virtual bool SetScriptTarget(cIHBScriptTarget* target) = 0;
    virtual bool SetContext(cIHBVariant* context) = 0;
    // Without an added reference.
    virtual cIHBVariant* GetContext() = 0;
    // Each answers true when the run did not end in error, and false at once
    // when a run is already under way.
    virtual bool ExecuteScriptString(const cIHBString& text) = 0;
    virtual bool ExecuteScriptFile(const cIHBString& path) = 0;
    virtual bool ExecuteScriptResource(const cHBPersistResourceKey& key) = 0;
    // Word changes go to the vocabulary at the top of the stack.
    virtual bool AddToken(const cIHBString& word, cIHBVariant* value) = 0;
    virtual bool AddToken(const cIHBString& word, uint32 value) = 0;
    virtual bool RemoveToken(const cIHBString& word) = 0;
    virtual bool RemoveAllTokens() = 0;
    virtual bool PushVocabulary(cIHBScriptVocab* vocabulary) = 0;
    // False when only the interpreter's own vocabulary is left.
    virtual bool PopVocabulary() = 0;

protected:
    ~cIHBScriptTerp() override = default;
};
