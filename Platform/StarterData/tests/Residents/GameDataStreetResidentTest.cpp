#include "Platform/StarterData/Residents/GameDataStreetResident.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/Jaxell/System/cIHBCursor.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "KZLua/cKZLua.h"
#include "Platform/StarterData/Advisors/GameDataAdvisors.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQMAdvisors/Residents/cVQMMyStreetZell.h"
#include "VQMAdvisors/Residents/cVQMMyStreetZellInputControl.h"
#include "VQMAdvisors/Residents/cVQMMyZellBalloonAdvice.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMLib/Windows/cWLCursor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The packaged advisor script holds the street resident once, as advisor
// 30, with one balloon advice whose trigger holds and whose picture is the
// street resident's balloon picture.
TEST(GameDataStreetResident, TheAdvisorScriptHoldsTheStreetResidentWithOneBalloonThatHolds)
{
    cJXAutoRefCount<cKZLua> lua(new cKZLua);
    ASSERT_TRUE(lua->Open(0x7E));
    ASSERT_EQ(lua->DoString(GameDataFolder::AdvisorScript().c_str()), 0);
    const std::string check =
        "local street, balloons = 0, 0\n"
        "for _, a in ipairs(advisors) do\n"
        "  if a.class_id == 0x0BF606A5 then street = street + 1 assert(a.id == 30) end end\n"
        "for _, v in ipairs(advices) do\n"
        "  if v.type == 30 then\n"
        "    balloons = balloons + 1\n"
        "    assert(v.class_id == 0x6B70EFAD and v.balloon_icon1 == " +
        std::to_string(GameDataFolder::kStreetBalloonIcon) +
        ")\n"
        "    assert(loadstring('return ' .. v.trigger)())\n"
        "  end end\n"
        "assert(street == 1 and balloons == 1)";
    EXPECT_EQ(lua->DoString(check.c_str()), 0);
    lua->Close();
}

namespace
{
// Takes over the one reference a loader hands out.
cJXAutoRefCount<cIHBBuffer> AdoptPicture(cIHBBuffer* loaded)
{
    cJXAutoRefCount<cIHBBuffer> held(loaded);
    if (loaded)
        loaded->Release();
    return held;
}

// Whether the pixel shows the colour, allowing for a screen of 16-bit
// colour, which keeps five or six bits of each channel.
bool Shows(cIHBBuffer& image, uint32 x, uint32 y, uint32 rgb)
{
    uint8 channels[3] = {};
    image.ConvertNativeValueToRGB(image.GetPixel(x, y), channels[0], channels[1], channels[2]);
    for (int i = 0; i < 3; ++i)
        if (std::abs(int32(channels[i]) - int32((rgb >> (16 - 8 * i)) & 0xFF)) > 8)
            return false;
    return true;
}

// The street resident's portrait, as the resident hands it to what shows it.
cIHBBuffer* StreetResidentPortrait()
{
    cJXAutoRefCount<cVQMMyStreetZell> street(new cVQMMyStreetZell);
    cIHBBuffer* portrait = nullptr;
    return street->GetBitmapBuffer(&portrait) ? portrait : nullptr;
}

// The balloon's picture, loaded the way the balloon advice loads it.
cIHBBuffer* StreetBalloonPicture()
{
    cWLBuffer icon(cWLBuffer::kImageResourceType, cVQMMyZellBalloonAdvice::kIconGroup,
                   GameDataFolder::kStreetBalloonIcon, cHBBufferColorType::kColorTypeScreen, false);
    cIHBBuffer* picture = icon.Load() ? icon.GetBuffer() : nullptr;
    if (picture)
        picture->AddRef();
    return picture;
}

// The package's pictures read as the game reads them, through WL::spRM.
bool ReadPicturesFrom(cWrittenDataPackage& data)
{
    WL::spRM = data.Manager();
    return data.Manager()->RegisterObjectFactory(0xA2FFB5D3, cWLBuffer::kImageResourceType,
                                                 cJXAutoRefCount<cHBPictavoFactory>(new cHBPictavoFactory));
}

// The picture behind a resident's residence callout.
cIHBBuffer* ResidenceCallout()
{
    return LoadBuffer(0x46A006B0, 0x14416190);
}
} // namespace

