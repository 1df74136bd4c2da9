/*
 * Runs the display code against a fake source whose modes and bounds the tests set, then checks
 * the resulting lists, the chosen display and the error codes. The fixture plugs the source in
 * before a test and points the preferences at a scratch folder, so remembered displays stay out of
 * the user's own settings. Most tests fill the source first and then call Initialize, which reads
 * it. Two plain tests check the list building and the pixel depths without the fixture.
 */
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/MacDisplaySource.h"
#include "Platform/Tools/MacPreferences.h"
#include "Platform/Tools/MacResolutionList.h"
#include "Platform/Tools/cMacDisplaySource.h"
#include "Platform/Tools/cSDLDisplaySource.h"
#include "Platform/Tools/tests/FakeDisplaySource.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{
class MacDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        environment.Set("XDG_CONFIG_HOME", folder.Path().c_str());
        MacDisplay::UseDisplaySource(&source);
    }
    // The source is a member of the fixture, while MacDisplay keeps using it through static
    // functions. It must be unplugged here, before the fixture is destroyed.
    void TearDown() override { MacDisplay::UseDisplaySource(nullptr); }

    std::vector<MacResItem> Modes()
    {
        std::vector<MacResItem> list;
        for (int i = 0; i < MacDisplay::GetNumModes(); ++i)
        {
            MacResItem item{};
            MacDisplay::GetNthMode(i, item.width, item.height, item.depth);
            list.push_back(item);
        }
        return list;
    }

    // Relies on GetNthNativeResolution returning false past the last entry to end the loop.
    std::vector<MacResItem> Natives()
    {
        std::vector<MacResItem> list;
        int width, height;
        for (int i = 0; MacDisplay::GetNthNativeResolution(i, width, height); ++i)
            list.push_back({width, height, 32});
        return list;
    }

    ScratchFolder folder;
    ScopedEnvironment environment;
    cFakeDisplaySource source;
};
} // namespace

TEST_F(MacDisplayTest, WideDisplayListsItsModesThenTheStandardSizes)
{
    source.modes = {{1280, 720, 32}, {1920, 1080, 16}, {1680, 1050, 32}, {1920, 1080, 32},
                    {1280, 720, 32}, {1024, 768, 16},  {640, 480, 32},   {2560, 1440, 32}};
    ASSERT_EQ(MacDisplay::Initialize(), 0);
    // The display's modes come first, largest to smallest, then the standard sizes in rising
    // order. The doubled 1280x720 is listed once, 1920x1080 appears at depth 32 although a 16-bit
    // mode came earlier, and 640x480 and 2560x1440 are left out.
    std::vector<MacResItem> expected{{1920, 1080, 32}, {1680, 1050, 32}, {1280, 720, 32}, {800, 600, 32},
                                     {1024, 768, 32},  {1280, 1024, 32}, {1600, 1200, 32}};
    EXPECT_EQ(Modes(), expected);
    // Natives run from smallest to largest. The listed sizes 1024x768, 1280x1024 and 1600x1200 are
    // not among them, but 800x600 is.
    std::vector<MacResItem> natives{{800, 600, 32}, {1280, 720, 32}, {1680, 1050, 32}, {1920, 1080, 32}};
    EXPECT_EQ(Natives(), natives);
    int width = -1, height = -1;
    // Four natives have indexes 0 to 3, so 4 is just past the end. A refused index leaves the
    // outputs alone, hence width is still -1.
    EXPECT_FALSE(MacDisplay::GetNthNativeResolution(4, width, height));
    EXPECT_FALSE(MacDisplay::GetNthNativeResolution(-1, width, height));
    EXPECT_EQ(width, -1);
}

TEST_F(MacDisplayTest, AnOfferedSizeIsListedOnceWhenItFitsTheDisplay)
{
    source.modes = {{1280, 800, 32}};
    source.bounds = {{0, 0, 1280, 800}};
    ASSERT_EQ(MacDisplay::Initialize(), 0);
    const int listed = MacDisplay::GetNumModes();
    EXPECT_TRUE(MacDisplay::OfferResolution(960, 600));
    EXPECT_TRUE(MacDisplay::OfferResolution(960, 600));
    EXPECT_TRUE(MacDisplay::OfferResolution(1280, 800)) << "listed already";
    // A width of 639 is refused as too small, and a height of 801 is one row more than the
    // display's 800.
    EXPECT_FALSE(MacDisplay::OfferResolution(639, 480));
    EXPECT_FALSE(MacDisplay::OfferResolution(1280, 801));
    // Five offers add a single entry: 960x600 counts once, and 1280x800 was there before.
    ASSERT_EQ(MacDisplay::GetNumModes(), listed + 1);
    EXPECT_EQ(Modes().back(), (MacResItem{960, 600, 32}));
    ASSERT_EQ(MacDisplay::Initialize(), 0);
    EXPECT_EQ(MacDisplay::GetNumModes(), listed) << "a new display starts without them";
}

