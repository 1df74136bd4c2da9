/*
 * Follows a terrain from its creation through its messages, script commands and view to its
 * shutdown. New ground comes from a default, a region, a saved segment or an image, chosen through
 * the city specification that has to be filled in before Init. Afterwards tests talk to the
 * terrain through messages, as the game does, and read the results from the terrain, its view or
 * the fake message server. The view exists only once the city's initialisation has been delivered,
 * so tests that need it deliver that message first. A test that makes another terrain must also
 * point the fake water at it.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/KorGL/tests/AlphaMapFile.h"
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "VQM000App/City/VQMNewCitySpecification.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQM000App/tests/Terrain/TerrainFixture.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/tests/Utility/FakeRegion.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
// A window manager whose modal state the test sets.
class cModalStateWinMgr : public cModalWinMgr
{
public:
    bool IsModal() override { return mbModal; }
    bool mbModal = false;

protected:
    // Protected, so code outside cannot delete the object directly; the tests hold it through a
    // reference count.
    ~cModalStateWinMgr() override = default;
};

class TerrainLife : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        // With no nation set, new ground has no region to take its height from unless a test
        // supplies one.
        mApp.SetNation(nullptr);
        WL::spPreferences = &mPreferences;
    }

    void TearDown() override
    {
        VQMNewCitySpecification& specification = *mApp.GetNewCitySpecification();
        // The specification owns the one reference that GreyImage returned. It has to be released
        // before the reset below discards the pointer.
        if (specification.mpHeightFieldBuffer)
            specification.mpHeightFieldBuffer->Release();
        specification = {};
        WL::spPreferences = nullptr;
        // A city initialised here made the terrain view, whose shared tables
        // would otherwise outlive the test with its factories in them.
        cTRNTerrainView3D::StaticShutdown(nullptr);
        TerrainFixture::TearDown();
    }

    // A grey 8-bit image whose pixel (x, y) is Grey(x, y).
    static cIHBBuffer* GreyImage(uint32 width, uint32 height)
    {
        auto* image = new cHBBuffer;
        image->AddRef();
        image->Init(width, height, {cHBBufferColorType::kColorType8Bit, 8});
        for (uint32 y = 0; y < height; ++y)
            for (uint32 x = 0; x < width; ++x)
                image->SetPixel(x, y, Grey(x, y));
        return image;
    }
    // Levels wrap at 256, so neighbouring pixels usually differ and reading the wrong column or
    // row shows up: Grey(68, 64) is 456 % 256 = 200.
    static uint32 Grey(uint32 x, uint32 y) { return (x * 2 + y * 5) % 256; }

    // New ground as sampled: neither raised to the minimum height nor eroded.
    struct cUnshapedCreation
    {
        cUnshapedCreation()
        {
            TRNCurrentHeightTuning().mMinTerrainHeight = 0.0f;
            cTRNTerrainConfig::Get().Ini().kNumWaterErosionIterationsPerPlayerClick = 0;
        }
        // Only the ini settings are put back here. The height tuning is reset by the fixture's own
        // SetUp and TearDown.
        ~cUnshapedCreation() { cTRNTerrainConfig::Get().Ini() = mSavedIni; }
        // This initialiser runs before the constructor's body, so the copy still holds the
        // iteration count from before it was set to zero.
        cTRNTerrainIniSettings mSavedIni = cTRNTerrainConfig::Get().Ini();
    };

    // A failed ASSERT leaves only this helper, at the first wrong vertex; the calling test goes
    // on.
    void ExpectFlat(float altitude)
    {
        for (int z = 0; z <= 64; ++z)
            for (int x = 0; x <= 64; ++x)
                ASSERT_EQ(mTerrain->GetAltitudeAtVertex(x, z), altitude) << x << ", " << z;
        EXPECT_EQ(mTerrain->MinHeight(), altitude);
        EXPECT_EQ(mTerrain->MaxHeight(), altitude);
    }

    // Sent the way the command dispatcher sends it.
    void Command(uint32 id, std::initializer_list<float> parameters)
    {
        // Both sets are made new for each command, so a status or result left by the one before
        // cannot be read by mistake. They are members because Status and Output look at them after
        // the call.
        mIn = new cHBCommandParameterSet;
        mOut = new cHBCommandParameterSet;
        for (float parameter : parameters)
        {
            cJXVariant value;
            value.SetValFloat32(parameter);
            mIn->AppendParameter(value);
        }
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(id);
        // Cast to the interface before it becomes a void pointer. The conversion loses the type,
        // so the address stored must already be that of the interface.
        message->SetVoid1(static_cast<cIHBCommandParameterSet*>(mIn));
        message->SetVoid2(static_cast<cIHBCommandParameterSet*>(mOut));
        // A command with bad parameters still counts as handled; the refusal shows in the status.
        EXPECT_TRUE(mTerrain->DoMessage(message));
    }
    int32 Status()
    {
        cIHBVariant* status = mOut->GetParameter(cIHBCommandParameterSet::kStatusParameterID);
        // A command that sets no status reads as 0, the same as success.
        return status ? status->GetValSint32() : 0;
    }
    // Null when the command has written no result, which the refused commands are checked for.
    cIHBVariant* Output() { return mOut->GetParameter(0); }

    void Deliver(uint32 type, uint64 data2 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData2(data2);
        mTerrain->DoMessage(message);
    }

    cSettingsApp mApp;
    VQMPreferences mPreferences;
    cJXAutoRefCount<cHBCommandParameterSet> mIn;
    cJXAutoRefCount<cHBCommandParameterSet> mOut;
};

TEST_F(TerrainLife, NewGroundIsFlatAtTheDefaultOrTheRegionsHeight)
{
    ASSERT_TRUE(mTerrain->Init());
    ExpectFlat(50.0f);
    EXPECT_TRUE(mTerrain->IsLandVertex(3, 3)) << "the water follows the ground";
    EXPECT_FALSE(mTerrain->IsCreatedFromImage());

    // A city founded on none of the region's tiles has the default ground;
    // one on a tile stands at the region's height.
    cFakeNation nation;
    nation.mRegion.mBaseTerrainHeight = 40;
    mApp.SetNation(&nation);
    // Init builds the ground, so each setting needs a terrain of its own, with the water pointed
    // at it before Init.
    const auto flatGround = [this]
    {
        mTerrain = new cTRNTerrain;
        mWater.mpTerrain = mTerrain;
        return mTerrain->Init();
    };
    ASSERT_TRUE(flatGround());
    ExpectFlat(50.0f);
    cJXAutoRefCount<cIVQMRegionalCity> tile(new cTestRegionalCity);
    mApp.SetRegionalCity(&tile);
    ASSERT_TRUE(flatGround());
    // The region's base height of 40 comes out as 60 m, well apart from the default of 50 m.
    ExpectFlat(60.0f);
    // The nation and the tile are local to this test while the application object outlives them,
    // so both pointers are cleared here.
    mApp.SetRegionalCity(nullptr);
    mApp.SetNation(nullptr);
}

TEST_F(TerrainLife, AnObliteratedCityKeepsItsGround)
{
    ASSERT_TRUE(mTerrain->Init());
    // Each vertex's height follows from its position: (64, 3) is at 10 + 64 + 3 = 77 m, a height
    // the default ground would not have.
    Shape(*mTerrain, [](int x, int z) { return float(10 + x + z); });
    Segment saved = Open("city.sc", true, true);
    ASSERT_TRUE(mTerrain->SaveObliterated(saved->AsIHBPersistDBSegment()));
    mApp.GetNewCitySpecification()->mpObliterationSegment = saved->AsIHBPersistDBSegment();
    // A new terrain holds nothing of the shaped ground, so the heights checked below must come
    // from the segment.
    mTerrain = new cTRNTerrain;
    mWater.mpTerrain = mTerrain;
    ASSERT_TRUE(mTerrain->Init());
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(64, 3), 77.0f);
    EXPECT_TRUE(mTerrain->IsLandVertex(0, 0));
    saved->Close();
}

// Three sources fail in turn: a file that does not exist, an image of 0 x 0 pixels and a segment
// without any ground. Init still succeeds each time and falls back to the default height.
TEST_F(TerrainLife, AHeightMapThatCannotBeReadGivesFlatGround)
{
    std::strcpy(mApp.GetNewCitySpecification()->mHeightFieldPath, Path("no such map.png").c_str());
    ASSERT_TRUE(mTerrain->Init());
    ExpectFlat(50.0f);
    EXPECT_TRUE(mTerrain->IsTerrainPresent());

    mApp.GetNewCitySpecification()->mpHeightFieldBuffer = GreyImage(0, 0);
    mTerrain = new cTRNTerrain;
    mWater.mpTerrain = mTerrain;
    ASSERT_TRUE(mTerrain->Init());
    ExpectFlat(50.0f);
    EXPECT_FALSE(mTerrain->IsCreatedFromImage());

    // An obliterated city whose ground is not in its segment.
    Segment empty = Open("empty.sc", true, true);
    mApp.GetNewCitySpecification()->mpObliterationSegment = empty->AsIHBPersistDBSegment();
    mTerrain = new cTRNTerrain;
    mWater.mpTerrain = mTerrain;
    ASSERT_TRUE(mTerrain->Init());
    ExpectFlat(50.0f);
    empty->Close();
}

TEST_F(TerrainLife, AnImageIsSampledInWholeSteps)
{
    // Has to exist before Init, which is where new ground would be raised and eroded.
    const cUnshapedCreation unshaped;
    cIHBBuffer* image = GreyImage(100, 50);
    mApp.GetNewCitySpecification()->mpHeightFieldBuffer = image;
    ASSERT_TRUE(mTerrain->Init());
    EXPECT_TRUE(mTerrain->IsCreatedFromImage());
    for (uint32 j = 0; j <= 64; ++j)
        for (uint32 i = 0; i <= 64; ++i)
            ASSERT_EQ(mTerrain->GetAltitudeAtVertex(int(i), int(j)),
                      1.5f * float(Grey(i * 100 / 65, j * 50 / 65)))
                << i << ", " << j;
    EXPECT_EQ(mTerrain->MaxHeight(), 1.5f * 255.0f) << "the stored range follows the image";
    // Adding a reference and releasing it again reveals the count. One remaining means that Init
    // has neither kept a reference nor given the specification's away.
    image->AddRef();
    EXPECT_EQ(image->Release(), 1u) << "the specification keeps its reference";
}

TEST_F(TerrainLife, GroundFromAnImageIsRaisedToTheMinimumAndEroded)
{
    mApp.GetNewCitySpecification()->mpHeightFieldBuffer = GreyImage(100, 50);
    ASSERT_TRUE(mTerrain->Init());
    EXPECT_GE(mTerrain->MinHeight(), 5.0f);
    int eroded = 0;
    for (uint32 j = 0; j <= 64; ++j)
        for (uint32 i = 0; i <= 64; ++i)
            eroded += mTerrain->GetAltitudeAtVertex(int(i), int(j)) !=
                              std::max(5.0f, 1.5f * float(Grey(i * 100 / 65, j * 50 / 65)))
                          ? 1
                          : 0;
    EXPECT_GT(eroded, 1000);
}

TEST_F(TerrainLife, AHeightMapFileIsReadThroughTheImageFactory)
{
    // The codecs must be in place while Init reads the file, so they are held for the whole test.
    const cScopedImageCodecs codecs;
    const cUnshapedCreation unshaped;
    // An 8-bit bitmap with a grey palette: each pixel's index is its level.
    std::vector<std::vector<uint8>> rows(65, std::vector<uint8>(70));
    for (uint32 y = 0; y < 65; ++y)
        for (uint32 x = 0; x < 70; ++x)
            rows[y][x] = uint8(Grey(x, y));
    WriteAlphaMapFile(Path("map.bmp"), AlphaMapFileBytes(rows));
    std::strcpy(mApp.GetNewCitySpecification()->mHeightFieldPath, Path("map.bmp").c_str());
    ASSERT_TRUE(mTerrain->Init());
    EXPECT_TRUE(mTerrain->IsCreatedFromImage());
    // Column 7 * 70 / 65 = 7 and row 3 have level 14 + 15 = 29, which gives 43.5 m.
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(7, 3), 1.5f * float(Grey(7 * 70 / 65, 3)));
    // Column 64 * 70 / 65 = 68 and row 64 have level 200, which gives 300 m.
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(64, 64), 1.5f * float(Grey(64 * 70 / 65, 64)));
}

TEST_F(TerrainLife, ATrueColourHeightMapGivesItsGreyLevels)
{
    const cScopedImageCodecs codecs;
    const cUnshapedCreation unshaped;
    const struct
    {
        cHBBufferColorType type;
        const char* name;
    } kCases[] = {
        {{cHBBufferColorType::kColorType888, 24}, "map24.png"},
        {{cHBBufferColorType::kColorType8888, 32}, "map32.png"},
        {{cHBBufferColorType::kColorType888, 24}, "map24.bmp"},
        {{cHBBufferColorType::kColorType8888, 32}, "map32.bmp"},
    };
    for (const auto& c : kCases)
    {
        cJXAutoRefCount<cHBBuffer> image(new cHBBuffer);
        ASSERT_TRUE(image->Init(70, 65, c.type));
        for (uint32 y = 0; y < 65; ++y)
            for (uint32 x = 0; x < 70; ++x)
                image->SetPixel(x, y, 0xFF000000u | Grey(x, y) * 0x010101u);
        cJXAutoRefCount<cHBPictavoFactory> factory(new cHBPictavoFactory);
        // The call names no format, so the extension is what tells a png from a bmp here.
        ASSERT_TRUE(factory->SaveToFile(cJXString(Path(c.name).c_str()), image, 100)) << c.name;
        std::strcpy(mApp.GetNewCitySpecification()->mHeightFieldPath, Path(c.name).c_str());
        // Each file needs a new terrain, because the specification is read during Init.
        mTerrain = new cTRNTerrain;
        mWater.mpTerrain = mTerrain;
        ASSERT_TRUE(mTerrain->Init());
        EXPECT_TRUE(mTerrain->IsCreatedFromImage()) << c.name;
        EXPECT_EQ(mTerrain->GetAltitudeAtVertex(7, 3), 1.5f * float(Grey(7 * 70 / 65, 3))) << c.name;
        EXPECT_EQ(mTerrain->GetAltitudeAtVertex(64, 64), 1.5f * float(Grey(64 * 70 / 65, 64))) << c.name;
    }
}

TEST_F(TerrainLife, TheSecondTickAfterTheViewAsksOnceForTheEdges)
{
    for (const bool reconcile : {true, false})
    {
        mPreferences.mApp.mbTerrainEdgeMismatchNotice = reconcile ? 1 : 0;
        mMessages.mPosted.clear();
        mMessages.mPostedToTargets.clear();
        // The terrain and its view hold references to each other, so replacing the pointer alone
        // would keep the previous pair alive.
        mTerrain->Shutdown();
        mTerrain = new cTRNTerrain;
        mWater.mpTerrain = mTerrain;
        ASSERT_TRUE(mTerrain->Init());
        // Two ticks before the view exists must not use up the count that starts with it.
        Deliver(cTRNTerrain::kMsgAnimationTick, 1000);
        Deliver(cTRNTerrain::kMsgAnimationTick, 1000);
        EXPECT_TRUE(mMessages.mPostedToTargets.empty()) << "no view yet";
        Deliver(cTRNTerrain::kMsgCityInitialized);
        // Four ticks are more than the request needs, so asking again on a later tick would raise
        // the counts below.
        for (int tick = 0; tick < 4; ++tick)
            Deliver(cTRNTerrain::kMsgAnimationTick, 1000);
        const size_t requests = mMessages.mPostedToTargets.size();
        const size_t reconciled = mMessages.Posted(cTRNTerrain::kMsgEdgesReconciled).size();
        // With the notice wanted, the terrain posts a request to itself and reconciles nothing
        // yet, as the fake server keeps the message undelivered. Without it, the edges are
        // reconciled directly and only that result is posted.
        EXPECT_EQ(requests, reconcile ? 1u : 0u);
        EXPECT_EQ(reconciled, reconcile ? 0u : 1u);
        if (requests)
        {
            EXPECT_EQ(mMessages.mPostedToTargets[0].message->GetType(), cTRNTerrain::kMsgReconcileRequest);
            EXPECT_EQ(mMessages.mPostedToTargets[0].target, static_cast<cIHBMessageTarget2*>(mTerrain));
        }
    }
}

TEST_F(TerrainLife, AReconcileRequestWaitsForTheModalDialog)
{
    cJXAutoRefCount<cModalStateWinMgr> windows(new cModalStateWinMgr);
    // The window manager is started in the framework so that the terrain can ask it for the modal
    // state.
    ASSERT_TRUE(mFramework.Start(windows));
    ASSERT_TRUE(mTerrain->Init());
    windows->mbModal = true;
    Deliver(cTRNTerrain::kMsgReconcileRequest);
    // While a dialog is open, the terrain handles the request by posting the same request to
    // itself again.
    ASSERT_EQ(mMessages.mPostedToTargets.size(), 1u);
    EXPECT_EQ(mMessages.mPostedToTargets[0].message->GetType(), cTRNTerrain::kMsgReconcileRequest);
    windows->mbModal = false;
    Deliver(cTRNTerrain::kMsgReconcileRequest);
    // The count stays at the one message from before, so the second delivery was not put off
    // again.
    EXPECT_EQ(mMessages.mPostedToTargets.size(), 1u) << "reconciled instead";
}

TEST_F(TerrainLife, ScriptCommandsCheckTheirPositions)
{
    ASSERT_TRUE(mTerrain->Init());
    // NaN makes every ordered comparison false, so a check written as x < 0 || x > max would let
    // it through. It has to be refused explicitly or by asking whether the value is inside.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const struct
    {
        uint32 id;
        std::initializer_list<float> parameters;
        // Status 2 marks a refusal. Positions in metres end at 64 * 16 = 1024, so 1024.5 is
        // already outside; vertex coordinates end at 64, so 65 is.
        int32 status;
    } refused[] = {
        {cTRNTerrain::kCmdGetAltitude, {-1.0f, 5.0f}, 2},
        {cTRNTerrain::kCmdGetAltitude, {1024.5f, 5.0f}, 2},
        {cTRNTerrain::kCmdGetAltitude, {nan, 5.0f}, 2},
        {cTRNTerrain::kCmdSetAltitude, {16.0f, 16.0f, infinity}, 2},
        {cTRNTerrain::kCmdSetAltitude, {1100.0f, 16.0f, 80.0f}, 2},
        {cTRNTerrain::kCmdGetCellAltitude, {65.0f, 0.0f}, 2},
        {cTRNTerrain::kCmdSetCellAltitude, {0.0f, 0.0f, 65.0f, 3.0f, 80.0f}, 2},
        {cTRNTerrain::kCmdSetCellAltitude, {0.0f, 0.0f, nan}, 2},
        {cTRNTerrain::kCmdSetSeaLevel, {300.0f}, 2},
        {cTRNTerrain::kCmdSetSeaLevel, {-infinity}, 2},
        {cTRNTerrain::kCmdApplyTerrainBrush, {1.0f, 16.0f, 16.0f, 32.0f}, 2},
        {cTRNTerrain::kCmdApplyTerrainBrush, {1.0f, 16.0f, 16.0f, 32.0f, 32.0f}, 2},
    };
    // The sum of all altitudes, taken first so that a refused command that still changed the
    // ground would be noticed.
    const float checksum = mTerrain->GetAltitudeCheckSum({0, 0, 64, 64});
    for (const auto& each : refused)
    {
        Command(each.id, each.parameters);
        EXPECT_EQ(Status(), each.status) << std::hex << each.id;
        EXPECT_EQ(Output(), nullptr) << std::hex << each.id;
    }
    EXPECT_EQ(mTerrain->GetAltitudeCheckSum({0, 0, 64, 64}), checksum) << "nothing changed";
    EXPECT_EQ(mTerrain->GetSeaLevel(), 5.0f);

    // 40 / 16 = 2.5 and 20 / 16 = 1.25 are both cut down, which gives vertex (2, 1).
    Command(cTRNTerrain::kCmdSetAltitude, {40.0f, 20.0f, 80.0f});
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(2, 1), 80.0f) << "the vertex at or before the point";
    Command(cTRNTerrain::kCmdGetCellAltitude, {2.0f, 1.0f});
    ASSERT_NE(Output(), nullptr);
    EXPECT_EQ(Output()->GetValFloat32(), 80.0f);
    // 36 m is a quarter of the way from vertex 2 at 80 m to vertex 3 at 50 m, so the height is 80
    // - 0.25 * 30 = 72.5 m.
    Command(cTRNTerrain::kCmdGetAltitude, {36.0f, 16.0f});
    ASSERT_NE(Output(), nullptr);
    EXPECT_EQ(Output()->GetValFloat32(), 72.5f);
    EXPECT_EQ(Status(), 0);

    // Five parameters set a rectangle with both corners included: columns 3 to 5 and rows 4 to 6,
    // nine vertices.
    Command(cTRNTerrain::kCmdSetCellAltitude, {3.0f, 4.0f, 5.0f, 6.0f, 20.0f});
    EXPECT_EQ(mTerrain->GetAltitudeCheckSum({3, 4, 5, 6}), 9 * 20.0f);
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(6, 4), 50.0f);
    // Three parameters set a single vertex, and 64 is still a valid coordinate.
    Command(cTRNTerrain::kCmdSetCellAltitude, {64.0f, 64.0f, 10.0f});
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(64, 64), 10.0f);

    Command(cTRNTerrain::kCmdSetSeaLevel, {12.0f});
    EXPECT_EQ(Status(), 0);
    Command(cTRNTerrain::kCmdGetSeaLevel, {});
    ASSERT_NE(Output(), nullptr);
    EXPECT_EQ(Output()->GetValFloat32(), 12.0f);
}

TEST_F(TerrainLife, RedisplaysAnnounceOnceTheViewExists)
{
    ASSERT_TRUE(mTerrain->Init());
    mTerrain->SetAltitude(mTerrain->GetVertIndex(4, 5), 90.0f);
    mTerrain->RedisplayTerrain(true, true, VQMRect<int>{4, 5, 4, 5}, 7);
    EXPECT_TRUE(mMessages.mPosted.empty()) << "before the city's initialisation";

    Deliver(cTRNTerrain::kMsgCityInitialized);
    // Drops what the initialisation itself posted, so that the counts below belong to the
    // redisplay alone.
    mMessages.mPosted.clear();
    mTerrain->SetAltitude(mTerrain->GetVertIndex(4, 5), 120.0f);
    mTerrain->RedisplayTerrain(true, false, VQMRect<int>{4, 5, 4, 5}, 7);
    EXPECT_EQ(mTerrain->MaxHeight(), 120.0f);
    // With the second argument false no water message is posted; the same call with true posts
    // three messages further down.
    ASSERT_EQ(mMessages.mPosted.size(), 2u);
    EXPECT_EQ(mMessages.mPosted[0]->GetType(), cTRNTerrain::kMsgTerrainChanged);
    // Each number packs a first and a last coordinate as first * 65536 + last, columns in the
    // first and rows in the second. The 7 handed to RedisplayTerrain arrives in the fourth.
    EXPECT_EQ(mMessages.mPosted[0]->GetData1(), 4u * 65536 + 4);
    EXPECT_EQ(mMessages.mPosted[0]->GetData2(), 5u * 65536 + 5);
    EXPECT_EQ(mMessages.mPosted[0]->GetData4(), 7u);
    const cIHBMessage2Standard& region = *mMessages.mPosted[1];
    EXPECT_EQ(region.GetType(), cTRNTerrain::kMsgRedisplayRegion);
    EXPECT_EQ(region.GetData1(), 3u * 65536 + 5) << "the rectangle grown by one";
    EXPECT_EQ(region.GetData2(), 4u * 65536 + 6);
    EXPECT_EQ(region.GetData3(), 0u * 65536 + 200) << "nothing drawn yet: the whole allowed range";

    mMessages.mPosted.clear();
    mTerrain->RedisplayTerrain(true, true, VQMRect<int>{0, 0, 1, 1}, 3);
    ASSERT_EQ(mMessages.mPosted.size(), 3u);
    EXPECT_EQ(mMessages.mPosted[0]->GetType(), cTRNTerrain::kMsgTerrainChanged);
    EXPECT_EQ(mMessages.mPosted[1]->GetType(), cTRNTerrain::kMsgWaterChanged);
    EXPECT_EQ(mMessages.mPosted[2]->GetType(), cTRNTerrain::kMsgRedisplayRegion);

    mTerrain->StartAccumulatingTextureUpdates();
    mTerrain->RedisplayTerrain(true, false, VQMRect<int>{10, 10, 11, 11}, 0);
    mTerrain->RedisplayTerrain(true, false, VQMRect<int>{20, 4, 20, 4}, 0);
    // Cleared after both redisplays, so the region message counted below can only come from
    // stopping the accumulation.
    mMessages.mPosted.clear();
    mTerrain->StopAccumulatingTextureUpdates();
    const auto regions = mMessages.Posted(cTRNTerrain::kMsgRedisplayRegion);
    ASSERT_EQ(mMessages.mPosted.size(), 1u);
    ASSERT_EQ(regions.size(), 1u);
    // The two rectangles span columns 10 to 20 and rows 4 to 11. Unlike the single redisplay
    // above, the union is not grown by one.
    EXPECT_EQ(regions[0]->GetData1(), 10u * 65536 + 20) << "the union, once";
    EXPECT_EQ(regions[0]->GetData2(), 4u * 65536 + 11);
}

TEST_F(TerrainLife, TheViewLivesFromTheCitysInitialisationToTheShutdown)
{
    ASSERT_TRUE(mTerrain->Init());
    EXPECT_EQ(mTerrain->GetView(), nullptr);
    Deliver(cTRNTerrain::kMsgCityInitialized);
    cITRNTerrainView* view = mTerrain->GetView();
    ASSERT_NE(view, nullptr);
    Deliver(cTRNTerrain::kMsgCityInitialized);
    EXPECT_EQ(mTerrain->GetView(), view) << "once";
    cQ3DVector3 normal;
    mTerrain->GetVertexNormal(9, 9, normal);
    EXPECT_EQ(normal, (cQ3DVector3{0.0f, 1.0f, 0.0f})) << "flat ground";

    // A cell's triangles change in the view with the cell's flags.
    const uint16* row = cTRNTerrainView3D::RowTriangleIndices(4);
    mTerrain->HideTerrainCell(3, 4, true);
    // A cell has six indices, so cell 3 starts at 3 * 6 = 18. Hidden, all six name vertex 3, and
    // triangles with equal corners have no area to draw.
    EXPECT_EQ(std::vector<uint16>(row + 18, row + 24), std::vector<uint16>(6, 3));
    mTerrain->SetTerrainCellFlags(3, 4, 0);
    // The cell's second corner is again the vertex one row further on, 65 indices after vertex 3.
    EXPECT_EQ(row[18 + 1], 3 + 65) << "drawn again";

    mTerrain->Shutdown();
    EXPECT_EQ(mTerrain->GetView(), nullptr);
}

TEST_F(TerrainLife, TheCitysInitialisationReachesTheTerrainThroughItsInterfaces)
{
    // Through the message target it answers, the way the message server
    // reaches it.
    ASSERT_TRUE(mTerrain->Init());
    cIHBMessageTarget2* target = nullptr;
    ASSERT_TRUE(mTerrain->QueryInterface(cIHBMessageTarget2::kIID, reinterpret_cast<void**>(&target)));
    ASSERT_EQ(target, static_cast<cIHBMessageTarget2*>(static_cast<cTRNTerrain*>(mTerrain)));
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cTRNTerrain::kMsgCityInitialized);
    target->DoMessage(message);
    // QueryInterface handed out a reference of its own, which is given back here.
    target->Release();
    EXPECT_NE(mTerrain->GetView(), nullptr);
    mTerrain->Shutdown();

    // Through the terrain's interface, the way the city calls it.
    cJXAutoRefCount<cTRNTerrain> other(new cTRNTerrain);
    ASSERT_TRUE(other->Init());
    static_cast<cITRNTerrain*>(static_cast<cTRNTerrain*>(other))->DoPostCityInit();
    EXPECT_NE(other->GetView(), nullptr);
    // The fixture shuts down only its own terrain. This one and its view hold each other, so it
    // has to be shut down here to be freed.
    other->Shutdown();
}

TEST_F(TerrainLife, NormalsFollowThePlaneOfTheGround)
{
    ASSERT_TRUE(mTerrain->Init());
    const struct
    {
        float slopeX;
        float slopeZ;
    } planes[] = {{0.0f, 0.0f}, {0.25f, 0.0f}, {0.0f, -0.5f}, {0.3f, 0.2f}};
    for (const auto& plane : planes)
    {
        Shape(*mTerrain,
              [&](int x, int z) { return 100.0f + 16.0f * (plane.slopeX * x + plane.slopeZ * z); });
        mTerrain->CalculateNormalsAndAssignCliffTextures({0, 0, 64, 64});
        // A plane's normal is (-slopeX, 1, -slopeZ) divided by its length. A slope of 0.25 in x
        // gives a length of 1.0308 and a normal of about (-0.2425, 0.9701, 0).
        const float length = std::sqrt(plane.slopeX * plane.slopeX + 1.0f + plane.slopeZ * plane.slopeZ);
        // Three of the four points lie on the terrain's edge, where neighbours are missing on at
        // least one side.
        for (const auto& [x, z] : {std::pair{0, 0}, std::pair{7, 9}, std::pair{64, 30}, std::pair{64, 64}})
        {
            cQ3DVector3 normal;
            mTerrain->GetVertexNormal(uint32(x), uint32(z), normal);
            EXPECT_NEAR(normal.x, -plane.slopeX / length, 1e-5f) << x << ", " << z;
            EXPECT_NEAR(normal.y, 1.0f / length, 1e-5f) << x << ", " << z;
            EXPECT_NEAR(normal.z, -plane.slopeZ / length, 1e-5f) << x << ", " << z;
        }
        EXPECT_FALSE(mTerrain->IsTriangulationFlipped(7, 9));
    }
}

TEST_F(TerrainLife, SteepCellsAreMarkedAsCliffs)
{
    ASSERT_TRUE(mTerrain->Init());
    const auto isCliff = [&](int x, int z)
    { return (mTerrain->GetVertexRecord(uint32(x), uint32(z)).flags & cTRNTerrain::kFlagCliff) != 0; };
    // A wall along x = 20: both diagonals are steep, the cells stay as
    // they are and the wall's vertices are cliff.
    Shape(*mTerrain, [](int x, int) { return x >= 20 ? 150.0f : 50.0f; });
    mTerrain->CalculateNormalsAndAssignCliffTextures({0, 0, 64, 64});
    // The 100 m rise lies between columns 19 and 20, so the corners on both sides of it are marked
    // and the columns beyond are not.
    EXPECT_TRUE(isCliff(19, 7));
    EXPECT_TRUE(isCliff(20, 7));
    EXPECT_FALSE(isCliff(18, 7));
    EXPECT_FALSE(isCliff(21, 7));
    EXPECT_FALSE(mTerrain->IsTriangulationFlipped(19, 7));

    // A single spike: the cell's other diagonal leaves a gentle triangle,
    // so the cell is flipped, and flipped back once the spike is gone.
    Shape(*mTerrain, [](int x, int z) { return x == 31 && z == 30 ? 200.0f : 50.0f; });
    mTerrain->CalculateNormalsAndAssignCliffTextures({0, 0, 64, 64});
    // The spike is a corner on the usual diagonal of this cell and of (31, 30), which would make
    // both triangles steep. With the other diagonal only one triangle contains it.
    EXPECT_TRUE(mTerrain->IsTriangulationFlipped(30, 29));
    EXPECT_TRUE(mTerrain->IsTriangulationFlipped(31, 30));
    // Here the spike lies off the usual diagonal, at the corner (x + 1, z).
    EXPECT_FALSE(mTerrain->IsTriangulationFlipped(30, 30)) << "one steep triangle: kept";
    EXPECT_TRUE(isCliff(31, 30));
    EXPECT_TRUE(isCliff(30, 30));
    EXPECT_FALSE(isCliff(30, 31)) << "only the steep triangles' corners";
    EXPECT_FALSE(isCliff(32, 31));
    Shape(*mTerrain, [](int, int) { return 50.0f; });
    // Calculating again on flat ground has to clear the old flips and cliff marks as well as set
    // new ones.
    mTerrain->CalculateNormalsAndAssignCliffTextures({0, 0, 64, 64});
    EXPECT_FALSE(mTerrain->IsTriangulationFlipped(30, 29));
    EXPECT_FALSE(mTerrain->IsTriangulationFlipped(31, 30));
    EXPECT_FALSE(isCliff(31, 30));
}
} // namespace
