#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/AnyFloat32.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/cHBPropertySetT.h"
#include "HBFrame/Sound/cIHBPropertySetT.h"

#include <array>
#include <vector>

// The property sets a register read walks, the sound's own local set
// first, then the definitions it inherits from, nearest first. A value of the other kind than the one asked
// for counts as absent in its set, so the walk reads on.
//
// Track code reads and writes the same few registers over and over through
// up to ten sets, so the chain remembers where a walk ended (or that it
// found nothing) and goes straight there while no set anywhere has added,
// removed or replaced a value's image (cHBPropertySetT::LayoutRevision).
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

    bool FindUint32(uint32 key, uint32& out) const { return Find<AnyUint32>(key, out); }
    bool FindFloat(uint32 key, float& out) const { return Find<AnyFloat32>(key, out); }
    // Into the local set.
    void StoreUint32(uint32 key, uint32 value) { Store<AnyUint32>(key, value); }
    void StoreFloat(uint32 key, float value) { Store<AnyFloat32>(key, value); }
    // An integer register by its number or ID: legacy numbers, which track
    // code uses, have a remembered place each.
    bool FindRegister(uint32 id, uint32& out) const
    {
        if (!mbRemembers || id >= nsCueReg::kLegacyRegisterCount)
            return FindUint32(nsCueReg::GetPropertyIdFromLegacyRegisterId(id), out);
        return Read<AnyUint32>(RememberedRegister(id), out);
    }
    void StoreRegister(uint32 id, uint32 value)
    {
        if (!mbRemembers || id >= nsCueReg::kLegacyRegisterCount)
            return StoreUint32(nsCueReg::GetPropertyIdFromLegacyRegisterId(id), value);
        Write<AnyUint32>(RememberedRegister(id), nsCueReg::GetPropertyIdFromLegacyRegisterId(id), value);
    }

private:
    // Where the walk for a key and kind ended: the image found, or null.
    struct tFound
    {
        uint32 key = 0;
        uint32 kind = 0;
        uint64 revision = 0;
        cIHBAny* image = nullptr;
        bool inLocal = false;
    };
    static constexpr uint32 kRememberedBits = 5;

    template <class tAny, class tValue> bool Find(uint32 key, tValue& out) const
    {
        if (!mbRemembers)
            return FindUnremembered(key, out);
        return Read<tAny>(Remembered(key, tAny::kTypeID), out);
    }
    template <class tAny, class tValue> void Store(uint32 key, tValue value)
    {
        if (!mbRemembers)
            Local()->SetValue(key, tAny(value));
        else
            Write<tAny>(Remembered(key, tAny::kTypeID), key, value);
    }
    // An image found under the kind asked for is of that value class.
    template <class tAny, class tValue> static bool Read(const tFound& found, tValue& out)
    {
        if (found.image)
            out = static_cast<const tAny*>(found.image)->Get();
        return found.image;
    }
    // A value stored over a local one of its kind is copied into its image,
    // as the set itself would.
    template <class tAny, class tValue> void Write(const tFound& found, uint32 key, tValue value)
    {
        if (found.inLocal)
            static_cast<tAny*>(found.image)->Set(value);
        else
            Local()->SetValue(key, tAny(value));
    }
    const tFound& RememberedRegister(uint32 id) const
    {
        const tFound& found = mRegisters[id];
        return found.revision == cHBPropertySetT::LayoutRevision() ? found : RememberRegister(id);
    }
    const tFound& RememberRegister(uint32 id) const;
    // Two places a key may sit in, so that two registers a loop reads
    // alternately do not keep evicting each other.
    const tFound& Remembered(uint32 key, uint32 kind) const
    {
        tFound* pair = &mRemembered[((key * 0x9E3779B1u) >> (32 - kRememberedBits)) & ~size_t(1)];
        const uint64 revision = cHBPropertySetT::LayoutRevision();
        if (pair[0].revision == revision && pair[0].key == key && pair[0].kind == kind)
            return pair[0];
        if (pair[1].revision == revision && pair[1].key == key && pair[1].kind == kind)
            return pair[1];
        return Remember(pair, key, kind);
    }
    const tFound& Remember(tFound* pair, uint32 key, uint32 kind) const;
    tFound Walk(uint32 key, uint32 kind) const;
    bool FindUnremembered(uint32 key, uint32& out) const;
    bool FindUnremembered(uint32 key, float& out) const;
    void Forget();

    std::vector<cJXAutoRefCount<cIHBPropertySetT>> mSlots;
    // The slots' sets as the concrete set, while every slot is one: only
    // then are walks remembered, as the chain cannot see another class's
    // changes.
    std::vector<cHBPropertySetT*> mConcrete;
    bool mbRemembers = true;
    mutable std::array<tFound, size_t(1) << kRememberedBits> mRemembered;
    // By legacy register number, integers only.
    mutable std::array<tFound, nsCueReg::kLegacyRegisterCount> mRegisters;
};
