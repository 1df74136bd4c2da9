#pragma once
#include "HBFrame/Game/HBScript/cHBScriptParameter.h"
#include "HBFrame/Game/HBScript/cIHBScriptTerp.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

class cIHBScriptCompilingTarget;
class cIHBScriptInterpretingTarget;

// The tag-script interpreter: a tokenizer and a state machine that turn a
// layout text into calls on a script target. Main thread only; one text at a
// time, and a run started from inside a callback is refused.
class cHBScriptTerp : public cJXCountedObject<cHBScriptTerp, eJXLastRelease::kDelete, cIHBScriptTerp>
{
public:
    static constexpr uint32 kCLSID = 0xBA2E7953;

    enum eTType
    {
        kTokenText = 0,
        kTokenWord = 1,
        kTokenOpen = 2,
        kTokenClose = 3,
        kTokenEquals = 4,
    };

    cHBScriptTerp();
    cHBScriptTerp(const cHBScriptTerp&) = delete;
    cHBScriptTerp& operator=(const cHBScriptTerp&) = delete;

    bool SetScriptTarget(cIHBScriptTarget* target) override;
    bool SetContext(cIHBVariant* context) override;
    cIHBVariant* GetContext() override { return mpContext; }
    bool ExecuteScriptString(const cIHBString& text) override;
    bool ExecuteScriptFile(const cIHBString& path) override;
    bool ExecuteScriptResource(const cHBPersistResourceKey& key) override;
    bool AddToken(const cIHBString& word, cIHBVariant* value) override;
    bool AddToken(const cIHBString& word, uint32 value) override;
    bool RemoveToken(const cIHBString& word) override;
    bool RemoveAllTokens() override;
    bool PushVocabulary(cIHBScriptVocab* vocabulary) override;
    bool PopVocabulary() override;

    // The first translation from the top of the vocabulary stack down, with
    // one added reference.
    bool GetLocalTranslation(const cIHBString& word, cIHBVariant** out);
    // A tag or parameter name: a uint32 translation, else a number.
    bool GetUint32(const cIHBString& word, uint32& out);

private:
    ~cHBScriptTerp();

    bool ExecuteScript(const char* text);
    bool GetToken(cJXString& token, eTType& kind, bool literal);
    void Step(const cJXString& token, eTType kind);
    void StepOutside(const cJXString& token, eTType kind);
    void StepAfterOpen(const cJXString& token, eTType kind);
    void StepInTag(const cJXString& token, eTType kind);
    void StepAfterEquals(const cJXString& token, eTType kind);
    void StepSkippingTag(eTType kind);
    void StepAfterUnknownName(const cJXString& token, eTType kind);
    void StepAfterUnknownEquals(eTType kind);
    void ParseName(const cJXString& word);
    bool parseOpenTag(const cJXString& word);
    void parseFlushLastParm();
    void parseCloseTag();
    void parseParmStrValue(const cJXString& text);
    void parseParmValue(const cJXString& word);
    void SetPendingValue(cIHBVariant* value);
    void ClearParams();
    void DropTarget();

    cIHBScriptTarget* mpTarget = nullptr;
    cIHBScriptInterpretingTarget* mpInterpretingTarget = nullptr;
    cIHBScriptCompilingTarget* mpCompilingTarget = nullptr;
    std::vector<cIHBScriptVocab*> mVocabularies;
    cIHBVariant* mpContext = nullptr;
    uint32 mState = 0;
    const char* mpText = nullptr;
    const char* mpReadPosition = nullptr;
    bool mTagOpen = false;
    uint32 mTagID = 0;
    bool mParamPending = false;
    uint32 mPendingID = 0;
    cIHBVariant* mpPendingValue = nullptr;
    cHBScriptParameterList mParameters;
};
