#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMSim/tests/Growth/GrowthClasses.h"

#include <vector>

// A building over one cell whose building face answers a purpose and wealth,
// with groups and properties a test gives it; it counts its references.
class cFakeBusinessBuilding : public cUncounted<cFakeOccupant>
{
public:
    cFakeBusinessBuilding(int x, int z, int32 purpose, int32 wealth = 0)
    {
        mType = kTypeBuilding;
        mMin[0] = float(x) * 16.0f + 1.0f;
        mMin[2] = float(z) * 16.0f + 1.0f;
        mMax[0] = mMin[0] + 14.0f;
        mMax[2] = mMin[2] + 14.0f;
        mFace.mProfile.mPurpose = purpose;
        mFace.mProfile.mWealth = wealth;
        // The building's own reference: departments keep and drop theirs.
        mProperties.AddRef();
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMBuildingOccupant::kIID)
            return false;
        *out = static_cast<cIVQMBuildingOccupant*>(&mFace);
        return true;
    }
    uint32 AddRef() override { return uint32(++mRefs); }
    uint32 Release() override { return uint32(--mRefs); }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    template <class T> void Set(uint32 id, const T& value)
    {
        cKZPropertyHelp::SetPropertyValue(&mProperties, id, value);
    }

    cStandingBuilding mFace;
    cKZPropertyHolder mProperties;
    int mRefs = 0;
};
