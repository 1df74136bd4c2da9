#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Net/JXNetwork/cJXNetCommandGenerator.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoTable.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "Platform/Main/tests/DebugCommand.h"
#include "Platform/Main/tests/FirstStartPreferences.h"
#include "Platform/Main/tests/GameProcess.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/GameTestFolders.h"
#include "Platform/Main/tests/QuitDialog.h"
#include "Platform/Main/tests/ScreenGroundLook.h"
#include "Platform/Main/tests/TextOccurrences.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Advisors/GameDataRewards.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataLandmarks.h"
#include "Platform/StarterData/Civic/GameDataCivic.h"
#include "Platform/StarterData/Civic/GameDataEmergency.h"
#include "Platform/StarterData/Civic/GameDataParks.h"
#include "Platform/StarterData/Civic/GameDataSchools.h"
#include "Platform/StarterData/Civic/GameDataUtilities.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Transport/GameDataAirport.h"
#include "Platform/StarterData/Transport/GameDataFerry.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"
#include "Q3DLib/cIQ3DResTexture.h"
#include "Q3DLib/cQ3DFSHTextureFactory.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DModelData.h"
#include "Q3DLib/cQ3DModelInstanceAnimatedSprite.h"
#include "Q3DLib/cQ3DResModel.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "Q3DLib/cQ3DResSpriteAnimFactory.h"
#include "Q3DLib/cQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBindingInfo.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"
#include "Q3DLib/tests/SpriteRecordingRenderer.h"
#include "Q3DLib/tests/TextureRecordingDriver.h"
#include "VQM000App/App/VQMPreferencesFile.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

std::map<uint32, FakeDriverClass>& FakeDriverClasses()
{
    static std::map<uint32, FakeDriverClass> classes;
    return classes;
}

