#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <set>

class cJXIniFile;
class cJXString;

// The terrain's values from its ini file: the surface-cover table of the
// terrain type, its special textures, the textures it uses, and the erosion
// and hydrology constants. Built-in defaults hold for anything the file lacks.
class cTRNTerrainIniSettings
{
public:
    static constexpr uint32 kAltitudeBands = 32;
    static constexpr uint32 kMoistureTypes = 16;
    static constexpr uint32 kMaxTextureNumber = 0xFFF;
    // The seabed, volcanic-ash and city-edge textures, always loaded.
    static constexpr uint32 kAlwaysUsedTextures[] = {19, 20, 224, 17, 16, 21};

    // The resource with type 0, group 0x8A5971C5, instance 0xAA597172;
    // false, with nothing changed, when it cannot be opened.
    bool ReadTerrainIniFile();
    void ReadTerrainIniFile(cJXIniFile& file);

    uint32 GetSurfaceCover(uint32 altitudeBand, uint32 moistureType) const;
    // Sorted, each once.
    const std::set<uint32>& GetTexturesUsedInTerrainType() const { return mTexturesUsed; }
    void AddToTerrainTypeTextureList(uint32 texture) { mTexturesUsed.insert(texture); }

    // Type 0, "Tropical", is the only terrain type.
    uint32 sSurfaceCoverMap[kAltitudeBands][kMoistureTypes] = {};
    uint32 sHighCliffTexResIds = 0;
    uint32 sLowCliffTexResIds = 0;
    uint32 sBeachTexResIds = 0;

    uint32 kNumWindErosionIterationsPerUserClick = 5;
    float kTalusAngle = 0.79f; // radians
    float kWindErosionFactor = 0.0f;
    float kCrossHtDiffThreshold = 16.0f;
    float kDiagonalHtDiffThreshold = 22.624f;
    uint32 kNumWaterErosionIterationsPerPlayerClick = 1;
    uint32 kNumFlowStepsForGlobalWaterErosion = 35;
    float kRainFallFactor = 0.01f;
    float kMaxSedimentPerUnitWater = 5.0f;
    float kMinHydrErosionRate = 0.02f;
    float kMaxHydrErosionRate = 0.06f;
    float kHydrErosionRateRampBegin = 5.128f;
    float kHydrErosionRateRampEnd = 38.14f;
    float kHydrDepositRate = 0.2f;

private:
    static void AddTemperatureAndMoistureToSurfaceCoverEntry(const cJXString& key, const cJXString& value,
                                                             void* settings);
    void ReadSurfaceCoverRow(const cJXString& key, const cJXString& value);
    void ReadMiscTexturesForTerrainTypes(cJXIniFile& file);
    void ReadErosionAndHydrology(cJXIniFile& file);
    // A texture number past 12 bits is logged and refused.
    bool AcceptTexture(uint32 texture, const char* where);

    std::set<uint32> mTexturesUsed;
};
