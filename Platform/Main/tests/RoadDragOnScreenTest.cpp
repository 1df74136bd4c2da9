// A road dragged with SDL's mouse events in the running city view: the event
// pump, the canvas and the window manager hand the events to the view, the
// view to its road control, the control to the tool's user interface and the
// tool, which places pieces in the city. The road's rules, and the lamps the
// network lots stand along it, are the generated data folder's.
#include "HBFrame/Graphic/KorGLDriverDX7/tests/ColorBufferSnapshot.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RealDisplay.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/JXProcessorClock.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/cHBResManCOMDirector.h"
#include "Platform/Events/cSDLEventPump.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/GameTestFolders.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Transport/GameDataAutomata.h"
#include "Platform/StarterData/Transport/GameDataNetworkLots.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DFSHTextureFactory.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "Q3DLib/cQ3DTextureBindingFactory.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkPreview.h"
#include "VQM000App/CityView/NetworkTools/cVQMViewInputControlNetworkTool.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/Occupants/cVQMPropManager.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"
#include "VQM000App/tests/Terrain/FlatPickingTerrain.h"
#include "VQM000App/tests/display/ScreenPathServices.h"
#include "VQMAutomata/Managers/cVQMAutomataCOMDirector.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/Paths/cVQMPathInfoFactory.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrianManager.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMAutomata/tests/Fixtures/TrafficAutomatonWorld.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Saving/cVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cVQMDBSegmentOStream.h"
#include "VQMLib/Utility/cVQMClassTableCOMDirector.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Lots/cIVQMNetworkLot.h"
#include "VQMNetworks/Lots/cVQMNetworkLotManager.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/Tool/cIVQMNetworkToolUI.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr int kViewWidth = 800, kViewHeight = 600;
constexpr int64 kStartingFunds = 100000;

// The flat ground, as high under the tool as where the view picks it.
class cFlatCityGround : public cFlatTerrain
{
public:
    float CellWidth() override { return cFlatTerrainView::kCellWidth; }
    float GetAltitude(float, float) const override { return cFlatTerrainView::kGroundHeight; }
    float GetAltitude(int) const override { return cFlatTerrainView::kGroundHeight; }
    float GetAltitudeAtVertex(int, int) const override { return cFlatTerrainView::kGroundHeight; }
    void GetCellCornerAltitudes(uint32, uint32, float* corners) const override
    {
        for (int corner = 0; corner < 4; ++corner)
            corners[corner] = cFlatTerrainView::kGroundHeight;
    }
    float GetMaxSurfaceLevel(uint32, uint32) override { return cFlatTerrainView::kGroundHeight; }
    float GetAltitudeAtNearestGrid(float, float) override { return cFlatTerrainView::kGroundHeight; }
};

// Notes the messages of the types it is subscribed to, with the object each
// names.
class cMessageNotes : public cUncounted<cIHBMessageTarget2>
{
public:
    struct Note
    {
        uint32 type;
        cIHBUnknown* object;
    };

    bool DoMessage(cIHBMessage2* message) override
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
        mNotes.push_back({message->GetType(), standard ? standard->GetIHBUnknown() : nullptr});
        return true;
    }
    std::vector<cIHBUnknown*> Objects(uint32 type) const
    {
        std::vector<cIHBUnknown*> objects;
        for (const Note& note : mNotes)
            if (note.type == type)
                objects.push_back(note.object);
        return objects;
    }

    std::vector<Note> mNotes;
};

// The zones of the city: a grid of the city's cells, unzoned until a test
// zones them.
class cDragZones : public cUncounted<cNullVQMZoneManager>
{
public:
    cDragZones()
    {
        mGrid->Init();
        mGrid->SetTractSize(1);
    }
    cIVQMSimGrid<signed char>* GetZoneGrid() override { return mGrid; }
    ZoneType GetZoneType(int x, int z) override { return mGrid->GetCellValue(x, z); }

    cJXAutoRefCount<cVQMSimGrid<signed char>> mGrid{new cVQMSimGrid<signed char>};
};

// The game's own classes, the road control's user interface and the tool's
// preview among them.
class cGameClasses : public cVQMClassTableCOMDirector
{
public:
    cGameClasses() : cVQMClassTableCOMDirector(VQMMainClassTable()) {}
    uint32 GetDirectorID() const override { return 0x7E5AD9B0; }
};

// The generated data folder beside the build; written before any framework
// is installed, as its writers bring their own services.
struct cWrittenDataFolder
{
    cWrittenDataFolder()
    {
        std::error_code error;
        fs::remove_all(mParent, error);
        fs::create_directories(mParent, error);
        mbWritten = GameDataFolder::Write(mParent.string(), mFailure);
    }
    fs::path Package(const char* name) const { return mParent / GameDataFolder::kFolderName / name; }

    const fs::path mParent = FolderOfTheRunningTest(std::string(kGameRunFolder) + "-road-drag");
    std::string mFailure;
    bool mbWritten = false;
};

