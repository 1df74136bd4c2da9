/*
 * Builds general windows from layout tags and checks their flags, background image, user data,
 * gutters, window procedure and colour bars. The recording class comes from the director of the
 * layout test bed, so no further one is added here. The tests hold one window at a time, always
 * with ID 1, and read it back through getters, raw parameter bytes or the ordered list of noted
 * calls.
 */
#include "HBFrame/Game/HBUIScript/cHBDummyWinProc.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Game/HBUIScript/tests/FamilyTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
struct GeneralWindowFamilyTest : FamilyTestBed
{
    // Drops the previous window first, so that the lookup of ID 1 can only find the new one. A
    // pointer from an earlier call must not be used after this.
    cRecordingWinGen* Window(const std::string& attributes, const char* classWord = "HBWinGen")
    {
        built.clear();
        return Build<cRecordingWinGen>(std::string("<LEGACY clsid=") + classWord + " id=1 " + attributes +
                                       ">");
    }
};

TEST_F(GeneralWindowFamilyTest, FlagKeywordsUnderEitherClassWord)
{
    struct Case
    {
        const char* attributes;
        int flag;
        bool on;
    };
    // Several flags are negative, so "titlebar=no" turns kNoTitleBar on, whereas "moveable=no"
    // turns kMovable off. The last case shows that a quoted "no" is not taken for the word.
    const Case cases[] = {
        {"titlebar=no", cIHBWinGen::kNoTitleBar, true},
        {"titlebar=yes", cIHBWinGen::kNoTitleBar, false},
        {"fill=no", cIHBWinGen::kNoBackground, true},
        {"outline=no", cIHBWinGen::kNoFrame, true},
        {"paint=no", cIHBWinGen::kPaintsNothing, true},
        {"moveable=no", cIHBWinGen::kMovable, false},
        {"sidebar=yes minmaxdisabled=1", cIHBWinGen::kSysButton54Disabled, true},
        {"titlebar=\"no\"", cIHBWinGen::kNoTitleBar, false},
    };
    for (const char* classWord : {"HBWinGen", "VQRWinGen"})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(classWord) + " " + c.attributes);
            cRecordingWinGen* window = Window(c.attributes, classWord);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->GetWinGenFlag(c.flag), c.on);
        }
}

TEST_F(GeneralWindowFamilyTest, BackgroundBlitTypes)
{
    // The windows of the table use this key and get an image; {3,4} further down has none.
    resources->Add(0x1, 0x2, 8, 8);
    struct Case
    {
        const char* attributes;
        cIHBWinGen::BGBltType type;
    };
    const Case cases[] = {
        {"blttype=5", cIHBWinGen::kBGStretched},
        {"blttype=edge", cIHBWinGen::kBGEdge},
        {"blttype=tiled", cIHBWinGen::kBGTiled},
        {"", cIHBWinGen::kBGTiled},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        cRecordingWinGen* window = Window(std::string("image=\"{1,2}\" ") + c.attributes);
        ASSERT_NE(window, nullptr);
        // The preset differs from the tiled and stretched results, so those cases prove that the
        // getter wrote the type.
        cIHBWinGen::BGBltType type = cIHBWinGen::kBGEdge;
        cIHBBuffer* image = nullptr;
        window->GetBackgroundBitmap(type, image);
        EXPECT_NE(image, nullptr);
        EXPECT_EQ(type, c.type);
        // This parameter holds the full key of type, group and instance, 12 bytes; the image slot
        // checked below holds group and instance only, 8 bytes.
        EXPECT_EQ(BytesParam(window, cHBLegacyControl::kParamBackgroundImageKey),
                  KeyBytes({kScriptImageResourceType, 1, 2}));
    }

    cRecordingWinGen* missing = Window("image=\"{3,4}\" blttype=5");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(BytesParam(missing, kParamImageSlot), KeyBytes({3, 4})) << "kept although it did not load";
    // A key needs two numbers: with one, neither parameter is set, unlike the complete key above
    // that merely fails to load.
    cRecordingWinGen* halfKey = Window("image=\"{1}\"");
    ASSERT_NE(halfKey, nullptr);
    EXPECT_TRUE(BytesParam(halfKey, kParamImageSlot).empty());
    EXPECT_TRUE(BytesParam(halfKey, cHBLegacyControl::kParamBackgroundImageKey).empty());
}

TEST_F(GeneralWindowFamilyTest, UserDataGuttersAndAProcedure)
{
    cRecordingWinGen* window = Window("userdata=77 gutters=(260,3)");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetUserData(), 77u);
    int x = 0, y = 0;
    window->GetGutters(x, y);
    // 260 is 0x104, and its low byte is 4.
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(4, 3)) << "each gutter is an unsigned low byte";
    ASSERT_NE(window->GetWinProc(), nullptr);
    // The tag asks for no procedure, yet the built window has one of the dummy type.
    EXPECT_NE(dynamic_cast<cHBDummyWinProc*>(window->GetWinProc()), nullptr);
}

TEST_F(GeneralWindowFamilyTest, ColourBarsAndDividersInTagOrder)
{
    cRecordingWinGen* window = Window("area=(0,0,200,100) bluebar=\"(7,0,0,50,10)\" divider=\"(8,40)\" "
                                      "bluebar=\"(9,1,2,3)\" divider=\"(10)\" bluebar=\"(11,0,20,50,30)\" "
                                      "divider=\"(12,2147483647)\"");
    ASSERT_NE(window, nullptr);
    // A divider is a colour bar of its own, so the calls are looked up one
    // by one.
    auto position = [window](const std::string& call)
    { return std::find(window->mCalls.begin(), window->mCalls.end(), call) - window->mCalls.begin(); };
    // The noted call has two zeros between the ID and the four rectangle numbers, so
    // "(7,0,0,50,10)" becomes 7, 0, 0 and then 0, 0, 50, 10.
    const auto bar = position("AddColorBar(7,0,0,0,0,50,10)");
    const auto divider = position("AddDividerH(8,40)");
    const auto lastBar = position("AddColorBar(11,0,0,0,20,50,30)");
    EXPECT_LT(bar, divider);
    EXPECT_LT(divider, lastBar);
    // A call that is not found gets the list's size as its position, so this last comparison also
    // proves that all three calls were made.
    EXPECT_LT(lastBar, std::ssize(window->mCalls));
    EXPECT_TRUE(window->CallsOf("AddColorBar(9,").empty()) << "a bar of four numbers is skipped";
    EXPECT_TRUE(window->CallsOf("AddDividerH(10").empty()) << "a divider of one number is skipped";
    // An accepted bar becomes a child window under the record's first number.
    EXPECT_NE(window->GetChildWindowFromID(7), nullptr);
    EXPECT_NE(window->GetChildWindowFromID(11), nullptr);
    EXPECT_EQ(window->GetChildWindowFromID(12), nullptr) << "a divider beyond the coordinates is refused";
}
} // namespace
