/*
 * Writes the disaster and terrain brush packages, loads them with the program's own readers and
 * compares the result with the constants the earthquake class itself uses. One test follows the
 * menu entry, one the tuning and the two brushes, and one the effects text together with the
 * automata script. The tuning reader takes no manager and finds the package through the global
 * WL::spRM, so that has to be set before it runs and cleared while the package object still
 * exists.
 */
#include "Platform/StarterData/Disasters/GameDataEarthquake.h"
#include "Platform/StarterData/Disasters/GameDataDisasterMenu.h"
#include "Platform/StarterData/Effects/GameDataEffects.h"
#include "Platform/StarterData/Terrain/GameDataTerrainBrushes.h"
#include "Platform/StarterData/tests/AutomataScriptRun.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/Terrain/cTRNBrushDescriptions.h"
#include "VQM000App/Terrain/tBrushDescription.h"
#include "VQMAutomata/Controllers/cVQMAutomataAttractor.h"
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMAutomata/Scripts/cVQMControllerTemplateStore.h"
#include "VQMDisasters/cVQMDisasterInstanceEarthquake.h"
#include "VQMDisasters/cVQMEarthquakeTuning.h"
#include "VQMEffects/Records/tVQMComponentEffectType.h"
#include "VQMEffects/tests/EffectsParserBed.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace Folder = GameDataFolder;
using tQuake = cVQMDisasterInstanceEarthquake;

// The menu's entry is the exemplar the city view reads when it is picked:
// the cursor's effects and the earthquake's kind.
TEST(GameDataEarthquake, TheMenusEntryNamesTheCursorAndTheKind)
{
    cWrittenDataPackage data("-quake-entry", Folder::kDisasterPackage);
    // The && reads the exemplars only once the package is open, and either failure prints the same
    // Failure() text.
    ASSERT_TRUE(data.IsOpen() && data.ReadExemplars()) << data.Failure();
    const cJXAutoRefCount<cIKZResExemplar> entry = VQMLoadExemplar(
        data.Manager(), {cIKZResExemplar::kType, Folder::kDisasterGroup, Folder::kEarthquakeItem});
    ASSERT_TRUE(entry);
    cJXString family;
    uint32 type = 0;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(entry->AsIKZPropertyHolder(),
                                                  Folder::kDisasterEffectNameProperty, family));
    EXPECT_STREQ(family.ToChar(), Folder::kEarthquakeCursorFamily);
    EXPECT_TRUE(
        cKZPropertyHelp::GetPropertyValue(entry->AsIKZPropertyHolder(), Folder::kDisasterTypeProperty, type));
    EXPECT_EQ(type, tQuake::kDisasterID);
}

// The tuning travels 25 m/s at full strength near the epicentre and fades
// out within the city; the two brushes are the terrain's, as wide at every
// zoom level, one lowering the ground and one raising it.
TEST(GameDataEarthquake, TheTuningAndTheBrushesTearAFaultThatFades)
{
    cWrittenDataPackage data(
        "-quake-data", std::vector<const char*>{Folder::kDisasterPackage, Folder::kTerrainBrushPackage});
    ASSERT_TRUE(data.IsOpen() && data.ReadExemplars()) << data.Failure();
    // Read() is given no manager, so the global must point at this package first; the brush reader
    // further down gets the manager as an argument.
    WL::spRM = data.Manager();
    cVQMEarthquakeTuning tuning;
    tuning.Read();
    // 25 m/s is 25.0e-6 metres in a microsecond, which is the size of the number stored.
    EXPECT_DOUBLE_EQ(tuning.mTravelSpeed, 25.0e-6);
    EXPECT_NEAR(tuning.mMaxSlopeVariation, 0.34906587f, 1e-6f);
    EXPECT_EQ(tuning.mStrengthAtEpicenter.GetOutputValue(tQuake::kIntensity), 1.0f);
    EXPECT_EQ(tuning.mWidthAtEpicenter.GetOutputValue(tQuake::kIntensity), 1.0f);
    EXPECT_EQ(tuning.mStrengthVsDistance.GetOutputValue(100.0f), 1.0f);
    // Only an upper bound is asked for: at 320 the curve must have dropped under kMinStrength,
    // while at 100 it is still exactly 1.
    EXPECT_LT(tuning.mStrengthVsDistance.GetOutputValue(320.0f), tQuake::kMinStrength);
    EXPECT_EQ(tuning.mDistBetweenRepulsors, 100.0f);

    cTRNBrushDescriptions::ReadBrushDescriptions(data.Manager());
    // Each brush ID is paired with its own footprint, so exchanging pit and dome between kBrushA
    // and kBrushB fails the test even though both brushes exist.
    const std::pair<uint32, uint32> brushes[] = {{tQuake::kBrushA, Folder::kPitFootprint},
                                                 {tQuake::kBrushB, Folder::kDomeFootprint}};
    for (const auto& [id, footprint] : brushes)
    {
        const tBrushDescription* brush = cTRNBrushDescriptions::Find(id);
        ASSERT_NE(brush, nullptr) << id;
        ASSERT_EQ(brush->mComponents.size(), 1u) << id;
        EXPECT_EQ(brush->mComponents[0].mFootprintTextureID, footprint) << id;
        for (float size : brush->mComponents[0].mSize)
            EXPECT_EQ(size, Folder::kEarthquakeBrushSize) << id;
    }
    cTRNBrushDescriptions::ReleaseBrushDescriptions();
    // Cleared before data goes out of scope, so the global doesn't outlive the manager it points
    // to.
    WL::spRM = nullptr;
}

TEST(GameDataEarthquake, ItsEffectsShowDustAndItsRepulsorIsAnAttractorTemplate)
{
    cEffectsParserBed bed;
    const std::string result = bed.Parse(Folder::StarterEffectsText());
    // With position 0, rfind can match only at the very start, so this is a prefix test; the rest
    // of the message may vary.
    ASSERT_EQ(result.rfind("Successfully parsed", 0), 0u) << result;
    // Kept in a named string because the loop's list stores the pointer from c_str().
    const std::string cursor = std::string(Folder::kEarthquakeCursorFamily) + "_active";
    for (const char* name : {tQuake::kStartEffect, tQuake::kTravellingEffect, cursor.c_str()})
    {
        const auto components = bed.Components(name);
        ASSERT_EQ(components.size(), 1u) << name;
        EXPECT_EQ(components[0].mType, kVQMComponentParticles) << name;
    }

    cWrittenDataPackage written("-quake-script", Folder::kDisasterPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    uint32 failed = 0;
    cJXAutoRefCount<cKZLua> lua = RunAutomataScripts(written, failed);
    ASSERT_TRUE(lua);
    EXPECT_EQ(failed, 0u);
    cVQMControllerTemplateStore templates;
    templates.ImportAttractorTemplates(lua);
    const tControllerTemplate* repulsor =
        templates.GetControllerTemplate(cJXString(tQuake::kRepulsorTemplate));
    ASSERT_NE(repulsor, nullptr);
    EXPECT_EQ(repulsor->classID, cVQMAutomataAttractor::kCLSID);
    // The store is emptied while the Lua state that filled it is still open, and only then is the
    // state closed.
    templates.Clear();
    lua->Close();
    WL::spRM = nullptr;
}
} // namespace
