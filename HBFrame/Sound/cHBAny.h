#pragma once
#include "HBFrame/Sound/cIHBAny.h"

#include <cstring>
#include <new>

// The typed value over one member type; tSelf is the value class that
// derives from it, tTypeID its kind. A value class whose member is not a
// plain scalar supplies a static CompareMembers of its own.
template <class tSelf, class tMember, uint32 tTypeID> class cHBAny : public cIHBAny
{
public:
    static constexpr uint32 kTypeID = tTypeID;

    cHBAny() = default;
    explicit cHBAny(tMember value) : mValue(value) {}

    const tMember& Get() const { return mValue; }
    void Set(tMember value) { mValue = value; }

    bool CopyFrom(const cIHBAny& other) override
    {
        if (other.TypeID() != tTypeID)
            return false;
        mValue = static_cast<const cHBAny&>(other).mValue;
        return true;
    }
    // The image answers its own kind through its dispatch pointer.
    bool CopyFrom(const void* image) override
    {
        return image && CopyFrom(*static_cast<const cIHBAny*>(image));
    }
    void CopyTo(void* image) const override { new (image) tSelf(mValue); }
    uint32 TypeID() const override { return tTypeID; }
    uint32 DataSize() const override { return sizeof(tSelf); }
    uint32 MemberDataSize() const override { return sizeof(tSelf) - sizeof(void*); }
    // Callers compare values of one kind only.
    int32 CompareTo(const cIHBAny& other) const override
    {
        const tMember& theirs = static_cast<const cHBAny&>(other).mValue;
        if constexpr (requires { tSelf::CompareMembers(mValue, theirs); })
            return tSelf::CompareMembers(mValue, theirs);
        else
            return CompareBytes(mValue, theirs);
    }
    int32 CompareTo(const void* image) const override
    {
        return image ? CompareTo(*static_cast<const cIHBAny*>(image)) : 1;
    }

private:
    // The members' bytes in memory order, each taken as a signed byte: an
    // order of images, not of numbers.
    static int32 CompareBytes(const tMember& mine, const tMember& theirs)
    {
        int8 a[sizeof(tMember)];
        int8 b[sizeof(tMember)];
        std::memcpy(a, &mine, sizeof(tMember));
        std::memcpy(b, &theirs, sizeof(tMember));
        for (size_t i = 0; i < sizeof(tMember); ++i)
            if (a[i] != b[i])
                return a[i] < b[i] ? -1 : 1;
        return 0;
    }

    tMember mValue{};
};
