/*
 * Follows the starter effects through the forms they take: the text as parsed, the packed resource
 * in the effects package, and the files written to a folder. Tests that parse start from a fresh
 * cEffectsParserBed, where an effect's name leads to its components and their types. The packed
 * test runs in a fixed order: the factory is registered, the resource is fetched and added to an
 * unparsed bed, and the plug-in's text is parsed last, because the closing checks need both
 * sources in one collection. The text test and the packed test share one table of mission markers.
 */
#include "Platform/StarterData/Effects/GameDataEffects.h"
#include "Platform/StarterData/Effects/GameDataMissionEffects.h"
#include "Platform/StarterData/Effects/GameDataPackedEffects.h"
#include "Platform/StarterData/Effects/GameDataVolcanoAndMeteorEffects.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMEffects/Records/cIVQMEffectsResource.h"
#include "VQMEffects/Records/cVQMDecalDescription.h"
#include "VQMEffects/Records/cVQMEffectsResource.h"
#include "VQMEffects/Records/cVQMEffectsResourceFactory.h"
#include "VQMEffects/Records/cVQMLightDescription.h"
#include "VQMEffects/Records/tVQMComponentEffectType.h"
#include "VQMEffects/tests/EffectsParserBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// One expected marker. The name serves both as the visual effect's name and as its decal's name in
// the parsed text.
struct sMarker
{
    const char* name;
    uint32 texture;
    // Compared with the decal's kDecalWater flag in both directions: a land marker must not carry
    // it.
    bool water;
    // True means a single life and a size curve that ends at zero; false means that neither of the
    // two holds.
    bool shrinks;
};
// The four yellow selection markers share one texture and differ only in the water and shrink
// columns.
constexpr sMarker kMarkers[] = {
    {"greenarrow", GameDataFolder::kMissionArrowTexture, false, false},
    {"mission_selection_red", GameDataFolder::kMissionRedTexture, false, false},
    {"mission_selection_yellow", GameDataFolder::kMissionYellowTexture, false, false},
    {"mission_selection_yellow_shrink", GameDataFolder::kMissionYellowTexture, false, true},
    {"mission_selection_water_yellow", GameDataFolder::kMissionYellowTexture, true, false},
    {"mission_selection_water_yellow_shrink", GameDataFolder::kMissionYellowTexture, true, true},
};

TEST(StarterEffects, TheEffectsParseAndDefineWhatTheToolsAndDemolitionsAskFor)
{
    cEffectsParserBed bed;
    const std::string result = bed.Parse(GameDataFolder::StarterEffectsText());
    ASSERT_EQ(result.rfind("Successfully parsed", 0), 0u) << result;
    for (const char* name : {"building_footprint_ok", "building_footprint_notok", "lot_direction_arrow",
                             "plopmode_fire_existing", "road_construction_dust", "carcam"})
        EXPECT_TRUE(bed.mManager.HasVisualEffect(name)) << name;
    const auto& bindings = bed.mManager.mCollection.Bindings();
    // Without this, an empty list would pass the loop below with nothing tested.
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
    // No description is wanted here, only whether the name is known, so the output pointer is
    // null.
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
    const std::string result = bed.Parse(StarterEffectsText());
    ASSERT_EQ(result.rfind("Successfully parsed", 0), 0u) << result;
    for (const sMarker& marker : kMarkers)
    {
        const auto components = bed.Components(marker.name);
        ASSERT_EQ(components.size(), 1u) << marker.name;
        EXPECT_EQ(components[0].mType, kVQMComponentDecal) << marker.name;
        cVQMDecalDescription decal;
        ASSERT_TRUE(bed.mManager.mCollection.GetDecalDescription(marker.name, &decal)) << marker.name;
        EXPECT_EQ(decal.mTextureID, marker.texture) << marker.name;
        EXPECT_EQ((decal.mFlags & cVQMDecalDescription::kDecalWater) != 0, marker.water) << marker.name;
        // Both sides are booleans, so the check works both ways: mission_selection_yellow_shrink
        // must live once and end at size 0, and mission_selection_yellow must do neither.
        EXPECT_EQ(decal.mLifeMode == cVQMDecalDescription::kLifeSingle, marker.shrinks) << marker.name;
        EXPECT_EQ(decal.mSizeCurve.back() == 0.0f, marker.shrinks) << marker.name;
    }
}

