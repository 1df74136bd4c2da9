/*
 * Builds catalog lists from fake exemplars and checks which are listed, in what order, and what
 * each item takes from its exemplar; the text put in place of property tokens is checked as well.
 * The fixture starts a framework and installs a listing resource manager in the global WL::spRM.
 * Tests register exemplars and icons there by key, and must do so before asking for a view or an
 * item list. The token test needs no lookup and hands its exemplar's properties over directly.
 */
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistBufferResource.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"
#include "VQMUI/Catalog/VQMCatalogExemplars.h"
#include "VQMUI/Catalog/cIVQMWinCatalogView.h"
#include "VQMUI/Catalog/cVQMCatalogItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr uint32 kGroup = 0x2A3858E4;
constexpr uint32 kType = 0x4A2B2466;
// The property an exemplar must carry to be listed, unless a test asks for another. Add writes it
// as 1, or leaves it out when inMenu is false.
constexpr uint32 kMenu = 0x8A3F1505;

// An empty name, a missing sortKey or itemID and a menuValue of 0 mean the property is not written
// at all, so the code under test meets its absence. A sortKey of 0, by contrast, would be written.
struct tMenuExemplar
{
    tMenuExemplar(uint32 instance, std::string name, std::optional<uint32> sortKey, uint32 menuValue = 0,
                  bool inMenu = true, std::optional<uint32> itemID = std::nullopt)
        : instance(instance), name(std::move(name)), sortKey(sortKey), menuValue(menuValue), inMenu(inMenu),
          itemID(itemID)
    {
    }
    uint32 instance;
    std::string name;
    std::optional<uint32> sortKey;
    uint32 menuValue;
    bool inMenu;
    std::optional<uint32> itemID;
};

class CatalogExemplars : public ::testing::Test
{
protected:
    CatalogExemplars()
    {
        EXPECT_TRUE(mFramework.Start(mLanguages));
        WL::spRM = &mResources;
    }
    // The global holds a plain pointer to a member. The destructor's body runs before members are
    // destroyed, so the pointer is cleared while the manager still exists.
    ~CatalogExemplars() override { WL::spRM = nullptr; }

    // The returned reference stays good while more exemplars are added, because the vector holds
    // pointers and growing it does not move the exemplars. Properties set through it later still
    // count, provided the list has not been built yet.
    cFakeExemplar& Add(const tMenuExemplar& entry, uint32 group = kGroup)
    {
        cFakeExemplar& exemplar = *mExemplars.emplace_back(
            std::make_unique<cFakeExemplar>(cHBPersistResourceKey{0x6534284A, group, entry.instance}));
        cIKZPropertyHolder* holder = exemplar.AsIKZPropertyHolder();
        if (!entry.name.empty())
            cKZPropertyHelp::SetPropertyValue(holder, 0x899AFBAD, cJXString(entry.name.c_str()));
        if (entry.sortKey)
            cKZPropertyHelp::SetPropertyValue(holder, 0x8A2602B9, *entry.sortKey);
        if (entry.menuValue)
            cKZPropertyHelp::SetPropertyValue(holder, 0x8A2602BA, entry.menuValue);
        if (entry.inMenu)
            cKZPropertyHelp::SetPropertyValue(holder, kMenu, uint32(1));
        if (entry.itemID)
            cKZPropertyHelp::SetPropertyValue(holder, 0x8A2602BB, *entry.itemID);
        mResources.mObjects[exemplar.mKey] = &exemplar;
        return exemplar;
    }

    // A plain picture of that size as the icon of that instance.
    void AddIcon(uint32 instance, uint32 width, uint32 height)
    {
        // Two bytes a pixel, so the largest square icon used here, 4096 x 4096, takes 32 MiB.
        const cHBBufferColorType type{cHBBufferColorType::kColorType565, 16};
        cJXAutoRefCount<cHBPersistBufferResource>& resource =
            mIcons.emplace_back(new cHBPersistBufferResource(type));
        cJXAutoRefCount<cIHBBuffer> buffer;
        *buffer.AsPPVoidParam() = resource->GetBuffer();
        ASSERT_TRUE(buffer->Init(width, height, type));
        // The manager gets a bare pointer; the reference in mIcons keeps the resource alive for
        // the rest of the test.
        mResources.mObjects[{0x856DDBAC, nVQMUI::kCatalogIconGroup, instance}] =
            static_cast<cIHBPersistResource*>(resource);
    }

