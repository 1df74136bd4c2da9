#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/tests/Growth/NullVQMGrowthDeveloper.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

// Ground whose water vertices and altitudes a test paints; 16 m cells.
class cPaintedTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    bool IsLandVertex(uint32 x, uint32 z) const override { return !mIsWater(int(x), int(z)); }
    float GetAltitude(float x, float z) const override { return mAltitude(x / 16.0f, z / 16.0f); }
    float MinAllowedHeight() override { return mfLowest; }
    float MaxAllowedHeight() override { return mfHighest; }

    // By vertex.
    std::function<bool(int, int)> mIsWater = [](int, int) { return false; };
    // By position in cells.
    std::function<float(float, float)> mAltitude = [](float, float) { return 100.0f; };
    float mfLowest = 0.0f;
    float mfHighest = 1000.0f;
};

// A growth developer with a desirability map of the test's.
class cDesirableDeveloper : public cUncounted<cNullVQMGrowthDeveloper>
{
public:
    explicit cDesirableDeveloper(int tractSize)
    {
        mpMap->Init();
        mpMap->SetTractSize(tractSize);
    }
    ~cDesirableDeveloper() { mpMap->Release(); }
    cIVQMSimGrid<int16>* GetDesirabilityMap() override { return mpMap; }

    cVQMSimGrid<int16>* mpMap = new cVQMSimGrid<int16>(kVQMSimGridClassID<int16>, 1);
};

// A lot developer answering each cell rectangle's slope as x1 + z1 / 100.
class cRectSlopeLotDeveloper : public cUncounted<cNullVQMLotDeveloper>
{
public:
    float GetAreaSlope(const VQMRect<int>& cells, bool) override
    {
        mRects.push_back(cells);
        return float(cells.x1) + float(cells.z1) / 100.0f;
    }
    std::vector<VQMRect<int>> mRects;
};

// The developers by type, and the lot developer.
class cDevelopersByType : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    cIVQMGrowthDeveloper* GetDeveloper(DeveloperType type) override
    {
        const auto found = mDevelopers.find(type);
        return found == mDevelopers.end() ? nullptr : found->second.get();
    }
    using cNullVQMBuildingDevelopmentSimulator::GetDeveloper;
    cIVQMLotDeveloper* GetLotDeveloper() override { return mpLotDeveloper; }

    std::map<uint32, std::unique_ptr<cDesirableDeveloper>> mDevelopers;
    cIVQMLotDeveloper* mpLotDeveloper = nullptr;
};