TEST(StarterEffects, FiresHaveTheirFlamesAndBurnDownEffects)
{
    cEffectsParserBed bed;
    const std::string result = bed.Parse(GameDataFolder::StarterEffectsText());
    ASSERT_EQ(result.rfind("Successfully parsed", 0), 0u) << result;
    // Three fixed names plus two kinds for each of five stages give 13 effects, from fire_1 and
    // wfire_1 to fire_5 and wfire_5.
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

// The volcano's and the meteors' tools find their cursors, the volcano its
// eruption, and the meteors' falling fire also scrubs the ground it passes.
TEST(StarterEffects, TheVolcanoAndTheMeteorsHaveTheirToolsAndDisasterEffects)
{
    cEffectsParserBed bed;
    const std::string result = bed.Parse(GameDataFolder::StarterEffectsText());
    ASSERT_EQ(result.rfind("Successfully parsed", 0), 0u) << result;
    const struct
    {
        const char* name;
        std::vector<uint32> components;
    } effects[] = {
        {"volcano_cursor_inactive", {kVQMComponentParticles}},
        {"volcano_cursor_active", {kVQMComponentParticles}},
        {GameDataFolder::kVolcanoEruptionEffect, {kVQMComponentParticles}},
        {"meteor_inactive", {kVQMComponentParticles}},
        {GameDataFolder::kMeteorControlEffect, {kVQMComponentParticles, kVQMComponentScrubber}},
    };
    for (const auto& effect : effects)
    {
        std::vector<uint32> types;
        for (const auto& component : bed.Components(effect.name))
            types.push_back(uint32(component.mType));
        // Comparing whole vectors checks number and order as well as type: the meteor's control
        // effect must give its particles first and its scrubber second, with nothing after them.
        EXPECT_EQ(types, effect.components) << effect.name;
    }
}

// The effects package holds the main packed resource, which the game reads
// with its own factory: every effect by name, the demolitions' bindings, and
// the bulldozed building's short flash. The plug-in's "main.fx" parses on
// top of it, its tint light and effect its own.
TEST(StarterEffects, ThePackedResourceHoldsTheEffectsAndThePluginAddsToThem)
{
    using namespace GameDataFolder;
    cWrittenDataPackage data("-effects", kEffectsPackage);
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    // The manager needs this factory before GetResource() can turn the stored record into an
    // effects resource object.
    ASSERT_TRUE(data.Manager()->RegisterObjectFactory(
        cVQMEffectsResourceFactory::kCLSID, cVQMEffectsResource::kType,
        cJXAutoRefCount<cVQMEffectsResourceFactory>(new cVQMEffectsResourceFactory)));
    cJXAutoRefCount<cIVQMEffectsResource> resource;
    ASSERT_TRUE(data.Manager()->GetResource(
        {cVQMEffectsResource::kType, cVQMEffectsParser::kResourceGroup, kPackedEffectsInstance},
        cIVQMEffectsResource::kIID, resource.AsPPVoidParam(), 0, nullptr));
    ASSERT_TRUE(resource);

    // Nothing has been parsed into this bed, so the effects found up to the Parse() call below
    // come from the packed resource alone.
    cEffectsParserBed bed;
    resource->AddToCollection(&bed.mManager.mCollection);
    for (const char* name :
         {"building_footprint_ok", "lot_direction_arrow", "carcam", "exhaust", "greenarrow"})
        EXPECT_TRUE(bed.mManager.HasVisualEffect(name)) << name;
    const auto& bindings = bed.mManager.mCollection.Bindings();
    // The binding is looked up by instance alone, and its group is checked separately once it is
    // known to exist.
    const auto bulldozed =
        std::find_if(bindings.begin(), bindings.end(),
                     [](const auto& binding) { return binding.mKey.mInstance == kBulldozedBuildingEffect; });
    // The end iterator must not be dereferenced, so the test stops here if the binding is absent.
    ASSERT_NE(bulldozed, bindings.end());
    EXPECT_EQ(bulldozed->mKey.mGroup, kDemolitionEffectGroup);
    EXPECT_STREQ(bulldozed->mName.ToChar(), kDemolishedBuilding);
    const auto events = bed.Effect(kDemolishedBuilding).mEvents;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].mFlags, cVQMEffectDescription::cEventRec::kFlash);
    const auto& lights = bed.mManager.mCollection.Lights();
    // The flash event leads to its light by index, so Contains() is asked before At() is used with
    // that index.
    ASSERT_TRUE(lights.Contains(events[0].mIndex));
    EXPECT_EQ(lights.At(events[0].mIndex).mLength, kDemolitionFlashSeconds);
    // The first point of the curve is tested, so the flash has to begin above 0.5 rather than
    // build up to it.
    EXPECT_GT(lights.At(events[0].mIndex).mStrengthCurve.front(), 0.5f);
    // The packed markers keep their decals, reached by index once the names
    // of all but the effects are gone.
    for (const sMarker& marker : kMarkers)
    {
        // The decal isn't fetched by marker name as in the text test; the single component's index
        // leads to it.
        const auto components = bed.Components(marker.name);
        ASSERT_EQ(components.size(), 1u) << marker.name;
        ASSERT_TRUE(bed.mManager.mCollection.Decals().Contains(components[0].mIndex)) << marker.name;
        const cVQMDecalDescription& decal = bed.mManager.mCollection.Decals().At(components[0].mIndex);
        EXPECT_EQ(decal.mTextureID, marker.texture) << marker.name;
        EXPECT_EQ((decal.mFlags & cVQMDecalDescription::kDecalWater) != 0, marker.water) << marker.name;
    }

    // Parsed into the same collection, so the checks after it show both that the plug-in's effect
    // arrived and that carcam from the package is still there.
    const std::string result = bed.Parse(MainEffectsText());
    ASSERT_EQ(result.rfind("Successfully parsed", 0), 0u) << result;
    EXPECT_TRUE(bed.mManager.HasVisualEffect(kPluginEffect));
    EXPECT_TRUE(bed.mManager.HasVisualEffect("carcam")) << "the plug-in's text dropped the packed effects";
    const auto tint = bed.Effect(kPluginEffect).mEvents;
    ASSERT_EQ(tint.size(), 1u);
    EXPECT_EQ(tint[0].mFlags, cVQMEffectDescription::cEventRec::kTint);
}

