// The generated data folder's page and picture, opened by an HTML window
// through the web system and the game's address handler, as the game's
// windows open them.
#include "Platform/StarterData/Interface/GameDataWebPages.h"
#include "HBFrame/HBWWW/cHBWWWSystem.h"
#include "HBFrame/HBWWW/cHBWinHTML.h"
#include "HBFrame/HBWWW/tests/FixedFontSystem.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Pictavo/cPVCOMDirector.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMUI/Links/cVQMUIHTMLHook.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;

constexpr cJXRect kWindowArea{0, 0, 400, 300};

// The package is written once for the suite, while each test opens it afresh with its own manager,
// web system and window. The framework, parent, main window and graphics used below come from the
// bed.
struct StarterWebPage : ControlTestBed
{
    // Written before the bed's framework is installed: the writer uses
    // services of its own.
    static void SetUpTestSuite()
    {
        // The error is not looked at here: the assertion on the write is what reports a folder
        // that cannot be used.
        std::error_code error;
        fs::create_directories(Folder(), error);
        ASSERT_TRUE(GameDataFolder::WritePackage(Package(), sFailure, GameDataFolder::WriteWebPages))
            << sFailure;
    }
    static void TearDownTestSuite()
    {
        std::error_code error;
        fs::remove_all(Folder(), error);
    }
    static fs::path Folder()
    {
        // The process id keeps test processes that run at the same time from writing into, or
        // removing, each other's folder.
        return fs::temp_directory_path() / ("qm-web-pages-" + std::to_string(getpid()));
    }
    static fs::path Package() { return Folder() / GameDataFolder::kWebPagePackage; }

    void SetUp() override
    {
        // Repeats a failure of the suite's write in the test itself, with its reason, before
        // anything tries to open the package.
        ASSERT_TRUE(sFailure.empty()) << sFailure;
        ControlTestBed::SetUp();
        ASSERT_TRUE(framework.Start(fonts));
        ASSERT_TRUE(framework.Start(mManager));
        ASSERT_TRUE(mPackage->Init() && mPackage->SetPath(cJXString(Package().c_str())) &&
                    mPackage->Open(true, false));
        // Registered only once the package is open. From here the page and picture can be found
        // through the manager that the framework was started with.
        mManager->RegisterDBSegment(*mPackage);
        // The web system is held by a plain pointer, so this reference is taken by hand and given
        // back by the Release in TearDown.
        mWeb->AddRef();
        ASSERT_TRUE(mWeb->AddURLHandler(mHook));
        mHTML = new cHBWinHTML;
        mHTML->SetArea(kWindowArea.left, kWindowArea.top, kWindowArea.right, kWindowArea.bottom);
        ASSERT_TRUE(parent->ChildAdd(mHTML));
        // The window gets its web system before Init, and the address handler is already in place
        // by then, so the first SetURL has all it needs.
        mHTML->SetWWWSystem(mWeb);
        ASSERT_TRUE(mHTML->Init());
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp stopped at a failed assertion, so the window
        // may not have been created yet.
        if (mHTML)
            parent->ChildDelete(mHTML);
        mWeb->RemoveAllURLHandlers();
        mWeb->Shutdown();
        mWeb->Release();
        // The manager lets go of the package before it is closed, so that it never has a closed
        // segment registered.
        mManager->UnregisterDBSegment(*mPackage);
        mPackage->Close();
        mPackage->Shutdown();
        ControlTestBed::TearDown();
    }

    // The screen pixels of the colour inside the window after painting.
    int PixelsOf(uint32 rgb)
    {
        // Wiping the screen first means that each count sees this painting only, not pixels left
        // by an earlier call.
        graphics->mScreen->Fill(0, nullptr);
        main->Plot();
        int count = 0;
        // Right and bottom are exclusive, so the loops visit 400 by 300, or 120000, pixels. Each
        // comparison adds 1 for a match and 0 otherwise.
        for (int32 y = kWindowArea.top; y < kWindowArea.bottom; ++y)
            for (int32 x = kWindowArea.left; x < kWindowArea.right; ++x)
                count += graphics->ScreenRGB(uint32(x), uint32(y)) == rgb;
        return count;
    }

    // Static because the suite's set-up runs before any fixture object exists. It stays empty as
    // long as no reason for a failure was stored.
    static inline std::string sFailure;
    cJXAutoRefCount<cFixedFontSystem> fonts{new cFixedFontSystem};
    cPVCOMDirector mPictureDirector;
    // Keeps the address of the director above, so it must be declared after it: members are built
    // in this order and destroyed in reverse.
    cJoinedDirector mJoinedPictures{&mPictureDirector};
    cJXAutoRefCount<cHBDBSegmentPackedFile> mPackage{new cHBDBSegmentPackedFile};
    cJXAutoRefCount<cHBPersistResourceManager> mManager{new cHBPersistResourceManager};
    cJXAutoRefCount<cVQMUIHTMLHook> mHook{new cVQMUIHTMLHook};
    cHBWWWSystem* mWeb = new cHBWWWSystem;
    cHBWinHTML* mHTML = nullptr;
};

TEST_F(StarterWebPage, TheWindowShowsThePageAndItsPictureThroughTheGamesAddresses)
{
    ASSERT_TRUE(mHTML->SetURL(cJXString(GameDataFolder::StarterPageAddress().c_str()), false));
    // The status is read straight after SetURL with no message loop in between, so the load has to
    // be complete when that call returns.
    EXPECT_EQ(mHTML->GetLoadStatus(), uint32(cIHBWinHTML::kHTMLLoadStatusLoaded));
    std::string shown;
    ASSERT_TRUE(mHTML->GetDocument(shown));
    EXPECT_EQ(shown, GameDataFolder::StarterPageText());
    EXPECT_NE(shown.find(GameDataFolder::kStarterPageHeading), std::string::npos);

    // The picture came through the handler and was decoded: both its halves
    // show whole.
    const int half = GameDataFolder::kStarterPictureWidth / 2 * GameDataFolder::kStarterPictureHeight;
    // Exact counts mean that the picture may be neither scaled nor clipped, and that neither
    // colour may appear elsewhere in the window. The half is an integer division made before the
    // multiplication, so the width must be even: a width of 65 would count as 32 columns a side.
    EXPECT_EQ(PixelsOf(GameDataFolder::kStarterPictureLeftRGB), half);
    EXPECT_EQ(PixelsOf(GameDataFolder::kStarterPictureRightRGB), half);
}
} // namespace
