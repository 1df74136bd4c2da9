#include "HBFrame/Sound/CueMan/cCueScopeChain.h"

#include "HBFrame/Sound/AnyFloat32.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/cHBPropertySetT.h"

#include <algorithm>

namespace
{
template <class tAny, class tValue>
bool FindIn(const std::vector<cJXAutoRefCount<cIHBPropertySetT>>& slots, uint32 key, tValue& out)
{
    tAny value;
    for (cIHBPropertySetT* set : slots)
        if (set && set->Value(key, &value))
        {
            out = value.Get();
            return true;
        }
    return false;
}
} // namespace

cCueScopeChain::cCueScopeChain()
{
    mSlots.emplace_back(static_cast<cIHBPropertySetT*>(new cHBPropertySetT));
}

void cCueScopeChain::Truncate(size_t count)
{
    if (count < mSlots.size())
        mSlots.resize(std::max<size_t>(count, 1));
}

bool cCueScopeChain::Holds(const cIHBPropertySetT* set) const
{
    return std::any_of(mSlots.begin(), mSlots.end(), [&](cIHBPropertySetT* slot) { return slot == set; });
}

void cCueScopeChain::Append(cIHBPropertySetT* set)
{
    mSlots.emplace_back(set);
}

bool cCueScopeChain::FindUint32(uint32 key, uint32& out) const
{
    return FindIn<AnyUint32>(mSlots, key, out);
}

bool cCueScopeChain::FindFloat(uint32 key, float& out) const
{
    return FindIn<AnyFloat32>(mSlots, key, out);
}
