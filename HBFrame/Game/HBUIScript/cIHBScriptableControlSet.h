#pragma once
#include "HBFrame/Jaxell/Memory/cHBArray.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBScriptableControl;
class cIHBVariant;
class cIHBWin;

// The controls one layout run created, in text order, one reference held to
// each. Lookups answer without an added reference.
class cIHBScriptableControlSet : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x1A35608A;

    virtual cHBArray<cIHBScriptableControl*>& AsHBArray() = 0;
    virtual bool Insert(cIHBScriptableControl* control) = 0;
    // The first control with the ID; null when none.
    virtual cIHBScriptableControl* GetByID(uint32 id) = 0;
    virtual cIHBScriptableControl* GetByIndex(uint32 index) = 0;
    // The window of the control found as above; null when there is none or it
    // is no legacy control.
    virtual cIHBWin* GetByIDAsIHBWin(uint32 id) = 0;
    virtual cIHBWin* GetByIndexAsIHBWin(uint32 index) = 0;
    virtual void SetOwnControls(bool own) = 0;
    virtual uint32 GetSize() = 0;
    // ImplementInterface on every control that answers the interface, until
    // one answers false; true when none did.
    virtual bool ThroughClass(uint32 interfaceID, cIHBVariant* value) = 0;

protected:
    ~cIHBScriptableControlSet() override = default;
};
