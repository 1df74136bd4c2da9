/*
 * Turns a model's material record into a live material: render state is copied, the alpha
 * reference narrowed, and each stage either takes its texture settings or is marked unused.
 * Textures are only named by ID here, not bound. Variants and material instances are refused with
 * false, leaving the out parameter unwritten.
 */
#include "Q3DLib/cQ3DMaterialManager.h"

#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "Q3DLib/cQ3DMaterial.h"
#include "Q3DLib/cQ3DResMaterial.h"

#include <algorithm>

cQ3DMaterialManager::cQ3DMaterialManager() : cJXAddedFaces(kServiceID, kPriority) {}

bool cQ3DMaterialManager::CreateMaterial(const cQ3DResMaterial& record, cQ3DMaterial** out)
{
    auto* material = new cQ3DMaterial;
    // Model materials always write colour and depth.
    material->mRenderFlags =
        uint16(record.mRenderFlags) | cQ3DMaterial::kColorWrites | cQ3DMaterial::kDepthWrites;
    material->mAlphaFunc = record.mAlphaFunc;
    material->mDepthFunc = record.mDepthFunc;
    material->mBlendSrc = record.mBlendSrc;
    material->mBlendDst = record.mBlendDst;
    // Keeps the upper byte of a 16-bit scale: 0x8000 becomes 0x80, compared as 128 of 255.
    material->mAlphaRef = uint8(record.mAlphaRef >> 8);
    // A material has room for two stages only.
    material->mTextureCount = uint8(std::min<uint32>(record.mTextureCount, cQ3DMaterial::kStageCount));
    // Visits both stages, not just the textured ones: with one texture, stage 0 is filled and
    // stage 1 marked unused.
    for (uint32 index = 0; index < cQ3DMaterial::kStageCount; ++index)
    {
        cQ3DTextureStage& stage = material->mStages[index];
        if (index >= material->mTextureCount)
        {
            stage.mEnvMode = cQ3DTextureStage::kUnusedStage;
            continue;
        }
        const cQ3DResMaterial::cTexture& texture = record.mTextures[index];
        stage.mTextureID = texture.mTextureID;
        stage.mWrapS = texture.mWrapS;
        stage.mWrapT = texture.mWrapT;
        stage.mMagFilter = texture.mMagFilter;
        stage.mMinFilter = texture.mMinFilter;
        stage.mCoordSource = 0;
    }
    material->mInUse = 1;
    // A new material counts 0, so this reference is the caller's, to be ended with Release().
    material->AddRef();
    *out = material;
    return true;
}

bool cQ3DMaterialManager::CreateMaterialVariant(cQ3DMaterial*, uint32, cQ3DMaterial**)
{
    return false;
}

void cQ3DMaterialManager::GetStatsString(cIHBString& text)
{
    text.FromChar("Nothing to report");
}

bool cQ3DMaterialManager::CreateMaterialInstance(uint32, cQ3DMaterialInstance**)
{
    return false;
}

bool cQ3DMaterialManager::CreateMaterialInstance(const char*, cQ3DMaterialInstance**)
{
    return false;
}
