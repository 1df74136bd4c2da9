#pragma once
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"

#include <array>

// Stands in for the city's occupant manager and keeps the last box query of
// the filter form: its (x, y, z) corners, filter and count.
class cBoxQueryRecorder : public cNullVQMOccupantManager
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }

    using cNullVQMOccupantManager::GetOccupantsByBBox;
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>&, float const* min, float const* max,
                            cIVQMOccupantFilter* filter, uint32 maxCount) override
    {
        mBox = {min[0], min[1], min[2], max[0], max[1], max[2]};
        mFilter = filter;
        mMaxCount = maxCount;
        return true;
    }

    std::array<float, 6> mBox{};
    cIVQMOccupantFilter* mFilter = nullptr;
    uint32 mMaxCount = 0;
};
