#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAutomata/tests/Aircraft/AircraftWorld.h"
#include "VQMEffects/cVQMEffectMaps.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"

// The airfield's flat ground as a grid of the city's cells, and the effect
// maps over it with one building stamped in, handed out by the test's
// effects manager for as long as this lives.
class cStampedBuildingMaps
{
public:
    class cGriddedAirfield : public cFlatAirfieldTerrain
    {
    public:
        uint32 CellCountX() override { return uint32(cAircraftCity::kCells); }
        uint32 CellCountZ() override { return uint32(cAircraftCity::kCells); }
        float GetAltitudeAtVertex(int, int) const override { return mfGround; }
    };

    cStampedBuildingMaps(cFakeEffectsManager& effects, float ground, const VQMRect<int>& cells, float height)
        : mEffects(effects), mpOldTerrainMap(WL::spTerrainMap)
    {
        mGround.mfGround = ground;
        mGround.mfSea = ground - 25.0f;
        WL::spTerrain = &mGround;
        WL::spTerrainMap = &mGround;
        mpMaps->Init();
        mpMaps->SetValueAboveTerrain(1, cells, height, 2);
        mEffects.mpEffectMaps = mpMaps;
    }
    ~cStampedBuildingMaps()
    {
        mEffects.mpEffectMaps = nullptr;
        mpMaps->Shutdown();
        WL::spTerrain = nullptr;
        WL::spTerrainMap = mpOldTerrainMap;
    }
    cStampedBuildingMaps(const cStampedBuildingMaps&) = delete;
    cStampedBuildingMaps& operator=(const cStampedBuildingMaps&) = delete;

    cGriddedAirfield mGround;
    cFakeEffectsManager& mEffects;
    cITRNTerrainMap* mpOldTerrainMap;
    cJXAutoRefCount<cVQMEffectMaps> mpMaps{new cVQMEffectMaps};
};