namespace
{
namespace fs = std::filesystem;

// Where the run keeps its application folder, data, home and screenshot.
const fs::path kRunFolder = kGameRunFolder;

// A folder beside the run's for a test that reads the data without the game:
// tests run at once, and the game's run clears its own folder first.
fs::path FolderBesideTheRun(const char* name)
{
    return fs::path(kRunFolder.string() + "-" + name);
}
// A fresh data folder under parent; false, with the reason in failure, when
// it could not be written.
bool WriteDataFolder(const fs::path& parent, std::string& failure)
{
    std::error_code error;
    fs::remove_all(parent, error);
    fs::create_directories(parent, error);
    return GameDataFolder::Write(parent.string(), failure);
}

// At the game's 60 frames a second or more, a few hundred frames.
constexpr auto kPlayTime = std::chrono::seconds(4);

// The rows and columns where the picture's pixels differ from its two
// colours, at the place the layout puts it; empty when every pixel is right.
std::string WrongPicturePixels(const cX11Window::Picture& screen)
{
    using namespace GameDataFolder;
    std::string wrong;
    for (int32 y = 0; y < kPictureHeight; ++y)
    {
        for (int32 x = 0; x < kPictureWidth; ++x)
        {
            const uint32_t expected = x < kPictureWidth / 2 ? kPictureLeftRGB : kPictureRightRGB;
            const int32 screenX = kPictureLeft + x;
            const int32 screenY = kPictureTop + y;
            if (screenX >= screen.width || screenY >= screen.height ||
                screen.At(screenX, screenY) != expected)
            {
                wrong += std::to_string(x) + "," + std::to_string(y) + " ";
                break;
            }
        }
    }
    return wrong;
}

// How a control shows on the screen: whether each corner of its area, one
// pixel in, has the colour its face should have (a control drawn smaller,
// or covered, does not), and how many pixels of the area differ from that
// colour (its caption; none when it shows one flat colour).
struct ControlLook
{
    bool faceAtCorners = false;
    int32 otherPixels = 0;
};

ControlLook LookOf(const cX11Window::Picture& screen, const cJXRect& area, uint32_t face)
{
    ControlLook look;
    if (area.right > screen.width || area.bottom > screen.height)
        return look;
    look.faceAtCorners = screen.At(area.left + 1, area.top + 1) == face &&
                         screen.At(area.right - 2, area.top + 1) == face &&
                         screen.At(area.left + 1, area.bottom - 2) == face &&
                         screen.At(area.right - 2, area.bottom - 2) == face;
    for (int32 y = area.top; y < area.bottom; ++y)
        for (int32 x = area.left; x < area.right; ++x)
            look.otherPixels += screen.At(x, y) != face;
    return look;
}

TEST(GameData, ShapeFileTexturesReadThroughTheTextureFactory)
{
    const fs::path parent = FolderBesideTheRun("texture-factory");
    std::string failure;
    ASSERT_TRUE(WriteDataFolder(parent, failure)) << failure;

    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    const fs::path path = parent / GameDataFolder::kFolderName / GameDataFolder::kMipmappedTexturePackage;
    ASSERT_TRUE(package->Init() && package->SetPath(cJXString(path.c_str())) && package->Open(true, false));
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    cJXAutoRefCount<cQ3DFSHTextureFactory> factory(new cQ3DFSHTextureFactory);
    ASSERT_TRUE(manager->RegisterObjectFactory(cQ3DFSHTextureFactory::kClassID, GameDataFolder::kTextureType,
                                               factory));
    manager->RegisterDBSegment(*package);
    const struct
    {
        uint32 instance, format, width, levels;
    } textures[] = {{GameDataFolder::kDXT1TextureInstance, 7, 8, 2},
                    {GameDataFolder::kMipmappedTextureInstance, 3, 64, 3}};
    for (const auto& t : textures)
    {
        cJXAutoRefCount<cIQ3DResTexture> texture;
        ASSERT_TRUE(manager->GetPrivateResource(
            {GameDataFolder::kTextureType, GameDataFolder::kBindingTextureGroup, t.instance},
            cIQ3DResTexture::kIID, texture.AsPPVoidParam(), 0, nullptr));
        const cQ3DTextureBufferInfo& info = *texture->GetBufInfo();
        EXPECT_EQ(info.mTextureFormat, t.format);
        EXPECT_EQ(info.mWidth, t.width);
        EXPECT_EQ(info.mLevelCount, t.levels);
        EXPECT_NE(info.mpLevels[t.levels - 1], nullptr);
    }
    manager->Shutdown();
    package->Close();
}

TEST(GameData, NetworkTypeDataReadsThroughTheTypeDataLoaders)
{
    const fs::path parent = FolderBesideTheRun("network-data");
    std::string failure;
    ASSERT_TRUE(WriteDataFolder(parent, failure)) << failure;

    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    const fs::path path = parent / GameDataFolder::kFolderName / GameDataFolder::kNetworkPackage;
    ASSERT_TRUE(package->Init() && package->SetPath(cJXString(path.c_str())) && package->Open(true, false));
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    ASSERT_TRUE(
        manager->RegisterObjectFactory(0x453429B3, cIKZResExemplar::kType,
                                       cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory)));
    manager->RegisterDBSegment(*package);
    WL::spRM = manager;
    cVQMNetworkTool::ReloadRules();
    WL::spRM = nullptr;

