#include "Platform/StarterData/Disasters/GameDataDisasterMenu.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Effects/GameDataEffects.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMDisasters/cVQMFireTuning.h"
#include "VQMDisasters/cVQMVolcanoTuning.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMUI/Catalog/VQMCatalogExemplars.h"
#include "VQMUI/Catalog/cIVQMCatalogItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

    nVQMUI::tCatalogItemList items;
    nVQMUI::CreateCatalogItemList(items, nullptr, Folder::kDisasterGroup, 0, 0,
                                  nVQMUI::kCatalogNameKeyProperty);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.begin()->second->GetItemID(), Folder::kTorchItem) << "the first entry";
    EXPECT_STREQ(items.begin()->second->GetName().ToChar(), "Torch");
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

// A burning house carries flames on its roof and its walls, a tower more on
// its walls: the fire tuning's curves by area.
TEST(GameDataDisasterMenu, TheFireTuningGivesBurningBuildingsFlames)
{
    cWrittenDataPackage data("-fire-tuning", std::vector<const char*>{Folder::kDisasterPackage});
    ASSERT_TRUE(data.IsOpen() && data.ReadExemplars()) << data.Failure();
    WL::spRM = data.Manager();
    cVQMResponseCurve top;
    cVQMResponseCurve side;
    ASSERT_TRUE(top.SetResponseCurveData(cVQMFireTuning::kKey, cVQMFireTuning::kPropTopFlameCurve));
    ASSERT_TRUE(side.SetResponseCurveData(cVQMFireTuning::kKey, cVQMFireTuning::kPropSideFlameCurve));
    WL::spRM = nullptr;
    // A 16 m house 9 m high, and a tower of 28 m by 56 m.
    EXPECT_EQ(std::round(top.GetOutputValue(16.0f * 16.0f)), 3.0f);
    EXPECT_EQ(std::round(side.GetOutputValue(4.0f * 16.0f * 9.0f)), 3.0f);
    EXPECT_GE(std::round(side.GetOutputValue(4.0f * 28.0f * 56.0f)), 8.0f);
}

// The volcano's entry binds its tool to the volcano's manager, the meteors'
// runs its effect as a disaster of its own; each entry starts by its own
// exemplar, which names its tool's effect family. The volcano's tuning asks
// for lava.
TEST(GameDataDisasterMenu, TheVolcanoAndTheMeteorsStartByTheirOwnExemplars)
{
    cWrittenDataPackage data("-disasters", std::vector<const char*>{Folder::kDisasterPackage});
    ASSERT_TRUE(data.IsOpen() && data.ReadExemplars()) << data.Failure();
    const struct
    {
        const char* name;
        const char* effect;
        uint32 type;
    } entries[] = {
        {"Volcano", Folder::kVolcanoCursorEffect, Folder::kVolcanoDisasterType},
        {"Meteors", Folder::kMeteorEffect, 0},
    };
    WL::spRM = data.Manager();
    nVQMUI::tCatalogItemList items;
    nVQMUI::CreateCatalogItemList(items, nullptr, Folder::kDisasterGroup, 0, 0,
                                  nVQMUI::kCatalogNameKeyProperty);
    for (const auto& entry : entries)
    {
        const auto item =
            std::find_if(items.begin(), items.end(),
                         [&](const auto& listed)
                         { return listed.second->GetName().IsEqual(cJXString(entry.name), true); });
        ASSERT_NE(item, items.end()) << entry.name;
        const cJXAutoRefCount<cIKZResExemplar> exemplar =
            VQMLoadExemplar({cIKZResExemplar::kType, Folder::kDisasterGroup, item->second->GetItemID()});
        ASSERT_TRUE(exemplar) << entry.name;
        cJXString effect;
        EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(),
                                                      Folder::kDisasterEffectNameProperty, effect));
        EXPECT_STREQ(effect.ToChar(), entry.effect);
        uint32 type = 0;
        EXPECT_EQ(cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(),
                                                    Folder::kDisasterTypeProperty, type),
                  entry.type != 0)
            << entry.name;
        EXPECT_EQ(type, entry.type) << entry.name;
    }
    cVQMVolcanoTuning tuning;
    tuning.Read();
    EXPECT_TRUE(tuning.mbLavaFlows);
    float last = 0.0f;
    EXPECT_TRUE(tuning.mProductionCurve.GetMaxInputValue(last) && last == 1.0f);
    EXPECT_TRUE(tuning.mSolidificationCurve.GetMaxInputValue(last) && last == 1.0f);
    EXPECT_EQ(tuning.mLavaTime, cVQMVolcanoTuning::kDefaultLavaTime);
    WL::spRM = nullptr;
}
