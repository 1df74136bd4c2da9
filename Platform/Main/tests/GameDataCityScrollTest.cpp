// The generated data folder's scroll tuning and scroll marker, read by the
// scroll tool through the resource manager as the game reads them.
#include "Platform/Main/tests/GameDataCityScroll.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "Platform/Main/tests/GameDataFolder.h"
#include "VQM000App/cVQMViewInputControlCityScroll.h"
#include "VQMLib/WLAccessors.h"
#include "VQMLib/cWLBuffer.h"
#include "VQMRes/cIKZResExemplar.h"
#include "VQMRes/cKZResExemplarFactory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;
constexpr uint32 kExemplarFactoryClass = 0x453429B3;
constexpr uint32 kPictureFactoryClass = 0xA2FFB5D3;

// Writes a fresh data folder, opens its scroll package through a resource manager of the test's
// own, and compares what the tool and the marker image load with the constants the folder was
// generated from.
TEST(GameDataCityScroll, TheScrollToolReadsItsTuningAndMarkerFromTheDataFolder)
{
    // The path is joined to its suffix as string literals, so the macro has to expand to a
    // literal. What an earlier run left there is removed first, so that old packages cannot
    // satisfy the checks.
    const fs::path parent = fs::path(QM_GAME_WITH_DATA_FOLDER "-city-scroll");
    std::error_code error;
    fs::remove_all(parent, error);
    fs::create_directories(parent, error);
    std::string failure;
    ASSERT_TRUE(GameDataFolder::Write(parent.string(), failure)) << failure;

    TestFramework running;
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    ASSERT_TRUE(running.Start(manager));
    cJXAutoRefCount<cKZResExemplarFactory> exemplars(new cKZResExemplarFactory);
    cJXAutoRefCount<cHBPictavoFactory> pictures(new cHBPictavoFactory);
    // The manager picks a factory by resource type: without these two registrations the records
    // would be found but not turned into an exemplar or a picture.
    ASSERT_TRUE(manager->RegisterObjectFactory(kExemplarFactoryClass, cIKZResExemplar::kType, exemplars));
    ASSERT_TRUE(
        manager->RegisterObjectFactory(kPictureFactoryClass, cWLBuffer::kImageResourceType, pictures));
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    const fs::path path = parent / GameDataFolder::kFolderName / GameDataFolder::kCityScrollPackage;
    // Opened with false as the second argument, where the writer of the ground images passes true:
    // the test only reads.
    ASSERT_TRUE(package->Init() && package->SetPath(cJXString(path.c_str())) && package->Open(true, false));
    manager->RegisterDBSegment(*package);
    // Neither the tool nor the marker is handed the manager, so the global has to be set before
    // they load anything.
    WL::spRM = manager;
    {
        cJXAutoRefCount<cVQMViewInputControlCityScroll> tool(new cVQMViewInputControlCityScroll);
        tool->ReadTunableValues();
        EXPECT_EQ(tool->GetDeadZone(), GameDataFolder::kCityScrollDeadZone);
        EXPECT_EQ(tool->GetMaxOffset(), GameDataFolder::kCityScrollMaxOffset);

        cWLBuffer marker(cWLBuffer::kImageResourceType, cVQMViewInputControlCityScroll::kMarkerImageGroup,
                         cVQMViewInputControlCityScroll::kMarkerImageInstance,
                         cHBBufferColorType::kColorTypeScreen, false);
        ASSERT_TRUE(marker.Load());
        cIHBBuffer* image = marker.GetBuffer();
        EXPECT_EQ(image->Width(), uint32(GameDataFolder::kScrollMarkerSide));
        uint8 red = 0, green = 0, blue = 0;
        // The pixel is in the buffer's own format, so it is converted to separate channels before
        // it is compared.
        ASSERT_TRUE(image->ConvertNativeValueToRGB(image->GetPixel(0, 0), red, green, blue));
        // Packs the channels as 0xRRGGBB: red 0x12, green 0x34 and blue 0x56 give 0x123456.
        EXPECT_EQ((uint32(red) << 16) | (uint32(green) << 8) | blue,
                  GameDataFolder::kScrollMarkerTransparentRGB);
    }
    // The inner block has ended, so the tool and marker are let go before the global is cleared
    // and the package closed.
    WL::spRM = nullptr;
    manager->UnregisterDBSegment(*package);
    package->Close();
    package->Shutdown();
}
} // namespace
