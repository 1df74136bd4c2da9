#pragma once
#include "VQMLib/tests/Utility/NullVQMLot.h"

// A lot that answers as a lot and lives as long as the test holds it.
class cUncountedLot : public cNullVQMLot
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMLot::kIID && iid != cIHBUnknown::kIID)
            return false;
        *out = static_cast<cIVQMLot*>(this);
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
};
