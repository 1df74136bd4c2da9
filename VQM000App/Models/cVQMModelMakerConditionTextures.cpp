#include "VQM000App/Models/cVQMModelMaker.h"

#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cIQ3DResTexture.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Models/cVQMConditionTint.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <array>
#include <cmath>

namespace
{
constexpr uint32 kConditionTextureType = 0x7AB50E44;
// Texture instances at zoom 0 of the five slots; each zoom adds one.
constexpr uint32 kConditionTextureBase[cVQMModelMaker::kConditionTextureCount] = {
    0x294ECDD0, 0x294ECDD0, 0x294ECDD0, 0x294ECDD0, 0x894FD650};
// Smaller moves of the light leave the condition textures as they are.
constexpr float kConditionLightTolerance = 1e-4f;

// The lighting manager's global light; false without a lighting manager.
bool ReadConditionLight(std::array<float, 3>& out)
{
    if (!WL::spLightingManager)
        return false;
    cQ3DVector3 light;
    WL::spLightingManager->GetGlobalLight(&light);
    out = {light.x, light.y, light.z};
    return true;
}
} // namespace

void cVQMModelMaker::RebuildDynamicTexture(int slot)
{
    cIQ3DTextureBindingFactory* factory = WL::spTextureBindingFactory;
    if (slot < 0 || slot >= kConditionTextureCount || !factory || !mpResourceManager)
        return;
    // The light of the moment, so that a texture made on first use is not
    // tinted by a light never announced.
    ReadConditionLight(mGlobalLight);
    const cHBPersistResourceKey key(kConditionTextureType, factory->GetResGroup(),
                                    kConditionTextureBase[slot] + uint32(mCurrentZoom));
    cJXAutoRefCount<cIQ3DResTexture> texture;
    if (!mpResourceManager->GetResource(key, cIQ3DResTexture::kIID, texture.AsPPVoidParam(), 0, nullptr) ||
        !texture || !texture->GetBufInfo())
        return;
    cVQMConditionTint tinted;
    if (!tinted.Make(*texture->GetBufInfo(), 0, cVQMConditionTint::TintColor(mGlobalLight.data())))
        return;
    cJXAutoRefCount<cQ3DTextureBinding>& binding = mConditionTextures[size_t(slot)];
    // Materials that hold the binding see the new tint.
    if (binding)
        factory->SetBindingImageData(binding, &tinted.GetInfo());
    else
        factory->GetBinding(&tinted.GetInfo(),
                            reinterpret_cast<cQ3DTextureBinding**>(binding.AsPPVoidParam()));
}

void cVQMModelMaker::DoLightingChanged()
{
    std::array<float, 3> light;
    if (!ReadConditionLight(light))
        return;
    bool moved = false;
    for (size_t i = 0; i < light.size(); ++i)
        moved = moved || std::fabs(light[i] - mGlobalLight[i]) >= kConditionLightTolerance;
    if (!moved)
        return;
    mGlobalLight = light;
    for (int slot = 0; slot < kConditionTextureCount; ++slot)
        RebuildDynamicTexture(slot);
}
