/*
 * Loads one settings text into the property catalog and checks the entries that come out, then
 * checks the text shown for values under those entries. The catalog is reached through static
 * functions, so the fixture only has to keep its settings file object alive while a test looks up
 * ids. What a test expects follows from the fields of the row with that id, so a changed row can
 * affect several tests. The final test feeds the default value parser directly and needs no
 * catalog.
 */
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMRes/Editors/KZVariantElements.h"
#include "VQMRes/Editors/cKZIngredientsReader.h"
#include "VQMRes/Editors/cKZPropertyValueText.h"
#include "VQMRes/Editors/cKZPropertyView.h"
#include "VQMRes/tests/Editors/IngredientsFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace
{
using tInfo = cKZPropertyCatalog::tPropertyInfo;

// The "Properties" section comes before "Aliases" on purpose: aliases are
// read first whatever the order.
constexpr const char* kCatalog = R"([Properties]
0x10=UINT32,0,,1,"Variable list","Grows",Uint32Text,0,
0x11=SINT16,-3,1 2 3,1,"Three","",Uint32Text,0,
0x12=UINT8,1,2,1,Lot zone,"Zone, as a map",Uint32Text,Uint8Map_12,
0x13=UINT8,1,0,1,Second zone,"",Uint32Text,Uint8Map_12,
0x14=WIDGET,1,0,1,Unknown type,"",Uint32Text,0,
0x15=STRING,2,a,1,Two texts,"",Uint32Text,0,
0x16=UINT32,5000,0,1,Too long,"",Uint32Text,0,
0x17=UINT32,-2147483648,0,1,Most negative,"",Uint32Text,0,
0x18=UINT32,3,1 2 3,0,Never listed,"",Uint32Text,0,
0x19=UINT32,1,7,Lots,Filtered,"",Uint32Text,Uint32Map,
0x1A=SINT32,1,-12,1,"Measured","",Uint32Text,"%d metres",
0x1B=BOOL,3,t 0 True,1,Flags,"",0,0,
0x1C=FLOAT32,1,1.5,1,Real,"",0,0,
0x1D=UINT32,1,5,1,Hostile format,"",0,"%s%n",
0x1E=STRING,1,"hello, world",1,Greeting,"",0,0,
0x1F=UINT32,3,1 2 3,1,Curve,"",0xE8DDA013,0,

[Aliases]
Uint32Text=0xC71E972F
Uint8Map=0x67C3501E
Uint32Map=0xA73A2F21
Lots=4

[ExemplarFilters]
0x6534284A=Lots 8

[Uint8ValueMap_0x000000000000000C]
1=Residential
300="Nothing"

[Uint32ValueMap_0x0000000000000019]
7=Seven
)";

// The id chooses how to show the value, while the value itself comes from the caller, so a test
// can show numbers other than the row's default.
std::string Text(uint32 id, const cIHBVariant& value)
{
    cJXString text;
    cKZPropertyView::GetPropertyValueStr(id, value, text);
    return text.ToChar();
}

// Widens the elements to int64, so lists of different integer types can be compared in the same
// form.
std::vector<int64> Elements(const cJXVariant& value)
{
    std::vector<int64> elements;
    for (uint32 index = 0; index < KZVariantElements::ElementCount(value); ++index)
        elements.push_back(KZVariantElements::ReadInteger(value, index));
    return elements;
}

struct PropertyCatalog : ::testing::Test
{
    // The test framework makes a new fixture for each test, so each one starts from a freshly read
    // catalog.
    cIngredientsFile file{kCatalog};
};

