/*
 * Checks how sign text is built from single UTF-8 bytes and from pastes. Both routes drop
 * malformed bytes and stop at 33 characters, and they differ in how text arrives: TypeByte holds
 * back an unfinished character, while Append takes a whole string.
 */
#include "VQM000App/CityView/LabelTools/cVQMSignTextEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string TypedSignText(const std::string& bytes)
{
    cVQMSignTextEntry entry;
    for (char byte : bytes)
        entry.TypeByte(byte);
    return entry.Text();
}

std::string RepeatedSignText(const std::string& character, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += character;
    return text;
}
} // namespace

TEST(SignTextEntry, TypedBytesJoinTheTextOnlyAsWholeWellFormedCharacters)
{
    struct Case
    {
        const char* name;
        std::string typed;
        std::string text;
    };
    // Some literals are split because a hex escape swallows any hex digits after it: "\x80b" would
    // be read as one escape. C0 AF is a two-byte form of '/', and ED A0 80 would decode to U+D800;
    // UTF-8 allows neither.
    const Case cases[] = {
        {"plain ASCII", "Main St", "Main St"},
        {"a two-byte character", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"a four-byte character", "\xF0\x9F\x8F\xA0!", "\xF0\x9F\x8F\xA0!"},
        {"a stray follow byte",
         "a\x80"
         "b",
         "ab"},
        {"an overlong encoding",
         "\xC0\xAF"
         "x",
         "x"},
        {"a surrogate half",
         "\xED\xA0\x80"
         "y",
         "y"},
        {"a lead byte cut short by ASCII",
         "\xC3"
         "z",
         "z"},
        {"a lead byte cut short by another lead", "\xE2\x82\xC3\xA9", "\xC3\xA9"},
        {"bytes that lead nothing",
         "\xF8\x88\x80\x80\x80\xFF"
         "k",
         "k"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedSignText(c.typed), c.text) << c.name;
}

TEST(SignTextEntry, ATwoByteCharacterAppearsOnlyAfterItsSecondByte)
{
    cVQMSignTextEntry entry;
    // False reports that the text did not change; the lead byte is held until the next one
    // arrives.
    EXPECT_FALSE(entry.TypeByte('\xC3'));
    EXPECT_EQ(entry.Text(), "");
    EXPECT_TRUE(entry.TypeByte('\xA9'));
    EXPECT_EQ(entry.Text(), "\xC3\xA9");
}

TEST(SignTextEntry, TheTextKeepsItsFirst33Characters)
{
    EXPECT_EQ(TypedSignText(std::string(40, 'x')), std::string(33, 'x'));
    // 20 letters leave room for 13 two-byte characters, which makes 33 characters in 46 bytes.
    EXPECT_EQ(TypedSignText(std::string(20, 'a') + RepeatedSignText("\xC3\xA9", 20)),
              std::string(20, 'a') + RepeatedSignText("\xC3\xA9", 13))
        << "the limit counts characters, not bytes";
}

TEST(SignTextEntry, PastedLineFeedsAreDroppedButCountTowardTheLimit)
{
    cVQMSignTextEntry entry;
    // The limit cuts before the line feeds go: 6 characters plus 27 of the 'e's make 33, and
    // dropping 2 feeds leaves 31. The next paste therefore has room for two.
    entry.Append("ab\ncd\n" + std::string(40, 'e'));
    EXPECT_EQ(entry.Text(), "abcd" + std::string(27, 'e'));
    entry.Append("more");
    EXPECT_EQ(entry.Text(), "abcd" + std::string(27, 'e') + "mo") << "a later paste counts the text it finds";
}

TEST(SignTextEntry, PastedMalformedBytesAreDroppedAndTheRestKept)
{
    cVQMSignTextEntry entry;
    // FF can't start a character and C3 is cut short by the bracket, which is itself kept.
    entry.Append("a\xFF\xC3(b\xE2\x82\xAC");
    EXPECT_EQ(entry.Text(), "a(b\xE2\x82\xAC");
}

TEST(SignTextEntry, BackspaceRemovesAWholeCharacterAndRevertRestoresTheStart)
{
    cVQMSignTextEntry entry;
    entry.Begin("Elm");
    entry.Append("\xE2\x82\xAC");
    // One call takes off all three bytes of the euro sign.
    EXPECT_TRUE(entry.Backspace());
    EXPECT_EQ(entry.Text(), "Elm");
    entry.Append("wood");
    entry.Revert();
    EXPECT_EQ(entry.Text(), "Elm");
    entry.Clear();
    EXPECT_FALSE(entry.Backspace());
}
