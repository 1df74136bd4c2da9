#include "HBFrame/Jaxell/Text/JXLineBreak.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
uint32 WordLength(const std::u16string& text)
{
    return UTF16GetWord(reinterpret_cast<const uint16*>(text.data()), uint32(text.size()));
}

int CountForbidden(bool (*allowed)(uint32))
{
    int count = 0;
    for (uint32 unit = 0; unit < 0x10000; ++unit)
        count += !allowed(unit);
    return count;
}
} // namespace

TEST(LineBreak, KinsokuTablesHoldTheirDistinctUnits)
{
    EXPECT_EQ(CountForbidden(UTF16IsAllowedToBeginLine), 223);
    EXPECT_EQ(CountForbidden(UTF16IsAllowedToEndLine), 28);
    for (uint32 unit : {0x002Eu, 0x0029u, 0x00B0u, 0x3002u, 0xFE56u, 0xD3F0u})
        EXPECT_FALSE(UTF16IsAllowedToBeginLine(unit)) << std::hex << unit;
    for (uint32 unit : {0x0024u, 0x0028u, 0x300Cu, 0x2035u, 0xFFE5u})
        EXPECT_FALSE(UTF16IsAllowedToEndLine(unit)) << std::hex << unit;
    EXPECT_TRUE(UTF16IsAllowedToBeginLine('a'));
    EXPECT_TRUE(UTF16IsAllowedToEndLine('a'));
    EXPECT_TRUE(UTF16IsAllowedToBeginLine(0x1002E));
}

TEST(LineBreak, WordLengths)
{
    struct
    {
        std::u16string text;
        uint32 expected;
    } const cases[] = {
        {u"", 0},
        {u"a", 1},
        {u"word  next", 6},
        {u"\u4E00\u4E8C", 1},
        {u"\u4E00\u3002", 2},
        {u"\u300C\u4E00", 2},
        {u"\nab", 1},
        {u"ab\n", 2},
        {u"\r\n", 1},
        {u"\u0E01\u0E46\u0E01", 2},
        {u"\u0E46abc", 1},
        {u"a-b", 2},
        {u"a\u2003b", 2},
        {u"ab\tc", 3},
        {u"a\u0E01b c", 4},
        {u"end.", 4},
        {u"( a", 2},
        {u"abc", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordLength(c.text), c.expected) << c.text.size();
}
