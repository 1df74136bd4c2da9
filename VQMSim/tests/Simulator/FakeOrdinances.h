/*
 * Serves a test's list of enacted ordinances, using the position in mOn as the id. The ids from
 * the array can therefore go straight to GetOrdinanceByID.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMSim/tests/Simulator/NullVQMOrdinance.h"
#include "VQMSim/tests/Simulator/NullVQMOrdinanceSimulator.h"

#include <algorithm>
#include <memory>
#include <vector>

// Enacted ordinances, each with the effects a test gives it.
class cFakeOrdinance : public cUncounted<cNullVQMOrdinance>
{
public:
    cIKZPropertyHolder* GetMiscProperties() override { return &mProperties; }
    cKZPropertyHolder mProperties;
};

class cFakeOrdinances : public cUncounted<cNullVQMOrdinanceSimulator>
{
public:
    uint32 GetOrdinanceOnCount() override { return uint32(mOn.size()); }
    uint32 GetOrdinanceOnArray(uint32* ids, uint32& count) override
    {
        // On entry count is the room in ids, on return the number written: room for 5 with 2
        // ordinances gives ids 0, 1 and count 2.
        count = std::min<uint32>(count, uint32(mOn.size()));
        for (uint32 i = 0; i < count; ++i)
            ids[i] = i;
        return count;
    }
    cIVQMOrdinance* GetOrdinanceByID(uint32 id) override { return id < mOn.size() ? mOn[id].get() : nullptr; }
    std::vector<std::unique_ptr<cFakeOrdinance>> mOn;
};
