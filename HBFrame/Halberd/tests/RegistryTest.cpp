#include "HBFrame/Halberd/cHBRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Entries = std::vector<std::pair<std::string, std::string>>;

// The context is the Entries list passed to EnumCategory. The texts are copied, so the list
// doesn't depend on the registry's strings.
void Collect(const cIHBString& name, const cIHBString& value, void* context)
{
    static_cast<Entries*>(context)->emplace_back(name.ToChar(), value.ToChar());
}

struct Registry : ::testing::Test
{
    // A failed ASSERT here returns from Add alone; the calling test carries on.
    void Add(const char* category, const char* name, const char* value)
    {
        cJXString text;
        ASSERT_TRUE(registry.MakeRegistryName(category, cJXString(name), cJXString(value), text));
        ASSERT_TRUE(registry.Register(text));
    }
    std::string Find(const char* category, const char* name)
    {
        // A failed lookup leaves the value as it was, so the preset text marks a miss and can't be
        // mistaken for an empty value.
        cJXString value("<none>");
        registry.Lookup(category, cJXString(name), value);
        return value.ToChar();
    }
    Entries Enum(const char* category)
    {
        Entries entries;
        EXPECT_TRUE(registry.EnumCategory(category, Collect, &entries));
        return entries;
    }

    cHBRegistry registry;
};
} // namespace

TEST_F(Registry, MadeNamesRoundTripThroughLookupAndEnumeration)
{
    cJXString text;
    ASSERT_TRUE(registry.MakeRegistryName("CN_PDBS", cJXString("A"), cJXString("B"), text));
    EXPECT_STREQ(text.ToChar(), "CN_PDBS://A/B");
    ASSERT_TRUE(registry.Register(text));
    EXPECT_EQ(Find("CN_PDBS", "A"), "B");
    EXPECT_EQ(Enum("CN_PDBS"), (Entries{{"A", "B"}}));
    EXPECT_EQ(Enum("CN_DBSDF"), Entries{});
}

TEST_F(Registry, RepeatedNamesKeepTheFirstValueAndBothEntries)
{
    Add("C", "N", "first");
    Add("B", "N", "other category");
    Add("C", "N", "second");
    EXPECT_EQ(Find("C", "N"), "first");
    EXPECT_EQ(Enum("C"), (Entries{{"N", "first"}, {"N", "second"}}));
}

TEST_F(Registry, LookupIsExactOnCategoryAndName)
{
    Add("Zeta", "Name", "v");
    EXPECT_EQ(Find("Alpha", "Name"), "<none>");
    EXPECT_EQ(Find("Zeta", "name"), "<none>");
    EXPECT_EQ(Find("zeta", "Name"), "<none>");
    cJXString value;
    EXPECT_FALSE(registry.Lookup(nullptr, cJXString("Name"), value));
}

TEST_F(Registry, SlashesCutTheValueOrMoveIntoIt)
{
    // The name ends at the first slash after the separator and the value at the next, so "n/a/b"
    // gives n and a, and the b is dropped. An empty name or value is accepted.
    const struct
    {
        const char* text;
        const char* name;
        const char* value;
    } cases[] = {
        {"C://n/a/b", "n", "a"},
        {"C://n/", "n", ""},
        {"C:///v", "", "v"},
    };
    for (const auto& c : cases)
    {
        cHBRegistry fresh;
        ASSERT_TRUE(fresh.Register(cJXString(c.text))) << c.text;
        Entries entries;
        fresh.EnumCategory("C", Collect, &entries);
        EXPECT_EQ(entries, (Entries{{c.name, c.value}})) << c.text;
    }
}

TEST_F(Registry, TextsOutsideTheSchemeAreRefused)
{
    for (const char* text : {"", "no separator", "C://name-without-slash", "C:/n/v"})
    {
        EXPECT_FALSE(registry.Register(cJXString(text))) << text;
    }
    // None of the refused texts left a partial entry behind.
    EXPECT_EQ(Enum("C"), Entries{});
}

TEST_F(Registry, UnregisterRemovesTheMatchingEntryOnly)
{
    Add("C", "N", "1");
    Add("C", "N", "2");
    // The value must match as well as the name, so "2" stays. The result is true even when nothing
    // matches, so it doesn't tell whether an entry was removed.
    EXPECT_TRUE(registry.Unregister(cJXString("C://N/1")));
    EXPECT_TRUE(registry.Unregister(cJXString("C://N/absent")));
    EXPECT_EQ(Enum("C"), (Entries{{"N", "2"}}));
}

TEST_F(Registry, EnumerationNeedsCallbackAndContext)
{
    Entries entries;
    EXPECT_FALSE(registry.EnumCategory("C", nullptr, &entries));
    EXPECT_FALSE(registry.EnumCategory("C", Collect, nullptr));
}
