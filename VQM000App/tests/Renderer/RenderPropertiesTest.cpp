/*
 * Checks the table of render properties from outside: three separately indexed sets of bool, int
 * and float values, each reached by index, with lookups from name to index and back. The tests pin
 * literal indexes, names, counts and defaults, so inserting, removing or reordering a property
 * breaks them. Each test builds its own instance on the stack, and no order between tests is
 * needed.
 */
#include "VQM000App/Renderer/cVQMRenderProperties.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr uint32 kNotFound = cIVQMRenderProperties::kNotFound;
} // namespace

TEST(RenderProperties, NamesAndShortcutsAreFoundInAnyCaseFirstMatchWinning)
{
    cVQMRenderProperties properties;
    // These counts are also the first invalid indexes, 38 for bools and 24 for ints, which the
    // test of indexes past the tables uses as literals. A new property has to change both places.
    EXPECT_EQ(properties.NumBoolProperties(), 38u);
    EXPECT_EQ(properties.NumIntProperties(), 24u);
    EXPECT_EQ(properties.NumFloatProperties(), 15u);

    using tFind = uint32 (cVQMRenderProperties::*)(const char*);
    // Pointers to the three lookups let one table of cases drive them all. An index means
    // something only within its own set: 3 is the answer for "lodo" among the ints and for "pd"
    // among the floats.
    const tFind kBool = &cVQMRenderProperties::BoolPropertyIDFromName;
    const tFind kInt = &cVQMRenderProperties::IntPropertyIDFromName;
    const tFind kFloat = &cVQMRenderProperties::FloatPropertyIDFromName;
    const struct
    {
        tFind find;
        const char* name;
        uint32 index;
    } cases[] = {
        {kBool, "ForceSoftwareDriver", 0},
        {kBool, "FORCESOFTWAREDRIVER", 0},
        {kBool, "fsd", 0},
        {kBool, "FSD", 0},
        {kBool, "kForceSoftwareDriver", kNotFound},
        {kBool, "", kNotFound},
        {kBool, nullptr, kNotFound},
        {kBool, "rs", 9},
        {kBool, "RenderSnapshot", 28},
        {kBool, "uss", 11},
        {kBool, "DoAutoZoomAndRotationChanges", 37},
        {kInt, "sd", 4},
        {kInt, "SoundDetail", 19},
        {kInt, "lodo", 3},
        {kInt, "RenderShadows", kNotFound},
        {kFloat, "pd", 3},
        {kFloat, "ouiav", 14},
    };
    for (const auto& c : cases)
        EXPECT_EQ((properties.*c.find)(c.name), c.index) << (c.name ? c.name : "null");

    // Names come back in lower case whatever spelling found them: "ForceSoftwareDriver" gives 0,
    // and 0 gives "forcesoftwaredriver". The comparison is of characters, case included, not of
    // pointers.
    EXPECT_STREQ(properties.NameFromIntPropertyID(9), "backingstoremaxzoombuildingsprops");
    EXPECT_STREQ(properties.NameFromFloatPropertyID(14), "opaqueuialphavalue");
    EXPECT_STREQ(properties.NameFromBoolPropertyID(0), "forcesoftwaredriver");
}

// The indexes the interface names are those of the properties they name,
// with their defaults.
TEST(RenderProperties, TheInterfacesIndexConstantsNameTheirProperties)
{
    cVQMRenderProperties properties;
    const struct
    {
        uint32 index;
        const char* name;
        int value;
    } ints[] = {{cIVQMRenderProperties::kMinVehicleZoom, "minvehiclezoom", 3},
                {cIVQMRenderProperties::kMinPedZoom, "minpedzoom", 4},
                {cIVQMRenderProperties::kShadowQuality, "shadowquality", 2}};
    for (const auto& c : ints)
    {
        EXPECT_STREQ(properties.NameFromIntPropertyID(c.index), c.name);
        EXPECT_EQ(properties.IntValue(c.index), c.value) << c.name;
    }
    const struct
    {
        uint32 index;
        const char* name;
    } floats[] = {{cIVQMRenderProperties::kMaxVehiclePct, "maxvehiclepct"},
                  {cIVQMRenderProperties::kMaxPedPct, "maxpedpct"}};
    for (const auto& c : floats)
    {
        EXPECT_STREQ(properties.NameFromFloatPropertyID(c.index), c.name);
        EXPECT_FLOAT_EQ(properties.FloatValue(c.index), 1.0f) << c.name;
    }
}

TEST(RenderProperties, InstancesStartFromTheDefaultsAndKeepTheirOwnValues)
{
    cVQMRenderProperties first;
    first.SetFloatValue(6, 0.5f);
    first.SetBoolValue(cIVQMRenderProperties::kPreferOpaque, true);
    // Built after the first instance was changed, so a set of defaults shared and written through
    // would show up here as 0.5 instead of 0.0001.
    cVQMRenderProperties second;
    EXPECT_EQ(first.FloatValue(6), 0.5f);
    EXPECT_EQ(second.FloatValue(6), 0.0001f);
    EXPECT_FALSE(second.BoolValue(cIVQMRenderProperties::kPreferOpaque));
    EXPECT_TRUE(second.BoolValue(cIVQMRenderProperties::kDoAutoZoomAndRotationChanges));
    EXPECT_EQ(second.IntValue(cIVQMRenderProperties::kCursorType), 1);
    EXPECT_EQ(second.IntValue(cIVQMRenderProperties::kTextureBits), 32);
    EXPECT_EQ(second.IntValue(23), 1024);
    EXPECT_EQ(second.FloatValue(cIVQMRenderProperties::kOpaqueUIAlphaValue), 0.55f);

    // A copy takes every value, and stays apart afterwards.
    second = first;
    EXPECT_TRUE(second.BoolValue(cIVQMRenderProperties::kPreferOpaque));
    // Writing to the copy must leave the source at 0.5, which fails if assignment shares storage.
    second.SetFloatValue(6, 2.0f);
    EXPECT_EQ(first.FloatValue(6), 0.5f);
}

TEST(RenderProperties, IndexesPastTheTablesReadAsNothingAndSetNothing)
{
    cVQMRenderProperties properties;
    properties.SetBoolValue(38, true);
    properties.SetIntValue(24, 7);
    // A failed lookup returns this index, so its result can be passed on unchecked without writing
    // anything.
    properties.SetFloatValue(kNotFound, 1.0f);
    // A value read past the end looks like a stored false or zero; the null name is what tells the
    // two apart.
    EXPECT_FALSE(properties.BoolValue(38));
    EXPECT_EQ(properties.IntValue(24), 0);
    EXPECT_EQ(properties.FloatValue(kNotFound), 0.0f);
    EXPECT_EQ(properties.NameFromIntPropertyID(24), nullptr);
    // The ignored write must not have grown the table either.
    EXPECT_EQ(properties.NumIntProperties(), 24u);
}
