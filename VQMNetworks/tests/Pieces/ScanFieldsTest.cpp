/*
 * Checks how VQMScanFields splits a comma-separated line into typed fields. A caller passes the
 * text, an array of field kinds and a result array of the same length; the return value counts the
 * leading fields that matched. Tables of input lines cover mixed kinds and the limits of the
 * 32-bit kinds, while direct calls cover where a name ends. Results past the returned count are
 * not compared.
 */
#include "VQMNetworks/Pieces/VQMScanFields.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
using eField = eScanField;
constexpr std::array<eField, 3> kHexDecimalName = {eField::kHex, eField::kDecimal, eField::kName};

struct ScanCase
{
    const char* text;
    // Number of leading fields read; expected values beyond it are placeholders.
    size_t matched;
    uint32 hex;
    uint32 decimal;
    const char* name;
};
} // namespace

TEST(ScanFields, ReadFieldsAsTheLibraryFormatWouldAndStopAtTheFirstMismatch)
{
    const ScanCase cases[] = {
        {"  0x1F , -2 , Road", 3, 0x1F, uint32(-2), "Road"},
        {"1f,+7,x", 3, 0x1F, 7, "x"},
        {"-1, 0, Rail,", 3, 0xFFFFFFFF, 0, "Rail"},
        // More digits than any target holds saturate, then keep the low bits.
        {"123456789ABCDEF0123, 99999999999999999999, a", 3, 0xFFFFFFFF, 0xFFFFFFFF, "a"},
        // A prefix without digits is the number 0 and ends the line.
        {"0x, 1, a", 1, 0, 0, ""},
        {"0xg, 1, a", 1, 0, 0, ""},
        {"10 20", 1, 0x10, 0, ""},
        {"10, , a", 1, 0x10, 0, ""},
        {"10, 5 , ,", 2, 0x10, 5, ""},
        {"", 0, 0, 0, ""},
        {"-", 0, 0, 0, ""},
        {"g", 0, 0, 0, ""},
    };
    for (const ScanCase& c : cases)
    {
        std::array<tScannedField, 3> fields;
        ASSERT_EQ(VQMScanFields(c.text, kHexDecimalName, fields), c.matched) << c.text;
        // A number field must leave its name empty and a name field must leave its number 0, so
        // the unused half is compared too.
        const tScannedField expected[3] = {{c.hex, ""}, {c.decimal, ""}, {0, c.name}};
        for (size_t i = 0; i < c.matched; ++i)
        {
            EXPECT_EQ(fields[i].mNumber, expected[i].mNumber) << c.text << " field " << i;
            EXPECT_EQ(fields[i].mName, expected[i].mName) << c.text << " field " << i;
        }
    }
}

TEST(ScanFields, NamesStopAtTheirWidthSpacesAndCommas)
{
    constexpr std::array<eField, 2> kNameHex = {eField::kName, eField::kHex};
    std::array<tScannedField, 2> fields;
    EXPECT_EQ(VQMScanFields(" Ground\tHighway , 5", kNameHex, fields), 2u);
    EXPECT_EQ(fields[0].mName, "Ground\tHighway");
    // The space ends the name, and the scan then meets "W" where a comma is due, so the count
    // stays 1. The tab above stays inside its name.
    EXPECT_EQ(VQMScanFields("One Way, 5", kNameHex, fields), 1u);
    EXPECT_EQ(fields[0].mName, "One");

    const std::string wide(kScanNameWidth, 'n');
    EXPECT_EQ(VQMScanFields(wide + ",7", kNameHex, fields), 2u);
    EXPECT_EQ(fields[0].mName, wide);
    EXPECT_EQ(fields[1].mNumber, 7u);
    // One character over the width: the name takes the first kScanNameWidth characters and the
    // leftover "n" stands where the comma should be.
    EXPECT_EQ(VQMScanFields(wide + "n,7", kNameHex, fields), 1u);
    EXPECT_EQ(fields[0].mName, wide);
}

TEST(ScanFields, ThirtyTwoBitKindsRefuseWhatTheirTargetCannotHold)
{
    struct BoundedCase
    {
        eField kind;
        const char* text;
        bool matched;
        uint32 number;
    };
    // kInteger32 takes its base from the prefix and accepts -2147483648 to 4294967295. Octal
    // 040000000000 is 4 * 8^10 = 4294967296, one too many.
    const BoundedCase cases[] = {
        {eField::kInt32, "2147483647", true, 0x7FFFFFFF},
        {eField::kInt32, "-2147483648", true, 0x80000000},
        {eField::kInt32, "2147483648", false, 0},
        {eField::kInt32, "-2147483649", false, 0},
        {eField::kInt32, "99999999999999999999999", false, 0},
        {eField::kHex32AfterPrefix, "0x 1f", true, 0x1F},
        {eField::kHex32AfterPrefix, "0x0x1f", true, 0x1F},
        {eField::kHex32AfterPrefix, "1f", false, 0},
        {eField::kHex32AfterPrefix, "0X1f", false, 0},
        {eField::kHex32AfterPrefix, "0x100000000", false, 0},
        {eField::kInteger32, "010", true, 8},
        {eField::kInteger32, "0x10", true, 16},
        {eField::kInteger32, "-10", true, uint32(-10)},
        {eField::kInteger32, "0", true, 0},
        {eField::kInteger32, "4294967295", true, 0xFFFFFFFF},
        {eField::kInteger32, "-2147483648", true, 0x80000000},
        {eField::kInteger32, "4294967296", false, 0},
        {eField::kInteger32, "-0x80000001", false, 0},
        {eField::kInteger32, "040000000000", false, 0},
        {eField::kInteger32, "x", false, 0},
    };
    for (const BoundedCase& c : cases)
    {
        const std::array<eField, 1> kinds = {c.kind};
        std::array<tScannedField, 1> fields;
        // A refused value gives a count of 0, not a saturated number.
        ASSERT_EQ(VQMScanFields(c.text, kinds, fields), c.matched ? 1u : 0u) << c.text;
        if (c.matched)
        {
            EXPECT_EQ(fields[0].mNumber, c.number) << c.text;
        }
    }
}
