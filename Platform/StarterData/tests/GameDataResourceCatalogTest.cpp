#include "Platform/StarterData/Interface/GameDataResourceCatalog.h"

#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMRes/Editors/cKZPropertyCatalog.h"
#include "VQMRes/Editors/cKZResourceCatalogView.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// The starter's ingredients file in a folder of the test's own, read into
// the property catalog until the test ends.
struct GameDataResourceCatalog : ::testing::Test
{
    void SetUp() override
    {
        const char* base = std::getenv("TMPDIR");
        folder = std::filesystem::path(base && *base ? base : "/tmp") /
                 ("qm-ingredients-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Sys");
        std::string error;
        ASSERT_TRUE(GameDataFolder::WriteIngredients(folder, error)) << error;
        path = cJXString((folder / "Sys" / "Ingred.ini").c_str());
        cKZPropertyCatalog::Reset();
        cKZPropertyCatalog::processINI(path);
    }
    void TearDown() override
    {
        cKZPropertyCatalog::Reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    cJXString path;
};

TEST_F(GameDataResourceCatalog, EveryNamedLotPropertyHasItsRecordAndEditor)
{
    using cLot = cVQMLotConfiguration;
    for (uint32 id :
         {cLot::kPropertyExemplarType, cLot::kPropertyName, cLot::kPropertyFormat, cLot::kPropertySize,
          cLot::kPropertyGrowthStage, cLot::kPropertyFoundation, cLot::kPropertyRequiredRoads,
          cLot::kPropertyMinSlope, cLot::kPropertyMaxSlope, cLot::kPropertyMaxSlopeBeforeFoundation,
          cLot::kPropertyZoneTypes, cLot::kPropertyWealthTypes, cLot::kPropertyPurposeTypes})
    {
        const cKZPropertyCatalog::tPropertyInfo* record = cKZPropertyCatalog::Find(id);
        ASSERT_NE(record, nullptr) << std::hex << id;
        ASSERT_NE(GameDataFolder::IngredientName(id), nullptr) << std::hex << id;
        EXPECT_STREQ(record->name.ToChar(), GameDataFolder::IngredientName(id)) << std::hex << id;
        EXPECT_NE(record->editorClass, 0u) << std::hex << id;
    }
    const cKZPropertyCatalog::tUint32ValueMap* types =
        cKZPropertyCatalog::FindUint32Map(cLot::kPropertyExemplarType);
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(cLot::kExemplarType), 1u);
    EXPECT_STREQ(types->at(cLot::kExemplarType).ToChar(), "Lot Configuration");
    uint32 mask = 0;
    EXPECT_TRUE(cKZPropertyCatalog::FindExemplarFilter(cLot::kExemplarType, mask));
    EXPECT_EQ(mask, 1u);
}

TEST_F(GameDataResourceCatalog, TheLotConfigurationsAreTheCatalogsCategory)
{
    const auto entries = cKZResourceCatalogView::ReadCategoryEntries(path);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_STREQ(entries[0].name.ToChar(), GameDataFolder::kLotCategoryName);
    EXPECT_EQ(entries[0].exemplarGroup, cVQMLotConfigurationManager::kLotConfigurationGroup);
    EXPECT_EQ(entries[0].cohortGroup, 0u);
}
} // namespace
