#pragma once
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/Terrain/cTRNBrushDescriptions.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/tests/Terrain/FakeFootprintTexture.h"
#include "VQM000App/tests/Terrain/TerrainFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <memory>
#include <vector>

// A 64 x 64 cell terrain on flat ground at 50 m, with brushes described in
// code, footprint textures behind the resource manager, and the sound
// system and effects manager recording what the brushes ask of them.
class TerrainBrushFixture : public TerrainFixture
{
protected:
    static constexpr float kGround = 50.0f;
    static constexpr uint32 kFootprintGroup = 0x891B0E1A;

    // Component i's properties.
    static uint32 ComponentProperty(uint32 component, uint32 k) { return 0x8A020200 + 0x100 * component + k; }

    void SetUp() override
    {
        TerrainFixture::SetUp();
        mSavedIni = cTRNTerrainConfig::Get().Ini();
        ASSERT_TRUE(mTerrain->Init());
        Shape(*mTerrain, [](int, int) { return kGround; });
        cTRNTerrain::Random().Seed(7);
        WL::spRM = &mResources;
        WL::spSS = &mSounds;
        WL::spEffectsManager = &mEffects;
    }

    void TearDown() override
    {
        cTRNBrushDescriptions::ReleaseBrushDescriptions();
        WL::spRM = nullptr;
        WL::spSS = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spFloraSim = nullptr;
        cTRNTerrainConfig::Get().Ini() = mSavedIni;
        TerrainFixture::TearDown();
    }

    static void SetFloats(cIKZPropertyHolder& holder, uint32 id, std::vector<float> values)
    {
        const cJXVariant variant(values.data(), uint32(values.size() * sizeof(float)),
                                 tagJXVariant::kFloat32);
        holder.AddProperty(id, &variant, false);
    }

    // A component of one size and strength at every zoom; a footprint ID
    // of 0 acts on a square.
    static void SetComponent(cIKZPropertyHolder& holder, uint32 index, uint32 type, float size,
                             float strength, uint32 footprint = 0, uint8 neutral = 0)
    {
        cKZPropertyHelp::SetPropertyValue(&holder, ComponentProperty(index, 5), type);
        SetFloats(holder, ComponentProperty(index, 2), {size, size, size, size, size});
        SetFloats(holder, ComponentProperty(index, 3), {strength, strength, strength, strength, strength});
        cKZPropertyHelp::SetPropertyValue(&holder, ComponentProperty(index, 0), footprint);
        cKZPropertyHelp::SetPropertyValue(&holder, ComponentProperty(index, 4), neutral);
    }

    // A footprint texture of the given texels under an ID.
    void AddFootprint(uint32 id, uint32 width, uint32 height, std::vector<uint8> texels)
    {
        mFootprints.push_back(std::make_unique<cFakeFootprintTexture>(width, height, std::move(texels)));
        mResources.mObjects[{0x7AB50E44, kFootprintGroup, id}] = mFootprints.back().get();
    }

    // One texel value over a whole footprint.
    void AddUniformFootprint(uint32 id, uint32 side, uint8 texel)
    {
        AddFootprint(id, side, side, std::vector<uint8>(size_t(side) * side, texel));
    }

    // Reads the holder as brush id; a brush that does not rotate unless
    // a step is given, so that squares stay square.
    bool AddBrush(uint32 id, cKZPropertyHolder& holder, float rotationStepDegrees = 0.0f)
    {
        const cJXVariant step(rotationStepDegrees);
        if (!holder.HasProperty(kRotationStep))
            holder.AddProperty(kRotationStep, &step, false);
        return cTRNBrushDescriptions::ReadBrushDescription(id, &holder);
    }

    // A stroke that stays on one point, the reference altitude being the
    // ground there.
    static cITRNTerrain::tBrushParameters At(float x, float z, int zoom = 0)
    {
        cITRNTerrain::tBrushParameters parameters;
        parameters.startX = parameters.endX = x;
        parameters.startZ = parameters.endZ = z;
        parameters.zoom = zoom;
        parameters.redisplay = false;
        parameters.referenceAltitude = kGround;
        return parameters;
    }

    float Altitude(int x, int z) { return mTerrain->GetAltitudeAtVertex(x, z); }

    static constexpr uint32 kRotationStep = 0x8A020102;

    cTRNTerrainIniSettings mSavedIni;
    cRecordingResourceManager mResources;
    cFakeSndSys mSounds;
    cFakeEffectsManager mEffects;
    std::vector<std::unique_ptr<cFakeFootprintTexture>> mFootprints;
};
