// The generated data folder's automaton, made by a base automata manager
// from its catalogued exemplar, drawn by the city renderer on the real
// driver at zoom 3 with its model read from the folder's packages.
#include "HBFrame/Graphic/KorGLDriverDX7/tests/OnTheDisplay.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "Platform/Main/tests/GameTestFolders.h"
#include "Platform/Main/tests/GeneratedDataPackages.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Transport/GameDataAutomata.h"
#include "Q3DLib/cQ3DFSHTextureFactory.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "Q3DLib/cQ3DTextureBindingFactory.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/tests/Renderer/CameraRendererWiring.h"
#include "VQMAutomata/tests/Fixtures/TestAutomataManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace GameDataFolder;

// The city is a square of this side, so the view target below lands at (512, 0, 512), its middle;
// the camera looks at that point and the test puts its automaton there.
constexpr float kCitySide = 1024.0f;
const cQ3DVector3 kViewTarget{kCitySide / 2, 0.0f, kCitySide / 2};

// The package folder is written once for the suite, while the managers, camera and renderer are
// made anew for each test. SetUp builds in order of dependence: driver window, resources,
// occupants, renderer, then the automata manager; TearDown starts from the manager and works back.
class AutomatonOnScreen : public OnTheDisplay
{
protected:
    // Written before any framework is installed: the writers bring their
    // own services.
    static void SetUpTestSuite() { sbWritten = GeneratedDataPackages::WriteFolder(kParent, sFailure); }

    void SetUp() override
    {
        // The suite's setup only keeps its result, so a failed write is reported here, in each
        // test, with the writer's own message.
        ASSERT_TRUE(sbWritten) << sFailure;
        OnTheDisplay::SetUp();
        // A skip or fatal failure in the base's SetUp returns from that function only; without
        // this check the driver would be opened regardless.
        if (IsSkipped() || HasFatalFailure())
            return;
        mpDriver = OpenDriverWindowWithGraphicService();
        ASSERT_NE(mpDriver, nullptr);
        ASSERT_NO_FATAL_FAILURE(OpenData());
        mOccupants->SetCitySize(kCitySide, kCitySide);
        mOccupants->Init();
        // Published before the renderer is initialised, so a lookup of the global from then on
        // finds this manager, already sized and initialised.
        WL::spOccupantManager = mOccupants;
        ASSERT_NO_FATAL_FAILURE(OpenRenderer());
        // The fixture's own reference on a raw pointer, given back by the Release in TearDown.
        mManager->AddRef();
        mManager->SetExemplarType(kAutomatonExemplarType);
        ASSERT_TRUE(mManager->Init());
        mManager->SetMaxCount(100);
        mManager->HandleViewChanged();
    }

    void TearDown() override
    {
        // The manager goes first, while the renderer, the occupants and the resources are still
        // up.
        if (mManager)
            mManager->Release();
        mManager = nullptr;
        // Both globals lead to the renderer, so they are cleared before it shuts down.
        WL::spViewUtilities = nullptr;
        WL::spRenderer = nullptr;
        if (mRenderer)
            mRenderer->Shutdown();
        mRenderer = nullptr;
        mCameraControl->Shutdown();
        cVQM3DRender::StaticShutdown();
        mOccupants->Shutdown();
        WL::spOccupantManager = nullptr;
        WL::spRM = nullptr;
        GeneratedDataPackages::Close(*mResources, mPackages);
        CloseDriverWindowWithGraphicService(mpDriver);
        OnTheDisplay::TearDown();
    }

    // The folder's automata and textures, read through the game's factories.
    void OpenData()
    {
        ASSERT_TRUE(mFramework.Start(mResources));
        ASSERT_TRUE(mFramework.Start(cJXAutoRefCount<cQ3DMaterialManager>(new cQ3DMaterialManager)));
        ASSERT_TRUE(
            mFramework.Start(cJXAutoRefCount<cQ3DTextureBindingFactory>(new cQ3DTextureBindingFactory)));
        // A factory for each resource type the test reads: exemplars, models and textures. They
        // are registered before the packages are opened.
        mResources->RegisterObjectFactory(cPackageWriter::kExemplarFactoryClass, cIKZResExemplar::kType,
                                          cJXAutoRefCount<cKZResExemplarFactory>(new cKZResExemplarFactory));
        mResources->RegisterObjectFactory(cQ3DResModelFactory::kClassID, kModelType,
                                          cJXAutoRefCount<cQ3DResModelFactory>(new cQ3DResModelFactory));
        mResources->RegisterObjectFactory(cQ3DFSHTextureFactory::kClassID, kTextureType,
                                          cJXAutoRefCount<cQ3DFSHTextureFactory>(new cQ3DFSHTextureFactory));
        // The returned text is empty when all the packages opened; otherwise it becomes the
        // failure message. What was opened is kept in mPackages for TearDown to close.
        const std::string unopened = GeneratedDataPackages::Open(
            *mResources, kParent, {kAutomataPackage, kMipmappedTexturePackage}, mPackages);
        ASSERT_TRUE(unopened.empty()) << unopened;
        WL::spRM = mResources;
    }