    std::vector<std::string> Names(uint32 requiredProperty = kMenu)
    {
        cJXAutoRefCount<cIVQMWinCatalogView> view;
        *view.AsPPVoidParam() = nVQMUI::CreateCatalogView(kGroup, kType, 0, requiredProperty);
        std::vector<std::string> names;
        for (int32 index = 0; index < view->GetItemCount(); ++index)
            names.push_back(view->GetItem(index)->GetName().ToChar());
        return names;
    }

    // The root director keeps the class registry of the framework alive at
    // its first use; made before any test framework, it keeps none that a
    // later test would find freed.
    const bool mRootDirectorMade = ZADID() || true;
    TestFramework mFramework;
    cJXAutoRefCount<cJXLanguageManager> mLanguages{new cJXLanguageManager};
    cListingResourceManager mResources;
    std::vector<std::unique_ptr<cFakeExemplar>> mExemplars;
    std::vector<cJXAutoRefCount<cHBPersistBufferResource>> mIcons;
};
} // namespace

// A missing sort key counts as 1000, so "Thousand A" ties with "Thousand B" and comes first by its
// lower instance. Keys compare as signed: uint32(-5) would otherwise be the largest and come last.
// The last four are left out for, in turn, a menu value other than the 0 asked for, no menu
// property, no name under any key, and another group.
TEST_F(CatalogExemplars, ItemsComeInSortOrderAndEqualKeysKeepTheListsOrder)
{
    Add({1, "Thousand A", std::nullopt});
    Add({2, "Before", 999});
    Add({3, "Thousand B", 1000});
    Add({4, "After", 1001});
    Add({5, "Negative", uint32(-5)});
    Add({6, "Other menu value", 1, 5});
    Add({7, "Not in this menu", 1, 0, false});
    Add({8, "", 1});
    Add({9, "Other group", 1}, 0x12345678);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Negative", "Before", "Thousand A", "Thousand B", "After"}));
}

TEST_F(CatalogExemplars, ARequiredNameKeyLeavesOutExemplarsWithAPlainNameOnly)
{
    Add({1, "Plain", 1});
    // Add stores the name under 0x899AFBAD, so an exemplar without 0x8A416A99 drops out even
    // though it has a usable name.
    EXPECT_EQ(Names(0x8A416A99), std::vector<std::string>{});
    EXPECT_EQ(Names(0), std::vector<std::string>{"Plain"}) << "no required property lists them all";
}

TEST_F(CatalogExemplars, AnItemIsNamedDescribedAndIdentifiedFromItsExemplar)
{
    cIKZPropertyHolder* holder = Add({0x0D47B410, "", 1, 0, true, 0xFFFFFFFF}).AsIKZPropertyHolder();
    // With no name from Add, the item falls back on this property; without it the exemplar would
    // not be listed, like the nameless one in the sort test.
    cKZPropertyHelp::SetPropertyValue(holder, 0x20, cJXString("Exemplar name"));
    cKZPropertyHelp::SetPropertyValue(holder, 0x8A2602A9, cJXString("Says what it does"));
    Add({0x0D47B411, "Zone", 2, 0, true, 4});
    nVQMUI::tCatalogItemList items;
    nVQMUI::CreateCatalogItemList(items, nullptr, kGroup, kType, 0, kMenu);
    ASSERT_EQ(items.size(), 2u);
    // Sort keys 1 and 2 put this item first. The reference is good as long as items holds it.
    cIVQMCatalogItem& first = *items.begin()->second;
    EXPECT_STREQ(first.GetName().ToChar(), "Exemplar name");
    EXPECT_STREQ(first.GetDescription().ToChar(), "Says what it does");
    EXPECT_EQ(first.GetItemID(), 0x0D47B410u) << "an ID of all ones is the instance";
    EXPECT_EQ(first.GetItemType(), kType);
    EXPECT_EQ(first.GetIcon(), nullptr);
    EXPECT_EQ(first.GetCost(), 0);
    EXPECT_TRUE(first.GetEnabled());
    EXPECT_EQ(std::next(items.begin())->second->GetItemID(), 4u);
}

