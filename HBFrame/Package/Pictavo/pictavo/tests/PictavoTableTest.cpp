/*
 * Exercises codec lookup by extension, selection by index and scoring by content, along with the
 * basic stream calls. The selected codec is state shared by the PICTAVO calls, and PICTAVO_find
 * changes it too, so the tests set it again before a check that depends on it.
 */
#include "HBFrame/Package/Pictavo/pictavo/PictavoTable.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"
#include "HBFrame/Package/Pictavo/pictavo/tests/PictavoTestStream.h"

#include <gtest/gtest.h>

TEST(PictavoTable, FindsTheCodecOwningAnExtension)
{
    struct Case
    {
        const char* text;
        int codec;
    };
    // Letter case is ignored, one leading dot or plus is skipped, and a question mark ends the
    // extension. A partial name, a space or a second dot finds nothing.
    const Case cases[] = {{"PNG", kPictavoPNG},     {".png", kPictavoPNG},   {"+png", kPictavoPNG},
                          {"png?x=1", kPictavoPNG}, {"pn", kPictavoNull},    {"", kPictavoNull},
                          {" png", kPictavoNull},   {"..png", kPictavoNull}, {"JPG", kPictavoJPEG}};
    for (const Case& c : cases)
    {
        // Starting from PNG shows that a failed lookup selects the null codec and does not leave
        // the earlier selection in place.
        PICTAVO_set(kPictavoPNG);
        EXPECT_EQ(PICTAVO_find(c.text), c.codec) << c.text;
        EXPECT_EQ(PICTAVO_get(), c.codec) << c.text;
    }
    // The optional second argument receives the position of the matched extension within its
    // codec's own list.
    int slot = -1;
    EXPECT_EQ(PICTAVO_find("jpeg", &slot), kPictavoJPEG);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(PICTAVO_find(".JFIF", &slot), kPictavoJPEG);
    EXPECT_EQ(slot, 2);
}

TEST(PictavoTable, SelectsTheNullCodecOutsideTheTable)
{
    EXPECT_EQ(PICTAVO_count(), kPictavoSlots);
    // The first value is one past the last valid index, the second one below the first.
    for (int index : {kPictavoSlots, -1})
    {
        PICTAVO_set(kPictavoPNG);
        PICTAVO_set(index);
        EXPECT_EQ(PICTAVO_get(), 0) << index;
    }
    PICTAVO_set(0);
    GABOUT* about = PICTAVO_about();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->code, 0x4E554C4Cu);
    EXPECT_STREQ(about->shortName, "Null");
    // The caller owns the record from PICTAVO_about and releases it with gfree.
    gfree(about);
}

TEST(PictavoTable, ShapeContainerStartScoresNothingByContent)
{
    std::vector<uint8> bytes(32, 0);
    bytes[0] = 0x53, bytes[1] = 0x48, bytes[2] = 0x50, bytes[3] = 0x49;
    cPictavoTestStream file;
    GSTREAM* stream = file.OpenToRead(bytes);
    for (int codec = 0; codec < PICTAVO_count(); ++codec)
    {
        PICTAVO_set(codec);
        EXPECT_EQ(PICTAVO_is(stream), 0) << codec;
    }
}

TEST(PictavoStream, ReadsSeeksAndRefusesNegativeLengths)
{
    cPictavoTestStream file;
    GSTREAM* stream = file.OpenToRead({1, 2, 3, 4, 5});
    uint8 buffer[8] = {};
    EXPECT_EQ(gread(stream, buffer, -1), 0);
    EXPECT_EQ(glen(stream), 5);
    EXPECT_TRUE(gseek(stream, 3));
    EXPECT_EQ(gtell(stream), 3);
    // From position 3 only two of the five bytes remain, so a request for 8 returns 2 and the
    // buffer starts with the value 4.
    EXPECT_EQ(gread(stream, buffer, 8), 2);
    EXPECT_EQ(buffer[0], 4);
    EXPECT_EQ(gwrite(stream, buffer, -5), 0);
    EXPECT_EQ(galloc(-2), nullptr);
    EXPECT_TRUE(gfree(nullptr));
}
