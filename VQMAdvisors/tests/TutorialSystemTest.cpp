#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "KZLua/cKZLua.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialSystem.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int32 kLesson = 0x7A0D1910;

// A tile whose summary names a tutorial.
class cTutorialTile : public cTestRegionalCity
{
public:
    int32 GetTutorialGUID() override { return mTutorial; }
    int32 mTutorial = -1;
};

// An application with the registry, its preferences and the tile being
// opened.
class cTutorialApp : public cNullVQMApp
{
public:
    VQMPreferences* GetPreferences() override { return &mPreferences; }
    bool SavePreferences() override { return true; }
    cVQMTutorialRegistry* GetTutorialRegistry() override { return &mRegistry; }

    VQMPreferences mPreferences;
    cVQMTutorialRegistry mRegistry;
};

class TutorialSystem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mLua->AddRef();
        mLua->Open(0x7E);
        WL::spVQM = &mApp;
        ASSERT_EQ(
            mLua->DoString(("tutorial_registry = { default_regions = {}, tutorials = { [" +
                            std::to_string(kLesson) +
                            "] = { order = 1, task_first = 1, task_count = 3, region_dir = 'isle' } } }")
                               .c_str()),
            0);
        ASSERT_TRUE(mApp.mRegistry.SetLua(mLua));
        mTile->AddRef();
        mApp.mpRegionalCity = mTile;
    }
    void TearDown() override
    {
        mSystem->Shutdown();
        mSystem = nullptr;
        mApp.mRegistry.Shutdown();
        mApp.mpRegionalCity = nullptr;
        mTile->Release();
        WL::spVQM = nullptr;
        mLua->Close();
        mLua->Release();
    }
    void OpenTheCity()
    {
        cJXAutoRefCount<cJXMessage2Standard> opened(new cJXMessage2Standard);
        opened->SetType(cVQMTutorialSystem::kMsgCityOpened);
        mSystem->DoMessage(opened);
    }
    // A saved tutorial record: version 2, the flag, the task and the number.
    bool ReadRecord(uint8 flag, int32 number)
    {
        std::vector<uint8> bytes = {2, 0, flag, 0, 0, 0, 0};
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8(uint32(number) >> shift));
        cJXMemIStream stream(bytes.data(), uint32(bytes.size()));
        return mSystem->Read(stream);
    }

    TestFramework mFramework;
    cKZLua* mLua = new cKZLua;
    cTutorialApp mApp;
    cTutorialTile* mTile = new cTutorialTile;
    cJXAutoRefCount<cVQMTutorialSystem> mSystem{new cVQMTutorialSystem};
};

// A new city opened on the tile the region keeps for a tutorial is that
// tutorial's city, on its first task; on any other tile it is no tutorial
// city.
TEST_F(TutorialSystem, ANewCityOnATutorialsTileIsItsTutorialCity)
{
    mTile->mTutorial = kLesson;
    OpenTheCity();
    EXPECT_TRUE(mSystem->IsTutorial());
    EXPECT_EQ(mSystem->GetTutorialGUID(), kLesson);
    EXPECT_EQ(mSystem->GetTutorialTaskNumber(), 0);

    mSystem->Shutdown();
    mSystem = new cVQMTutorialSystem;
    mTile->mTutorial = -1;
    OpenTheCity();
    EXPECT_FALSE(mSystem->IsTutorial());
}

// A finished tutorial starts again neither on its tile nor in its saved
// city; a saved city that is no tutorial city stays one on the tutorial's
// tile.
TEST_F(TutorialSystem, AFinishedTutorialOrASavedCityKeepsToItsOwnRecord)
{
    mTile->mTutorial = kLesson;
    ASSERT_TRUE(ReadRecord(0, -1));
    OpenTheCity();
    EXPECT_FALSE(mSystem->IsTutorial()) << "a saved city carries its tutorial in its record";

    ASSERT_TRUE(mApp.mRegistry.SetActive(kLesson, false));
    mSystem->Shutdown();
    mSystem = new cVQMTutorialSystem;
    OpenTheCity();
    EXPECT_FALSE(mSystem->IsTutorial()) << "the finished tutorial's tile made a tutorial city";

    mSystem->Shutdown();
    mSystem = new cVQMTutorialSystem;
    ASSERT_TRUE(ReadRecord(1, kLesson));
    OpenTheCity();
    EXPECT_EQ(mSystem->GetCurrentTask(), nullptr);
    EXPECT_FALSE(mApp.mRegistry.GetItem(kLesson)->mbActive) << "the finished tutorial started again";
}
} // namespace