    const cVQMNetworkTypeInfo& road = cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRoad];
    EXPECT_TRUE(road.mbLoaded);
    EXPECT_EQ(road.mPlacementParams.mCostPerCell, GameDataFolder::kRoadCostPerCell);
    EXPECT_NEAR(road.mSlopeRise, 16.0f, 1e-4f);
    // The zone developer lays streets between the lots it makes.
    const cVQMNetworkTypeInfo& street = cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kStreet];
    EXPECT_TRUE(street.mbLoaded);
    EXPECT_EQ(street.mPlacementParams.mCostPerCell, GameDataFolder::kStreetCostPerCell);
    ASSERT_EQ(road.mBridgeTypes.size(), 1u);
    const cVQMNetworkBridgeTypeInfo& bridge = road.mBridgeTypes[0];
    EXPECT_EQ(bridge.mID, GameDataFolder::kRoadBridgeID);
    EXPECT_STREQ(bridge.mName.ToChar(), GameDataFolder::kRoadBridgeName);
    EXPECT_EQ(bridge.mOutline.size(), 32u);
    ASSERT_EQ(bridge.mLengthSpecializations.count(GameDataFolder::kRoadBridgeSpecializedSpan), 1u);
    EXPECT_EQ(bridge.mLengthSpecializations.at(GameDataFolder::kRoadBridgeSpecializedSpan).mPieces.size(),
              4u);
    ASSERT_EQ(road.mSupports.count(GameDataFolder::kRoadSupportID), 1u);
    EXPECT_EQ(road.mSupports.at(GameDataFolder::kRoadSupportID).mOutline.size(), 32u);
    EXPECT_EQ(road.mAllowedOverrides,
              (1u << cIVQMNetworkManager::kRail) | (1u << cIVQMNetworkManager::kStreet));
    EXPECT_EQ(cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRail].mAllowedOverrides, 1u);
    EXPECT_EQ(cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kStreet].mAllowedOverrides, 1u);

    const auto& roadRail = cVQMNetworkTool::sAllMixedTypeSolutions.at({0, 1});
    ASSERT_EQ(roadRail.count({0x02000200, 0x00020002}), 1u);
    EXPECT_EQ(roadRail.at({0x02000200, 0x00020002}).mPieceID, GameDataFolder::kRoadRailPiece);
    EXPECT_EQ(cVQMNetworkTypeInfo::sTileConflictRules.count(GameDataFolder::kOverriddenPiece), 1u);
    EXPECT_EQ(cVQMNetworkTypeInfo::sTilePatternVerifyRules.count(GameDataFolder::kVerifiedPiece), 1u);
    // Straight, corner, T, cross and dead end in their distinct turns, in both of the road's sets.
    ASSERT_EQ(road.mEvaluators.size(), 2u);
    for (const auto& evaluator : road.mEvaluators)
        EXPECT_EQ(evaluator->GetRules().size(), 2u + 4u + 4u + 1u + 4u);
    EXPECT_TRUE(
        cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRail].mEvaluators.at(0)->GetRules().empty());
    manager->Shutdown();
    package->Close();
}

namespace
{
// The services that read shape-file textures from the data and bind them on
// a recording driver, and the material manager models ask for.
struct cTextureServices
{
    TestFramework running;
    cJXAutoRefCount<cHBPersistResourceManager> manager{new cHBPersistResourceManager};
    cJXAutoRefCount<cTextureGraphicSystem> graphics{new cTextureGraphicSystem};
    cJXAutoRefCount<cQ3DTextureBindingFactory> bindings{new cQ3DTextureBindingFactory};

    // False when a service does not start.
    bool Start()
    {
        return running.Start(manager) && running.Start(graphics) &&
               running.Start(cJXAutoRefCount<cHBMessageServer2>(new cHBMessageServer2)) &&
               running.Start(cJXAutoRefCount<cQ3DMaterialManager>(new cQ3DMaterialManager)) &&
               running.Start(bindings) &&
               manager->RegisterObjectFactory(
                   cQ3DFSHTextureFactory::kClassID, GameDataFolder::kTextureType,
                   cJXAutoRefCount<cQ3DFSHTextureFactory>(new cQ3DFSHTextureFactory));
    }
};
} // namespace

