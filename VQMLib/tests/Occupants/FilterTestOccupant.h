#pragma once
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"

#include <set>

// An occupant with game data and the interfaces a filter asks about, owned
// by its test. It counts the references handed out, so that a test can see
// that every interface query was given back.
class cFilterTestOccupant : public cFakeOccupant
{
public:
    explicit cFilterTestOccupant(uint32 type = kTypeOccupant)
    {
        mType = type;
        mProperties.AddRef();
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBUnknown::kIID && iid != cIVQMOccupant::kIID && mInterfaces.count(iid) == 0)
            return false;
        *out = static_cast<cIVQMOccupant*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override { return --mRefCount; }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }

    void SetFlagProperty(uint32 id, bool value)
    {
        cKZPropertyHelp::SetPropertyValue(&mProperties, id, value);
    }

    // Interfaces it answers besides the occupant's own.
    std::set<uint32> mInterfaces;
    cKZPropertyHolder mProperties;
    uint32 mRefCount = 1;
};
