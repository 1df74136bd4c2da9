// The query tool on the city view over a town grown from its zones: the
// view's renderer and model maker draw the town on the real driver, the test
// pushes the tool on the view's tool stack, and pixels are read back before
// the frame is presented.
#include "HBFrame/Graphic/HBDraw/cHBDrawSystem.h"
#include "HBFrame/Graphic/KorGL/cHBCanvasW32.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystemW32.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/ColorBufferSnapshot.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RealDisplay.h"
#include "HBFrame/HBWin/tests/ManualTimers.h"
#include "Platform/Tools/MacDisplay.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DModelInstance.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryBuildingTip.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryHeadlines.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQM000App/Overlays/cVQMPathView.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/tests/City/ThroughRoadPiece.h"
#include "VQM000App/tests/City/ZonedCityFixture.h"
#include "VQM000App/tests/Models/BoxResModel.h"
#include "VQM000App/tests/Models/QuadModelFixture.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Traffic/cIVQMTrafficSource.h"
#include "VQMSim/Traffic/cVQMTripData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace
{
using nZonedCity::kGrowingBuildings;

constexpr int kTownViewWidth = 800, kTownViewHeight = 600;
constexpr uint32 kRoofModelGroup = 0x7E570300;
constexpr uint32 kRoofModelInstance = 0x7E570301;
constexpr float kRoofHeight = 10.0f;
constexpr float kRoofHalfSide = 6.0f;
constexpr uint32 kRoofTexels[4] = {0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080};
// Screen rows from the roof's middle to bare ground in front of the house.
constexpr int32 kOffTheHouse = 60;
constexpr const char* kHouseName = "Gable House";
constexpr const char* kHouseDeveloperText = "Low-wealth homes";
// The growable residential group, which names the lot's developer type.
constexpr uint32 kResidentialTipGroup = 0x1000;
constexpr uint32 kLowWealthHomesText = 0xCA95F27E;

// A flat roof over the middle of the building, seen from above, drawn with
// one driver texture as building models are.
class cTownRoofInstance : public cQ3DModelInstance
{
public:
    cTownRoofInstance(const uint32* texture, const cQ3DBoundingBox& bounds) : mBounds(bounds)
    {
        constexpr float h = kRoofHalfSide, y = kRoofHeight;
        cQ3DModelData& data = GetModelData();
        const sQuadVertex corners[4] = {{-h, y, -h, {255, 255, 255, 255}, 0, 0},
                                        {-h, y, h, {255, 255, 255, 255}, 0, 1},
                                        {h, y, h, {255, 255, 255, 255}, 1, 1},
                                        {h, y, -h, {255, 255, 255, 255}, 1, 0}};
        AddQuadMesh(data, corners);
        cQ3DMaterial& material = data.mMaterials.emplace_back();
        material.mRenderFlags = cQ3DMaterial::kColorWrites | cQ3DMaterial::kDepthWrites |
                                cQ3DMaterial::kDepthTest | cQ3DMaterial::kTextured;
        material.mDepthFunc = kGDTestLessEqual;
        material.mTextureCount = 1;
        material.mStages[0].mpBinding = new cQ3DTextureBinding(texture, 1, nullptr);
        material.mStages[0].mMagFilter = material.mStages[0].mMinFilter = kGDNearest;
        material.mStages[0].mWrapS = material.mStages[0].mWrapT = kGDClamp;
    }
    void GetBounds(cQ3DBoundingBox& out) override { out = mBounds; }

private:
    cQ3DBoundingBox mBounds;
};

// The roof's model resource; every instance asked for is a new roof.
class cTownRoofModel : public cBoxResModel
{
public:
    cTownRoofModel()
        : cBoxResModel({{-kRoofHalfSide, kRoofHeight - 1, -kRoofHalfSide},
                        {kRoofHalfSide, kRoofHeight + 1, kRoofHalfSide}})
    {
    }
    bool GetModelInstance(uint32, cIQ3DModelInstance** out) override
    {
        *out = new cTownRoofInstance(&mTexture, mBox);
        (*out)->AddRef();
        return true;
    }

    // The driver texture of every roof.
    uint32 mTexture = 0;
};

// A town grown through its first year under the real city view: the view's
// own renderer, camera and model maker on the real driver in an 800 × 600
// window, the houses with a roof model, a name and the residential group.
class GrownTownQueryOnScreen : public nZonedCity::ZonedCityGrowthTest
{
protected:
    void SetUp() override
    {
        if (const std::string missing = MissingRealDisplay(); !missing.empty())
            GTEST_SKIP() << missing;
        mbCityStarted = true;
        ZonedCityGrowthTest::SetUp();
        if (HasFatalFailure())
            return;
        // The model maker makes models at once, not in its loader's slices.
        CommandLine("-backgroundLoader:off");
        ASSERT_NO_FATAL_FAILURE(DressTheHouses());
        FoundTown();
        ASSERT_NO_FATAL_FAILURE(RunDays(365));
        ASSERT_FALSE(OccupiedLotsOf(kGrowingBuildings[0].type).empty()) << "no house grew";
        ASSERT_NO_FATAL_FAILURE(OpenScreen());
        ASSERT_NO_FATAL_FAILURE(OpenView());
    }
    void TearDown() override
    {
        if (!mbCityStarted)
            return;
        // The city goes first, as in the game: the model maker still hears
        // its occupants go and lets their models go with them. Then the view
        // takes down its tools, its model maker and its renderer.
        mApp->PartialCloseCity();
        if (mViewWindow)
            mViewWindow->Shutdown();
        mView = nullptr;
        mViewWindow = nullptr;
        WL::spView3D = nullptr;
        WL::spRenderer = nullptr;
        mRenderer = nullptr;
        mCameraControl->Shutdown();
        cVQM3DRender::StaticShutdown();
        CloseScreen();
        ZonedCityGrowthTest::TearDown();
    }

    void DressTheHouses()
    {
        const nZonedCity::tGrowingBuilding& house = kGrowingBuildings[0];
        cIKZPropertyHolder* holder = ExemplarProperties(nZonedCity::kExemplarGroup, house.type);
        ASSERT_NE(holder, nullptr);
        cKZPropertyHelp::SetPropertyValue(
            holder, cVQMModelMakerUtility::kModelKeyInstance,
            std::vector<uint32>{cIQ3DResModel::kType, kRoofModelGroup, kRoofModelInstance});
        cKZPropertyHelp::SetPropertyValue(holder, cVQMBuildingOccupant::kExemplarNameProperty,
                                          cJXString(kHouseName));
        cKZPropertyHelp::SetPropertyValue(holder, cVQMQueryBuildingTip::kOccupantGroupsProperty,
                                          std::vector<uint32>{kResidentialTipGroup});
        mResources.mObjects[{cIQ3DResModel::kType, kRoofModelGroup, kRoofModelInstance}] = &mRoof;
        mResources.mTexts[{kVQMTextResourceType, cVQMQueryHeadlines::kTextGroup, kLowWealthHomesText}] =
            kHouseDeveloperText;
    }
    cIKZPropertyHolder* ExemplarProperties(uint32 group, uint32 instance)
    {
        for (const auto& exemplar : mExemplars)
        {
            cHBPersistResourceKey key;
            if (exemplar->GetKey(key) && key.group == group && key.instance == instance)
                return exemplar->AsIKZPropertyHolder();
        }
        return nullptr;
    }

    // The display, the draw system, the graphics system over the real driver
    // and its canvas, offered as the game's services.
    void OpenScreen()
    {
        ASSERT_EQ(MacDisplay::Initialize(), 0);
        int width = 0, height = 0, depth = 0;
        MacDisplay::GetCurrentMode(width, height, depth);
        cHBGraphicSystem::mbDesiredWindowedMode = true;
        cHBGraphicSystem::mDesiredStartupDisplayMetrics = {uint32(kTownViewWidth), uint32(kTownViewHeight),
                                                           uint32(depth)};
        mGraphics->SetGDriver(mDriver);
        // The canvas posts through the town's message server.
        ASSERT_TRUE(mFramework->AddSystemService(mMessages));
        mbMessagesOffered = true;
        ASSERT_NO_FATAL_FAILURE(StartService(mDrawSystem));
        // The graphics system connects to the canvas service as it starts.
        ASSERT_TRUE(mFramework->AddSystemService(mCanvas));
        mbCanvasOffered = true;
        ASSERT_NO_FATAL_FAILURE(StartService(mGraphics));
        ASSERT_TRUE(mCanvas->Init());
        mRoof.mTexture = mDriver->CreateTexture(kGDInternalRGBA8, 2, 2, 1, kGDTextureHintNone);
        mDriver->LoadTextureLevel(mRoof.mTexture, 0, 0, 0, 2, 2, kGDFormatARGB, kGDTypeUnsignedByte, 2,
                                  kRoofTexels);
    }
    void StartService(cIHBSystemService* service)
    {
        ASSERT_TRUE(mFramework->AddSystemService(service));
        mStarted.emplace_back(service);
        ASSERT_TRUE(service->Init());
    }
    // The canvas first, as it closes its window through the graphics system.
    void CloseScreen()
    {
        if (mRoof.mTexture != 0)
            mDriver->DeleteTextures(1, &mRoof.mTexture);
        mRoof.mTexture = 0;
        if (mbCanvasOffered)
        {
            if (mCanvas->IsInitialized())
                mCanvas->Shutdown();
            mFramework->RemoveSystemService(mCanvas);
        }
        mbCanvasOffered = false;
        for (auto service = mStarted.rbegin(); service != mStarted.rend(); ++service)
        {
            (*service)->Shutdown();
            mFramework->RemoveSystemService(*service);
        }
        mStarted.clear();
        if (mbMessagesOffered)
            mFramework->RemoveSystemService(mMessages);
        mbMessagesOffered = false;
    }

    // The city view over the first house at the closest zoom, its renderer
    // on the driver, set up as the city's start-up messages set it up.
    void OpenView()
    {
        *reinterpret_cast<cIHBWin**>(mViewWindow.AsPPVoidParam()) = VQMNewView3DWin();
        mView = dynamic_cast<cVQMView3DWin*>(mViewWindow.operator->());
        ASSERT_TRUE(mView);
        ASSERT_TRUE(mViewWindow->Init());
        mViewWindow->SetArea(0, 0, kTownViewWidth, kTownViewHeight);
        mHouseLot = CommutingHouseLot();
        ASSERT_NE(mHouseLot, nullptr) << "no house's commute was routed";
        mHouse = mHouseLot->GetBuilding()->AsOccupant();
        // Between the house and the road in front of it, both in view.
        float where[3] = {};
        mHouse->GetPosition(where);
        const cQ3DVector3 target =
            (cQ3DVector3{where[0], where[1], where[2]} + RoadInFront(*mHouseLot)) * 0.5f;
        mCameraControl->SetViewportSize(kTownViewWidth, kTownViewHeight);
        mCameraControl->Init(target, mCamera);
        mCameraControl->SetZoomAndRotation(4, 0);
        mRenderer->SetGraphicSystem(mGraphics);
        mRenderer->SetViewportSize(kTownViewWidth, kTownViewHeight);
        mRenderer->SetGDriver(mDriver);
        mRenderer->SetCamera(mCamera);
        mRenderer->SetCameraControl(mCameraControl);
        ASSERT_TRUE(mRenderer->Init());
        mRenderer->SetBackingStoreEnabled(false);
        mView->SetViewComponents(mCamera, mCameraControl, mRenderer, nullptr);
        WL::spView3D = mView;
        WL::spRenderer = mRenderer;
        ASSERT_TRUE(mView->City().DoPreCityInit());
        ASSERT_NE(mView->GetModelMaker(), nullptr);
        mView->GetModelMaker()->DoPostCityInit();
        ASSERT_TRUE(mView->City().DoPostCityInit());
        mView->SetViewLive(true);
    }

    // The first house whose commuters found a way to work.
    cIVQMLot* CommutingHouseLot()
    {
        for (cIVQMLot* lot : OccupiedLotsOf(kGrowingBuildings[0].type))
            if (cIVQMTrafficSource* source = lot->AsTrafficSource())
                for (const cVQMTripData& trip : source->GetTripDataList())
                    if (trip.mTripState == cVQMTripData::kStateRouted)
                        return lot;
        return nullptr;
    }
    // The middle of the road cell in front of the lot, where its trips begin.
    static cQ3DVector3 RoadInFront(cIVQMLot& lot)
    {
        VQMRect<int> cells;
        lot.GetBoundingRect(cells);
        const tCellCorners road = CellCorners(cells.x1, kRoadRow);
        return {(road.v[0][0] + road.v[2][0]) / 2, road.v[0][1], (road.v[0][2] + road.v[2][2]) / 2};
    }
    cQ3DVector3 OnScreen(const cQ3DVector3& point)
    {
        cQ3DVector3 shown;
        mCamera->Project(point, shown);
        return shown;
    }
    // The point of the screen over the middle of the occupant's roof.
    cQ3DVector3 RoofOnScreen(cIVQMOccupant* occupant)
    {
        float where[3] = {};
        occupant->GetPosition(where);
        cQ3DVector3 shown;
        mCamera->Project({where[0], where[1] + kRoofHeight, where[2]}, shown);
        return shown;
    }
    cJXAutoRefCount<cHBBuffer> DrawAndSnap()
    {
        EXPECT_TRUE(mRenderer->Draw());
        return ColorBufferSnapshot(*mDriver, kTownViewWidth, kTownViewHeight);
    }
    // The colour (0xRRGGBB) at the screen point in a fresh frame.
    uint32 DrawAndReadAt(const cQ3DVector3& shown)
    {
        const cJXAutoRefCount<cHBBuffer> snapshot = DrawAndSnap();
        return snapshot ? snapshot->GetPixel(uint32(shown.x), uint32(shown.y)) & 0x00FFFFFF : 0xFFFFFFFF;
    }

    static int Channel(uint32 pixel, int shift) { return int(pixel >> shift & 0xFF); }
    // The channel of the draw context's highlight colour, as the driver
    // writes it.
    int HighlightShown(int index, int shift)
    {
        const auto* context = static_cast<VQMDrawContext*>(mRenderer->GetDrawContext());
        const cQ3DVector4& color = context->GetHighlightColor(index);
        const float channel = shift == 16 ? color.x : shift == 8 ? color.y : color.z;
        return int(std::lround(channel * 255.0f));
    }

    cVQMViewInputControlQuery* PushQueryTool(cVQMViewInputControlQuery::EQueryType type)
    {
        cJXAutoRefCount<cVQMViewInputControlQuery> tool(
            new cVQMViewInputControlQuery(type, cVQMViewInputControlQuery::kDefaultTipDelay));
        mView->SetCurrentViewInputControl(tool, cIVQMView3DWin::kPushControl);
        return mView->GetCurrentViewInputControl() == tool.operator->() ? tool.operator->() : nullptr;
    }
    // The mouse rests over the point until the tip timer fires and its
    // message is handled.
    void RestAt(cVQMViewInputControlQuery& tool, const cQ3DVector3& shown)
    {
        tool.OnMouseMove(int32(shown.x), int32(shown.y), 0);
        cManualTimer* timer = mTimers.Last();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->mPeriod, cVQMViewInputControlQuery::kDefaultTipDelay);
        EXPECT_TRUE(timer->Fire());
        Pump();
    }

    bool mbCityStarted = false;
    ManualTimers mTimers;
    cTownRoofModel mRoof;
    cJXAutoRefCount<cHBDrawSystem> mDrawSystem{new cHBDrawSystem};
    cJXAutoRefCount<nKGLDX7::cGDriver> mDriver{new nKGLDX7::cGDriver};
    cJXAutoRefCount<cHBGraphicSystemW32> mGraphics{new cHBGraphicSystemW32};
    cJXAutoRefCount<cHBCanvasW32> mCanvas{new cHBCanvasW32};
    std::vector<cJXAutoRefCount<cIHBSystemService>> mStarted;
    bool mbMessagesOffered = false;
    bool mbCanvasOffered = false;
    cJXAutoRefCount<cQ3DCamera> mCamera{new cQ3DCamera};
    cJXAutoRefCount<cVQMCameraControl> mCameraControl{new cVQMCameraControl};
    cJXAutoRefCount<cVQM3DRender> mRenderer{new cVQM3DRender};
    cJXAutoRefCount<cIHBWin> mViewWindow;
    cJXAutoRefCount<cVQMView3DWin> mView;
    cIVQMLot* mHouseLot = nullptr;
    cIVQMOccupant* mHouse = nullptr;
};

