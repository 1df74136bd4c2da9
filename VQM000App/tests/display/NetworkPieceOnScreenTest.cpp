// A network piece drawn through the city renderer's draw context by the real
// driver, read back from the colour buffer before the frame is presented.
#include "HBFrame/Graphic/KorGLDriverDX7/tests/OnTheDisplay.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "Q3DLib/tests/NullVQMLightingManager.h"
#include "VQM000App/VQMDrawContext.h"
#include "VQM000App/cVQMNetworkDrawContext.h"
#include "VQM000App/cVQMRenderProperties.h"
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
class NetworkPieceOnTheDisplay : public OnTheDisplay
{
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mpDriver = OpenDriverWindow();
        ASSERT_NE(mpDriver, nullptr);
        mProperties.AddRef();
        mpCamera->SetViewport(800, 600);
        mpCamera->SetOrtho(-16, 16, -12, 12, 1, 200);
        mpCamera->SetPosition({8, 100, 8});
        mpCamera->LookAt({8, 0, 8}, {0, 0, -1});
        mContext.SetDriver(mpDriver);
        mContext.SetRenderProperties(&mProperties);
        mContext.SetLightingManager(&mDaylight);
        mContext.Init();
        mContext.mZoom = 4;
        cNetworkPieceStatics::StaticShutdown(nullptr);
        cNetworkPieceStatics::spDrawContext = new cVQMNetworkDrawContext;
        WL::spTextureBindingFactory = mBindings;
    }

    void TearDown() override
    {
        cNetworkPieceStatics::StaticShutdown(nullptr);
        WL::spTextureBindingFactory = nullptr;
        if (mpDriver)
        {
            mpDriver->DeleteTextures(int32(mTextures.size()), mTextures.data());
            mpDriver->SetVideoMode(-1, nullptr, false, false);
        }
        OnTheDisplay::TearDown();
    }

    uint32 MakeTexture(const uint32* texels)
    {
        const uint32 id = mpDriver->CreateTexture(kGDInternalRGBA8, 2, 2, 1, kGDTextureHintNone);
        mpDriver->LoadTextureLevel(id, 0, 0, 0, 2, 2, kGDFormatARGB, kGDTypeUnsignedByte, 2, texels);
        mTextures.push_back(id);
        return id;
    }

    // The piece drawn on a cleared frame; the pixels over the cell's
    // quarters (-x -z, +x -z, -x +z, +x +z).
    std::vector<uint32> DrawAndRead(cVQMNetworkOccupant& piece)
    {
        mpDriver->ClearColor(0, 0, 0, 1);
        mpDriver->Clear(cIHBGDriver::kClearColor | cIHBGDriver::kClearDepth);
        mContext.SetDefaultRenderStateUnilaterally();
        mContext.SetCamera(mpCamera);
        piece.Draw(&mContext, false);
        EXPECT_EQ(mpDriver->GetError(), 0u);

        std::vector<uint32> pixels;
        const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*mpDriver, 800, 600);
        if (!snapshot)
            return pixels;
        for (const float z : {4.0f, 12.0f})
            for (const float x : {4.0f, 12.0f})
            {
                cQ3DVector3 shown;
                mpCamera->Project({x, 0, z}, shown);
                pixels.push_back(snapshot->GetPixel(uint32(shown.x), uint32(shown.y)) & 0x00FFFFFF);
            }
        return pixels;
    }

    cIHBGDriver* mpDriver = nullptr;
    cVQMRenderProperties mProperties;
    cDaylight mDaylight;
    cJXAutoRefCount<cQ3DCamera> mpCamera{new cQ3DCamera};
    VQMDrawContext mContext;
    cJXAutoRefCount<cDriverTextureBindings> mBindings{new cDriverTextureBindings};
    std::vector<uint32> mTextures;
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
