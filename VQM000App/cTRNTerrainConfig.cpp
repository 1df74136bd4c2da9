/*
 * Keeps the terrain's settings in one instance, created on first use and filled from the resources
 * once.
 */
#include "VQM000App/cTRNTerrainConfig.h"

cTRNTerrainConfig& cTRNTerrainConfig::Get()
{
    static cTRNTerrainConfig config;
    return config;
}

void cTRNTerrainConfig::ReadOnce(cIHBPersistResourceManager* resources)
{
    if (mbRead)
        return;
    // Set before the reads, so later calls never repeat them, whatever their outcome.
    mbRead = true;
    mTextureInfos.ReadTextureInfos(resources);
    mIni.ReadTerrainIniFile();
    mTuning.ReadTuningParameters(resources, TRNCurrentHeightTuning());
}
