/*
 * Tests the mini map window against fakes for the city, terrain, camera and occupant manager, and
 * its shading functions on their own. The fixture publishes its fakes through the WL pointers, and
 * Open then builds a city and a map that find them there. View changes and laid or removed pieces
 * reach the map as messages that mark work to do; Update carries it out, and the tests read the
 * pixels back. Mouse tests go the other way and look at the target the map gave the camera.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestCounted.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQMLib/Drawing/cVQMViewState.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeView.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMUI/Views/VQMMiniMapShading.h"
#include "VQMUI/Views/cVQMWinMiniMap.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
// Keeps the last target it was given, so a test can read where a click sent the view. The target
// starts at -1 on each axis, which tells a click that set 0 from one that set nothing.
class cTargetCamera : public cIVQMCameraControl
{
public:
    int GetZoom() const override { return 1; }
    void GetViewportSize(int& width, int& height) const override { width = height = 0; }
    void GetViewTargetPosition(cQ3DVector3& out) const override { out = mTarget; }
    bool SetViewTargetPosition(const cQ3DVector3& target) override
    {
        mTarget = target;
        return true;
    }
    bool SetViewTargetVelocity(const cQ3DVector3&) override { return true; }
    bool SetZoom(float) override { return false; }
    bool SetRotation(int) override { return false; }
    cQ3DVector3 mTarget{-1, -1, -1};
};

class cCameraRenderer : public cFakeRenderer
{
public:
    cIVQMCameraControl* GetCameraControl() override { return &mCamera; }
    cTargetCamera mCamera;
};

class cCameraView : public cFakeView
{
public:
    cIVQM3DRender* GetRenderer() override { return &mCameraRenderer; }
    cCameraRenderer mCameraRenderer;
};

// Flat ground at sea level, 64 cells a side.
class cFlatTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    uint32 CellCountX() override { return 64; }
    uint32 CellCountZ() override { return 64; }
    // The normal points straight up in each cell, so bare ground has one shade all over and any
    // cell can stand for its neighbour.
    void GetVertexNormal(uint32, uint32, cQ3DVector3& n) override { n = {0, 1, 0}; }
};

// A network piece on one city cell.
class cMapPiece : public cFakeOccupant, public cNullVQMNetworkOccupant
{
public:
    cMapPiece(uint32 x, uint32 z, uint32 networkFlag) : cNullVQMNetworkOccupant(networkFlag)
    {
        mType = kTypeNetwork;
        mPieceCellX = x;
        mPieceCellZ = z;
    }
    // The two interfaces are separate bases at different addresses, so each cast has to name the
    // base asked for before the pointer becomes void. The counts below are fixed at 1 because the
    // pieces are locals of a test and must not be deleted by a Release.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMNetworkOccupant::kIID)
            *out = static_cast<cIVQMNetworkOccupant*>(this);
        else if (iid == cIVQMOccupant::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMOccupant*>(this);
        else
            return false;
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
};

// The pieces a test lays, found cell by cell through the caller's filter.
class cPieceIndex : public cTestCounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return false; }
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int x, int z,
                                            cIVQMOccupantFilter* filter) override
    {
        // The caller's filter has the last word: a piece it turns down counts as an empty cell,
        // and out is then left as it was. The filter must not be null once a piece lies on the
        // cell.
        const auto found = mPieces.find({x, z});
        if (found == mPieces.end() || !filter->IsOccupantIncluded(found->second))
            return false;
        out = found->second;
        return true;
    }
    // Plain pointers keyed by (x, z); the pieces must outlive each lookup.
    std::map<std::pair<int, int>, cMapPiece*> mPieces;
};

class MiniMapTest : public ControlTestBed
{
protected:
    void SetUp() override
    {
        // The WL pointers are set before a test can call Open, so the map finds the fakes from its
        // Init onwards.
        ControlTestBed::SetUp();
        WL::spMS2 = &mServer;
        WL::spView3D = &mView;
        WL::spTerrainMap = &mTerrain;
        WL::spOccupantManager = &mPieces;
    }
    void TearDown() override
    {
        // The map is shut down and let go while the fakes are still published, since it may use
        // them to the end. The city goes next, and the pointers are cleared last so that none is
        // left aimed at a dead fixture.
        if (mpMap)
            mpMap->Shutdown();
        mpMap = nullptr;
        mpCity.reset();
        WL::spView3D = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spMS2 = nullptr;
        ControlTestBed::TearDown();
    }
    // The city is made before the map that shows it. A second call in one test replaces both, so
    // the first map must be shut down beforehand.
    void Open(int32 cells, int32 width, int32 height)
    {
        mpCity = std::make_unique<cSizedCity>(cells, cells);
        mpMap = new cVQMWinMiniMap;
        mpMap->SetArea(0, 0, width, height);
        ASSERT_TRUE(mpMap->Init());
    }
    void ViewChange(cVQMViewState before, cVQMViewState after)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(0xA6B79602);
        // The new state travels in the first pointer and the old one in the second. Both point at
        // this function's parameters, so they hold just for the length of the DoMessage call.
        message->SetVoid1(&after);
        message->SetVoid2(&before);
        mpMap->DoMessage(static_cast<cIHBMessage2*>(static_cast<cJXMessage2Standard*>(message)));
    }

    // A piece laid or removed, as the occupant manager tells it.
    void PieceMessage(cMapPiece& piece, bool inserted)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(inserted ? 0x99EF1142 : 0x99EF1143);
        // A void pointer loses its type, so the piece is cast to the occupant base first; the
        // address of the whole object could be a different one.
        message->SetVoid1(static_cast<cIVQMOccupant*>(&piece));
        message->SetData3(cIVQMOccupant::kTypeNetwork);
        mpMap->DoMessage(static_cast<cIHBMessage2*>(static_cast<cJXMessage2Standard*>(message)));
    }
    // 64 cells on a 128-pixel map: cell (x, z) is pixel (2x, 2z).
    uint32 CellPixel(int32 x, int32 z) const
    {
        // Cell (3, 5) is row 10, column 6, so index 10 * 128 + 6 = 1286. The fixed 128 ties this
        // to maps opened at that size.
        return mpMap->GetTZMap()[size_t(2 * z) * 128 + size_t(2 * x)];
    }

    cPieceIndex mPieces;
    cFakeMessageServer2 mServer;
    cCameraView mView;
    cFlatTerrain mTerrain;
    std::unique_ptr<cSizedCity> mpCity;
    cJXAutoRefCount<cVQMWinMiniMap> mpMap;
};
} // namespace

TEST_F(MiniMapTest, TheMapIsTheLargestPowerOfTwoInTheWindowAndScalesTheCityIntoIt)
{
    // The smaller side, 150, decides: 128 is the largest power of two that fits. 256 cells go into
    // 128 pixels by halving once, hence shift 1; the 64 cells opened below must double instead,
    // hence -1.
    Open(256, 150, 200);
    EXPECT_EQ(mpMap->GetMapSize(), 128);
    EXPECT_EQ(mpMap->GetShift(), 1);
    EXPECT_EQ(mpMap->GetTZMap().size(), 128u * 128u);
    ASSERT_NE(mpMap->GetPicture(), nullptr);
    EXPECT_EQ(mpMap->GetPicture()->Width(), 128u);
    mpMap->Shutdown();
    Open(64, 128, 128);
    EXPECT_EQ(mpMap->GetShift(), -1);
}

TEST_F(MiniMapTest, RotatingRebuildsEveryBlockZoomingOnlyRepaints)
{
    Open(64, 128, 128);
    // This clears the work left by Init, so the flags seen later come from the view messages
    // alone.
    mpMap->Update();
    ASSERT_FALSE(mpMap->IsBlockDirty(3, 3));
    ASSERT_FALSE(mpMap->NeedsUpdate());
    // Flat ground at sea level shades the first height entry at 201/256.
    EXPECT_EQ(mpMap->GetTZMap()[0], 0u);
    // The first number of a view state is the zoom and the second the rotation. Zooming keeps the
    // finished blocks, while turning changes the light and so the shade of the ground.
    ViewChange({1, 0}, {2, 0});
    EXPECT_TRUE(mpMap->NeedsRepaint());
    EXPECT_FALSE(mpMap->NeedsUpdate());
    EXPECT_FALSE(mpMap->IsBlockDirty(3, 3));
    ViewChange({2, 0}, {2, 1});
    EXPECT_TRUE(mpMap->NeedsUpdate());
    for (int32 x = 0; x < cVQMWinMiniMap::kDirtyBlocks; ++x)
        EXPECT_TRUE(mpMap->IsBlockDirty(x, 15));
}

TEST_F(MiniMapTest, AClickCentresTheViewOnThePointUnderTheMouse)
{
    Open(64, 128, 128);
    cTargetCamera& camera = mView.mCameraRenderer.mCamera;
    // A cell is 16 units wide, so the city measures 1024 and its centre is at 512.
    const float size = 64 * 16.0f;
    for (int rotation = 0; rotation < 4; ++rotation)
    {
        mView.mRotation = rotation;
        // Pixel (64, 64) is the middle of the map, which stays in place however the view is
        // turned, so the four rotations share one answer.
        mpMap->HBOnMouseDownL(64, 64, 0);
        EXPECT_FLOAT_EQ(camera.mTarget.x, size / 2) << rotation;
        EXPECT_FLOAT_EQ(camera.mTarget.z, size / 2) << rotation;
        mpMap->HBOnMouseUpL(64, 64, 0);
    }
    mView.mRotation = 0;
    mpMap->HBOnMouseDownL(0, 0, 0);
    EXPECT_FLOAT_EQ(camera.mTarget.x, 0);
    EXPECT_FLOAT_EQ(camera.mTarget.z, 0);
    mView.mRotation = 2;
    // The button is still down from the click at (0, 0), so this move is a drag. After a half turn
    // that corner shows the opposite end of the city, 1024 on both axes.
    mpMap->HBOnMouseMove(0, 0, 0);
    EXPECT_FLOAT_EQ(camera.mTarget.x, size);
    EXPECT_FLOAT_EQ(camera.mTarget.z, size);
    mpMap->HBOnMouseUpL(0, 0, 0);
    // No longer dragging: a move goes nowhere.
    mpMap->HBOnMouseMove(64, 64, 0);
    // A drag to the middle would have given 512.
    EXPECT_FLOAT_EQ(camera.mTarget.x, size);
}

TEST_F(MiniMapTest, SurfaceNetworksShowAsLightPixelsUntilTheirPieceGoes)
{
    // Each network is one bit of the flag word.
    constexpr uint32 kRoad = 1u << 0, kPipe = 1u << 4;
    // The street is left out of the index at first, so its cell starts as bare ground.
    cMapPiece road(3, 5, kRoad), pipe(7, 7, kPipe), street(9, 2, 1u << 3);
    mPieces.mPieces = {{{3, 5}, &road}, {{7, 7}, &pipe}};
    Open(64, 128, 128);
    mpMap->Update();
    EXPECT_EQ(CellPixel(3, 5), cVQMWinMiniMap::kNetworkPixel);
    EXPECT_NE(CellPixel(7, 7), cVQMWinMiniMap::kNetworkPixel) << "pipes lie under the ground";
    EXPECT_NE(CellPixel(9, 2), cVQMWinMiniMap::kNetworkPixel);

    // A street laid shows at the next update; the road removed leaves the
    // ground there, as the cell's neighbours show it.
    mPieces.mPieces[{9, 2}] = &street;
    PieceMessage(street, true);
    mPieces.mPieces.erase({3, 5});
    PieceMessage(road, false);
    EXPECT_TRUE(mpMap->NeedsUpdate());
    mpMap->Update();
    EXPECT_EQ(CellPixel(9, 2), cVQMWinMiniMap::kNetworkPixel);
    EXPECT_EQ(CellPixel(3, 5), CellPixel(4, 5));
    // A pipe's message changes nothing.
    PieceMessage(pipe, true);
    mpMap->Update();
    EXPECT_NE(CellPixel(7, 7), cVQMWinMiniMap::kNetworkPixel);
}

TEST_F(MiniMapTest, ZoneColoursTakeOnlyTheSixteenZones)
{
    Open(64, 128, 128);
    EXPECT_EQ(mpMap->GetZoneColor(0), 0u);
    EXPECT_EQ(mpMap->GetZoneColor(1), 0xFF00EC00u);
    EXPECT_EQ(mpMap->GetZoneColor(12), 0xFFE57300u);
    // Zones run from 0 to 15, so 16 is the first index out of range. Colour 0 has an alpha of 0,
    // which is also what the transparent default gives each zone.
    mpMap->SetZoneColor(16, 0x123456);
    mpMap->SetZoneColor(15, 0);
    EXPECT_EQ(mpMap->GetZoneColor(15), 0u);
    mpMap->SetDefaultZoneColorToTrans();
    for (uint32 zone = 0; zone < 16; ++zone)
        EXPECT_EQ(mpMap->GetZoneColor(zone), 0u);
}

TEST(MiniMapShading, TheLightTurnsWithTheViewAndShadesFromHalfToFull)
{
    using namespace VQMMiniMapShading;
    // Height 0 sits at entry 64. Just below it the index goes to 63, so it rounds down and not
    // towards zero, and far heights stop at the ends, 0 and 255.
    EXPECT_EQ(HeightIndex(0), 64);
    EXPECT_EQ(HeightIndex(-0.1f), 63);
    EXPECT_EQ(HeightIndex(5000), 255);
    EXPECT_EQ(HeightIndex(-5000), 0);
    // Flat ground: 127.75 + 2 × 36.806.
    EXPECT_EQ(Brightness(0, 1, 0, LightFor(0)), 201);
    // Makes (-s, s, -s) a unit vector. That slope faces the light at rotation 0 and gets full
    // brightness; at rotation 2 the light has swung round and it falls to half.
    const float s = 1.0f / std::sqrt(3.0f);
    EXPECT_EQ(Brightness(-s, s, -s, LightFor(0)), 255);
    EXPECT_EQ(Brightness(-s, s, -s, LightFor(2)), 128);
    // White takes the brightness itself in each channel: 128 is 0x80.
    EXPECT_EQ(Shade(0xFFFFFF, 128), 0x808080u);
    EXPECT_EQ(BlendWater(0x000000, 0x80FF0000), 0x800000u);
    EXPECT_EQ(BlendWater(0x123456, 0x00FF0000), 0x123456u);
    // The overlay's red 0x80 arrives unhalved, so its colour counts as already multiplied by its
    // alpha. The blue beneath drops to about half, and the result is opaque.
    EXPECT_EQ(BlendOverlay(0x80800000, 0x0000FF), 0xFF800080u);
    EXPECT_EQ(DitherChannel(255, 15), 0xFu);
    EXPECT_EQ(DitherChannel(0, 15), 0u);
}

TEST(MiniMapShading, RotatedMapsReadTheSourceFromTheTurnedCorner)
{
    using namespace VQMMiniMapShading;
    struct Case
    {
        // Where pixel (0, 0) of a 4 by 4 map is read from at each rotation; 3 is the last column
        // or row.
        int32 rotation, column, row;
    } cases[] = {{0, 0, 0}, {1, 3, 0}, {2, 3, 3}, {3, 0, 3}};
    for (const Case& c : cases)
    {
        int32 column = -1, row = -1;
        RotatedSource(0, 0, 4, c.rotation, column, row);
        EXPECT_EQ(column, c.column) << c.rotation;
        EXPECT_EQ(row, c.row) << c.rotation;
    }
}

TEST(MiniMapShading, BlocksScaleByTheShift)
{
    using namespace VQMMiniMapShading;
    uint32 block[kBlockCells * kBlockCells];
    // Each cell holds four times its column, the same in each row, so a result tells which columns
    // it was made from.
    for (int32 i = 0; i < kBlockCells * kBlockCells; ++i)
        block[i] = uint32(i % kBlockCells) * 4;
    // 0xAA marks pixels that no call has written.
    std::vector<uint32> map(64 * 64, 0xAA);
    ScaleBlock(block, map.data(), 64, 0, 0, 1);
    EXPECT_EQ(map[0], 2u);    // (0 + 4 + 0 + 4 + 2) / 4
    EXPECT_EQ(map[8], 0xAAu); // past the 8 × 8 result
    // At shift -1 a cell covers 2 by 2 pixels: columns 32 and 33 show cell 0, and column 34 starts
    // cell 1 with its value 4.
    ScaleBlock(block, map.data(), 64, 32, 0, -1);
    EXPECT_EQ(map[33], 0u);
    EXPECT_EQ(map[34], 4u);
    // At shift -2 a cell covers 4 by 4 pixels, so from (60, 60) just the first cell fits. The rest
    // must be cut off, and the last pixel turns from 0xAA to that cell's 0.
    ScaleBlock(block, map.data(), 64, 60, 60, -2); // reaches past the edge
    EXPECT_EQ(map[63 * 64 + 63], 0u);
}
