// A network piece drawn through the city renderer's draw context by the real
// driver, read back from the colour buffer before the frame is presented.
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "Q3DLib/tests/NullVQMLightingManager.h"
#include "VQM000App/cVQMNetworkDrawContext.h"
#include "VQM000App/tests/display/DrawContextDisplay.h"
#include "VQMLib/WLAccessors.h"
#include "VQMNetworks/VQMNetworkTypes.h"
#include "VQMNetworks/tests/NetworkPieceFixture.h"

#include <map>
#include <vector>

namespace
{
constexpr uint32 kStraightRoad = 0x00004B00;
// 2 × 2 texels, row after row, as ARGB words.
constexpr uint32 kRoadTexels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

// Full daylight everywhere.
class cDaylight : public cUncounted<cNullVQMLightingManager>
{
public:
    void GetTerrainLighting(const cQ3DVector3&, uint8& r, uint8& g, uint8& b) override { r = g = b = 255; }
};

// Network textures that are real driver textures.
class cDriverTextureBindings : public cFakeTextureBindingFactory
{
public:
    void Add(uint32 instance, uint32 driverTexture)
    {
        mDriverTextures[instance] = driverTexture;
        mBindings[instance] = new cQ3DTextureBinding(&mDriverTextures[instance], 1, nullptr);
    }
    bool GetBinding(const cHBPersistResourceKey& key, cQ3DTextureBinding** out) override
    {
        const auto found = mBindings.find(key.instance);
        *out = key.group == cVQMNetworkOccupant::kTextureGroup && found != mBindings.end()
                   ? found->second.operator->()
                   : nullptr;
        if (*out)
            (*out)->AddRef();
        return *out != nullptr;
    }

private:
    std::map<uint32, uint32> mDriverTextures;
    std::map<uint32, cJXAutoRefCount<cQ3DTextureBinding>> mBindings;
};

// Looking straight down at cell (0, 0) from above, 25 pixels to the metre.
class NetworkPieceOnTheDisplay : public DrawContextDisplay
{
protected:
    void SetUp() override
    {
        DrawContextDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mpCamera->SetOrtho(-16, 16, -12, 12, 1, 200);
        mpCamera->SetPosition({8, 100, 8});
        mpCamera->LookAt({8, 0, 8}, {0, 0, -1});
        mContext.SetLightingManager(&mDaylight);
        mContext.mZoom = 4;
        cNetworkPieceStatics::StaticShutdown(nullptr);
        cNetworkPieceStatics::spDrawContext = new cVQMNetworkDrawContext;
        WL::spTextureBindingFactory = mBindings;
    }

    void TearDown() override
    {
        cNetworkPieceStatics::StaticShutdown(nullptr);
        WL::spTextureBindingFactory = nullptr;
        DrawContextDisplay::TearDown();
    }

    // The piece drawn on a cleared frame; the pixels over the cell's
    // quarters (-x -z, +x -z, -x +z, +x +z).
    std::vector<uint32> DrawAndRead(cVQMNetworkOccupant& piece)
    {
        BeginFrame();
        piece.Draw(&mContext, false);
        return PixelsAt({{4, 0, 4}, {12, 0, 4}, {4, 0, 12}, {12, 0, 12}});
    }

    cDaylight mDaylight;
    cJXAutoRefCount<cDriverTextureBindings> mBindings{new cDriverTextureBindings};
};

TEST_F(NetworkPieceOnTheDisplay, AStraightRoadShowsItsNearestZoomTextureTurnedWithThePiece)
{
    // Only the nearest zoom's texture exists: any other would leave the cell black.
    mBindings->Add(kStraightRoad + 5, MakeTexture(kRoadTexels));
    struct Case
    {
        uint8 rotationFlip;
        int texel[4];
    };
    const Case cases[] = {{0x00, {0, 1, 2, 3}}, {0x01, {2, 0, 3, 1}}};
    for (const Case& c : cases)
    {
        Piece piece = MakePieceInCell(0, 0);
        piece->SetNetworkFlag(kFlagForNetworkType[cIVQMNetworkManager::kRoad]);
        piece->SetEdgeTypesFlag(cIVQMNetworkManager::kRoad, 0x00020002);
        piece->SetQuadDraw(kStraightRoad, c.rotationFlip);
        const std::vector<uint32> pixels = DrawAndRead(*piece);
        ASSERT_EQ(pixels.size(), 4u);
        // The software rasteriser rounds a channel a step or two off.
        for (int i = 0; i < 4; ++i)
            for (int shift = 0; shift < 24; shift += 8)
                EXPECT_NEAR(int(pixels[size_t(i)] >> shift & 0xFF),
                            int(kRoadTexels[c.texel[i]] >> shift & 0xFF), 3)
                    << "rotation " << int(c.rotationFlip) << ", quarter " << i << ", bit " << shift;
    }
}
} // namespace
