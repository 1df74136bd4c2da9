#include "Platform/StarterData/Disasters/GameDataDisasterMenu.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Catalog/VQMCatalogExemplars.h"
#include "VQMUI/Catalog/cIVQMCatalogItem.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace Folder = GameDataFolder;

// The disasters menu lists the torch and the earthquake by their name texts,
// under the IDs the view starts them by, and the menu has its frame.
TEST(GameDataDisasterMenu, TheMenuListsTheTorchInItsFrame)
{
    cWrittenDataPackage data("-disasters", std::vector<const char*>{Folder::kDisasterPackage});
    ASSERT_TRUE(data.IsOpen() && data.ReadExemplars()) << data.Failure();
    WL::spRM = data.Manager();

    nVQMUI::tCatalogItemList items;
    nVQMUI::CreateCatalogItemList(items, nullptr, Folder::kDisasterGroup, 0, 0,
                                  nVQMUI::kCatalogNameKeyProperty);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items.begin()->second->GetItemID(), Folder::kTorchItem);
    EXPECT_STREQ(items.begin()->second->GetName().ToChar(), "Torch");
    EXPECT_EQ(std::next(items.begin())->second->GetItemID(), Folder::kEarthquakeItem);
    cHBPersistResourceKey frame{Folder::kImageType, Folder::kInterfaceImageGroup,
                                Folder::kDisastersMenuFrame};
    EXPECT_TRUE(data.Manager()->TestForKey(frame));
    WL::spRM = nullptr;
}
