/*
 * Holds the single terrain configuration of the process and fills it from its sources on the first
 * read.
 */
#include "VQM000App/Terrain/cTRNTerrainConfig.h"

#include "VQM000App/Terrain/cTRNTerrain.h"

cTRNTerrainConfig& cTRNTerrainConfig::Get()
{
    static cTRNTerrainConfig config;
    return config;
}

void cTRNTerrainConfig::ReadOnce(cIHBPersistResourceManager* resources)
{
    if (mbRead)
        return;
    // Set before the reads, so a failed read is not tried again.
    mbRead = true;
    mTextureInfos.ReadTextureInfos(resources);
    mIni.ReadTerrainIniFile();
    if (mTuning.ReadTuningParameters(resources, TRNCurrentHeightTuning()))
        cTRNTerrain::DetermineTextureFamilyMembersForGridCells();
}