// The city view on a real display over a 64 × 64 cell city of flat ground,
// with the game's occupant, network, prop and lot configuration managers, its
// treasury, and the road's rules and props read from the generated data.
class RoadDragOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mEnvironment.Set("XDG_CONFIG_HOME", mFolder.Path().c_str());
        ASSERT_TRUE(mData.mbWritten) << mData.mFailure;
        if (const std::string missing = MissingRealDisplay(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_EQ(MacDisplay::Initialize(), 0);
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        ASSERT_TRUE(mScreen.Start(mFramework));
        WL::spMS2 = mScreen.mServer2;
        ASSERT_NO_FATAL_FAILURE(LoadRoadRules());
        StartCity();
        ASSERT_NO_FATAL_FAILURE(OpenView());
        for (uint32 type : {cIVQMOccupant::kMsgInserted, cVQMBudgetSimulator::kMsgFundsChanged})
            mScreen.mServer2->AddNotification(&mNotes, type);
    }

    void TearDown() override
    {
        for (uint32 type : {cIVQMOccupant::kMsgInserted, cVQMBudgetSimulator::kMsgFundsChanged})
            mScreen.mServer2->RemoveNotification(&mNotes, type);
        if (mView)
            mView->RemoveAllViewInputControls(true);
        if (mMain)
            mMain->ChildDeleteAll();
        mView = nullptr;
        mViewWindow = nullptr;
        WL::spView3D = nullptr;
        WL::spRenderer = nullptr;
        if (mRenderer)
            mRenderer->Shutdown();
        mRenderer = nullptr;
        mCameraControl->Shutdown();
        cVQM3DRender::StaticShutdown();
        mNetworks->Shutdown();
        mCity.mpNetworkManager = nullptr;
        mNetworkLots->Shutdown();
        WL::spNetworkLotManager = nullptr;
        mLotConfigurations->Shutdown();
        WL::spLotConfigurationManager = nullptr;
        mProps->Shutdown();
        WL::spPropManager = nullptr;
        cVQMPropManager::StaticShutdown(nullptr);
        cVQMLotConfigurationManager::StaticShutdown(nullptr);
        WL::spZoneManager = nullptr;
        mTrafficMap->Shutdown();
        WL::spTrafficNetworkMap = nullptr;
        mOccupants->Shutdown();
        cVQMNetworkTool::StaticShutdown(nullptr);
        WL::spBudgetSim = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spTerrain = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spRM = nullptr;
        for (const cJXAutoRefCount<cHBDBSegmentPackedFile>& package : mPackages)
        {
            mResources->UnregisterDBSegment(*package);
            package->Close();
        }
        WL::spMS2 = nullptr;
        mScreen.Stop(mFramework);
        // The class registry must not outlive this framework.
        mFramework->GetCOMObject()->RealShutdown();
    }

    void LoadRoadRules()
    {
        ASSERT_TRUE(mFramework.Start(mResources));
        ASSERT_TRUE(mResources->RegisterObjectFactory(
            0x453429B3, cIKZResExemplar::kType,
            cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory)));
        ASSERT_TRUE(
            mResources->RegisterObjectFactory(cVQMPathInfoFactory::kCLSID, cIVQMPathInfo::kResourceType,
                                              cJXAutoRefCount<cVQMPathInfoFactory>(new cVQMPathInfoFactory)));
        for (const char* name : {GameDataFolder::kNetworkPackage, GameDataFolder::kPropPackage})
        {
            cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
            const fs::path path = mData.Package(name);
            ASSERT_TRUE(package->Init() && package->SetPath(cJXString(path.c_str())) &&
                        package->Open(true, false))
                << path;
            mResources->RegisterDBSegment(*package);
            mPackages.push_back(package);
        }
        WL::spRM = mResources;
        cVQMNetworkTool::StaticInit();
        const cVQMNetworkTypeInfo& road = cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRoad];
        ASSERT_TRUE(road.mbLoaded);
        ASSERT_FALSE(road.mEvaluators.empty());
        ASSERT_FALSE(road.mEvaluators[0]->GetRules().empty());
    }

    void StartCity()
    {
        WL::spTerrain = &mGround;
        WL::spTerrainMap = &mGround;
        mOccupants->SetCitySize(cFlatTerrainView::kCitySide, cFlatTerrainView::kCitySide);
        mOccupants->Init();
        WL::spOccupantManager = mOccupants;
        mBudget->SetTotalFunds(kStartingFunds);
        WL::spBudgetSim = mBudget;
        mNetworks->Init();
        mCity.mpNetworkManager = mNetworks;
        mTrafficMap->Init();
        WL::spTrafficNetworkMap = mTrafficMap;
        WL::spZoneManager = &mZones;
        // The network lots' props come from the prop catalogue, through the
        // lot configuration manager, as in a new city.
        mProps->Init();
        WL::spPropManager = mProps;
        mLotConfigurations->Init();
        WL::spLotConfigurationManager = mLotConfigurations;
        mNetworkLots->Init();
        WL::spNetworkLotManager = mNetworkLots;
    }

    // The view over the city's middle at the closest zoom, drawing every
    // frame, filling the main window so that its points are the screen's.
    void OpenView()
    {
        mMain = new cHBWin;
        mMain->SetArea(0, 0, kViewWidth, kViewHeight);
        mScreen.mWindows->SetMainWin(mMain);
        *reinterpret_cast<cIHBWin**>(mViewWindow.AsPPVoidParam()) = VQMNewView3DWin();
        mView = dynamic_cast<cVQMView3DWin*>(mViewWindow.operator->());
        ASSERT_TRUE(mView);
        ASSERT_TRUE(mMain->ChildAdd(mViewWindow));
        mViewWindow->ShowWindow();
        mViewWindow->SetArea(0, 0, kViewWidth, kViewHeight);

        const float middle = cFlatTerrainView::kCitySide / 2;
        mCameraControl->SetViewportSize(kViewWidth, kViewHeight);
        mCameraControl->Init({middle, cFlatTerrainView::kGroundHeight, middle}, mCamera);
        mCameraControl->SetZoomAndRotation(4, 0);
        mRenderer->SetGraphicSystem(mScreen.mGraphicSystem);
        mRenderer->SetViewportSize(kViewWidth, kViewHeight);
        mRenderer->SetGDriver(mScreen.mDriver);
        mRenderer->SetCamera(mCamera);
        mRenderer->SetCameraControl(mCameraControl);
        ASSERT_TRUE(mRenderer->Init());
        cJXAutoRefCount<cJXMessage2Standard> initialised(new cJXMessage2Standard);
        initialised->SetType(cVQM3DRender::kMsgCityInitialized);
        mRenderer->DoMessage(initialised);
        mView->SetViewComponents(mCamera, mCameraControl, mRenderer, nullptr);
        mView->SetViewLive(true);
        WL::spView3D = mView;
        WL::spRenderer = mRenderer;
        DrainEvents();
    }

    void DrainEvents()
    {
        for (int i = 0; i < 4; ++i)
        {
            mPump.PumpEvents(mFramework.operator->());
            mScreen.mWindows->OnTick(1);
            mScreen.mServer2->OnTick(1);
        }
    }

    // Where the middle of the cell shows in the view.
    static SDL_Point CellOnScreen(cQ3DCamera& camera, int x, int z)
    {
        const float width = cFlatTerrainView::kCellWidth;
        cQ3DVector3 shown;
        camera.Project(
            {(float(x) + 0.5f) * width, cFlatTerrainView::kGroundHeight, (float(z) + 0.5f) * width}, shown);
        return {int(shown.x), int(shown.y)};
    }
    void PushButton(uint32 type, SDL_Point at)
    {
        ASSERT_TRUE(PushMouseButton(type, SDL_BUTTON_LEFT, at.x, at.y));
        DrainEvents();
    }
    void PushMove(SDL_Point at)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = at.x;
        event.motion.y = at.y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        DrainEvents();
    }

    // The road control on top of the view, as a road button selects it.
    cVQMViewInputControlNetworkTool* SelectRoadTool()
    {
        cJXAutoRefCount<cVQMViewInputControlNetworkTool> control(
            new cVQMViewInputControlNetworkTool(cIVQMNetworkManager::kRoad));
        mView->SetCurrentViewInputControl(control, cIVQMView3DWin::kPushControl);
        return mView->GetCurrentViewInputControl() == control.operator->() ? control.operator->() : nullptr;
    }

    // Presses at the first cell, moves over each and lets go at the last.
    void DragRoad(int first, int last, int row)
    {
        ASSERT_NE(SelectRoadTool(), nullptr);
        std::vector<SDL_Point> points;
        for (int x = first; x <= last; ++x)
            points.push_back(CellOnScreen(*mCamera, x, row));
        PushButton(SDL_MOUSEBUTTONDOWN, points.front());
        for (const SDL_Point& point : points)
            PushMove(point);
        PushButton(SDL_MOUSEBUTTONUP, points.back());
    }

    // The folder's automaton model and its texture, read through the game's
    // factories.
    void OpenAutomatonModels()
    {
        ASSERT_TRUE(mFramework.Start(cJXAutoRefCount<cQ3DMaterialManager>(new cQ3DMaterialManager)));
        ASSERT_TRUE(
            mFramework.Start(cJXAutoRefCount<cQ3DTextureBindingFactory>(new cQ3DTextureBindingFactory)));
        mResources->RegisterObjectFactory(cQ3DResModelFactory::kClassID, GameDataFolder::kModelType,
                                          cJXAutoRefCount<cQ3DResModelFactory>(new cQ3DResModelFactory));
        mResources->RegisterObjectFactory(cQ3DFSHTextureFactory::kClassID, GameDataFolder::kTextureType,
                                          cJXAutoRefCount<cQ3DFSHTextureFactory>(new cQ3DFSHTextureFactory));
        for (const char* name : {GameDataFolder::kAutomataPackage, GameDataFolder::kMipmappedTexturePackage})
            ASSERT_NO_FATAL_FAILURE(OpenPackage(name));
    }
    void OpenPackage(const char* name)
    {
        cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
        const fs::path path = mData.Package(name);
        ASSERT_TRUE(package->Init() && package->SetPath(cJXString(path.c_str())) &&
                    package->Open(true, false))
            << path;
        mResources->RegisterDBSegment(*package);
        mPackages.push_back(package);
    }
    // The view drawn, as the display shows it.
    std::vector<uint32> DrawAndRead()
    {
        EXPECT_TRUE(mRenderer->Draw());
        const cJXAutoRefCount<cHBBuffer> snapshot =
            ColorBufferSnapshot(*mScreen.mDriver, kViewWidth, kViewHeight);
        std::vector<uint32> pixels;
        if (snapshot)
            for (uint32 y = 0; y < snapshot->Height(); ++y)
                for (uint32 x = 0; x < snapshot->Width(); ++x)
                    pixels.push_back(snapshot->GetPixel(x, y) & 0x00FFFFFF);
        return pixels;
    }

    // The road tool's preview, which it registers with the renderer.
    cVQMNetworkPreview* Preview()
    {
        for (const VQMViewObjectInfo& entry : mRenderer->GetViewObjects(cIVQMNetworkPreview::kRenderStage))
            if (auto* preview = dynamic_cast<cVQMNetworkPreview*>(entry.mpObject.operator->()))
                return preview;
        return nullptr;
    }
    static std::set<std::pair<int, int>> PreviewedCells(const cVQMNetworkPreview& preview)
    {
        std::set<std::pair<int, int>> cells;
        for (const auto& [key, quad] : preview.GetTexturedCells())
            cells.insert({int(key & 0xFFFF), int(key >> 16)});
        for (const auto& [key, quad] : preview.GetUntexturedCells())
            cells.insert({int(key & 0xFFFF), int(key >> 16)});
        return cells;
    }

    // The road pieces in the city's cells from (x0, z) to (x1, z).
    std::vector<cJXAutoRefCount<cIVQMNetworkOccupant>> PiecesAlong(int x0, int x1, int z)
    {
        ilist<cIVQMOccupant*> found;
        const int min[2] = {x0, z}, max[2] = {x1, z};
        mOccupants->GetOccupantsByStandardCityCells(found, min, max, cIVQMOccupant::kTypeNetwork, 0xFFFFFFFF);
        std::vector<cJXAutoRefCount<cIVQMNetworkOccupant>> pieces;
        for (cIVQMOccupant* occupant : found)
            if (cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(occupant))
                pieces.push_back(piece);
        mOccupants->ReleaseOccupantList(found);
        return pieces;
    }

    // The street props standing in the cell: their occupants and types, and
    // where they stand in metres from the cell's low corner.
    struct StreetProp
    {
        cIHBUnknown* occupant;
        uint32 type;
        float x, z;
    };
    std::vector<StreetProp> StreetPropsIn(int x, int z)
    {
        ilist<cIVQMOccupant*> found;
        mProps->GetStreetProps(found, x, z);
        const float width = cFlatTerrainView::kCellWidth;
        std::vector<StreetProp> props;
        for (cIVQMOccupant* occupant : found)
        {
            cJXAutoRefCount<cIVQMPropOccupant> prop;
            occupant->QueryInterface(cIVQMPropOccupant::kIID, prop.AsPPVoidParam());
            float position[3] = {};
            occupant->GetPosition(position);
            props.push_back({occupant, prop ? prop->GetPropType() : 0, position[0] - float(x) * width,
                             position[2] - float(z) * width});
        }
        mOccupants->ReleaseOccupantList(found);
        return props;
    }

    cWrittenDataFolder mData;
    ScratchFolder mFolder;
    ScopedEnvironment mEnvironment;
    TestFramework mFramework;
    cGameClasses mClasses;
    cJoinedDirector mJoinedClasses{&mClasses};
    // Rule records are read as files through the resource manager's classes.
    cJoinedDirector mJoinedResources{GetHBResManCOMDirector()};
    cScreenPathServices mScreen;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    std::vector<cJXAutoRefCount<cHBDBSegmentPackedFile>> mPackages;
    cSDLEventPump mPump;
    cFlatCityGround mGround;
    cSizedCity mCity{int32(cFlatTerrainView::kCells), int32(cFlatTerrainView::kCells)};
    cJXAutoRefCount<cVQMOccupantManager> mOccupants{new cVQMOccupantManager};
    cJXAutoRefCount<cVQMNetworkManager> mNetworks{new cVQMNetworkManager};
    cJXAutoRefCount<cVQMTrafficNetworkMap> mTrafficMap{new cVQMTrafficNetworkMap};
    cDragZones mZones;
    cJXAutoRefCount<cVQMPropManager> mProps{new cVQMPropManager};
    cJXAutoRefCount<cVQMLotConfigurationManager> mLotConfigurations{new cVQMLotConfigurationManager};
    cJXAutoRefCount<cVQMNetworkLotManager> mNetworkLots{new cVQMNetworkLotManager};
    cJXAutoRefCount<cVQMBudgetSimulator> mBudget{new cVQMBudgetSimulator};
    cJXAutoRefCount<cQ3DCamera> mCamera{new cQ3DCamera};
    cJXAutoRefCount<cVQMCameraControl> mCameraControl{new cVQMCameraControl};
    cJXAutoRefCount<cVQM3DRender> mRenderer{new cVQM3DRender};
    cJXAutoRefCount<cHBWin> mMain;
    cJXAutoRefCount<cIHBWin> mViewWindow;
    cJXAutoRefCount<cVQMView3DWin> mView;
    cMessageNotes mNotes;
};

