// The generated data folder's scroll tuning and scroll marker, read by the
// scroll tool through the resource manager as the game reads them.
#include "Platform/StarterData/Interface/GameDataCityScroll.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/CityView/Window/cVQMViewInputControlCityScroll.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kExemplarFactoryClass = 0x453429B3;
constexpr uint32 kPictureFactoryClass = 0xA2FFB5D3;

// Two factories are needed because the tuning is an exemplar and the marker a picture. The tool
// and the marker live in an inner scope, so both are gone before the global manager pointer is
// cleared.
TEST(GameDataCityScroll, TheScrollToolReadsItsTuningAndMarkerFromTheDataFolder)
{
    cWrittenDataPackage data("-city-scroll", GameDataFolder::kCityScrollPackage);
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    cIHBPersistResourceManager* manager = data.Manager();
    cJXAutoRefCount<cKZResExemplarFactory> exemplars(new cKZResExemplarFactory);
    cJXAutoRefCount<cHBPictavoFactory> pictures(new cHBPictavoFactory);
    ASSERT_TRUE(manager->RegisterObjectFactory(kExemplarFactoryClass, cIKZResExemplar::kType, exemplars));
    ASSERT_TRUE(
        manager->RegisterObjectFactory(kPictureFactoryClass, cWLBuffer::kImageResourceType, pictures));
    WL::spRM = manager;
    {
        cJXAutoRefCount<cVQMViewInputControlCityScroll> tool(new cVQMViewInputControlCityScroll);
        // The two getters below show what this call read, so it has to come first.
        tool->ReadTunableValues();
        EXPECT_EQ(tool->GetDeadZone(), GameDataFolder::kCityScrollDeadZone);
        EXPECT_EQ(tool->GetMaxOffset(), GameDataFolder::kCityScrollMaxOffset);

        // The key is made of the tool's own constants, which proves that the folder files the
        // marker where the tool looks for it.
        cWLBuffer marker(cWLBuffer::kImageResourceType, cVQMViewInputControlCityScroll::kMarkerImageGroup,
                         cVQMViewInputControlCityScroll::kMarkerImageInstance,
                         cHBBufferColorType::kColorTypeScreen, false);
        ASSERT_TRUE(marker.Load());
        cIHBBuffer* image = marker.GetBuffer();
        EXPECT_EQ(image->Width(), uint32(GameDataFolder::kScrollMarkerSide));
        uint8 red = 0, green = 0, blue = 0;
        // The pixel is in the buffer's native format, so it is turned into 8-bit channels before
        // comparison.
        ASSERT_TRUE(image->ConvertNativeValueToRGB(image->GetPixel(0, 0), red, green, blue));
        // Packed as red, green, blue: 0x12, 0x34 and 0x56 give 0x123456. The corner must have the
        // colour that stands for transparent.
        EXPECT_EQ((uint32(red) << 16) | (uint32(green) << 8) | blue,
                  GameDataFolder::kScrollMarkerTransparentRGB);
    }
    WL::spRM = nullptr;
}
} // namespace
