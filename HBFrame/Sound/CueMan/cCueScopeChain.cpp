/*
 * Finds a value in an ordered list of property sets, where the first set holding it in the wanted
 * kind wins. mSlots owns the sets, and mConcrete runs beside it with plain pointers to the same
 * objects. While both have the same length, walks are remembered; otherwise each lookup goes
 * through mSlots again. A change to the slots must end in Forget, which compares the lengths and
 * drops the old results.
 */
#include "HBFrame/Sound/CueMan/cCueScopeChain.h"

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
    // Slot 0 must exist from the start, since Local reads it unchecked.
    auto* local = new cHBPropertySetT;
    mSlots.emplace_back(static_cast<cIHBPropertySetT*>(local));
    mConcrete.push_back(local);
}

void cCueScopeChain::Forget()
{
    // With a foreign set appended second and a concrete one third, the sizes are 3 and 1, so
    // remembering is off.
    mbRemembers = mConcrete.size() == mSlots.size();
    mRemembered.fill(tFound{});
    mRegisters.fill(tFound{});
}

void cCueScopeChain::Truncate(size_t count)
{
    if (count >= mSlots.size())
        return;
    mSlots.resize(std::max<size_t>(count, 1));
    // Cutting off the foreign set can make the lengths equal again, and Forget then turns
    // remembering back on.
    mConcrete.resize(std::min(mConcrete.size(), mSlots.size()));
    Forget();
}

bool cCueScopeChain::Holds(const cIHBPropertySetT* set) const
{
    return std::any_of(mSlots.begin(), mSlots.end(), [&](cIHBPropertySetT* slot) { return slot == set; });
}

void cCueScopeChain::Append(cIHBPropertySetT* set)
{
    auto* concrete = dynamic_cast<cHBPropertySetT*>(set);
    // A null set gets a null entry to keep the indexes aligned. After the first foreign set
    // nothing more is added, so the entries present still match their slots.
    if (mConcrete.size() == mSlots.size() && (concrete || !set))
        mConcrete.push_back(concrete);
    mSlots.emplace_back(set);
    Forget();
}

cCueScopeChain::tFound cCueScopeChain::Walk(uint32 key, uint32 kind) const
{
    const uint64 revision = cHBPropertySetT::LayoutRevision();
    for (size_t slot = 0; slot < mConcrete.size(); ++slot)
        if (cIHBAny* image = mConcrete[slot] ? mConcrete[slot]->Find(key) : nullptr;
            image && image->TypeID() == kind)
            return {key, kind, revision, image, slot == 0};
    // A miss carries the revision too, so it is remembered like a hit.
    return {key, kind, revision, nullptr, false};
}

// The newest result takes the first place, the previous one moves to the second, and what was
// there is dropped.
const cCueScopeChain::tFound& cCueScopeChain::Remember(tFound* pair, uint32 key, uint32 kind) const
{
    pair[1] = pair[0];
    pair[0] = Walk(key, kind);
    return pair[0];
}

const cCueScopeChain::tFound& cCueScopeChain::RememberRegister(uint32 id) const
{
    mRegisters[id] = Walk(nsCueReg::GetPropertyIdFromLegacyRegisterId(id), AnyUint32::kTypeID);
    return mRegisters[id];
}

bool cCueScopeChain::FindUnremembered(uint32 key, uint32& out) const
{
    return FindIn<AnyUint32>(mSlots, key, out);
}

bool cCueScopeChain::FindUnremembered(uint32 key, float& out) const
{
    return FindIn<AnyFloat32>(mSlots, key, out);
}
