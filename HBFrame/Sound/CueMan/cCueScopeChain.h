#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cIHBPropertySetT.h"

#include <vector>

// The property sets a register read walks, the sound's own local set
// first, then the definitions it inherits from, nearest first. A value of the other kind than the one asked
// for counts as absent in its set, so the walk reads on.
class cCueScopeChain
{
public:
    cCueScopeChain();

    cIHBPropertySetT* Local() const { return mSlots[0]; }
    cIHBPropertySetT* At(size_t slot) const { return slot < mSlots.size() ? mSlots[slot] : nullptr; }
    // Keeps the first count sets, the local one at least.
    void Truncate(size_t count);
    size_t Size() const { return mSlots.size(); }
    // Whether a set already sits in one of the slots.
    bool Holds(const cIHBPropertySetT* set) const;
    void Append(cIHBPropertySetT* set);

    bool FindUint32(uint32 key, uint32& out) const;
    bool FindFloat(uint32 key, float& out) const;

private:
    std::vector<cJXAutoRefCount<cIHBPropertySetT>> mSlots;
};