TEST_F(RoadDragOnScreen, ADragPreviewsThenPaysOnceAndLeavesOneUsablePiecePerCell)
{
    cVQMViewInputControlNetworkTool* road = SelectRoadTool();
    ASSERT_NE(road, nullptr);
    // Four steps open at once; a longer drag goes to a construction crew
    // that opens it piece by piece.
    constexpr int kFirst = 30, kLast = 33, kRow = 32;
    std::vector<SDL_Point> points;
    for (int x = kFirst; x <= kLast; ++x)
        points.push_back(CellOnScreen(*mCamera, x, kRow));

    // Houses zoned along the road's north side dress it as a residential
    // street.
    for (int x = kFirst; x <= kLast; ++x)
        mZones.mGrid->SetTractValue(x, kRow + 1, cIVQMZoneManager::kLowDensityResidential);

    PushButton(SDL_MOUSEBUTTONDOWN, points.front());
    for (const SDL_Point& point : points)
        PushMove(point);
    // Under way: every dragged cell previewed at the road's price, nothing paid.
    ASSERT_TRUE(road->IsMouseDown());
    ASSERT_TRUE(road->GetUI()->IsActive());
    cVQMNetworkPreview* preview = Preview();
    ASSERT_NE(preview, nullptr);
    std::set<std::pair<int, int>> dragged;
    for (int x = kFirst; x <= kLast; ++x)
        dragged.insert({x, kRow});
    EXPECT_EQ(PreviewedCells(*preview), dragged);
    EXPECT_FALSE(road->GetTool()->GetFailureState());
    const int64 cost = int64(GameDataFolder::kRoadCostPerCell) * int64(dragged.size());
    EXPECT_EQ(road->GetTool()->GetCostOfSolution(), cost);
    EXPECT_EQ(mBudget->GetTotalFunds(), kStartingFunds);
    EXPECT_TRUE(PiecesAlong(kFirst, kLast, kRow).empty());

    PushButton(SDL_MOUSEBUTTONUP, points.back());
    const auto pieces = PiecesAlong(kFirst, kLast, kRow);
    ASSERT_EQ(pieces.size(), dragged.size());
    EXPECT_EQ(mNotes.Objects(cVQMBudgetSimulator::kMsgFundsChanged).size(), 1u);
    EXPECT_EQ(mBudget->GetTotalFunds(), kStartingFunds - cost);
    std::set<cIHBUnknown*> inserted;
    for (cIHBUnknown* object : mNotes.Objects(cIVQMOccupant::kMsgInserted))
        EXPECT_TRUE(inserted.insert(object).second) << "inserted twice";
    std::set<cIHBUnknown*> placed;
    std::set<std::pair<int, int>> built;
    for (const auto& piece : pieces)
    {
        EXPECT_TRUE(piece->IsUsable());
        placed.insert(piece->AsOccupant());
        uint32 x = 0, z = 0;
        piece->GetOccupiedCell(x, z);
        built.insert({int(x), int(z)});
    }
    EXPECT_EQ(built, dragged);
    // The traffic network map heard of each piece and finds it in its cell,
    // and the network lots styled each after the zones beside it.
    for (const auto& piece : pieces)
    {
        EXPECT_EQ(piece->GetVariation(), kNetworkVariationTable[cIVQMZoneManager::kLowDensityResidential][0]);
        uint32 x = 0, z = 0;
        piece->GetOccupiedCell(x, z);
        EXPECT_EQ(mTrafficMap->FindNetworkOccupant(int(x), int(z)), piece.operator->()) << x << ", " << z;
        EXPECT_EQ(mTrafficMap->FindNetworkOccupant(int(x), int(z), 1u << cIVQMNetworkManager::kRoad, false),
                  piece.operator->())
            << x << ", " << z;
    }
    // On every dragged cell the network lots stand the folder's lamp in a
    // corner, clear of the road whichever way the piece turns.
    for (const auto& piece : pieces)
    {
        uint32 x = 0, z = 0;
        piece->GetOccupiedCell(x, z);
        SCOPED_TRACE(testing::Message() << "cell " << x << ", " << z);
        cIVQMNetworkLot* lot = mNetworkLots->GetNetworkLot(int(x), int(z));
        ASSERT_NE(lot, nullptr);
        EXPECT_EQ(lot->GetNetworkOccupant(), piece.operator->());
        const std::vector<StreetProp> props = StreetPropsIn(int(x), int(z));
        ASSERT_EQ(props.size(), 1u);
        EXPECT_EQ(props[0].type, GameDataFolder::kLampPropType);
        for (const float along : {props[0].x, props[0].z})
            EXPECT_FLOAT_EQ(std::min(along, cFlatTerrainView::kCellWidth - along),
                            GameDataFolder::kNetworkLotLampPosition);
        placed.insert(props[0].occupant);
    }
    // Nothing but the pieces and their lamps went into the city.
    EXPECT_EQ(inserted, placed);
    // Each piece lays its own path set from the folder's package; the cells
    // between the ends carry the road both ways along the drag.
    for (const auto& piece : pieces)
    {
        cIVQMPathInfo* paths = piece->GetPathInfo();
        ASSERT_NE(paths, nullptr);
        EXPECT_TRUE(paths->VerifyPathEdges(piece));
        EXPECT_GT(piece->PathConnectionExists(1, 255, 255), 0);
        uint32 x = 0, z = 0;
        piece->GetOccupiedCell(x, z);
        if (int(x) == kFirst || int(x) == kLast)
            continue;
        EXPECT_EQ(piece->PathConnectionExists(1, 0, 2), 1) << x;
        EXPECT_EQ(piece->PathConnectionExists(1, 2, 0), 1) << x;
    }
    EXPECT_TRUE(PreviewedCells(*preview).empty());
}

