/*
 * Pairs the fake occupant with the pylon interface and keeps what setters for position, UI state,
 * dispatch state, dragging, source and owner are given. Bitmap, dispatch type and call number are
 * ignored. Reference counting is switched off, so the object lives exactly as long as the test's
 * variable.
 */
#pragma once
#include "VQMLib/Occupants/cIVQMPylonOccupant.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"

#include <algorithm>
#include <array>

// A pylon that keeps what it is told: its position, states, source and
// owner. The test owns it.
class cFakePylonOccupant : public cFakeOccupant, public cIVQMPylonOccupant
{
public:
    cFakePylonOccupant() { mType = cIVQMOccupant::kTypePylon; }
    // Knows the pylon interface alone; for other ids, occupant ones included, it returns false and
    // leaves out unchanged. AsOccupant is the way to the occupant side.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMPylonOccupant::kIID)
            return false;
        *out = static_cast<cIVQMPylonOccupant*>(this);
        return true;
    }
    // A constant answer: calls to AddRef and Release neither count nor destroy, so unbalanced
    // calls go unnoticed here.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Init() override { return cFakeOccupant::Init(); }
    bool Shutdown() override { return cFakeOccupant::Shutdown(); }
    // Returns the stored point, not the box centre the base would work out. SetPosition likewise
    // leaves mMin and mMax alone, so moving the pylon does not move its bounding box.
    void GetPosition(float pos[3]) override { std::copy(mAt.begin(), mAt.end(), pos); }
    void SetPosition(const float pos[3]) override { std::copy(pos, pos + 3, mAt.begin()); }

    cIVQMOccupant* AsOccupant() override { return this; }
    void SetUIState(tUIState state) override { mUIState = state; }
    tUIState GetUIState() const override { return mUIState; }
    void SetBitmapInfo(int32, const cIHBString&) override {}
    void SetDispatchType(tDispatchType) override {}
    tDispatchType GetDispatchType() const override { return 0; }
    void SetDispatchState(tDispatchState state) override { mState = state; }
    tDispatchState GetDispatchState() const override { return mState; }
    void SetCallNumber(uint16) override {}
    uint16 GetCallNumber() const override { return 0; }
    void SetDragState(bool dragged) override { mbDragged = dragged; }
    bool GetDragState() const override { return mbDragged; }
    void SetSourceOccupant(cIVQMOccupant* occupant) override { mpSource = occupant; }
    cIVQMOccupant* GetSourceOccupant() const override { return mpSource; }
    void SetPylonOwner(cIHBUnknown* owner) override { mpOwner = owner; }
    cIHBUnknown* GetPylonOwner() const override { return mpOwner; }

    std::array<float, 3> mAt{};
    tUIState mUIState = 1;
    tDispatchState mState = 0;
    bool mbDragged = false;
    // Source and owner are plain pointers without a reference, so the test must keep both objects
    // alive while they are in use.
    cIVQMOccupant* mpSource = nullptr;
    cIHBUnknown* mpOwner = nullptr;
};