TEST_F(GrownTownQueryOnScreen, RestingOverAHouseHighlightsItOnScreenAndLeavesItsNameAndDeveloperText)
{
    const cQ3DVector3 roof = RoofOnScreen(mHouse);
    const uint32 plain = DrawAndReadAt(roof);
    ASSERT_NE(plain, 0xFFFFFFFFu);
    ASSERT_NE(plain, 0u) << "the roof is not drawn";
    cVQMViewInputControlQuery* tool = PushQueryTool(cVQMViewInputControlQuery::kStandardQuery);
    ASSERT_NE(tool, nullptr);

    RestAt(*tool, roof);
    EXPECT_EQ(mHouse->GetHighlight(), cVQMViewInputControlQuery::kHoverHighlight);
    // The highlight pass adds the hover colour to the roof's texels.
    const uint32 hovered = DrawAndReadAt(roof);
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(Channel(hovered, shift),
                    std::min(255, Channel(kRoofTexels[0], shift) +
                                      HighlightShown(cVQMViewInputControlQuery::kHoverHighlight, shift)),
                    3)
            << std::hex << hovered << ", bit " << std::dec << shift;
    const cVQMViewCursorTexts::CursorTextInfo* text = mView->CursorTexts().GetShownCursorText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->key, cVQMViewInputControlQuery::kCursorTextID);
    EXPECT_STREQ(text->title.ToChar(), kHouseName);
    EXPECT_EQ(std::string(text->text.ToChar()).rfind(kHouseDeveloperText, 0), 0u) << text->text.ToChar();

    // Off the house the roof shows as it did.
    tool->OnMouseMove(int32(roof.x), int32(roof.y) + kOffTheHouse, 0);
    EXPECT_EQ(mHouse->GetHighlight(), 0);
    // The model maker hears of the change through the posted message.
    Pump();
    EXPECT_EQ(DrawAndReadAt(roof), plain);
}

