/*
 * Checks how Thai text is classed, stacked and grouped into units that belong together. The first
 * tests take single code points and their neighbours: class, decoration mark, stacking level. The
 * later ones measure whole groups in 16-bit units or in UTF-8 bytes, forward from the start of a
 * text and backward from its end. The two directions need not agree, since they can meet different
 * groups and treat SARA AM differently.
 */
#include "HBFrame/Jaxell/Text/JXThai.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr uint16 kKoKai = 0x0E01;
constexpr uint16 kSaraAm = 0x0E33;
constexpr uint16 kSaraAa = 0x0E32;
constexpr uint16 kSaraI = 0x0E34;
constexpr uint16 kSaraU = 0x0E38;
constexpr uint16 kSaraA = 0x0E30;
constexpr uint16 kMaiEk = 0x0E48;
constexpr uint16 kMaiTho = 0x0E49;

struct sClusterCase
{
    std::vector<uint16> units;
    // May be smaller than the number of units, so that a case can place a unit beyond the end the
    // function is told about.
    uint32 count;
    uint32 expected;
};
} // namespace

TEST(Thai, ClassesCoverTheBlockAndNothingElse)
{
    // 0x10E01 has the same low 16 bits as KO KAI (0x0E01), so its class 0 shows that the unit is
    // not cut to 16 bits before the lookup.
    struct
    {
        uint32 unit;
        int32 type;
    } const cases[] = {
        {0x0E01, 1},  {0x0E24, 5},  {0x0E26, 5}, {0x0E2E, 1},  {0x0E2F, 17}, {0x0E30, 3},  {0x0E31, 14},
        {0x0E33, 3},  {0x0E35, 15}, {0x0E3A, 8}, {0x0E3B, 0},  {0x0E3F, 17}, {0x0E44, 2},  {0x0E45, 4},
        {0x0E46, 17}, {0x0E47, 11}, {0x0E4B, 9}, {0x0E4D, 10}, {0x0E4E, 12}, {0x0E50, 16}, {0x0E5B, 17},
        {0x0E5C, 0},  {0x0E00, 0},  {0x0E80, 0}, {0x0041, 0},  {0x10E01, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UTF16GetThaiCharType(c.unit), c.type) << std::hex << c.unit;
    EXPECT_TRUE(UTF16IsThaiChar(0x0E7F));
    EXPECT_FALSE(UTF16IsThaiChar(0x0E80));
}

TEST(Thai, DecorationMarksAreExactlyTheSixteen)
{
    int count = 0;
    // Runs over all 16-bit values, so a mark recognised by mistake outside the Thai block would
    // also change the total.
    for (uint32 unit = 0; unit < 0x10000; ++unit)
        count += UTF16IsThaiDecorationChar(unit);
    EXPECT_EQ(count, 16);
    EXPECT_TRUE(UTF16IsThaiDecorationChar(0x0E31));
    EXPECT_TRUE(UTF16IsThaiDecorationChar(0x0E4E));
    EXPECT_FALSE(UTF16IsThaiDecorationChar(kSaraAm));
    EXPECT_FALSE(UTF16IsThaiDecorationChar(0x0E46));
}

TEST(Thai, ClusterLengthJoinsMarksAndSaraAm)
{
    // A group is a base, the marks on it and at most one SARA AM: KO KAI with two SARA AM has
    // length 2, and the second starts anew. SARA AA does not join, so KO KAI before it stands
    // alone.
    const sClusterCase cases[] = {
        {{}, 0, 0},
        {{kKoKai}, 1, 1},
        {{kKoKai, kMaiEk, kSaraAm}, 3, 3},
        {{kKoKai, kMaiTho, 'a'}, 3, 2},
        {{kKoKai, kSaraAa}, 2, 1},
        {{kKoKai, kSaraAm, kSaraAm}, 3, 2},
        {{kKoKai, kMaiEk}, 2, 2},
        {{kKoKai, kSaraI, kMaiEk}, 3, 3},
        {{kKoKai, kSaraI, kMaiEk, kSaraAm}, 4, 4},
        {{kKoKai, kSaraI, kMaiEk, 'a'}, 4, 3},
        // The fourth unit lies beyond count and must not be read.
        {{kKoKai, kSaraI, kMaiEk, kSaraAm}, 3, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UTF16ThaiCharGroupLength(c.units.data(), c.count), c.expected);
}

TEST(Thai, StackingLevels)
{
    // The level depends on both neighbours. MAI EK on KO KAI has level 3, but 2 if SARA AM
    // follows, the same as on SARA I. On SARA A, which carries no mark, it gets 0.
    struct
    {
        uint32 mark, base, next;
        int32 level;
    } const cases[] = {
        {kSaraU, kKoKai, 0, 5},  {kSaraU, kSaraA, 0, 0},       {0x0E3A, kKoKai, 0, 5},
        {kSaraI, kKoKai, 0, 3},  {kSaraI, kSaraU, 0, 0},       {0x0E4E, kKoKai, 0, 3},
        {kMaiEk, kSaraI, 0, 2},  {kMaiEk, kKoKai, kSaraAm, 2}, {kMaiEk, kKoKai, 0, 3},
        {kMaiEk, kSaraU, 0, 3},  {kMaiEk, kSaraA, 0, 0},       {0x0E4C, 0x0E39, 0, 3},
        {0x0E47, 0x0E35, 0, 2},  {0x0E4D, kSaraA, 0, 0},       {kSaraAm, kKoKai, 0, 4},
        {kSaraAm, kMaiEk, 0, 4}, {kSaraAm, kSaraA, 0, 0},      {'a', kSaraA, 0, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UTF16GetThaiCharLevel(c.mark, c.base, c.next), c.level)
            << std::hex << c.mark << " on " << c.base;
}

TEST(Thai, ComposedCharactersInUTF16)
{
    struct
    {
        std::vector<uint16> units;
        // SARA AM joins only in the forward direction: after KO KAI, forward gives 2 and backward
        // 1. For 'a' with MAI EK it is the reverse: forward stops after the letter with 1,
        // backward takes the mark and its base with 2.
        uint32 forward, backward;
    } const cases[] = {
        {{kKoKai, kMaiEk}, 2, 2},  {{kKoKai, kSaraAm}, 2, 1}, {{kKoKai, kSaraI, kMaiEk}, 3, 3},
        {{'a', kMaiEk}, 1, 2},     {{kMaiEk, kMaiEk}, 2, 2},  {{kKoKai, 'a'}, 1, 1},
        {{0x00E9, kSaraAa}, 1, 1},
    };
    for (const auto& c : cases)
    {
        const uint32 count = uint32(c.units.size());
        EXPECT_EQ(GetComposedCharLength(c.units.data(), count, 16), c.forward);
        // The backward call takes a pointer just past the last unit, and count says how many units
        // lie before it.
        EXPECT_EQ(GetPreviousComposedCharLength(c.units.data() + count, count, 16), c.backward);
    }
    // With count 0 nothing is read, so a null pointer is allowed.
    EXPECT_EQ(GetComposedCharLength(nullptr, 0, 16), 0u);
    EXPECT_EQ(GetPreviousComposedCharLength(nullptr, 0, 16), 0u);
}

TEST(Thai, ComposedCharactersInUTF8)
{
    struct
    {
        // Lengths are in bytes here, and a Thai character takes three: KO KAI, MAI EK and SARA AM
        // make 9 forward, while backward gives the 3 of SARA AM alone. For 'a' with MAI EK,
        // backward gives 3 + 1 = 4.
        std::string text;
        uint32 forward, backward;
    } const cases[] = {
        {"\xE0\xB8\x81\xE0\xB8\xB3", 6, 3},             // KO KAI, SARA AM
        {"\xE0\xB8\x81\xE0\xB9\x88\xE0\xB8\xB3", 9, 3}, // KO KAI, MAI EK, SARA AM
        {"\xE0\xB8\x81\xE0\xB9\x88", 6, 6},             // KO KAI, MAI EK
        {"a\xE0\xB9\x88", 1, 4},                        // a, MAI EK
        {"\xC3\xA9\xC3\xA9", 2, 2},
        {"a", 1, 1},
        // A cut-off mark is measured as the bytes that are there.
        {"\xE0\xB8\x81\xE0\xB9", 3, 2},
    };
    for (const auto& c : cases)
    {
        const uint32 length = uint32(c.text.size());
        EXPECT_EQ(GetComposedCharLength(c.text.data(), length, 8), c.forward) << c.text;
        EXPECT_EQ(GetPreviousComposedCharLength(c.text.data() + length, length, 8), c.backward) << c.text;
    }
}
