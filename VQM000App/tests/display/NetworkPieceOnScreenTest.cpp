// A network piece drawn through the city renderer's draw context by the real
// driver, read back from the colour buffer before the frame is presented.
#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/ModelRecordBuilder.h"
#include "Q3DLib/cQ3DMaterial.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DResModel.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Renderer/cVQMNetworkDrawContext.h"
#include "VQM000App/tests/display/DrawContextDisplay.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/NullVQMLightingManager.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupantWithPreBuiltModel.h"
#include "VQMNetworks/Underground/cVQMPipeConnectionOccupant.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"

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
    // The draw context multiplies a model by its light: one answered but
    // left unwritten would draw it black.
    bool GetModelLight(cIQ3DModelInstance*, cQ3DVector3* light) override
    {
        *light = {1, 1, 1};
        return true;
    }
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

// Each pixel matches its texel of the road texture, channel by channel.
void ExpectTexels(const std::vector<uint32>& pixels, const int (&texels)[4], uint8 rotationFlip)
{
    ASSERT_EQ(pixels.size(), 4u);
    // The software rasteriser rounds a channel a step or two off.
    for (int i = 0; i < 4; ++i)
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_NEAR(int(pixels[size_t(i)] >> shift & 0xFF), int(kRoadTexels[texels[i]] >> shift & 0xFF),
                        3)
                << "rotation " << int(rotationFlip) << ", quarter " << i << ", bit " << shift;
}

// Looking straight down at cell (0, 0) from above, 25 pixels to the metre.
class NetworkPieceOnTheDisplay : public DrawContextDisplay
{
protected:
    void SetUp() override
    {
        DrawContextDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        LookDownAtFirstCell();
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
        ExpectTexels(DrawAndRead(*piece), c.texel, c.rotationFlip);
    }
}

constexpr uint32 kModelPieceModelType = 0x5AD0E817;
constexpr uint32 kModelPieceModelTypeGroup = 0xBADB57F1;
constexpr uint32 kModelPieceModel = 0x00051234;
constexpr uint32 kModelPieceId = 0x0A001000;
constexpr uint32 kModelPieceModelGroup = 0x0A0B0C0D;

uint32 ModelPieceModelId(cIVQMOccupant*, int, int, int, bool)
{
    return kModelPieceModel;
}

// A flat square over a whole cell, facing up, with the texture laid along x
// and z; read from its record as the game reads model files.
std::vector<uint8> FlatCellSquareRecord(uint32 textureID)
{
    using namespace nModelRecordBuilder;
    cModel model = TexturedSquare({1, 5}, textureID);
    // Model files carry the packed form of the format: only that is lit.
    model.mVertexBlocks[0].mFormat = nJXKorGL::PackStandardVertexFormat(kGDVertexFormatV3F_T2F);
    model.mVertexBlocks[0].mFloats = {-8, 0, -8, 0, 0, -8, 0, 8, 0, 1, 8, 0, 8, 1, 1, 8, 0, -8, 1, 0};
    model.mMaterials[0].mRenderFlags = cQ3DMaterial::kDepthTest | cQ3DMaterial::kTextured;
    return Build(model);
}

// The city as a model piece needs it: model files read through the model
// factory, their textures bound on the driver, and an exemplar.
class ModelPieceOnTheDisplay : public NetworkPieceOnTheDisplay
{
protected:
    void SetUp() override
    {
        NetworkPieceOnTheDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(mFramework.Start(mMaterials));
        ASSERT_TRUE(mFramework.Start(mBindings));
        const uint32 texture = MakeTexture(kRoadTexels);
        mBindings->KnowByID(texture);
        mpModel = ReadModel(FlatCellSquareRecord(texture));
        ASSERT_TRUE(mpModel);
        mResources.mObjects[{kModelPieceModelType, kModelPieceModelTypeGroup, kModelPieceModel}] =
            static_cast<cIQ3DResModel*>(mpModel.operator->());
        WL::spRM = &mResources;
        WL::spLightingManager = &mDaylight;
        cVQMNetworkOccupantWithPreBuiltModel::SetModelInstanceIDFunction(&ModelPieceModelId);
    }

    void TearDown() override
    {
        cVQMNetworkOccupantWithPreBuiltModel::SetModelInstanceIDFunction(nullptr);
        WL::spRM = nullptr;
        WL::spLightingManager = nullptr;
        NetworkPieceOnTheDisplay::TearDown();
    }