TEST(GameData, TheModelReadsThroughTheModelFactoryAndBindsItsTexture)
{
    const fs::path parent = FolderBesideTheRun("model-factory");
    std::string failure;
    ASSERT_TRUE(WriteDataFolder(parent, failure)) << failure;

    cTextureServices services;
    ASSERT_TRUE(services.Start());
    cHBPersistResourceManager* manager = services.manager;
    cQ3DTextureBindingFactory* bindings = services.bindings;
    ASSERT_TRUE(
        manager->RegisterObjectFactory(cQ3DResModelFactory::kClassID, GameDataFolder::kModelType,
                                       cJXAutoRefCount<cQ3DResModelFactory>(new cQ3DResModelFactory)));
    std::vector<cJXAutoRefCount<cHBDBSegmentPackedFile>> packages;
    for (const char* name : {GameDataFolder::kModelPackage, GameDataFolder::kMipmappedTexturePackage})
    {
        packages.emplace_back(new cHBDBSegmentPackedFile);
        const fs::path path = parent / GameDataFolder::kFolderName / name;
        ASSERT_TRUE(packages.back()->Init() && packages.back()->SetPath(cJXString(path.c_str())) &&
                    packages.back()->Open(true, false));
        manager->RegisterDBSegment(*packages.back());
    }

    cJXAutoRefCount<cIQ3DResModel> model;
    ASSERT_TRUE(manager->GetPrivateResource(
        {GameDataFolder::kModelType, GameDataFolder::kModelGroup, GameDataFolder::kModelInstance},
        cIQ3DResModel::kIID, model.AsPPVoidParam(), 0, nullptr));
    cQ3DBoundingBox bounds;
    model->GetModelBounds(bounds);
    const float side = GameDataFolder::kModelSide;
    EXPECT_EQ(bounds, (cQ3DBoundingBox{{0, 0, 0}, {side, side, 0}}));
    cQ3DModelData frame;
    ASSERT_TRUE(model->GetModelFrame(0, &frame));
    ASSERT_EQ(frame.mMeshes.size(), 1u);
    EXPECT_EQ(frame.mMeshes[0].mpIndexArray->mIndices.size(), 6u);
    const cQ3DTextureStage& stage = frame.mMaterials[0].mStages[0];
    EXPECT_EQ(stage.mTextureID, GameDataFolder::kDXT1TextureInstance);
    ASSERT_TRUE(stage.mpBinding);
    cQ3DTextureBindingInfo info;
    bindings->GetBindingInfo(stage.mpBinding, &info);
    EXPECT_EQ(info.mGroup, GameDataFolder::kBindingTextureGroup);
    EXPECT_EQ(info.mInstance, GameDataFolder::kDXT1TextureInstance);
    EXPECT_EQ(info.mWidth, 8u);

    frame = {};
    model = nullptr;
    manager->Shutdown();
    for (auto& package : packages)
        package->Close();
}

TEST(GameData, TheSpriteAnimationReadsThroughTheSpriteFactoryAndDrawsItsFrames)
{
    using namespace GameDataFolder;
    const fs::path parent = FolderBesideTheRun("sprite-factory");
    std::string failure;
    ASSERT_TRUE(WriteDataFolder(parent, failure)) << failure;

    cTextureServices services;
    ASSERT_TRUE(services.Start());
    cHBPersistResourceManager* manager = services.manager;
    cJXAutoRefCount<cQ3DResSpriteAnimFactory> sprites(new cQ3DResSpriteAnimFactory);
    ASSERT_TRUE(
        manager->RegisterObjectFactory(cQ3DResSpriteAnimFactory::kClassID, kSpriteAnimType, sprites) &&
        manager->RegisterObjectFactory(cQ3DResSpriteAnimFactory::kClassID, kSpriteTableType, sprites));
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    const fs::path path = parent / kFolderName / kSpritePackage;
    ASSERT_TRUE(package->Init() && package->SetPath(cJXString(path.c_str())) && package->Open(true, false));
    manager->RegisterDBSegment(*package);

    cIQ3DModelInstanceAnimated* sprite = nullptr;
    ASSERT_TRUE(GetSpriteAnimFromResourceKey({kSpriteAnimType, kSpriteGroup, kSpriteInstance}, &sprite));
    EXPECT_EQ(sprite->GetFrameCount(), int(kSpriteFrameCount));
    cSpriteRecordingRenderer renderer;
    for (uint32 frame = 0; frame < kSpriteFrameCount; ++frame)
    {
        sprite->SetFrame(int(frame));
        sprite->AsModelInstance()->Draw(&renderer, false);
        ASSERT_EQ(renderer.mDrawn.size(), frame + 1);
        const cQ3DSpriteVertex* corners = renderer.mDrawn.back().mVertices;
        EXPECT_FLOAT_EQ(corners[0].u, float(frame * kSpriteCellWidth) / kSpriteSheetSide);
        EXPECT_FLOAT_EQ(corners[2].v, float(kSpriteCellHeight) / kSpriteSheetSide);
        EXPECT_NE(renderer.mDrawn.back().mTextureID, 0u);
    }
    uint32 sheet = 0;
    EXPECT_EQ(sprite->GetSortValue(sheet), renderer.mDrawn[0].mTextureID);
    sprite->Release();
    manager->Shutdown();
    package->Close();
}

