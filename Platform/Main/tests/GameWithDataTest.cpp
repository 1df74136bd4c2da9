#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoTable.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "Platform/Main/tests/GameDataFolder.h"
#include "Platform/Main/tests/GameProcess.h"
#include "Platform/Main/tests/X11Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace
{
namespace fs = std::filesystem;

// Where the run keeps its application folder, data, home and screenshot.
const fs::path kRunFolder = QM_GAME_WITH_DATA_FOLDER;
// At the game's 60 frames a second or more, a few hundred frames.
constexpr auto kPlayTime = std::chrono::seconds(4);

// The game beside its data folder, as an installation has it: a hard link
// where the file system allows one, else a copy.
bool PlaceGame(const fs::path& application)
{
    std::error_code error;
    fs::create_hard_link(QM_GAME_EXECUTABLE, application, error);
    if (error)
        fs::copy_file(QM_GAME_EXECUTABLE, application, error);
    return !error;
}

TEST(GameWithData, StartsOnItsDataRunsTakesAKeyAndEndsWhenClosed)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no display";
    std::error_code error;
    fs::remove_all(kRunFolder, error);
    const fs::path home = kRunFolder / "home";
    fs::create_directories(home);
    std::string failure;
    ASSERT_TRUE(GameDataFolder::Write(kRunFolder.string(), failure)) << failure;
    const fs::path application = kRunFolder / "quellmark4";
    ASSERT_TRUE(PlaceGame(application));

    cGameProcess game(application.string(), home.string(), {});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.ReadUntil("The main loop runs.", kGameStartTimeout)) << game.Output();
    cX11Window window;
    ASSERT_TRUE(window.Find(game.Pid(), std::chrono::seconds(10))) << game.Output();
    std::this_thread::sleep_for(kPlayTime);
    const cX11Window::Picture screen = window.Grab();
    EXPECT_TRUE(cX11Window::Save(screen, (kRunFolder / "screenshot.ppm").string()));
    EXPECT_GT(screen.width, 0);
    window.PressKey(XK_a);
    window.RequestClose();
    ASSERT_TRUE(game.ReadUntil("", kGameEndTimeout)) << game.Output();
    const std::string& output = game.Output();
    EXPECT_EQ(game.Wait(), 0) << output;

    // The generated packages count as game data.
    for (const char* report : {"Sanitizer", "runtime error:", "Game data not found"})
        EXPECT_EQ(output.find(report), std::string::npos) << output;
    // Each step of start-up and the end, in the order they come.
    size_t at = 0;
    for (const std::string step : {"The main loop runs.", "Quellmark 4 ends with status 0."})
    {
        const size_t found = output.find(step, at);
        EXPECT_NE(found, std::string::npos) << step << "\n" << output;
        at = found == std::string::npos ? at : found;
    }
    EXPECT_TRUE(HasFileEndingIn(home / "config", "preferences"));
    EXPECT_TRUE(HasFileEndingIn(home, ".cfg"));
}
// The folder's shape-file textures load through the image factory with the
// shape codec, each with its two colours in place.
TEST(GameWithData, TexturesLoadThroughTheShapeCodec)
{
    const fs::path folder = kRunFolder / "textures";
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