TEST_F(PropertyCatalog, ListsWithoutALengthStartAsOneZeroOrTheirGivenElements)
{
    const tInfo* list = cKZPropertyView::GetPropertyInfo(0x10);
    ASSERT_NE(list, nullptr);
    // The type is the array flag 0x8000 joined with element type 6. An empty default with count 0
    // still gives one element, a zero, rather than an empty array.
    EXPECT_EQ(list->defaultValue.GetType(), 0x8000 | 6);
    EXPECT_EQ(Elements(list->defaultValue), (std::vector<int64>{0}));
    // The count is -3: a minus sign marks a list that can change length, and the three given
    // elements are what it starts with. 0x18 has a plain 3 and is fixed.
    const tInfo* three = cKZPropertyView::GetPropertyInfo(0x11);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->defaultValue.GetType(), 0x8000 | 5);
    EXPECT_EQ(Elements(three->defaultValue), (std::vector<int64>{1, 2, 3}));
    EXPECT_TRUE(cKZPropertyView::IsVariableLengthArray(0x10));
    EXPECT_TRUE(cKZPropertyView::IsVariableLengthArray(0x11));
    EXPECT_FALSE(cKZPropertyView::IsVariableLengthArray(0x18)) << "a fixed count";
    EXPECT_FALSE(cKZPropertyView::IsVariableLengthArray(0x1F)) << "the general curve keeps its pairs";
    EXPECT_FALSE(cKZPropertyView::IsVariableLengthArray(0x99)) << "not in the catalog";
}

TEST_F(PropertyCatalog, DropsEntriesOfUnknownTypesBadTextCountsAndCountsOutOfRange)
{
    // In order: WIDGET is not a known type, a STRING may not have a count of 2, and 5000 and
    // -2147483648 are out of range. The last has no positive counterpart in 32 bits, so it cannot
    // simply be negated to get a length.
    for (const uint32 id : {0x14u, 0x15u, 0x16u, 0x17u})
        EXPECT_EQ(cKZPropertyView::GetPropertyInfo(id), nullptr) << std::hex << id;
    cJXString name;
    cKZPropertyView::GetPropertyNameStr(0x14, name);
    // A dropped entry is treated like an id that was never there, and its name is the id in eight
    // hexadecimal digits.
    EXPECT_STREQ(name.ToChar(), "0x00000014");
}

TEST_F(PropertyCatalog, ReadsQuotedFieldsAliasesAndFilters)
{
    const tInfo* zone = cKZPropertyView::GetPropertyInfo(0x12);
    ASSERT_NE(zone, nullptr);
    EXPECT_STREQ(zone->name.ToChar(), "Lot zone");
    // The comma inside the quotes belongs to the text and does not start a new field. The default
    // of 0x1E is quoted for the same reason.
    EXPECT_STREQ(zone->help.ToChar(), "Zone, as a map");
    EXPECT_EQ(zone->editorClass, 0xC71E972Fu);
    EXPECT_EQ(zone->displayKind, cKZPropertyCatalog::kDisplayUint8Map);
    const tInfo* greeting = cKZPropertyView::GetPropertyInfo(0x1E);
    ASSERT_NE(greeting, nullptr);
    cJXString text;
    greeting->defaultValue.GetValString(text);
    EXPECT_STREQ(text.ToChar(), "hello, world");
    // Lots is an alias for 4, and aliases work in the filter field too.
    EXPECT_EQ(cKZPropertyView::GetPropertyInfo(0x19)->filter, 4u);
    uint32 mask = 0;
    EXPECT_TRUE(cKZPropertyCatalog::FindExemplarFilter(0x6534284A, mask));
    // The filter row reads "Lots 8", and its parts are joined as bits: 4 | 8 = 12.
    EXPECT_EQ(mask, 12u);
}

TEST_F(PropertyCatalog, PropertiesOfOneMapIDShareOneMapWithLargeKeysAtZero)
{
    // The 12 comes from the end of Uint8Map_12 and is decimal; the section that holds the map
    // writes the same id as hexadecimal 0C.
    EXPECT_EQ(cKZPropertyView::GetPropertyInfo(0x12)->valueMapID, 12u);
    EXPECT_EQ(cKZPropertyView::GetPropertyInfo(0x13)->valueMapID, 12u);
    std::map<uint8, cJXString> first, second;
    ASSERT_TRUE(cKZPropertyView::GetPropertyValueMap(0x12, first));
    ASSERT_TRUE(cKZPropertyView::GetPropertyValueMap(0x13, second));
    ASSERT_EQ(first.size(), 2u);
    // A key too large for uint8 goes to 0 and is not wrapped, which would have put 300 under 44.
    EXPECT_STREQ(first[0].ToChar(), "Nothing") << "300 is stored under 0";
    EXPECT_STREQ(second[1].ToChar(), "Residential");
    std::map<uint32, cJXString> none;
    // 0x10 has display kind 0, so it has no map to hand out.
    EXPECT_FALSE(cKZPropertyView::GetPropertyValueMap(0x10, none));
}

