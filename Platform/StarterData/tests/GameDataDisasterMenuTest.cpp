#include "Platform/StarterData/Disasters/GameDataDisasterMenu.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Effects/GameDataEffects.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMUI/Catalog/VQMCatalogExemplars.h"
#include "VQMUI/Catalog/cIVQMCatalogItem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Folder = GameDataFolder;

namespace
{
// The menu's entries by name, each with the ID the view starts it by.
std::map<std::string, uint32> Entries()
{
    nVQMUI::tCatalogItemList items;
    nVQMUI::CreateCatalogItemList(items, nullptr, Folder::kDisasterGroup, 0, 0,
                                  nVQMUI::kCatalogNameKeyProperty);
    std::map<std::string, uint32> entries;
    for (const auto& [order, item] : items)
        entries[item->GetName().ToChar()] = item->GetItemID();
    return entries;
}
} // namespace

// The disasters menu lists the torch by its name text, under the ID the view
// starts the torch by, and the menu has its frame.
TEST(GameDataDisasterMenu, TheMenuListsTheTorchInItsFrame)
{
    cWrittenDataPackage data("-disasters", std::vector<const char*>{Folder::kDisasterPackage});
    ASSERT_TRUE(data.IsOpen() && data.ReadExemplars()) << data.Failure();
    WL::spRM = data.Manager();

    const std::map<std::string, uint32> entries = Entries();
    ASSERT_EQ(entries.count("Torch"), 1u);
    EXPECT_EQ(entries.at("Torch"), Folder::kTorchItem);
    cHBPersistResourceKey frame{Folder::kImageType, Folder::kInterfaceImageGroup,
                                Folder::kDisastersMenuFrame};
    EXPECT_TRUE(data.Manager()->TestForKey(frame));
    WL::spRM = nullptr;
}

// The toxic spill's entry is the exemplar the view makes its tool from: the
// spill's disaster and the pointer's effects, which the effects hold.
TEST(GameDataDisasterMenu, TheToxicSpillsEntryNamesItsDisasterAndItsPointersEffects)
{
    cWrittenDataPackage data("-disasters", std::vector<const char*>{Folder::kDisasterPackage});
    ASSERT_TRUE(data.IsOpen() && data.ReadExemplars()) << data.Failure();
    WL::spRM = data.Manager();

    const std::map<std::string, uint32> entries = Entries();
    ASSERT_EQ(entries.count("Toxic Spill"), 1u);
    const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(
        data.Manager(), {cIKZResExemplar::kType, Folder::kDisasterGroup, entries.at("Toxic Spill")});
    ASSERT_TRUE(exemplar);
    uint32 type = 0;
    cJXString cursor;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(),
                                                  Folder::kDisasterTypeProperty, type));
    EXPECT_EQ(type, Folder::kToxicSpillDisaster);
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(),
                                                  Folder::kDisasterEffectNameProperty, cursor));
    EXPECT_STREQ(cursor.ToChar(), Folder::kToxicCursorEffect);
    WL::spRM = nullptr;

    const std::string effects = Folder::StarterEffectsText();
    for (const std::string& name :
         {std::string(Folder::kToxicSpillEffect), std::string(Folder::kToxicCursorEffect) + "_inactive",
          std::string(Folder::kToxicCursorEffect) + "_active"})
        EXPECT_NE(effects.find("effect " + name + "\n"), std::string::npos) << name;
}
