#pragma once
#include "VQM000App/Terrain/cTRNTerrainIniSettings.h"
#include "VQM000App/Terrain/cTRNTerrainTuning.h"
#include "VQM000App/Terrain/cTRNTextureFamilyMembers.h"
#include "VQM000App/Terrain/cTRNTextureInfos.h"

class cIHBPersistResourceManager;

// The terrain's process-wide configuration: texture information, the ini
// file and the tuning exemplar, read once, at the first terrain
// initialisation, and kept for every later city of the process. The
// heights go to TRNCurrentHeightTuning().
class cTRNTerrainConfig
{
public:
    static cTRNTerrainConfig& Get();

    // Reads the three sources in order the first time; later calls do nothing.
    void ReadOnce(cIHBPersistResourceManager* resources);
    bool IsRead() const { return mbRead; }

    const cTRNTextureInfos& TextureInfos() const { return mTextureInfos; }
    const cTRNTerrainIniSettings& Ini() const { return mIni; }
    const cTRNTerrainTuning& Tuning() const { return mTuning; }
    const cTRNTextureFamilyMembers& FamilyMembers() const { return mFamilyMembers; }

    // Tests build a configuration of their own.
    cTRNTextureInfos& TextureInfos() { return mTextureInfos; }
    cTRNTerrainIniSettings& Ini() { return mIni; }
    cTRNTerrainTuning& Tuning() { return mTuning; }
    cTRNTextureFamilyMembers& FamilyMembers() { return mFamilyMembers; }

private:
    cTRNTextureInfos mTextureInfos;
    cTRNTerrainIniSettings mIni;
    cTRNTerrainTuning mTuning;
    cTRNTextureFamilyMembers mFamilyMembers;
    bool mbRead = false;
};