// Each picture reads back through the reader that shows it in the game; the
// portrait and the balloon's picture are squares of their own colour.
TEST(GameDataStreetResidentPackage, ThePortraitTheBalloonAndTheResidenceCalloutReadBack)
{
    cWrittenDataPackage data("-street-resident", "UserInterface.dat");
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    ASSERT_TRUE(ReadPicturesFrom(data));
    const struct
    {
        const char* name;
        cIHBBuffer* (*load)();
        // 0 when the picture is not a square of one colour.
        uint32 squareRGB;
    } cases[] = {
        {"portrait", StreetResidentPortrait, GameDataFolder::kStreetResidentPortraitRGB},
        {"balloon picture", StreetBalloonPicture, GameDataFolder::kStreetBalloonIconRGB},
        {"residence callout", ResidenceCallout, 0},
    };
    for (const auto& c : cases)
    {
        const cJXAutoRefCount<cIHBBuffer> picture = AdoptPicture(c.load());
        ASSERT_TRUE(picture) << c.name;
        EXPECT_GT(picture->Width(), 0u) << c.name;
        EXPECT_GT(picture->Height(), 0u) << c.name;
        if (!c.squareRGB)
            continue;
        EXPECT_EQ(picture->Width(), picture->Height()) << c.name;
        EXPECT_TRUE(Shows(*picture, 0, 0, c.squareRGB)) << c.name;
        EXPECT_TRUE(Shows(*picture, picture->Width() - 1, picture->Height() - 1, c.squareRGB)) << c.name;
    }
    WL::spRM = nullptr;
}

// The call-out boxes beside the cursor, over a resident's home and under a
// tip all draw from the one picture under the callout key: an atlas of five
// by five tiles, the box's frame and fills in its first four columns and
// rows, the arrows on see-through magenta in the last. A picture of another
// shape under that key, or fills of more than one colour, draw every box in
// patches.
TEST(GameDataStreetResidentPackage, TheResidenceCalloutSharesTheCalloutBoxesAtlas)
{
    cWrittenDataPackage data("-callout-atlas", "UserInterface.dat");
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    ASSERT_TRUE(ReadPicturesFrom(data));
    const cJXAutoRefCount<cIHBBuffer> atlas = AdoptPicture(ResidenceCallout());
    WL::spRM = nullptr;
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->Width(), atlas->Height());
    ASSERT_EQ(atlas->Width() % 5, 0u);
    const uint32 tile = atlas->Width() / 5;
    const auto middleOf = [tile](uint32 column) { return column * tile + tile / 2; };
    // One fill inside the frame: the top edge's, the title band's and the
    // body's, since a box without a title fills the top rows behind its
    // text from the title band beside the top edge; and the see-through
    // corner beside the arrows.
    for (const uint32 row : {0u, 1u, 2u})
        for (const uint32 column : {1u, 3u})
            EXPECT_TRUE(Shows(*atlas, middleOf(column), middleOf(row), GameDataFolder::kCalloutRGB))
                << "tile " << column << "," << row;
    EXPECT_TRUE(Shows(*atlas, middleOf(4), middleOf(4), 0xFF00FF));
}

// The street tool's cursors read back in every cursor group, whichever
// cursor type the player picked.
TEST(GameDataStreetResidentPackage, TheStreetToolsCursorsReadBackInEveryCursorGroup)
{
    cWrittenDataPackage data("-street-cursors", "UserInterface.dat");
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    ASSERT_TRUE(data.Start(cJXAutoRefCount<cTestGraphicSystem>(new cTestGraphicSystem)));
    WL::spRM = data.Manager();
    for (const uint32 group : GameDataFolder::kCursorGroups)
        for (const uint32 instance :
             {cVQMMyStreetZellInputControl::kCursor, cVQMMyStreetZellInputControl::kFollowCursor})
        {
            cWLCursor cursor(group, instance);
            ASSERT_NE(cursor.GetCursor(), nullptr) << std::hex << group << " " << instance;
            EXPECT_TRUE(cursor.GetCursor()->IsLoaded()) << std::hex << group << " " << instance;
        }
    WL::spRM = nullptr;
}

namespace
{
struct sVehicleMenuLayouts
{
    static constexpr const char* kSuffix = "-vehicle-menu";
    static constexpr const char* kPackages[] = {"UserInterface.dat"};
};
using GameDataVehicleMenu = tWrittenLayouts<sVehicleMenuLayouts>;
} // namespace

// The resident panel holds the vehicles button, and the menu the city view
// opens for that button holds the ride-along button that starts the street
// resident's tool.
TEST_F(GameDataVehicleMenu, TheVehiclesButtonsMenuHoldsTheRideAlongButton)
{
    const struct
    {
        uint32 layout;
        uint32 windowID;
        uint32 button;
    } cases[] = {
        {0xAA1F1F57, 0xCA1F1D9C, 0xABB27A7A},
        {0x6BB27447, 0x8BB27C12, 0xEBF9E342},
    };
    for (const auto& c : cases)
    {
        cJXAutoRefCount<cIHBWin> window;
        ASSERT_TRUE(
            VQMCreateWindowFromScript(c.layout, mMain, c.windowID, cIHBWin::kIID, window.AsPPVoidParam()) &&
            window)
            << std::hex << c.layout;
        cJXAutoRefCount<cIHBWinBtn> button;
        EXPECT_TRUE(window->GetChildAsRecursive(c.button, cIHBWinBtn::kIID, button.AsPPVoidParam()))
            << std::hex << c.button;
        mManager->DestroyWindow(window);
    }
}