// A traffic automaton that carries on to the next piece across its exit
// edge while that piece has a path onward, and otherwise stops.
class cRoadFollowingAutomaton : public cTestTrafficAutomaton
{
public:
    using cTestTrafficAutomaton::cTestTrafficAutomaton;

    bool ChooseNewDestination() override
    {
        uint32 x = 0, z = 0;
        GetNetworkOccupant()->GetOccupiedCell(x, z);
        cIVQMNetworkOccupant* next = WL::spTrafficNetworkMap->FindNetworkOccupant(int(x) + 1, int(z));
        const uint32 key = GetPathKey();
        return next && next->PathConnectionExists(1, 0, 2) && StartTrip(next, key, true);
    }
    // The path point at or after the position, and the distance off the
    // current segment.
    float DistanceOffPath() const
    {
        const Points& points = *PathPoints();
        const size_t index = std::min(size_t(PathIndex()), points.size() - 2);
        const cQ3DVector3 a = points[index], b = points[index + 1];
        const float abx = b.x - a.x, abz = b.z - a.z;
        const float t = ((Position().x - a.x) * abx + (Position().z - a.z) * abz) / (abx * abx + abz * abz);
        const float px = a.x + abx * t - Position().x, pz = a.z + abz * t - Position().z;
        return std::sqrt(px * px + pz * pz);
    }

protected:
    ~cRoadFollowingAutomaton() override = default;
};

