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
    EXPECT_EQ(VQMScanFields("One Way, 5", kNameHex, fields), 1u);
    EXPECT_EQ(fields[0].mName, "One");

    const std::string wide(kScanNameWidth, 'n');
    EXPECT_EQ(VQMScanFields(wide + ",7", kNameHex, fields), 2u);
    EXPECT_EQ(fields[0].mName, wide);
    EXPECT_EQ(fields[1].mNumber, 7u);
    EXPECT_EQ(VQMScanFields(wide + "n,7", kNameHex, fields), 1u);
    EXPECT_EQ(fields[0].mName, wide);
}