TEST(GameWithData, StartsOnItsDataRunsTakesAKeyAndEndsWhenClosed)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display";
    std::string failure;
    ASSERT_TRUE(PrepareRunFolder(kRunFolder, failure)) << failure;
    const fs::path home = kRunFolder / "home";
    const fs::path application = kRunFolder / "quellmark4";

    cGameProcess game(application.string(), home.string(), DebugListenerSwitches());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.ReadUntil("The main loop runs.", kGameStartTimeout)) << game.Output();
    cX11Window window;
    ASSERT_TRUE(window.Find(game.Pid(), std::chrono::seconds(10))) << game.Output();
    // The layout opens through the command path a test script takes.
    char command[96];
    std::snprintf(command, sizeof command, "HBWinCreateWindow 0x%08X 0 0x%08X",
                  GameDataFolder::kLayoutWindowID, GameDataFolder::kLayoutInstance);
    const uint16_t port = DebugListenerPort(game, std::chrono::seconds(20));
    ASSERT_NE(port, 0) << game.Output();
    EXPECT_EQ(SendDebugCommand(port, command, std::chrono::seconds(20)), "0 0\n") << game.Output();
    std::this_thread::sleep_for(kPlayTime);
    const cX11Window::Picture screen = GrabUntil(
        window, [](const cX11Window::Picture& picture) { return WrongPicturePixels(picture).empty(); },
        std::chrono::seconds(15));
    EXPECT_TRUE(cX11Window::Save(screen, (kRunFolder / "screenshot.ppm").string()));
    // The layout sits at the main window's top left, which fills the window.
    EXPECT_EQ(WrongPicturePixels(screen), "") << "rows where the layout's picture is wrong (first column)";
    // The button and the text fill their areas and show their captions: a
    // short caption covers a few dozen pixels.
    constexpr int32 kCaptionPixels = 20;
    const struct
    {
        const char* name;
        cJXRect area;
        uint32_t face;
    } controls[] = {{"button", GameDataFolder::kButtonArea, GameDataFolder::kSystemBitmapLightRGB},
                    {"text", GameDataFolder::kTextArea, GameDataFolder::kTextFillRGB}};
    for (const auto& control : controls)
    {
        const ControlLook look = LookOf(screen, control.area, control.face);
        EXPECT_TRUE(look.faceAtCorners) << control.name;
        EXPECT_GE(look.otherPixels, kCaptionPixels) << control.name;
    }
    window.PressKey(XK_a);
    QuitDialog::CloseAndAnswer(window, game, QuitDialog::kDontSave);
    ASSERT_TRUE(game.ReadUntil("", kGameEndTimeout)) << game.Output();
    const std::string& output = game.Output();
    EXPECT_EQ(game.Wait(), 0) << output;

    // The generated packages count as game data.
    for (const char* report : {"Sanitizer", "runtime error:", "Game data not found"})
        EXPECT_EQ(output.find(report), std::string::npos) << output;
    // The listener reports nothing but the connection it served.
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        const bool fromListener = line.starts_with(cJXNetCommandGenerator::kLogGroup);
        EXPECT_FALSE(fromListener && line.find("accepted a connection") == std::string::npos) << line;
    }
    // Each step of start-up and the end, in the order they come.
    size_t at = 0;
    for (const std::string step : {"The main loop runs.", "Quellmark 4 ends with status 0."})
    {
        const size_t found = output.find(step, at);
        EXPECT_NE(found, std::string::npos) << step << "\n" << output;
        at = found == std::string::npos ? at : found;
    }
    EXPECT_TRUE(HasFileEndingIn(home / "config", "preferences"));
    // The first start takes the rules' recommended settings, the
    // preferences' defaults: the full graphic detail, at which lots keep
    // their props and base textures, the texture quality that keeps the
    // closest zoom, and the rest within the options dialog's range.
    const fs::path preferencesFile = FileEndingIn(home, ".cfg");
    ASSERT_FALSE(preferencesFile.empty());
    VQMPreferences preferences;
    ASSERT_TRUE(VQMReadPreferencesFile(cJXString(preferencesFile.c_str()), preferences));
    const VQMVideoPreferences defaults;
    for (const auto& [name, field] :
         {std::pair{"visual effects", &VQMVideoPreferences::mVisualEffects},
          std::pair{"cars and pedestrians", &VQMVideoPreferences::mCarsAndPedestrians},
          std::pair{"shadows", &VQMVideoPreferences::mShadows},
          std::pair{"texture quality", &VQMVideoPreferences::mTextureQuality},
          std::pair{"atmospheric effects", &VQMVideoPreferences::mAtmosphericEffects},
          std::pair{"water effects", &VQMVideoPreferences::mWaterEffects},
          std::pair{"driver", &VQMVideoPreferences::mDriver},
          std::pair{"cursor", &VQMVideoPreferences::mCursor},
          std::pair{"translucent interface", &VQMVideoPreferences::mTranslucentUI},
          std::pair{"graphic detail", &VQMVideoPreferences::mGraphicDetail},
          std::pair{"varied speeds", &VQMVideoPreferences::mVariableSpeedAutomata},
          std::pair{"building load speed", &VQMVideoPreferences::mBuildingLoadSpeed}})
        EXPECT_EQ(int(preferences.mVideo.*field), int(defaults.*field)) << name;
    // The data folder's graphics rules set the properties the configuration log lists.
    const fs::path configLog = FileEndingIn(home, "-config-log.txt");
    ASSERT_FALSE(configLog.empty());
    std::ifstream logFile(configLog);
    const std::string logText((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(logText.find(
                  "\nshadowquality = " + std::to_string(GameDataFolder::kGraphicsRulesShadowQuality) + "\n"),
              std::string::npos)
        << logText;
}

// Founded from the command line, a new city comes up in the city view on
// the folder's data, and the game still ends cleanly with it open.
TEST(GameWithData, FoundsANewCityOnItsDataAndEndsWithItOpen)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display";
    const fs::path folder = FolderBesideTheRun("new-city");
    std::string failure;
    ASSERT_TRUE(PrepareRunFolder(folder, failure)) << failure;

    ASSERT_TRUE(FirstStartPreferences::Write(folder / "home", {}));
    cGameProcess game((folder / "quellmark4").string(), (folder / "home").string(), {"-NewCity:on"});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.ReadUntil("The main loop runs.", kGameStartTimeout)) << game.Output();
    cX11Window window;
    ASSERT_TRUE(window.Find(game.Pid(), std::chrono::seconds(10))) << game.Output();
    const cX11Window::Picture screen = GrabUntil(
        window,
        [](const cX11Window::Picture& picture)
        { return ShowsGrass(picture.At(picture.width / 2, picture.height / 2)); },
        std::chrono::seconds(10));
    EXPECT_TRUE(cX11Window::Save(screen, (folder / "screenshot.ppm").string()));
    EXPECT_TRUE(QuitDialog::CloseAndAnswer(window, game, QuitDialog::kDontSave)) << "the game asks first";
    ASSERT_TRUE(game.ReadUntil("", kGameEndTimeout)) << game.Output();
    const std::string& output = game.Output();
    EXPECT_EQ(game.Wait(), 0) << output;

    // The new city's flat land lies at the centre of the view.
    ASSERT_GT(screen.width, 0);
    const uint32_t centre = screen.At(screen.width / 2, screen.height / 2);
    EXPECT_TRUE(ShowsGrass(centre)) << std::hex << centre;
    // Lit and textured: grass throughout, far from black, and not one flat
    // colour (the light's haze alone varies it by about one step).
    const sGroundLook ground = GroundLookOf(screen, CentreGroundArea(screen));
    EXPECT_GE(ground.greenShare, 0.95);
    EXPECT_GE(ground.meanBrightness, 45.0);
    EXPECT_GE(ground.brightnessDeviation, 3.0);
    // The control panel sits at the view's bottom edge, 11 pixels of it
    // below; its face shows in its lower half, under the tabs.
    const int32 panelTop = int32(screen.height) + 11 - GameDataFolder::kControlPanelHeight;
    for (const int32 x :
         {6, 5 + GameDataFolder::kControlPanelWidth / 2, 3 + GameDataFolder::kControlPanelWidth})
        EXPECT_EQ(screen.At(x, panelTop + 60) & 0xFFFFFF, GameDataFolder::kControlPanelRGB) << x;

    // The city was founded before the main loop ran; the grass above shows
    // the view drawing it.
    const size_t cityFounded = output.find("The city made its tract developer");
    EXPECT_LT(cityFounded, output.find("The main loop runs.")) << output;
    // What the folder holds reads without a complaint from its readers.
    for (const char* report :
         {"Sanitizer", "runtime error:", "Game data not found", "could not", "ignored", "refused"})
        EXPECT_EQ(output.find(report), std::string::npos) << report << "\n" << output;
    EXPECT_NE(output.find("Quellmark 4 ends with status 0."), std::string::npos) << output;
    // The automata module makes the city's controller manager.
    EXPECT_EQ(output.find("this game cannot make: 0xCA14CA03"), std::string::npos) << output;
    // The automata module makes the city's script system, which lists the
    // default groups and the folder's scripted group.
    EXPECT_EQ(output.find("this game cannot make: 0x4A1B664E"), std::string::npos) << output;
    for (const char* group :
         {"Automata group \"vehicle\": ID 0x4002", "Automata group \"pedestrian\": ID 0x4001",
          "Automata group \"generated_walker\": ID 0xD47A0C3"})
        EXPECT_NE(output.find(group), std::string::npos) << group << "\n" << output;
    // The catalogue counts the folder's buildings, the city makes a growth
    // developer per developer exemplar, its tract developer and each of the
    // folder's ordinances by its class (none offered before the first
    // month), and with the land value simulator in place no growth developer
    // waits for it.
    // The grown buildings, the emergency services' buildings, the bus stop,
    // the ferry terminal, the civic fire station, the airport's, the schools,
    // the parks, the landmark, the reward and the utilities.
    const std::string catalogue =
        "Simulation: The building catalogue holds " +
        std::to_string(GameDataFolder::kBuildingTypeCount + GameDataFolder::kEmergencyBuildingTypeCount +
                       GameDataFolder::kTransitBuildingTypeCount + GameDataFolder::kFerryBuildingTypeCount +
                       GameDataFolder::kCivicBuildingTypeCount + GameDataFolder::kAirportBuildingTypeCount +
                       GameDataFolder::kSchoolBuildingTypeCount + GameDataFolder::kParkBuildingTypeCount +
                       GameDataFolder::kLandmarkBuildingTypeCount + GameDataFolder::kRewardBuildingTypeCount +
                       GameDataFolder::kUtilityBuildingTypeCount) +
        " building types\n";
    EXPECT_EQ(Occurrences(output, catalogue), 1u) << catalogue << output;
    for (const char* line : {
             "Application: The city made a growth developer: 0x00001010 by class 0x0990C138\n",
             "Application: The city made a growth developer: 0x00003110 by class 0x0990C138\n",
             "Application: The city made a growth developer: 0x00004100 by class 0x0990C138\n",
             "Application: The city made a growth developer: 0x00004200 by class 0x0990C138\n",
             "Application: The city made its tract developer: class 0x2990C142\n",
             "Application: The city has an ordinance: 0x0D47C001 Litter Patrol by class 0x8BD4FC74, not "
             "available\n",
             "Application: The city has an ordinance: 0x40D07236 Free Clinics by class 0x40D07236, not "
             "available\n",
             "Application: The city has an ordinance: 0x62BF1DB9 Neighborhood Watch by class 0x62BF1DB9, not "
             "available\n",
             "Application: The city has an ordinance: 0xA0D07129 Legalize Gambling by class 0xA0D07129, not "
             "available\n",
             "Application: The city has an ordinance: 0xA2BF1E43 Clean Air Act by class 0xA2BF1E43, not "
             "available\n",
         })
        EXPECT_EQ(Occurrences(output, line), 1u) << line << output;
    EXPECT_EQ(output.find("waits for the city's simulators"), std::string::npos) << output;
}

