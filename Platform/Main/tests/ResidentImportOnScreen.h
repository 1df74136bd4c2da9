#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "Platform/Main/tests/PickResidentOnScreen.h"
#include "Platform/Main/tests/ResidentPanelOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Residents/GameDataResidentDialogs.h"
#include "VQMUI/tests/MyZellExports.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The player brings in a family of the other game: in the pick-resident
// dialog Import asks where the other game is, and the folder typed into the
// folder window and OK import its family. The box that counts the import
// says one came, and the family member's portrait stands among the heads.
namespace ResidentImportOnScreen
{
namespace fs = std::filesystem;

// An orange that no other character's portrait shows.
inline constexpr uint32_t kFaceRGB = 0xD06020;
inline constexpr int kFaceTolerance = 24;
// The folder window: its size, the browser's margin in it and where the
// browser puts its name field and its OK button.
inline constexpr int kFolderWindowWidth = 404;
inline constexpr int kFolderWindowHeight = 268;
inline constexpr int kBrowserMargin = 8;
inline constexpr cJXRect kNameField{86, 180, 302, 200};
inline constexpr cJXRect kOKButton{316, 178, 390, 200};
// The window covers its area with its own face once it shows, as the
// result box does.
inline constexpr double kShownShare = 0.5;
// The portrait is 36 x 41 pixels; most of it is the face's colour.
inline constexpr long kPortraitPixels = 36 * 41 / 2;

// A stand-in installation of the other game in the run folder: one family
// of one member with a face picture of its own colour; the folder.
inline fs::path WriteTheOtherGame(const fs::path& runFolder)
{
    const fs::path game = runFolder / "OtherGame";
    const fs::path userData = game / "UserData";
    fs::create_directories(userData / "Export");
    const std::vector<uint8> family =
        MyZellExports::ExportBytes(MyZellExports::FamilyText("Stones", {{"Quill", "Female", "Virgo", "7"}}));
    std::ofstream(userData / "Export" / "stones.pub", std::ios::binary)
        .write(reinterpret_cast<const char*>(family.data()), std::streamsize(family.size()));
    const fs::path face = userData / "Web Pages" / "Stones" / "FamilyGFX" / "family1_face.jpg";
    fs::create_directories(face.parent_path());
    cJXAutoRefCount<cIHBBuffer> picture(new cHBBuffer);
    picture->Init(60, 60, {cHBBufferColorType::kColorType8888, 32});
    picture->Fill(0xFF000000 | kFaceRGB, nullptr);
    picture->Fill(0xFF203040, cJXRect{20, 20, 32, 32}, nullptr);
    cJXAutoRefCount<cHBPictavoFactory> factory(new cHBPictavoFactory);
    EXPECT_TRUE(factory->SaveToFile(cJXString(face.c_str()), picture, 100)) << face;
    return game;
}

inline bool IsFaceColour(uint32_t rgb)
{
    const auto near = [](uint32_t a, uint32_t b)
    { return std::abs(int(a & 0xFF) - int(b & 0xFF)) <= kFaceTolerance; };
    return near(rgb >> 16, kFaceRGB >> 16) && near(rgb >> 8, kFaceRGB >> 8) && near(rgb, kFaceRGB);
}

inline long FacePixels(const cX11Window::Picture& screen, const cJXRect& area)
{
    long count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, screen.height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, screen.width); ++x)
            count += IsFaceColour(screen.At(x, y));
    return count;
}

// The folder window opens in the middle of the game's window.
inline cJXRect FolderWindow(const cX11Window::Picture& screen)
{
    const int left = (screen.width - kFolderWindowWidth) / 2;
    const int top = (screen.height - kFolderWindowHeight) / 2;
    return {left, top, left + kFolderWindowWidth, top + kFolderWindowHeight};
}

inline cJXRect InBrowser(const cX11Window::Picture& screen, const cJXRect& area)
{
    const cJXRect window = FolderWindow(screen);
    return StarterPanelOnScreen::Within({window.left + kBrowserMargin, window.top + kBrowserMargin, 0, 0},
                                        area);
}

