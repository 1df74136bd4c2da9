#include "Platform/StarterData/Effects/GameDataEffects.h"
#include "Platform/StarterData/Effects/GameDataMissionEffects.h"
#include "VQMEffects/Records/cVQMDecalDescription.h"
#include "VQMEffects/Records/tVQMComponentEffectType.h"
#include "VQMEffects/tests/EffectsParserBed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
TEST(StarterEffects, MainEffectsParseAndDefineWhatTheToolsAndDemolitionsAskFor)
{
    cEffectsParserBed bed;
    const std::string result = bed.Parse(GameDataFolder::MainEffectsText());
    ASSERT_EQ(result.rfind("Successfully parsed", 0), 0u) << result;
    for (const char* name : {"building_footprint_ok", "building_footprint_notok", "lot_direction_arrow",
                             "plopmode_fire_existing", "road_construction_dust", "carcam"})
        EXPECT_TRUE(bed.mManager.HasVisualEffect(name)) << name;
    const auto& bindings = bed.mManager.mCollection.Bindings();
    ASSERT_FALSE(bindings.empty());
    for (const auto& binding : bindings)
    {
        EXPECT_EQ(binding.mKey.mGroup, GameDataFolder::kDemolitionEffectGroup);
        EXPECT_TRUE(bed.mManager.HasVisualEffect(binding.mName.ToChar())) << binding.mName.ToChar();
    }
    EXPECT_EQ(bed.mParser->IDs(cVQMEffectsParser::kBrushIDs).size(), 3u);
    // The footprint effects lay the "footprint" decal, whose texture the lot tool gives.
    for (const char* name : {"building_footprint_ok", "building_footprint_notok"})
    {
        const auto components = bed.Components(name);
        ASSERT_EQ(components.size(), 1u) << name;
        EXPECT_EQ(components[0].mType, kVQMComponentDecal) << name;
    }
    EXPECT_TRUE(bed.mManager.mCollection.GetDecalDescription("footprint", nullptr));
    // The cars' exhaust draws with the light-grey puff the effects' package holds.
    cVQMParticlesDescription puff;
    ASSERT_TRUE(bed.mManager.mCollection.GetParticleDescription("exhaust_puff", &puff));
    EXPECT_EQ(puff.mTextureID, GameDataFolder::kPuffTexture);
}

// A mission's arrow and markers are decals of their own plain textures; the
// water forms lie on the water, and a covered cell's marker shrinks away.
TEST(StarterEffects, TheMissionsMarkersAreDecalsOfTheirTextures)
{
    using namespace GameDataFolder;
    cEffectsParserBed bed;
    const std::string result = bed.Parse(MainEffectsText());
    ASSERT_EQ(result.rfind("Successfully parsed", 0), 0u) << result;
    struct sMarker
    {
        const char* name;
        uint32 texture;
        bool water;
        bool shrinks;
    };
    const sMarker markers[] = {
        {"greenarrow", kMissionArrowTexture, false, false},
        {"mission_selection_red", kMissionRedTexture, false, false},
        {"mission_selection_yellow", kMissionYellowTexture, false, false},
        {"mission_selection_yellow_shrink", kMissionYellowTexture, false, true},
        {"mission_selection_water_yellow", kMissionYellowTexture, true, false},
        {"mission_selection_water_yellow_shrink", kMissionYellowTexture, true, true},
    };
    for (const sMarker& marker : markers)
    {
        const auto components = bed.Components(marker.name);
        ASSERT_EQ(components.size(), 1u) << marker.name;
        EXPECT_EQ(components[0].mType, kVQMComponentDecal) << marker.name;
        cVQMDecalDescription decal;
        ASSERT_TRUE(bed.mManager.mCollection.GetDecalDescription(marker.name, &decal)) << marker.name;
        EXPECT_EQ(decal.mTextureID, marker.texture) << marker.name;
        EXPECT_EQ((decal.mFlags & cVQMDecalDescription::kDecalWater) != 0, marker.water) << marker.name;
        EXPECT_EQ(decal.mLifeMode == cVQMDecalDescription::kLifeSingle, marker.shrinks) << marker.name;
        EXPECT_EQ(decal.mSizeCurve.back() == 0.0f, marker.shrinks) << marker.name;
    }
}

TEST(StarterEffects, FiresHaveTheirFlamesAndBurnDownEffects)
{
    cEffectsParserBed bed;
    const std::string result = bed.Parse(GameDataFolder::MainEffectsText());
    ASSERT_EQ(result.rfind("Successfully parsed", 0), 0u) << result;
    std::vector<std::string> names = {"burndown_building", "burndown_flora", "fire_flora_scorch"};
    for (int stage = 1; stage <= 5; ++stage)
        for (const char* kind : {"fire_", "wfire_"})
            names.push_back(kind + std::to_string(stage));
    for (const std::string& name : names)
    {
        const auto components = bed.Components(name.c_str());
        ASSERT_EQ(components.size(), 1u) << name;
        EXPECT_EQ(components[0].mType, kVQMComponentParticles) << name;
    }
}

TEST(StarterEffects, MainEffectsGoIntoThePluginFolder)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qm-starter-effects";
    std::filesystem::remove_all(folder);
    std::string error;
    ASSERT_TRUE(GameDataFolder::WriteMainEffects(folder, error)) << error;
    std::ifstream in(folder / "Plugins" / "main.fx", std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), GameDataFolder::MainEffectsText());
    std::filesystem::remove_all(folder);
}
} // namespace
