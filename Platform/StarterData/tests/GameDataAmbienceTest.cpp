// The city's ambience as the game reads it from the generated data: the
// audio tuning names the one layer, the layer hears the empty cells through
// filters the game knows and loops its sound, and the fire station loops
// another (the looping sounds' own test hears their tones).
#include "Platform/StarterData/Audio/GameDataAmbience.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Platform/StarterData/Audio/GameDataAudioTuning.h"
#include "Platform/StarterData/Audio/GameDataLoopingSounds.h"
#include "Platform/StarterData/Civic/GameDataCivic.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMAudio/Ambience/VQMAmbienceFilterClassTable.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceLayerTuning.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceManager.h"
#include "VQMAudio/Ambience/cVQMAudioOccupantSounds.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
namespace Folder = GameDataFolder;

// Each test writes and reads a data folder of its own through this fixture. Nothing is shared
// between the tests, so either can run alone or in any order.
class StarterAmbience : public testing::Test
{
protected:
    void SetUp() override
    {
        // The steps run left to right and stop at the first that fails, because the exemplars can
        // only be read from packages already open. A fatal failure in SetUp keeps the test body
        // from running, so the tests need not check the data again.
        ASSERT_TRUE(mData.IsOpen() && mData.OpenAllPackages() && mData.ReadExemplars()) << mData.Failure();
    }

    // The result of the lookup is not reported. A missing exemplar comes back as an empty pointer,
    // so a caller has to assert on it before using it.
    cJXAutoRefCount<cIKZResExemplar> Exemplar(const cHBPersistResourceKey& key)
    {
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        mData.Manager()->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr);
        return exemplar;
    }

    // The list of packages is empty because SetUp opens them all by a call of its own.
    cWrittenDataPackage mData{"-ambience", std::vector<const char*>{}};
};
} // namespace

TEST_F(StarterAmbience, TheTuningNamesOneLayerThatLoopsOverTheEmptyCells)
{
    const cJXAutoRefCount<cIKZResExemplar> tuning =
        Exemplar({cIKZResExemplar::kType, Folder::kAudioTuningGroup, Folder::kSoundTuningInstance});
    ASSERT_TRUE(tuning);
    cJXAutoRefCount<cVQMAudioAmbienceManager> manager(new cVQMAudioAmbienceManager);
    // The manager is given only the tuning's properties, so the layer IDs and radii checked below
    // come from this exemplar.
    manager->ReadTuning(tuning->AsIKZPropertyHolder());
    EXPECT_EQ(manager->GetLayerIDs(), std::vector<uint32>{Folder::kAmbienceLayer});
    std::vector<float> radii;
    // The radii are also read straight from the exemplar, since asking the manager level by level
    // would not show how many values were written.
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(tuning->AsIKZPropertyHolder(),
                                                  cVQMAudioAmbienceManager::kPropAttentionRadii, radii));
    EXPECT_EQ(radii.size(), cVQMAudioAmbienceManager::kZoomLevels) << "a radius for every zoom level";
    for (int32 zoom = 0; zoom < int32(cVQMAudioAmbienceManager::kZoomLevels); ++zoom)
        EXPECT_EQ(manager->AttentionRadius(zoom), Folder::kAmbienceAttentionRadius) << "zoom " << zoom;

    // The layer's ID is also the instance of its exemplar, in the same group as the tuning. A
    // layer named by the tuning without such an exemplar fails here.
    const cJXAutoRefCount<cIKZResExemplar> layer =
        Exemplar({cIKZResExemplar::kType, Folder::kAudioTuningGroup, Folder::kAmbienceLayer});
    ASSERT_TRUE(layer);
    cVQMAudioAmbienceLayerTuning read(Folder::kAmbienceLayer);
    read.Read(layer->AsIKZPropertyHolder());
    EXPECT_EQ(read.mLoopSoundID, Folder::kGroundAmbienceSound.soundID);
    // The whole list is compared, so the order of the filters counts as well as their number.
    const std::vector<uint32>& allOf = read.mFilterIDs[cVQMAudioAmbienceLayerTuning::kListAllOf];
    EXPECT_EQ(allOf, (std::vector<uint32>{0x0A426998, 0x8A427F7C}));
    EXPECT_TRUE(read.mFilterIDs[cVQMAudioAmbienceLayerTuning::kListNoneOf].empty());
    EXPECT_TRUE(read.mFilterIDs[cVQMAudioAmbienceLayerTuning::kListAnyOf].empty());
    // An entry of the class table counts only if it also has a creator. An ID that is listed
    // without one fails like an ID that is not listed.
    for (uint32 filter : allOf)
        EXPECT_TRUE(std::ranges::any_of(VQMAmbienceFilterClassTable(),
                                        [filter](const VQMClassTableEntry& entry)
                                        { return entry.classID == filter && entry.creator; }))
            << std::hex << "the game makes no filter " << filter;
}

TEST_F(StarterAmbience, TheFireStationLoopsASoundOfItsOwn)
{
    const cJXAutoRefCount<cIKZResExemplar> station = Exemplar(
        {cIKZResExemplar::kType, Folder::kCivicExemplarGroup, Folder::kCivicFireStationBuildingType});
    ASSERT_TRUE(station);
    uint32 loop = 0;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(station->AsIKZPropertyHolder(),
                                                  cVQMAudioOccupantSounds::kPropertyLoopSound, loop));
    EXPECT_EQ(loop, Folder::kFireStationSound.soundID);
    // The check above holds even if both constants were given the same sound ID. This one fails in
    // that case.
    EXPECT_NE(loop, Folder::kGroundAmbienceSound.soundID) << "the recording could not tell them apart";
}