TEST_F(PropertyCatalog, ShowsValuesByTheirDisplayKind)
{
    const bool flags[] = {true, false, true};
    // The size is in bytes, not elements; 1 is the element type for bool.
    const cJXVariant boolArray(flags, sizeof flags, 1);
    // An array with no elements at all, unlike the default of 0x10, which holds one zero.
    const cJXVariant emptyList(nullptr, 0, 6);
    struct Case
    {
        uint32 id;
        cJXVariant value;
        const char* text;
    };
    const Case cases[] = {
        {0x12, cJXVariant(uint8(1)), "Residential"},
        {0x12, cJXVariant(uint8(9)), "???"},
        {0x19, cJXVariant(uint32(7)), "Seven"},
        {0x19, cJXVariant(uint32(8)), "???"},
        {0x10, emptyList, "<empty list>"},
        {0x1B, boolArray, "True, False, True"},
        {0x99, cJXVariant(uint32(42)), "0x0000002A"},
        {0x99, cJXVariant(int32(-5)), "-5"},
        {0x99, cJXVariant(uint8(10)), "0x0A"},
        {0x99, cJXVariant(int64(-9000000000)), "-9000000000"},
        {0x1C, cJXVariant(1.5f), "1.500000"},
        {0x1A, cJXVariant(int32(-12)), "-12 metres"},
        {0x1D, cJXVariant(uint32(5)), "0x00000005"},
        {0x1E, cJXVariant(cJXString("hi")), "hi"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Text(test.id, test.value), test.text) << std::hex << test.id;
}

TEST_F(PropertyCatalog, HelpOfAnUnknownPropertyIsEmpty)
{
    // Starts with old text to prove that a failed lookup clears the string and does not merely
    // return false.
    cJXString help("stale");
    EXPECT_FALSE(cKZPropertyView::GetHelpText(0x99, help));
    EXPECT_STREQ(help.ToChar(), "");
    EXPECT_TRUE(cKZPropertyView::GetHelpText(0x10, help));
    EXPECT_STREQ(help.ToChar(), "Grows");
}
} // namespace

TEST(PropertyCatalogDefaults, ReadEachElementTypeFromItsText)
{
    struct Case
    {
        uint32 type;
        int32 count;
        const char* text;
        const char* shown;
    };
    // For bool, t, true and numbers other than 0 count as true. 2a reads as hexadecimal without a
    // prefix. A list is brought to its count: "1 2" for three gains a zero, "1   2 3 " for two
    // loses the 3, and a run of spaces separates only once. 99999999999 stops at 2147483647, the
    // largest int32.
    const Case cases[] = {
        {1, 1, "true", "True"},
        {1, 1, "0", "False"},
        {1, 3, "t 0 7", "True, False, True"},
        {6, 1, "0x2A", "0x0000002A"},
        {6, 1, "2a", "0x0000002A"},
        {7, 1, "-7", "-7"},
        {6, 3, "1 2", "0x00000001, 0x00000002, 0x00000000"},
        {6, 2, "1   2 3 ", "0x00000001, 0x00000002"},
        {10, 1, "0.25", "0.250000"},
        {9, 1, "99999999999", "2147483647"},
    };
    for (const Case& test : cases)
    {
        cJXVariant value;
        // Stops at the first text that is refused, as there would be no value to show.
        ASSERT_TRUE(cKZIngredientsReader::getDefaultValue(cJXString(test.text), test.type, test.count, value))
            << test.text;
        cJXString shown;
        cKZPropertyValueText::Generic(value, nullptr, shown);
        EXPECT_STREQ(shown.ToChar(), test.shown) << test.text;
    }
    cJXVariant value;
    // Text of blanks alone is refused for a single number, while a list that is merely too short
    // is filled up.
    EXPECT_FALSE(cKZIngredientsReader::getDefaultValue(cJXString("  "), 6, 1, value)) << "an empty number";
}
