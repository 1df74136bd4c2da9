/*
 * Builds polygon outlines and text tickers from tags and checks which attribute values they accept
 * and in what order these take effect. An outline is read through its own getters, whereas a
 * ticker is a recording one whose mMessages keeps each message with the colours and the ID it got.
 * Incomplete values are mixed in with good ones to show that they are skipped without disturbing
 * their neighbours.
 */
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/tests/EntryFamilyTestBed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using OutlineTickerFamiliesTest = EntryFamilyTestBed;
using tMessage = cRecordingWinTextTicker::tNotedMessage;

// Makes the points (0,0), (1,2), (2,4) and so on, so the extent of the polygon tells how many
// points were kept.
std::string Nodes(int count)
{
    std::string nodes;
    for (int n = 0; n < count; ++n)
        nodes += "node=\"(" + std::to_string(n) + "," + std::to_string(n * 2) + ")\" ";
    return nodes;
}

TEST_F(OutlineTickerFamiliesTest, OutlineTakesItsPolygonAndFitsToIt)
{
    struct Case
    {
        std::string attributes;
        int vertices;
        int32 width;
        int32 height;
    };
    // node="(1)" has one coordinate and is skipped, leaving four vertices. Of the 40 generated
    // points 32 are kept; the last is (31,62), which gives the width 31 and the height 62.
    const Case cases[] = {
        {"node=\"(0,0)\" node=\"(100,0)\" node=\"(1)\" node=\"(100,50)\" node=\"(0,50)\"", 4, 100, 50},
        {Nodes(40), 32, 31, 62},
    };
    // Without "area", which the common keywords apply after the family.
    for (const Case& c : cases)
    {
        auto* outline = Build<cHBWinOutline>("<LEGACY clsid=HBWinOutline id=1 " + c.attributes + ">");
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->GetPolyCount(), c.vertices);
        EXPECT_EQ(outline->GetW(), c.width);
        EXPECT_EQ(outline->GetH(), c.height);
        built.clear();
    }
}

TEST_F(OutlineTickerFamiliesTest, OutlineStylesAddUpAndColoursStayRGB)
{
    // style=normal has to leave the same flags as a tag with no style at all, which is compared
    // further down.
    auto* plain = Tag<cHBWinOutline>("HBWinOutline", "style=normal");
    ASSERT_NE(plain, nullptr);
    const uint32 made = plain->GetFlags();
    built.clear();

    auto* outline =
        Tag<cHBWinOutline>("HBWinOutline", "style=sunken style=fill colordark=(1,2,3) colorlight=(4,5)");
    ASSERT_NE(outline, nullptr);
    // Both style words count: the flags hold the two together instead of just the last one.
    EXPECT_EQ(outline->GetFlags(), 0x22u);
    uint8 rgb[3] = {};
    outline->GetColor(cIHBWinOutline::kColorDark, rgb[0], rgb[1], rgb[2]);
    EXPECT_EQ(std::vector<uint8>(rgb, rgb + 3), (std::vector<uint8>{1, 2, 3}));
    uint8 light[3] = {};
    uint8 madeLight[3] = {};
    outline->GetColor(cIHBWinOutline::kColorLight, light[0], light[1], light[2]);
    plain = Tag<cHBWinOutline>("HBWinOutline", "");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetFlags(), made) << "a tag without a style keeps the outline's flags";
    plain->GetColor(cIHBWinOutline::kColorLight, madeLight[0], madeLight[1], madeLight[2]);
    EXPECT_EQ(std::vector<uint8>(light, light + 3), std::vector<uint8>(madeLight, madeLight + 3))
        << "an incomplete colour is ignored";
}

// Colour words colour the messages after them; a message holding a number
// and a colour missing a number are passed over.
TEST_F(OutlineTickerFamiliesTest, TickerMessagesTakeTheColoursBeforeThem)
{
    auto* ticker = Tag<cRecordingWinTextTicker>(
        "HBWinTextTicker", "speed=3 frequency=40 message=\"A\" forecolor=(255,0,0) message=12 message=\"B\" "
                           "bkgcolor=(0,0,255) forecolor=(0,255) message=\"C\"");
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->GetSpeed(), 3u);
    EXPECT_EQ(ticker->GetFrequency(), 40u);
    ASSERT_EQ(ticker->mMessages.size(), 3u);
    // "A" comes before any colour and gets the defaults. "B" follows the red forecolor. "C" keeps
    // that red, because (0,255) is incomplete, and adds the blue background.
    const std::vector<std::tuple<std::string, uint32, uint32>> expected = {
        {"A", 0xFFFFFFFF, 0}, {"B", 0xFFFF0000, 0}, {"C", 0xFFFF0000, 0xFF0000FF}};
    for (size_t n = 0; n < expected.size(); ++n)
    {
        const tMessage& message = ticker->mMessages[n];
        EXPECT_EQ(std::make_tuple(message.text, message.textColor, message.backgroundColor), expected[n]);
        // An ID of 0 is how the ticker reports a refused message, so being noted is not enough.
        EXPECT_NE(message.id, 0u) << "the ticker refused " << message.text;
    }
}

// A font named by text is no system font: the ticker gets the default font,
// without which it would keep none of its messages, and the name is still
// recorded.
TEST_F(OutlineTickerFamiliesTest, TickerWithAFontNamedByTextKeepsItsMessages)
{
    auto* ticker = Tag<cRecordingWinTextTicker>("HBWinTextTicker", "font=\"Headline\" message=\"News\"");
    ASSERT_NE(ticker, nullptr);
    ASSERT_EQ(ticker->mMessages.size(), 1u);
    EXPECT_NE(ticker->mMessages[0].id, 0u);
    cJXString name;
    ASSERT_TRUE(Param(ticker, kParamFontSlot)->GetValString(name));
    EXPECT_STREQ(name.ToChar(), "Headline");
}
} // namespace