TEST_F(GrownTownQueryOnScreen, ATrafficClickOnTheRoadInFrontOfAHouseDrawsItsRoutesThroughThePathView)
{
    const cQ3DVector3 road = OnScreen(RoadInFront(*mHouseLot));
    cVQMViewInputControlQuery* tool = PushQueryTool(cVQMViewInputControlQuery::kTrafficQuery);
    ASSERT_NE(tool, nullptr);
    const cJXAutoRefCount<cHBBuffer> before = DrawAndSnap();
    ASSERT_TRUE(before);

    tool->OnMouseMove(int32(road.x), int32(road.y), 0);
    tool->OnMouseDownL(int32(road.x), int32(road.y), 0);
    const cVQMPathView* paths = tool->GetPathView();
    ASSERT_NE(paths, nullptr) << "nothing was picked under the click";
    ASSERT_FALSE(paths->GetPaths().empty());
    const cJXAutoRefCount<cHBBuffer> after = DrawAndSnap();
    ASSERT_TRUE(after);
    // The middle of every leg of a route that shows on screen is drawn over.
    int shown = 0;
    for (const cVQMPathView::PathInfo& path : paths->GetPaths())
        for (size_t leg = 1; leg < path.points.size(); ++leg)
        {
            const cQ3DVector3 at = OnScreen((path.points[leg - 1] + path.points[leg]) * 0.5f);
            if (at.x < 0 || at.y < 0 || at.x >= kTownViewWidth || at.y >= kTownViewHeight)
                continue;
            ++shown;
            EXPECT_NE(after->GetPixel(uint32(at.x), uint32(at.y)) & 0x00FFFFFF,
                      before->GetPixel(uint32(at.x), uint32(at.y)) & 0x00FFFFFF)
                << at.x << ", " << at.y;
        }
    EXPECT_GT(shown, 0);
}
} // namespace