    // The renderer over the city's middle at zoom 3.
    void OpenRenderer()
    {
        mRenderer->SetGraphicSystem(mGraphicSystem);
        mRenderer->SetGDriver(mpDriver);
        WireCameraRenderer(*mRenderer, mCamera, *mCameraControl, kViewTarget);
        ASSERT_TRUE(mRenderer->Init());
        // The test hands the renderer the city-initialised message directly, after Init and before
        // the first Draw.
        cJXAutoRefCount<cJXMessage2Standard> initialised(new cJXMessage2Standard);
        initialised->SetType(cVQM3DRender::kMsgCityInitialized);
        mRenderer->DoMessage(initialised);
        WL::spRenderer = mRenderer;
        WL::spViewUtilities = mRenderer->GetViewUtilities();
    }

    // Draws one frame and returns its colours row by row, so pixel (x, y) sits at y * width + x.
    // The result is empty when no snapshot could be taken. The function returns a value, so a
    // failed Draw can only be noted with EXPECT, and reading goes on.
    std::vector<uint32> DrawAndRead()
    {
        EXPECT_TRUE(mRenderer->Draw());
        const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*mpDriver, 800, 600);
        std::vector<uint32> pixels;
        if (!snapshot)
            return pixels;
        // The mask drops the top byte: 0xFF102030 is kept as 0x102030, and frames are compared by
        // colour alone.
        for (uint32 y = 0; y < snapshot->Height(); ++y)
            for (uint32 x = 0; x < snapshot->Width(); ++x)
                pixels.push_back(snapshot->GetPixel(x, y) & 0x00FFFFFF);
        return pixels;
    }

    static inline const fs::path kParent = fs::path(std::string(kGameRunFolder) + "-automaton-on-screen");
    static inline bool sbWritten = false;
    static inline std::string sFailure;

    cIHBGDriver* mpDriver = nullptr;
    cRegisteredAutomatonDirector mAutomata;
    // Takes the address of mAutomata, so it must stay declared after it: members are built in this
    // order and destroyed in reverse.
    cJoinedDirector mJoinedAutomata{&mAutomata};
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    GeneratedDataPackages::tOpened mPackages;
    cJXAutoRefCount<cVQMOccupantManager> mOccupants{new cVQMOccupantManager};
    cJXAutoRefCount<cQ3DCamera> mCamera{new cQ3DCamera};
    cJXAutoRefCount<cVQMCameraControl> mCameraControl{new cVQMCameraControl};
    cJXAutoRefCount<cVQM3DRender> mRenderer{new cVQM3DRender};
    cTestAutomataManager* mManager = new cTestAutomataManager;
};

TEST_F(AutomatonOnScreen, TheGeneratedAutomatonIsDrawnWhereItStands)
{
    const std::vector<uint32> without = DrawAndRead();
    // An empty baseline would let the comparisons pass on nothing, as two empty frames are equal.
    ASSERT_FALSE(without.empty());

    cIVQMAutomaton* automaton =
        mManager->CreateAutomaton(kAutomatonGroup, kViewTarget, 0, {}, nullptr, 100, nullptr);
    ASSERT_NE(automaton, nullptr);
    automaton->SetOpacity(1.0f, 0.0f);
    const std::vector<uint32> with = DrawAndRead();

    // The loop indexes both frames by one counter, so their sizes must match first.
    ASSERT_EQ(with.size(), without.size());
    size_t changed = 0;
    for (size_t i = 0; i < with.size(); ++i)
        changed += with[i] != without[i];
    // A pixel counts once however many of its channels differ; 100 changed pixels still fail, 101
    // pass.
    EXPECT_GT(changed, 100u) << "the automaton's square shows";

    mManager->RemoveAutomaton(automaton, true);
    // Compared pixel for pixel, with no tolerance: anything else that changed in the view between
    // the first frame and this one would fail the test too.
    EXPECT_EQ(DrawAndRead(), without) << "and goes with it";
}
} // namespace