// The test city with its size in metres, standing in for the fixture's
// while a test needs the city's extent.
class cMeasuredRoadCity : public cSizedCity
{
public:
    cMeasuredRoadCity(cIVQMNetworkManager* networks, cIVQMCity& restored)
        : cSizedCity(int32(cFlatTerrainView::kCells), int32(cFlatTerrainView::kCells)), mRestored(restored)
    {
        mpNetworkManager = networks;
    }
    ~cMeasuredRoadCity()
    {
        WL::OnCityDestroy(this);
        WL::OnCityCreate(&mRestored);
    }
    float SizeX() const override { return cFlatTerrainView::kCitySide; }
    float SizeZ() const override { return cFlatTerrainView::kCitySide; }

private:
    cIVQMCity& mRestored;
};

TEST_F(RoadDragOnScreen, ATrafficAutomatonDrivesTheDraggedRoadToItsEndAndGoes)
{
    constexpr int kFirst = 30, kLast = 33, kRow = 32;
    ASSERT_NO_FATAL_FAILURE(DragRoad(kFirst, kLast, kRow));
    ASSERT_EQ(PiecesAlong(kFirst, kLast, kRow).size(), 4u);
    cMeasuredRoadCity city(mNetworks, mCity);
    cTestTrafficAutomataManager manager;
    ASSERT_NO_FATAL_FAILURE(OpenAutomatonModels());
    const std::vector<uint32> roadAlone = DrawAndRead();
    ASSERT_FALSE(roadAlone.empty());
    // It wears the folder's automaton model.
    const cHBPersistResourceKey model{GameDataFolder::kModelType, GameDataFolder::kAutomatonModelGroup,
                                      GameDataFolder::kAutomatonModelInstance};
    cJXAutoRefCount<cRoadFollowingAutomaton> automaton(new cRoadFollowingAutomaton(&manager, model));
    automaton->SetAutomataFlag(cVQMAutomaton::kFlagIgnoreAttractors | cVQMAutomaton::kFlagIgnorePaths, true);
    ASSERT_TRUE(automaton->Init());
    automaton->SetAutomataFlag(cVQMAutomaton::kFlagIgnorePaths, false);
    automaton->SetSelfControlling(true);

    // Eastward on the road's own path through the second cell, from its
    // west edge (0) to its east edge (2).
    cIVQMNetworkOccupant* start = mTrafficMap->FindNetworkOccupant(kFirst + 1, kRow);
    ASSERT_NE(start, nullptr);
    std::vector<uint32> keys;
    ASSERT_GT(start->GetPathInfo()->GetPathsFromEntryEdge(1, 0, keys), 0u);
    const auto eastward =
        std::find_if(keys.begin(), keys.end(), [](uint32 key) { return (key & 0xFF) == 2; });
    ASSERT_NE(eastward, keys.end());
    ASSERT_TRUE(automaton->StartTrip(start, *eastward, false));
    EXPECT_NEAR(automaton->Position().x, float(kFirst + 1) * cFlatTerrainView::kCellWidth, 0.5f);
    ASSERT_TRUE(automaton->PlaceInRenderer(true));
    automaton->SetOpacity(1.0f, 0.0f);
    const std::vector<uint32> withAutomaton = DrawAndRead();
    ASSERT_EQ(withAutomaton.size(), roadAlone.size());
    size_t changed = 0;
    for (size_t i = 0; i < withAutomaton.size(); ++i)
        changed += withAutomaton[i] != roadAlone[i];
    EXPECT_GT(changed, 100u) << "the automaton shows on the road";
    std::set<cIVQMNetworkOccupant*> travelled;
    float lastX = automaton->Position().x;
    int frames = 0;
    for (; frames < 400 && !automaton->GetMarkedForRemove(); ++frames)
    {
        automaton->DoAnimationTick(0, 33.0f);
        if (automaton->GetMarkedForRemove())
            break;
        travelled.insert(automaton->GetNetworkOccupant());
        EXPECT_LT(automaton->DistanceOffPath(), 0.01f) << "frame " << frames;
        EXPECT_GE(automaton->Position().x, lastX) << "frame " << frames;
        lastX = automaton->Position().x;
        EXPECT_TRUE(mRenderer->Draw());
    }
    EXPECT_TRUE(automaton->GetMarkedForRemove()) << "after " << frames << " frames";
    EXPECT_EQ(travelled.size(), 2u) << "the two middle pieces";
    // It stopped where the road ends, on the last middle piece's far edge.
    int x = 0, z = 0;
    mCity.PositionToCell(lastX, automaton->Position().z, x, z);
    EXPECT_EQ(x, kLast - 1);
    EXPECT_NEAR(lastX, float(kLast) * cFlatTerrainView::kCellWidth, 1.0f);
    automaton->PlaceInRenderer(false);
    automaton->PlaceInOccupantManager(false);
    automaton->Shutdown();
    EXPECT_EQ(DrawAndRead(), roadAlone) << "and goes with it";
}