TEST_F(CatalogExemplars, PropertyTokensQuoteTheExemplarsNumbers)
{
    cFakeExemplar exemplar;
    cIKZPropertyHolder* holder = exemplar.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, 0x11223344, 12.5f);
    cKZPropertyHelp::SetPropertyValue(holder, 0x55667788, int32(7));
    cKZPropertyHelp::SetPropertyValue(holder, 0x0000ABCD, cJXString("words"));
    // A token is a letter, a colon and exactly eight hex digits, in either case. D gives a float
    // two decimals and an integer none; M puts the money sign before the same number. Seven or
    // nine digits, a dash, an unknown letter, a missing property or one holding text all give no
    // replacement.
    const struct
    {
        const char* token;
        std::optional<std::string> text;
    } cases[] = {
        {"D:11223344", "12.50"},
        {"d:55667788", "7"},
        {"D:0000abcd", std::nullopt},
        {"D:99999999", std::nullopt},
        {"X:55667788", std::nullopt},
        {"D:5566778", std::nullopt},
        {"D:556677880", std::nullopt},
        {"D-55667788", std::nullopt},
        {"M:11223344", "\xC2\xA7"
                       "12.50"},
        {"m:556677", std::nullopt},
    };
    for (const auto& entry : cases)
    {
        cJXString text;
        const bool replaced = nVQMUI::PropertyTokenReplacementFunction(cJXString(entry.token), text, holder);
        EXPECT_EQ(replaced, entry.text.has_value()) << entry.token;
        if (entry.text)
        {
            EXPECT_EQ(std::string(text.ToChar()), *entry.text) << entry.token;
        }
    }
    cJXString money;
    EXPECT_TRUE(nVQMUI::PropertyTokenReplacementFunction(cJXString("M:55667788"), money, holder))
        << "a money amount, in the language's form";
    EXPECT_STREQ(money.ToChar(), "\xC2\xA7"
                                 "7");
}

TEST_F(CatalogExemplars, AnOversizedIconOrAKeyWithoutAnExemplarLeavesTheRestOfTheList)
{
    // The limit is 4096 on either side, itself included. One side of 4097 is enough to lose the
    // icon, but the item stays in the list without it.
    const struct
    {
        uint32 width, height;
        bool kept;
    } cases[] = {{176, 44, true}, {4096, 4096, true}, {4097, 44, false}, {44, 4097, false}};
    uint32 instance = 1;
    for (const auto& entry : cases)
    {
        AddIcon(0x100 + instance, entry.width, entry.height);
        // The instance doubles as the sort key, so items come out in the order of the cases and
        // the loop below can walk both together.
        cIKZPropertyHolder* holder = Add({instance, "Item", instance}).AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(holder, nVQMUI::kCatalogIconProperty, 0x100 + instance);
        ++instance;
    }
    // Listed as an exemplar, but no exemplar comes of it.
    mResources.mObjects[{0x6534284A, kGroup, 0x99}] = static_cast<cIHBPersistResource*>(mIcons.front());
    nVQMUI::tCatalogItemList items;
    nVQMUI::CreateCatalogItemList(items, nullptr, kGroup, kType, 0, kMenu);
    // Four items for five listed keys: the one that yields no exemplar is passed over. This must
    // stop the test on failure, since the loop would step past the end of a shorter list.
    ASSERT_EQ(items.size(), std::size(cases));
    auto item = items.begin();
    for (const auto& entry : cases)
    {
        EXPECT_EQ(item->second->GetIcon() != nullptr, entry.kept) << entry.width << " x " << entry.height;
        ++item;
    }
}
