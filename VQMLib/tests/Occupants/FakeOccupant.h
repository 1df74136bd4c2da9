/*
 * Stores occupant state in public fields that a test can set directly or through the interface.
 * Position is derived from the box, flags pass through one masking setter, and groups and manager
 * box are returned as copies. Setters for position, lot tag, visibility, highlight and removal
 * flags are ignored.
 */
#pragma once
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <algorithm>
#include <cstring>

// An occupant that only keeps what it is given: a type, a box, flags,
// groups and its manager box. Tests of code that files, finds or selects
// occupants derive from it and add the reference count.
class cFakeOccupant : public cIVQMOccupant
{
public:
    bool Init() override { return mbInitialized = true; }
    bool Shutdown() override
    {
        mbInitialized = false;
        return true;
    }
    bool IsInitialized() const override { return mbInitialized; }
    cIKZPropertyHolder* AsPropertyHolder() override { return nullptr; }
    uint32 GetType() const override { return mType; }

    // The centre of the box in x and z, but its bottom in y: a box from (0, 2, 0) to (4, 10, 6)
    // gives (2, 2, 3).
    void GetPosition(float pos[3]) override
    {
        pos[0] = (mMin[0] + mMax[0]) / 2;
        pos[1] = mMin[1];
        pos[2] = (mMin[2] + mMax[2]) / 2;
    }
    void SetPosition(const float[3]) override {}
    void GetBoundingBox(float min[3], float max[3]) override
    {
        std::copy(mMin, mMin + 3, min);
        std::copy(mMax, mMax + 3, max);
    }
    void GetBoundingCityCells(VQMRect<int>&) override {}

    void SetRemovalFlags(int) override {}
    void UnsetRemovalFlags(int) override {}
    bool CanRemove(int) override { return true; }
    void PostOccupantMessage(uint32, uint32) override {}
    int GetHighlight() const override { return 0; }
    void SetHighlight(int, bool) override {}
    void SetVisibility(bool, bool) override {}
    cIVQM3DPlaceableObject* GetPlaceableObject() const override { return nullptr; }
    cIVQM3DPlaceableObject* GetOrCreatePlaceableObject() override { return nullptr; }
    void SetPlaceableObject(cIVQM3DPlaceableObject*) override {}

    bool IsOccupantGroup(uint32 group) const override { return mGroups.count(group) != 0; }
    void AddOccupantGroup(uint32 group) override { mGroups.insert(group); }
    // Group 0 is left out of the copy, though IsOccupantGroup(0) still finds it. An occupant with
    // group 0 alone therefore gives an empty set and false. Whatever the caller's set held before
    // is replaced.
    bool GetOccupantGroups(std::set<uint32>& groups) const override
    {
        groups = mGroups;
        groups.erase(0);
        return !groups.empty();
    }

    // The first byte doubles as the marker for "no box"; while it is set, the caller's array stays
    // untouched. Storing a box that starts with kNoManagerBox makes the occupant count as having
    // none again.
    bool GetOccupantManagerBBox(uint8 box[4]) const override
    {
        if (mManagerBox[0] == kNoManagerBox)
            return false;
        std::memcpy(box, mManagerBox, 4);
        return true;
    }
    void SetOccupantManagerBBox(const uint8 box[4]) override { std::memcpy(mManagerBox, box, 4); }
    bool GetLotTag(uint32&) const override { return false; }
    void SetLotTag(uint32) override {}

    void SetFlag(uint32 bits) override { SetAllFlags(mFlags | bits); }
    // Only the low eight bits are kept: 0x1FF is stored as 0xFF. SetFlag and ClearFlag come
    // through here, so they keep the same limit.
    void SetAllFlags(uint32 flags) override { mFlags = flags & 0xFF; }
    void ClearFlag(uint32 bits) override { SetAllFlags(mFlags & ~bits); }
    // All asked bits must be set: with flags 0x5, asking for 0x6 is false because 0x2 is missing.
    // Asking for 0 is always true.
    bool IsFlagSet(uint32 bits) override { return (mFlags & bits) == bits; }
    uint32 GetFlags() override { return mFlags; }

    uint32 mType = kTypeOccupant;
    uint32 mFlags = kFlagVisible;
    float mMin[3] = {};
    float mMax[3] = {};
    std::set<uint32> mGroups;
    uint8 mManagerBox[4] = {kNoManagerBox, 0, 0, 0};
    bool mbInitialized = false;
};