// A line the parser refuses leaves no resource, and says where it was.
TEST(StarterEffects, TextThatDoesNotParseMakesNoResource)
{
    std::string error;
    EXPECT_FALSE(GameDataFolder::PackedEffects("effect fine\nend\nflashEffect nowhere\n", error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

// The plug-in's text goes into the plug-in folder, and the whole starter
// text is there for a game run with packed effects off.
TEST(StarterEffects, MainEffectsGoIntoThePluginFolderAndTheConfigurationBeside)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qm-starter-effects";
    // Files left by an earlier run must not satisfy the reads below.
    std::filesystem::remove_all(folder);
    std::string error;
    ASSERT_TRUE(GameDataFolder::WriteMainEffects(folder, error)) << error;
    // Returns the file's exact bytes, as binary mode keeps line ends untranslated. A file that
    // can't be opened gives an empty string, which differs from any non-empty expected text.
    const auto read = [](const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream written;
        written << in.rdbuf();
        return written.str();
    };
    EXPECT_EQ(read(folder / "Plugins" / "main.fx"), GameDataFolder::MainEffectsText());
    EXPECT_EQ(read(folder / "Effects" / "config.fx"), GameDataFolder::StarterEffectsText());
    std::filesystem::remove_all(folder);
}
} // namespace