// The animation tick manager of the crew test: it keeps its targets, and
// the test ticks them all with one frame's time.
class cDragCrewTicks : public cFakeAnimationTicks
{
public:
    bool AddTickableObject(cIHBMessageTarget2* target, uint32 priority) override
    {
        mTargets.push_back(target);
        return cFakeAnimationTicks::AddTickableObject(target, priority);
    }
    bool RemoveTickableObject(cIHBMessageTarget2* target, uint32 priority) override
    {
        std::erase(mTargets, target);
        return cFakeAnimationTicks::RemoveTickableObject(target, priority);
    }
    void Tick(uint32 milliseconds)
    {
        cJXAutoRefCount<cJXMessage2Standard> tick(new cJXMessage2Standard);
        tick->SetType(kVQMMessageAnimationTick);
        tick->SetData2(milliseconds * 1000);
        tick->SetData3(std::bit_cast<uint32>(float(milliseconds)));
        // A target may leave while it is ticked.
        const std::vector<cIHBMessageTarget2*> targets = mTargets;
        for (cIHBMessageTarget2* target : targets)
            if (std::find(mTargets.begin(), mTargets.end(), target) != mTargets.end())
                target->DoMessage(tick);
    }
    cVQMNetworkConstructionCrew* Crew() const
    {
        for (cIHBMessageTarget2* target : mTargets)
            if (auto* crew = dynamic_cast<cVQMNetworkConstructionCrew*>(target))
                return crew;
        return nullptr;
    }

    std::vector<cIHBMessageTarget2*> mTargets;
};

// The city as the automata managers see it: the drag's traffic network map
// and none of the services the crew test leaves out.
class cCrewRoadCity : public cMeasuredRoadCity
{
public:
    cCrewRoadCity(cIVQMNetworkManager* networks, cIVQMTrafficNetworkMap* map, cIVQMCity& restored)
        : cMeasuredRoadCity(networks, restored), mpMap(map)
    {
    }
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return mpMap; }
    cIVQMDispatchManager* GetDispatchManager() const override { return nullptr; }
    cIVQMCitySituationManager* GetCitySituationManager() const override { return nullptr; }
    cIVQMAutomataManager* GetVehicleManager() const override { return WL::spVehicleManager; }
    cIVQMAutomataManager* GetPedestrianManager() const override { return WL::spPedestrianManager; }
    cIVQMAutomataManager* GetAircraftManager() const override { return nullptr; }
    cIVQMAutomataManager* GetWatercraftManager() const override { return nullptr; }
    cIVQMAutomataControllerManager* GetAutomataControllerManager() const override { return nullptr; }
    cIVQMAutomataScriptSystem* GetAutomataScriptSystem() const override { return nullptr; }
    cIVQMTrafficSimulator* GetTrafficSimulator() const override { return nullptr; }
    cIVQMResidentialSimulator* GetResidentialSimulator() const override { return nullptr; }
    cIVQMNeighborsSimulator* GetNeighborsSimulator() const override { return nullptr; }
    cIVQMLotManager* GetLotManager() const override { return nullptr; }
    cIVQMDisasterLayer* GetDisasterLayer() const override { return nullptr; }
    cIVQM24HourClock* Get24HourClock() const override { return nullptr; }
    cIVQMSimulator* GetSimulator() const override { return nullptr; }

private:
    cIVQMTrafficNetworkMap* mpMap;
};

uint64 sDragCrewClockMs = 1;
uint64 DragCrewClock()
{
    return sDragCrewClockMs;
}

// The live automata of a group of a manager, each with a reference.
std::vector<cJXAutoRefCount<cIVQMAutomaton>> LiveAutomata(cIVQMAutomataManager& manager, uint32 group)
{
    cIVQMAutomataManager::tAutomatonSet set;
    manager.GetInstancesOfGroup(group, set);
    std::vector<cJXAutoRefCount<cIVQMAutomaton>> live(set.begin(), set.end());
    manager.ReleaseAutomatonSet(set);
    return live;
}

// A crew's vehicles and workers stand on or about the cell of its piece.
bool StandsAtPiece(cIVQMAutomaton& automaton, cIVQMNetworkOccupant& piece)
{
    constexpr float kReach = 2.5f + 1.0f;
    uint32 x = 0, z = 0;
    piece.GetOccupiedCell(x, z);
    float position[3] = {};
    automaton.GetPosition(position);
    const float width = cFlatTerrainView::kCellWidth;
    return position[0] >= float(x) * width - kReach && position[0] <= float(x + 1) * width + kReach &&
           position[2] >= float(z) * width - kReach && position[2] <= float(z + 1) * width + kReach;
}

// The crew's workers, at least the given number, and its lead vehicle stand
// at its piece and show on the screen.
void ExpectCrewDrawnAtItsPiece(cVQMNetworkConstructionCrew& crew, cIVQMAutomataManager& pedestrians,
                               cIVQMAutomataManager& vehicles, size_t leastWorkers,
                               const std::function<std::vector<uint32>()>& draw)
{
    cIVQMNetworkOccupant* piece = crew.GetCrews()[0].mpCurrentPiece;
    ASSERT_NE(piece, nullptr);
    std::vector<cJXAutoRefCount<cIVQMAutomaton>> crewAutomata;
    for (auto& worker : LiveAutomata(pedestrians, cVQMNetworkConstructionCrew::kWorkerGroup))
        if (auto* base = dynamic_cast<cVQMAutomaton*>(worker.operator->());
            base && !base->GetMarkedForRemove())
            crewAutomata.push_back(worker);
    EXPECT_GE(crewAutomata.size(), leastWorkers);
    EXPECT_LE(crewAutomata.size(), 7u);
    // The lead vehicle, and from the second piece on the trailing one.
    EXPECT_GE(vehicles.GetAutomataCount(), 1u);
    EXPECT_LE(vehicles.GetAutomataCount(), 2u);
    cIVQMAutomaton* lead = crew.GetCrews()[0].mLeadVehicle.mpAutomaton;
    ASSERT_NE(lead, nullptr);
    crewAutomata.push_back(lead);
    for (const auto& automaton : crewAutomata)
    {
        EXPECT_TRUE(StandsAtPiece(*automaton, *piece));
        // Faded in at once, so that the screen shows them.
        automaton->SetOpacity(1.0f, 0.0f);
    }
    const std::vector<uint32> withCrew = draw();
    ASSERT_FALSE(withCrew.empty());
    for (const auto& automaton : crewAutomata)
        automaton->SetVisible(false);
    const std::vector<uint32> withoutCrew = draw();
    for (const auto& automaton : crewAutomata)
        automaton->SetVisible(true);
    ASSERT_EQ(withoutCrew.size(), withCrew.size());
    size_t changed = 0;
    for (size_t i = 0; i < withCrew.size(); ++i)
        changed += withCrew[i] != withoutCrew[i];
    EXPECT_GT(changed, 100u) << "the crew shows on the road";
}