// The folder's shape-file textures load through the image factory with the
// shape codec, each with its two colours in place.
TEST(GameWithData, TexturesLoadThroughTheShapeCodec)
{
    const fs::path folder = FolderBesideTheRun("shape-codec");
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder);
    std::string failure;
    ASSERT_TRUE(GameDataFolder::Write(folder.string(), failure)) << failure;
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    const fs::path path = folder / GameDataFolder::kFolderName / "UserInterface.dat";
    ASSERT_TRUE(package->Init() && package->SetPath(cJXString(path.c_str())) && package->Open(true, false));
    cJXAutoRefCount<cHBPictavoFactory> factory(new cHBPictavoFactory);
    for (const uint32 instance : GameDataFolder::kTextureInstances)
    {
        const cHBPersistResourceKey key{GameDataFolder::kTextureType, GameDataFolder::kTextureGroup,
                                        instance};
        std::vector<char> bytes(package->GetRecordSize(key));
        uint32 size = uint32(bytes.size());
        ASSERT_GT(size, 0u);
        package->ReadRecord(key, bytes.data(), size);
        const fs::path texture = folder / "texture.fsh";
        std::ofstream(texture, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        cJXAutoRefCount<cJXFile> file(new cJXFile(texture.c_str()));
        ASSERT_TRUE(file->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1));
        cIHBBuffer* buffer = nullptr;
        ASSERT_TRUE(factory->CreateFromFile(file, kPictavoFSH, &buffer, cHBBufferColorType::kColorType8888))
            << std::hex << instance;
        const cJXAutoRefCount<cIHBBuffer> loaded(buffer);
        buffer->Release();
        const uint32 side = uint32(GameDataFolder::kTextureSide);
        ASSERT_EQ(loaded->Width(), side);
        ASSERT_EQ(loaded->Height(), side);
        EXPECT_EQ(loaded->GetPixel(1, 1) & 0xFFFFFF, GameDataFolder::kTextureLeftRGB) << std::hex << instance;
        EXPECT_EQ(loaded->GetPixel(side - 1, side - 1) & 0xFFFFFF, GameDataFolder::kTextureRightRGB)
            << std::hex << instance;
    }
    package->Close();
    package->Shutdown();
}
} // namespace