TEST(MacResolutionList, ManySameShapedModesKeepFourIncludingTheSmallest)
{
    std::vector<MacResItem> modes{{3840, 2160, 32}, {2560, 1440, 32}, {1920, 1080, 32},
                                  {1600, 900, 32},  {1366, 768, 32},  {1280, 720, 32}};
    // Six modes of about 16:9 shrink to four. The smallest and the largest must stay; which of the
    // middle ones go is left open.
    auto natives = MacResolutionList::BuildNative(MacResolutionList::Build(modes, 3840, 2160, false));
    ASSERT_EQ(natives.size(), 4u);
    EXPECT_EQ(natives.front(), (MacResItem{1280, 720, 32}));
    EXPECT_EQ(natives.back(), (MacResItem{3840, 2160, 32}));
}

TEST_F(MacDisplayTest, NoModesFailsAndLeavesSetupRefused)
{
    source.modes.clear();
    // MacDisplay's state is static, so an earlier test in the process may have initialized it. A
    // failed Initialize must still leave SetupDisplay refusing.
    EXPECT_EQ(MacDisplay::Initialize(), MacDisplay::kNoUsableMode);
    EXPECT_EQ(MacDisplay::SetupDisplay(true, 800, 600), MacDisplay::kNotInitialized);
}

TEST_F(MacDisplayTest, StaleRememberedDisplayFallsBackToTheMainOne)
{
    source.modes = {{1920, 1080, 32}};
    source.bounds = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case
    {
        int index;
        MacPreferences::Rect rect;
        uint32 id;
    };
    // Index and bounds must both match for a display to be recognised. In the second case index 1
    // exists, but 1600x1200 was remembered and the display is now 1280x1024, so display 0 is
    // taken.
    const Case cases[] = {
        {1, {1920, 0, 1280, 1024}, 1}, // still there
        {1, {1920, 0, 1600, 1200}, 0}, // bounds changed
        {5, {0, 0, 1920, 1080}, 0},    // display gone
    };
    for (const Case& c : cases)
    {
        MacPreferences::PutInteger("display.index", c.index);
        MacPreferences::PutRect("display.rect", c.rect);
        ASSERT_EQ(MacDisplay::Initialize(), 0);
        EXPECT_EQ(MacDisplay::GetDisplayID(), c.id);
        MacPreferences::Rect stored;
        MacPreferences::GetRect("display.rect", stored);
        // Initialize writes the chosen display's bounds back, so after the second case the stored
        // width is 1920 and x is 0. The id serves here as the index into the fake's bounds.
        MacPreferences::Rect expected = source.bounds[c.id];
        EXPECT_EQ(stored.width, expected.width);
        EXPECT_EQ(stored.x, expected.x);
    }
}

TEST_F(MacDisplayTest, ModeComesFromTheDisplayBeforeAWindow)
{
    int width, height, depth;
    MacDisplay::GetCurrentMode(width, height, depth);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    EXPECT_EQ(depth, 32);
}

TEST(SDLDisplaySource, PixelFormatsGiveTheDepthsTheGameKnows)
{
    // Storage size counts, not colour bits: RGB888 fills 32 bits per pixel and RGB555 fills 16.
    // Three-byte RGB24 is neither and gives 0.
    EXPECT_EQ(cSDLDisplaySource::DepthOf(SDL_PIXELFORMAT_RGB888), 32);
    EXPECT_EQ(cSDLDisplaySource::DepthOf(SDL_PIXELFORMAT_ARGB8888), 32);
    EXPECT_EQ(cSDLDisplaySource::DepthOf(SDL_PIXELFORMAT_RGB565), 16);
    EXPECT_EQ(cSDLDisplaySource::DepthOf(SDL_PIXELFORMAT_RGB555), 16);
    EXPECT_EQ(cSDLDisplaySource::DepthOf(SDL_PIXELFORMAT_RGB24), 0);
}
