#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMEffects/cVQMEffectMaps.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/FakeCity.h"

#include <cmath>
#include <vector>

// Sixteen cells of 16 m on a side, its ground a plane rising mSlope metres a
// metre eastwards from mBase at the west edge.
class cGridTerrain : public cFakeTerrain
{
public:
    static constexpr uint32 kCells = 16;
    static constexpr float kCellWidth = 16.0f;

    uint32 CellCountX() override { return kCells; }
    uint32 CellCountZ() override { return kCells; }
    float GetAltitude(float x, float) const override { return mBase + mSlope * x; }
    float GetAltitudeAtVertex(int x, int z) const override
    {
        return GetAltitude(float(x) * kCellWidth, float(z) * kCellWidth);
    }
    float GetAltitudeAtNearestGrid(float x, float z) override
    {
        return GetAltitudeAtVertex(int(std::lround(x / kCellWidth)), int(std::lround(z / kCellWidth)));
    }
    void GetLerpedNormal(float, float, cQ3DVector3& normal) override
    {
        normal = {-mSlope, 1.0f, 0.0f};
        normal.Normalize();
    }
    float GetSeaLevel() const override { return mSeaLevel; }

    float mBase = 0.0f;
    float mSlope = 0.0f;
    float mSeaLevel = -1000.0f;
};

// Occupants a test places: a box query finds those whose boxes meet it, a
// cell query all of them.
class cListedOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return false; }
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max, uint32,
                            uint32) override
    {
        for (cFakeOccupant* occupant : mOccupants)
            if (Meets(*occupant, min, max))
                list.push_back(occupant);
        return !list.empty();
    }
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const*, int const*, uint32,
                                         uint32) override
    {
        list.insert(list.end(), mOccupants.begin(), mOccupants.end());
        return !mOccupants.empty();
    }
    static bool Meets(const cFakeOccupant& occupant, float const* min, float const* max)
    {
        for (int axis = 0; axis < 3; ++axis)
            if (occupant.mMax[axis] < min[axis] || occupant.mMin[axis] > max[axis])
                return false;
        return true;
    }
    std::vector<cFakeOccupant*> mOccupants;
};

// The terrain, the occupants and an effects manager that hands out real effect maps over
// it, in place for one test.
class cEffectMapsWorld
{
public:
    cEffectMapsWorld()
    {
        WL::spTerrain = &mTerrain;
        WL::spTerrainMap = &mTerrain;
        WL::spEffectsManager = &mEffects;
        WL::spOccupantManager = &mOccupants;
    }
    ~cEffectMapsWorld()
    {
        if (mpMaps)
            mpMaps->Shutdown();
        WL::spTerrain = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spOccupantManager = nullptr;
    }
    cEffectMapsWorld(const cEffectMapsWorld&) = delete;
    cEffectMapsWorld& operator=(const cEffectMapsWorld&) = delete;

    // Made over the terrain as it stands now.
    cVQMEffectMaps& Maps()
    {
        if (!mpMaps)
        {
            mpMaps = new cVQMEffectMaps;
            mpMaps->Init();
            mEffects.mpEffectMaps = mpMaps;
        }
        return *mpMaps;
    }

    cGridTerrain mTerrain;
    cListedOccupants mOccupants;
    cFakeEffectsManager mEffects;
    cJXAutoRefCount<cVQMEffectMaps> mpMaps;
};