TEST_F(RoadDragOnScreen, ACrewBuildsALongDragPieceByPieceWithItsVehicleAndWorkersOnScreen)
{
    constexpr int kFirst = 28, kLast = 33, kRow = 32;
    constexpr uint32 kFrameMs = 100;
    constexpr uint32 kCrewSeed = 7;
    constexpr std::time_t kCrewSeedTime = 1700000000;
    cJXAutoRefCount<cDragCrewTicks> ticks(new cDragCrewTicks);
    ASSERT_TRUE(mFramework.Start(ticks));
    // Drawn from the clocks, a crew's places can hide most of it behind its
    // vehicle, and its workers, all turned one way, can stand edge on to the
    // camera; drawn from one seed and one second, every run sees the same
    // crew.
    cVQMNetworkConstructionCrew::SeedDraws(kCrewSeed);
    JXFixSeedClocks(kCrewSeedTime);
    sDragCrewClockMs = 1;
    cJXTimer::SetTickSource(DragCrewClock);
    cJoinedDirector automataClasses(VQMAutomataGetCOMDirector());
    cCrewRoadCity city(mNetworks, mTrafficMap, mCity);
    ASSERT_NO_FATAL_FAILURE(OpenAutomatonModels());
    cJXAutoRefCount<cVQMVehicleManager> vehicles(new cVQMVehicleManager);
    cJXAutoRefCount<cVQMPedestrianManager> pedestrians(new cVQMPedestrianManager);
    for (cVQMAutomataManager* manager : {static_cast<cVQMAutomataManager*>(vehicles.operator->()),
                                         static_cast<cVQMAutomataManager*>(pedestrians.operator->())})
    {
        ASSERT_TRUE(manager->Init());
        manager->Activate(true);
        manager->SetMaxCount(100);
    }
    vehicles->TrackAutomataGroupInstances(cVQMNetworkConstructionCrew::kVehicleGroup, true);
    pedestrians->TrackAutomataGroupInstances(cVQMNetworkConstructionCrew::kWorkerGroup, true);
    WL::spVehicleManager = vehicles;
    WL::spPedestrianManager = pedestrians;
    struct tCloseManagers
    {
        ~tCloseManagers()
        {
            WL::spVehicleManager = nullptr;
            WL::spPedestrianManager = nullptr;
            vehicles->Shutdown();
            pedestrians->Shutdown();
            cJXTimer::SetTickSource(nullptr);
            JXFixSeedClocks(std::nullopt);
        }
        cVQMVehicleManager* vehicles;
        cVQMPedestrianManager* pedestrians;
    } closeManagers{vehicles, pedestrians};

    ASSERT_NO_FATAL_FAILURE(DragRoad(kFirst, kLast, kRow));
    const auto pieces = PiecesAlong(kFirst, kLast, kRow);
    ASSERT_EQ(pieces.size(), size_t(kLast - kFirst + 1));
    cVQMNetworkConstructionCrew* crew = ticks->Crew();
    ASSERT_NE(crew, nullptr) << "more than four steps go to a crew";
    EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(), [](auto& piece) { return piece->IsUsable(); }), 0);
    const auto draw = [this] { return DrawAndRead(); };

    // The crew stands at its first piece, the road's dead end: workers at
    // the points along its paths and the lead vehicle, all drawn there.
    ASSERT_NO_FATAL_FAILURE(ExpectCrewDrawnAtItsPiece(*crew, *pedestrians, *vehicles, 1, draw));
    // On the next piece, with its lanes both ways, a full crew.
    const auto atRoadEnd = [crew]
    {
        uint32 x = 0, z = 0;
        if (cIVQMNetworkOccupant* piece = crew->GetCrews()[0].mpCurrentPiece)
            piece->GetOccupiedCell(x, z);
        return int(x) == kFirst || int(x) == kLast;
    };
    for (int frames = 0; frames < 100 && atRoadEnd(); ++frames)
    {
        sDragCrewClockMs += kFrameMs;
        ticks->Tick(kFrameMs);
    }
    ASSERT_EQ(ticks->Crew(), crew);
    ASSERT_NO_FATAL_FAILURE(ExpectCrewDrawnAtItsPiece(*crew, *pedestrians, *vehicles, 4, draw));

    // Piece by piece: what opens stays open, and the workers move along
    // with the crew.
    size_t opened = 0;
    int frames = 0;
    for (; frames < 2000 && ticks->Crew(); ++frames)
    {
        sDragCrewClockMs += kFrameMs;
        ticks->Tick(kFrameMs);
        const size_t nowOpen = size_t(
            std::count_if(pieces.begin(), pieces.end(), [](auto& piece) { return piece->IsUsable(); }));
        EXPECT_GE(nowOpen, opened) << "frame " << frames;
        opened = nowOpen;
        cVQMNetworkConstructionCrew* working = ticks->Crew();
        if (!working || !working->GetCrews()[0].mpCurrentPiece)
            continue;
        for (const auto& automaton : LiveAutomata(*pedestrians, cVQMNetworkConstructionCrew::kWorkerGroup))
        {
            auto* worker = dynamic_cast<cVQMAutomaton*>(automaton.operator->());
            if (worker && !worker->GetMarkedForRemove())
            {
                EXPECT_TRUE(StandsAtPiece(*automaton, *working->GetCrews()[0].mpCurrentPiece))
                    << "frame " << frames;
            }
        }
        if (frames % 10 == 0)
        {
            EXPECT_TRUE(mRenderer->Draw());
        }
    }
    EXPECT_EQ(ticks->Crew(), nullptr) << "after " << frames << " frames";
    for (const auto& piece : pieces)
        EXPECT_TRUE(piece->IsUsable());

    // What the crew made fades out and goes.
    for (int fade = 0; fade < 100 && vehicles->GetAutomataCount() + pedestrians->GetAutomataCount() > 0;
         ++fade)
        ticks->Tick(kFrameMs);
    EXPECT_EQ(vehicles->GetAutomataCount(), 0u);
    EXPECT_EQ(pedestrians->GetAutomataCount(), 0u);
}