    cJXAutoRefCount<cQ3DResModel> ReadModel(const std::vector<uint8>& bytes)
    {
        cJXAutoRefCount<cIHBPersistResource> resource;
        if (!mFactory->CreateInstance(cIQ3DResModel::kType, cIHBPersistResource::kIID,
                                      resource.AsPPVoidParam()))
            return {};
        resource->SetKey({cIQ3DResModel::kType, kModelPieceModelGroup, kModelPieceModel});
        cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord(resource->GetKey(), nullptr, bytes));
        if (!mFactory->SerialRead(*resource, *record))
            return {};
        return cJXAutoRefCount<cQ3DResModel>(dynamic_cast<cQ3DResModel*>(resource.operator->()));
    }

    // The piece's models, as the renderer is handed them, drawn on a cleared
    // frame; the pixels over the cell's quarters.
    std::vector<uint32> DrawModelsAndRead(cVQMNetworkOccupant& piece)
    {
        cIQ3DModelInstance* instances[4] = {};
        int count = 0;
        EXPECT_TRUE(piece.GetModelInstances(4, 0, instances, 4, count));
        EXPECT_EQ(count, 2);
        BeginFrame();
        for (int k = 0; k < count; ++k)
        {
            if (instances[k] != static_cast<cIQ3DModelInstance*>(&piece))
                instances[k]->Draw(&mContext, false);
            instances[k]->Release();
        }
        return PixelsAt({{4, 0, 4}, {12, 0, 4}, {4, 0, 12}, {12, 0, 12}});
    }

    cJXAutoRefCount<cQ3DMaterialManager> mMaterials{new cQ3DMaterialManager};
    cJXAutoRefCount<cQ3DResModelFactory> mFactory{new cQ3DResModelFactory};
    cJXAutoRefCount<cQ3DResModel> mpModel;
    cRecordingResourceManager mResources;
    cFakeExemplar mExemplar;
};

TEST_F(ModelPieceOnTheDisplay, AModelPieceShowsItsModelsTextureTurnedWithThePiece)
{
    struct Case
    {
        uint8 rotationFlip;
        int texel[4];
    };
    // The same turn as the road piece's above.
    const Case cases[] = {{0x00, {0, 1, 2, 3}}, {0x01, {2, 0, 3, 1}}};
    for (const Case& c : cases)
    {
        cJXAutoRefCount<cVQMNetworkOccupantWithPreBuiltModel> piece(new cVQMNetworkOccupantWithPreBuiltModel);
        const float corners[4][3] = {{0, 0, 0}, {0, 0, 16}, {16, 0, 16}, {16, 0, 0}};
        piece->Init(corners);
        piece->RecomputeShearTransform();
        piece->SetQuadDraw(kModelPieceId, c.rotationFlip);
        const float offset[3] = {0, 0, 0};
        piece->AddModel(&mExemplar, offset, c.rotationFlip);
        const std::vector<uint32> pixels = DrawModelsAndRead(*piece);
        // The piece and its model hold each other until it shuts down.
        piece->Shutdown();
        ExpectTexels(pixels, c.texel, c.rotationFlip);
    }
}
TEST_F(ModelPieceOnTheDisplay, APipeConnectionShowsItsTopModelWhereItStands)
{
    constexpr uint32 kPipeConnectionTopModel = 0x6A089741;
    mResources.mObjects[{kModelPieceModelType, kModelPieceModelTypeGroup, kPipeConnectionTopModel}] =
        static_cast<cIQ3DResModel*>(mpModel.operator->());
    cJXAutoRefCount<cVQMPipeConnectionOccupant> connection(new cVQMPipeConnectionOccupant);
    const float centre[3] = {8, 0, 8};
    connection->SetPosition(centre);
    connection->Init();
    BeginFrame();
    mContext.mPassNumber = 1;
    connection->Draw(&mContext, false);
    mContext.mPassNumber = 0;
    // The cell's quarters, then a point beyond the cell.
    std::vector<uint32> pixels = PixelsAt({{4, 0, 4}, {12, 0, 4}, {4, 0, 12}, {12, 0, 12}, {20, 0, 8}});
    // The connection and its models hold each other until it shuts down.
    connection->Shutdown();
    ASSERT_EQ(pixels.size(), 5u);
    EXPECT_EQ(pixels.back(), 0u) << "nothing drawn beyond the model";
    pixels.pop_back();
    ExpectTexels(pixels, {0, 1, 2, 3}, 0);
}
} // namespace
