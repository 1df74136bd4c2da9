// The generated data folder's ground images, read by the terrain view the
// way it reads its images: through the image factory and the resource
// manager's packages.
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "Platform/Main/tests/GameDataFolder.h"
#include "Platform/Main/tests/GameDataTerrain.h"
#include "VQM000App/cTRNTerrainView3D.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// Writes a fresh data folder, opens its ground package and registers it with the resource manager,
// then asks the terrain view for each listed ground image by number. Each buffer must be square,
// of the expected side, and hold the listed colour at its middle. The framework must be started
// with the manager and the package registered before the view's statics are set up and images are
// looked up; teardown runs in the opposite order.
TEST(GameDataTerrain, TheGroundImagesReadThroughTheTerrainViewsImageLoader)
{
    const fs::path parent = fs::path(QM_GAME_WITH_DATA_FOLDER "-terrain-images");
    std::error_code error;
    // The error code overload does not throw, so a first run with no old folder passes; a real
    // failure surfaces in the write below.
    fs::remove_all(parent, error);
    fs::create_directories(parent, error);
    std::string failure;
    ASSERT_TRUE(GameDataFolder::Write(parent.string(), failure)) << failure;

    TestFramework running;
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    ASSERT_TRUE(running.Start(manager));
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    const fs::path path = parent / GameDataFolder::kFolderName / GameDataFolder::kTerrainGroundPackage;
    ASSERT_TRUE(package->Init() && package->SetPath(cJXString(path.c_str())) && package->Open(true, false));
    manager->RegisterDBSegment(*package);
    ASSERT_TRUE(cTRNTerrainView3D::StaticInit());

    const uint32 side = uint32(GameDataFolder::kGroundImageSide);
    for (const GameDataFolder::cGroundImage& image : GameDataFolder::kGroundImages)
    {
        cIHBBuffer* buffer = cTRNTerrainView3D::GetBuffer(image.number, cHBBufferColorType::kColorType8888);
        ASSERT_NE(buffer, nullptr) << image.number;
        EXPECT_EQ(buffer->Width(), side);
        EXPECT_EQ(buffer->Height(), side);
        // The listed colour has no alpha, so full opacity is added: 0x336699 is expected as
        // 0xFF336699.
        EXPECT_EQ(buffer->GetPixel(side / 2, side / 2), 0xFF000000u | image.rgb) << image.number;
        // The loop gives back its reference on each buffer before the package is closed.
        buffer->Release();
    }
    EXPECT_EQ(cTRNTerrainView3D::GetBuffer(18, cHBBufferColorType::kColorType8888), nullptr)
        << "a number without an image";

    cTRNTerrainView3D::StaticShutdown(nullptr);
    EXPECT_EQ(cTRNTerrainView3D::GetBuffer(GameDataFolder::kGroundImages[0].number,
                                           cHBBufferColorType::kColorType8888),
              nullptr)
        << "no image factory once the statics are gone";
    manager->UnregisterDBSegment(*package);
    package->Close();
    package->Shutdown();
}
} // namespace