// The city keeps its components in a saved package as objects its own record
// refers to; the map goes the same way here.
constexpr cHBPersistResourceKey kSavedMapRootKey{0x7E5AD9C0, 0, 0};

cJXAutoRefCount<cVQMDBSegment> OpenSavedCity(const std::string& path, bool write)
{
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
    segment->Init();
    segment->SetPath(cJXString(path.c_str()));
    EXPECT_TRUE(segment->Open(!write, write)) << path;
    return segment;
}

void SaveMapAsTheCityDoes(cVQMTrafficNetworkMap& map, const std::string& path)
{
    cJXAutoRefCount<cVQMDBSegment> segment = OpenSavedCity(path, true);
    cIVQMDBSegmentOStream* out = nullptr;
    ASSERT_TRUE(segment->OpenOStream(kSavedMapRootKey, &out, true));
    EXPECT_TRUE(VQMWriteHBSerializable(*out, static_cast<cIHBSerializable*>(&map)));
    EXPECT_TRUE(segment->CloseOStream(out));
    out->Release();
    EXPECT_TRUE(segment->SaveClassObjects());
    EXPECT_TRUE(segment->Close());
}

// The map the package's objects made, started in the city.
cJXAutoRefCount<cVQMTrafficNetworkMap> OpenSavedMap(const std::string& path)
{
    cJXAutoRefCount<cVQMDBSegment> segment = OpenSavedCity(path, false);
    EXPECT_TRUE(segment->LoadClassObjects(cVQMCOMSerializer::kCurrentSaveVersion));
    cIVQMDBSegmentIStream* in = nullptr;
    cJXAutoRefCount<cIVQMTrafficNetworkMap> read;
    if (segment->OpenIStream(kSavedMapRootKey, &in))
    {
        EXPECT_TRUE(VQMReadHBSerializable(*in, cIVQMTrafficNetworkMap::kIID, read.AsPPVoidParam()));
        segment->CloseIStream(in);
        in->Release();
    }
    segment->Close();
    cJXAutoRefCount<cVQMTrafficNetworkMap> map(dynamic_cast<cVQMTrafficNetworkMap*>(read.operator->()));
    if (map)
    {
        EXPECT_TRUE(map->Init());
    }
    return map;
}

std::string SavedMapBytes(const std::string& path)
{
    cJXAutoRefCount<cVQMDBSegment> segment = OpenSavedCity(path, false);
    const cHBPersistResourceKey key = cVQMCOMSerializer::ClassKey(cVQMTrafficNetworkMap::kClassID);
    std::string bytes(segment->GetRecordSize(key), '\0');
    uint32 size = uint32(bytes.size());
    segment->ReadRecord(key, bytes.data(), size);
    segment->Close();
    return bytes;
}

// Each cell's tiles by the cell their piece occupies and its networks; each
// intersection's edges by its cell.
struct tSavedMapView
{
    std::vector<std::vector<std::pair<uint32, uint32>>> cells;
    std::map<std::pair<uint32, uint32>, std::vector<std::tuple<uint32, uint8, float>>> intersections;
    bool operator==(const tSavedMapView&) const = default;
};

tSavedMapView ViewOfMap(cVQMTrafficNetworkMap& map)
{
    tSavedMapView view;
    for (int z = 0; z < int(cFlatTerrainView::kCells); ++z)
        for (int x = 0; x < int(cFlatTerrainView::kCells); ++x)
        {
            auto& cell = view.cells.emplace_back();
            for (tVQMTrafficTileInfo* tile = map.GetTileInfoAtCell(x, z); tile; tile = tile->next)
            {
                uint32 pieceX = 0, pieceZ = 0;
                tile->piece->GetOccupiedCell(pieceX, pieceZ);
                // Whether the piece's path connections are known is its cache.
                cell.emplace_back(pieceZ << 16 | pieceX,
                                  tile->piece->GetNetworkFlag() & ~kNetworkFlagPathConnectionsValid);
            }
        }
    for (auto& [piece, record] : map.GetIntersectionMap())
    {
        uint32 x = 0, z = 0;
        piece->GetOccupiedCell(x, z);
        auto& edges = view.intersections[{x, z}];
        for (const auto& edge : record.edges)
            edges.emplace_back(edge.control, edge.go, edge.timer);
    }
    return view;
}

// Dragged roads saved with the city and opened again are the same map, and
// the opened map saves to the same bytes as the one opened before it.
TEST_F(RoadDragOnScreen, TheMapOfDraggedRoadsIsSavedAndOpenedAgainAsItWas)
{
    for (int row : {30, 32})
        ASSERT_NO_FATAL_FAILURE(DragRoad(30, 33, row));
    mTrafficMap->TickIntersections(2500);
    const tSavedMapView dragged = ViewOfMap(*mTrafficMap);
    size_t tiles = 0;
    for (const auto& cell : dragged.cells)
        tiles += cell.size();
    ASSERT_EQ(tiles, 8u);

    const std::string first = mFolder.Path() + "/first.sc4";
    const std::string second = mFolder.Path() + "/second.sc4";
    const std::string third = mFolder.Path() + "/third.sc4";
    SaveMapAsTheCityDoes(*mTrafficMap, first);
    cJXAutoRefCount<cVQMTrafficNetworkMap> opened = OpenSavedMap(first);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(ViewOfMap(*opened) == dragged);
    SaveMapAsTheCityDoes(*opened, second);
    cJXAutoRefCount<cVQMTrafficNetworkMap> openedAgain = OpenSavedMap(second);
    ASSERT_NE(openedAgain, nullptr);
    EXPECT_TRUE(ViewOfMap(*openedAgain) == dragged);
    SaveMapAsTheCityDoes(*openedAgain, third);
    EXPECT_FALSE(SavedMapBytes(second).empty());
    EXPECT_EQ(SavedMapBytes(third), SavedMapBytes(second));
    // The first save's map record is the same too: its pieces come in the
    // same order.
    EXPECT_EQ(SavedMapBytes(first), SavedMapBytes(second));
    for (cVQMTrafficNetworkMap* map : {opened.operator->(), openedAgain.operator->()})
        map->Shutdown();
}
} // namespace
