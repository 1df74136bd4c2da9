#pragma once
#include "HBFrame/Game/HBScript/cHBScriptParameter.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBScriptableControlSet;
class cIHBScriptVocab;
class cIHBVariant;

// A control as the UI script service sees it: configured from a tag's
// parameters, found by ID, and told whether it owns its window.
class cIHBScriptableControl : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x1A356083;

    virtual bool SetParameters(cHBScriptParameterList& parameters) = 0;
    // Without an added reference.
    virtual cIHBScriptVocab* GetControlVocabulary() = 0;
    virtual uint32 GetID() = 0;
    virtual void SetID(uint32 id) = 0;
    virtual void SetOwnControl(bool own) = 0;
    virtual bool ImplementInterface(cIHBScriptableControlSet* set, uint32 index, uint32 interfaceID,
                                    cIHBVariant* value) = 0;
    virtual void SetParent(cIHBScriptableControl* parent) = 0;

protected:
    ~cIHBScriptableControl() override = default;
};