// The heads of the dialog's first page.
inline cJXRect Heads()
{
    const cJXRect first = PickResidentOnScreen::OnDialog(GameDataFolder::PickResidentHeadButtonArea(0));
    const cJXRect last = PickResidentOnScreen::OnDialog(GameDataFolder::PickResidentHeadButtonArea(20));
    return {first.left, first.top - 60, last.right, last.bottom};
}

// The residents' folder's cache, wherever the game keeps it under the run
// folder's home: its bytes, none when there is none.
inline std::string ImportCache(const fs::path& runFolder)
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(runFolder / "home", error), end; !error && it != end;
         it.increment(error))
        if (it->path().filename() == "MyZells.dat")
        {
            std::ifstream in(it->path(), std::ios::binary);
            return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
    return {};
}

// From the town, with the People tab's panel closed; it is closed again
// afterwards.
inline void ImportAFamily(const ResidentPanelOnScreen::sGame& game)
{
    using PickResidentOnScreen::Click;
    const fs::path otherGame = WriteTheOtherGame(game.folder);
    const cX11Window::Picture town = game.window.Grab();
    const cJXRect tab = StarterPanelOnScreen::Tab(town, ResidentPanelOnScreen::kPeopleTab);
    Click(game.window, tab);
    const cX11Window::Picture panel = ResidentPanelOnScreen::ChangedFrom(
        game, town, ResidentPanelOnScreen::Slots(), ResidentPanelOnScreen::kShownShare, "import-panel");
    Click(game.window, ResidentPanelOnScreen::AddButton(0));
    const cJXRect dialog = GameDataFolder::PickResidentDialogArea();
    const cX11Window::Picture picking =
        ResidentPanelOnScreen::ChangedFrom(game, panel, dialog, kShownShare, "import-pick-dialog");
    ASSERT_GE(ChangedShare(panel, picking, dialog), kShownShare) << "the pick-resident dialog did not open";

    Click(game.window, PickResidentOnScreen::OnDialog(GameDataFolder::PickResidentImportArea()));
    const cJXRect folderWindow = FolderWindow(picking);
    const cX11Window::Picture asking =
        ResidentPanelOnScreen::ChangedFrom(game, picking, folderWindow, kShownShare, "import-folder-window");
    ASSERT_GE(ChangedShare(picking, asking, folderWindow), kShownShare)
        << "Import asks for no folder of the other game";
    Click(game.window, InBrowser(asking, kNameField));
    game.window.TypeText(otherGame.string());
    Click(game.window, InBrowser(asking, kOKButton));

    const cJXRect box = PickResidentOnScreen::OnDialog(GameDataFolder::PickResidentResultBoxArea());
    const cX11Window::Picture counted =
        ResidentPanelOnScreen::ChangedFrom(game, asking, box, kShownShare, "import-result");
    ASSERT_GE(ChangedShare(asking, counted, box), kShownShare) << "no box counts the imported characters";
    Click(game.window, PickResidentOnScreen::OnDialog(GameDataFolder::PickResidentResultCloseArea()));
    const cX11Window::Picture heads = GrabUntil(
        game.window,
        [](const cX11Window::Picture& screen) { return FacePixels(screen, Heads()) >= kPortraitPixels; },
        ResidentPanelOnScreen::kShownTimeout);
    game.save(heads, "import-heads");
    ::testing::Test::RecordProperty("imported_face_pixels", std::to_string(FacePixels(heads, Heads())));
    EXPECT_GE(FacePixels(heads, Heads()), kPortraitPixels)
        << "the imported character's portrait does not show";
    EXPECT_NE(ImportCache(game.folder).find("Quill Stone"), std::string::npos)
        << "the residents' folder keeps no imported character";

    Click(game.window, PickResidentOnScreen::OnDialog(GameDataFolder::PickResidentCancelArea()));
    const cX11Window::Picture closed =
        ResidentPanelOnScreen::ChangedFrom(game, heads, dialog, kShownShare, "import-dialog-closed");
    EXPECT_GE(ChangedShare(heads, closed, dialog), kShownShare)
        << "Cancel leaves the pick-resident dialog open";
    Click(game.window, tab);
}
} // namespace ResidentImportOnScreen
