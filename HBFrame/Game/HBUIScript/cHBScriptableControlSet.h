#pragma once
#include "HBFrame/Game/HBUIScript/cIHBRenderControlSet.h"
#include "HBFrame/Game/HBUIScript/cIHBScriptableControlSet.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"

// The controls of one layout run in text order, one reference held to each.
// Releasing the set releases them; whether their windows go too is each
// control's own-control flag.
class cHBScriptableControlSet : public cJXCountedObject<cHBScriptableControlSet, eJXLastRelease::kDelete,
                                                        cIHBScriptableControlSet, cIHBRenderControlSet>
{
public:
    static constexpr uint32 kCLSID = 0x5A354595;

    cHBScriptableControlSet() = default;
    cHBScriptableControlSet(const cHBScriptableControlSet&) = delete;
    cHBScriptableControlSet& operator=(const cHBScriptableControlSet&) = delete;

    // A new empty set with no reference, for the class registry.
    static cIHBUnknown* CreateObject();

    cHBArray<cIHBScriptableControl*>& AsHBArray() override { return mControls; }
    bool Insert(cIHBScriptableControl* control) override;
    cIHBScriptableControl* GetByID(uint32 id) override;
    cIHBScriptableControl* GetByIndex(uint32 index) override;
    cIHBWin* GetByIDAsIHBWin(uint32 id) override;
    cIHBWin* GetByIndexAsIHBWin(uint32 index) override;
    void SetOwnControls(bool own) override;
    uint32 GetSize() override { return mControls.Count(); }
    bool ThroughClass(uint32 interfaceID, cIHBVariant* value) override;

    // Draws every control that can be drawn, first inserted first.
    bool Render(cIHBGDriver* driver) override;
    // Offers the event to the controls under the point, last inserted first,
    // until one handles it; false in every case.
    bool ControlEvent(cJXPoint& point, uint32 event) override;

private:
    ~cHBScriptableControlSet();

    static cIHBWin* WindowOf(cIHBScriptableControl* control);

    cHBArray<cIHBScriptableControl*> mControls;
};
