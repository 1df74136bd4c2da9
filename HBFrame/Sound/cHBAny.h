#pragma once
#include "HBFrame/Sound/cIHBAny.h"

#include <new>

// The typed value over one member type; tSelf is the value class that
// derives from it, tTypeID its kind.
template <class tSelf, class tMember, uint32 tTypeID> class cHBAny : public cIHBAny
{
public:
    static constexpr uint32 kTypeID = tTypeID;

    cHBAny() = default;
    explicit cHBAny(tMember value) : mValue(value) {}

    tMember Get() const { return mValue; }
    void Set(tMember value) { mValue = value; }

    bool CopyFrom(const cIHBAny& other) override
    {
        if (other.TypeID() != tTypeID)
            return false;
        mValue = static_cast<const cHBAny&>(other).mValue;
        return true;
    }
    bool CopyFrom(const void* image) override
    {
        return image && CopyFrom(*static_cast<const cIHBAny*>(image));
    }
    void CopyTo(void* image) const override { new (image) tSelf(mValue); }
    uint32 TypeID() const override { return tTypeID; }
    uint32 DataSize() const override { return sizeof(tSelf); }
    uint32 MemberDataSize() const override { return sizeof(tSelf) - sizeof(void*); }
    int32 CompareTo(const cIHBAny& other) const override
    {
        if (other.TypeID() != tTypeID)
            return tTypeID < other.TypeID() ? -1 : 1;
        const tMember theirs = static_cast<const cHBAny&>(other).mValue;
        return mValue < theirs ? -1 : (theirs < mValue ? 1 : 0);
    }
    int32 CompareTo(const void* image) const override
    {
        return image ? CompareTo(*static_cast<const cIHBAny*>(image)) : 1;
    }

private:
    tMember mValue{};
};
