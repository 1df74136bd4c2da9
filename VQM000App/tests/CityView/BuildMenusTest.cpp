#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/tests/CityView/MenuBuildingWorld.h"
#include "VQM000App/tests/CityView/View3DWinFixture.h"
#include "VQMAdvisors/Residents/cVQMMyStreetZell.h"
#include "VQMAdvisors/Residents/cVQMMyStreetZellInputControl.h"
#include "VQMLib/Properties/cKZStringDetokenizer.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"
#include "VQMLib/tests/Utility/NullVQMAdvisor.h"
#include "VQMLib/tests/Utility/NullVQMAdvisorSystem.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"
#include "VQMLib/tests/Utility/NullVQMCitySituationManager.h"
#include "VQMLib/tests/Utility/NullVQMDisasterLayer.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"
#include "VQMLib/tests/Utility/NullVQMNetworkTool.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMCivicBuildingSimulator.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"
#include "VQMUI/Callout/cVQMWinCalloutBox.h"
#include "VQMUI/Catalog/VQMWinCatalogViews.h"
#include "VQMUI/Catalog/cIVQMCatalogItem.h"
#include "VQMUI/Catalog/cIVQMWinCatalogView.h"
#include "VQMUI/Catalog/cVQMWinCatalogView.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kShowAllRewardsCheat = 0x4A82253E;

class cMenuRewards : public cUncounted<cNullVQMCivicBuildingSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsBuildingExcluded(uint32 id) override { return mExcluded.contains(id); }
    const ConditionalBuildingStatus* GetConditionalBuildingStatus(uint32 id) const override
    {
        const auto found = mStatuses.find(id);
        return found == mStatuses.end() ? nullptr : &found->second;
    }
    std::map<uint32, ConditionalBuildingStatus> mStatuses;
    std::set<uint32> mExcluded;
};

class cMenuFerries : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    uint32 GetFerryTerminalCount(FerryType type) const override
    {
        const auto found = mTerminals.find(type);
        return found == mTerminals.end() ? 0 : found->second;
    }
    std::map<int32, uint32> mTerminals;
};

// A city whose situations the vehicle menu asks about.
class cMenuCity : public cFakeCity
{
public:
    cIVQMCitySituationManager* GetCitySituationManager() const override { return &mSituations; }
    mutable cUncounted<cNullVQMCitySituationManager> mSituations;
};

// Vehicles the city earns, none of them earned yet.
class cMenuVehicles : public cUncounted<cNullVQMAutomataManager>
{
public:
    const tExemplarDataVector& GetExemplarData() override { return mExemplars; }
    tExemplarDataVector mExemplars;
};

// A catalog view that keeps its items' names and the rows it was sized for.
class cRecordingCatalogView : public cUncounted<cIVQMWinCatalogView>
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    cIHBWin* AsIHBWin() override { return nullptr; }
    bool AddItem(cIVQMCatalogItem* item) override
    {
        mNames.push_back(item->GetName().ToChar());
        return true;
    }
    cIVQMCatalogItem* GetItem(int32) override { return nullptr; }
    cIVQMCatalogItem* GetItemByID(uint32) override { return nullptr; }
    cIVQMCatalogItem* GetHighlightedItem() override { return nullptr; }
    cIVQMCatalogItem* GetSelectedItem() override { return nullptr; }
    uint32 GetSelectedItemID() override { return 0; }
    void SetSelectedItemByID(uint32) override {}
    void Clear() override { mNames.clear(); }
    void SetItemSize(uint32 width, uint32 height, uint32 spacing) override
    {
        mItemSize = {width, height, spacing};
    }
    cJXPoint CalcPreferredSize(uint32 rows) override
    {
        mRows.push_back(rows);
        return {};
    }
    int32 GetItemCount() override { return int32(mNames.size()); }
    void SetTextFontStyle(uint32) override {}
    void SetScrollPosition(int32) override {}
    int32 GetScrollPosition() override { return 0; }
    bool SetEnabledAllItemsExceptItemWithID(uint32, bool) override { return false; }
    bool GetItemPositionByID(uint32, int32&, int32&) override { return false; }
    bool MakeItemVisible(uint32) override { return false; }
    bool FlashItemByID(uint32, uint32, uint32) override { return false; }
    void SetCalloutBox(cIVQMWinCalloutBox*) override {}

    std::vector<std::string> mNames;
    std::vector<uint32> mItemSize;
    std::vector<uint32> mRows;
};

cRecordingCatalogView* sMenuCatalogView = nullptr;

cIVQMWinCatalogView* MakeMenuCatalogView()
{
    sMenuCatalogView->mNames.clear();
    return sMenuCatalogView;
}

// Every menu layout as a plain general window of the asked ID, holding the
// buttons given for its layout.
class cMenuLayouts : public cNullUIScripts
{
public:
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        if (key.group != 0x96A006B0)
            return false;
        cJXAutoRefCount<cHBWinGen> window(new cHBWinGen(mpManager, nullptr));
        window->SetID(id);
        window->HideWindow();
        parent->ChildAdd(window);
        for (uint32 button : mButtons[key.instance])
        {
            cJXAutoRefCount<cHBWinGen> held(new cHBWinGen(mpManager, nullptr));
            held->SetID(button);
            window->ChildAdd(held);
        }
        mBuilt.push_back(key.instance);
        return window->QueryInterface(iid, out);
    }
    std::vector<uint32> mBuilt;
    std::map<uint32, std::vector<uint32>> mButtons;
    cIHBWinMgr* mpManager = nullptr;
};

// What a listed item shows.
struct tListedItem
{
    std::string name;
    std::string description;
    int32 cost;
    uint32 id;
    bool enabled;
    bool operator==(const tListedItem&) const = default;
};

std::ostream& operator<<(std::ostream& out, const tListedItem& item)
{
    return out << item.name << " [" << item.description << "] " << item.cost << " " << item.id
               << (item.enabled ? " enabled" : " disabled");
}

class BuildMenus : public View3DWin
{
protected:
    BuildMenus()
    {
        WL::spCivicBuildingSim = &mRewards;
        WL::spTrafficSim = &mFerries;
    }
    ~BuildMenus() override
    {
        VQMWinCatalogViews::Set(nullptr);
        WL::spTrafficSim = nullptr;
        WL::spCivicBuildingSim = nullptr;
    }

    std::vector<tListedItem> Listed(const std::set<uint32>& groups = {kMenuWaterGroup},
                                    const std::set<uint32>& excluded = {kMenuSewageGroup})
    {
        cVQMViewMenus::tCatalogItems items;
        mView->Menus().AddBuildingsToItemList(0, groups, excluded, items);
        std::vector<tListedItem> listed;
        for (const auto& [key, item] : items)
        {
            EXPECT_EQ(item->GetItemType(), cVQMViewCommands::kLotCategory);
            listed.push_back({item->GetName().ToChar(), item->GetDescription().ToChar(), item->GetCost(),
                              item->GetItemID(), item->GetEnabled()});
        }
        return listed;
    }

    void Add(const tMenuBuilding& building) { mWorld.Add(building); }

    cMenuBuildingWorld mWorld;
    cMenuRewards mRewards;
    cMenuFerries mFerries;
};
} // namespace

TEST_F(BuildMenus, ItemsGoBySortOrderThenCostEvenBeyondThirtyTwoBits)
{
    Add({1, "Tower B", "Holds water", 500, 1});
    Add({2, "Tower A", "Holds water", 300, 1});
    Add({3, "Pump", "Pumps water", 900, 0});
    Add({4, "Last", "Sorted far down", 10, 40000});
    Add({5, "First", "Sorted up front", 2000, -1});
    Add({6, "Unsorted", "No sort order", 50});
    std::vector<std::string> names;
    for (const tListedItem& item : Listed())
        names.push_back(item.name);
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Unsorted", "Pump", "Tower A", "Tower B", "Last"}));
}

// The buildings' texts name live values through tokens, whether a text
// resource or the exemplar holds them; an earned vehicle's texts are shown
// as written.
TEST_F(BuildMenus, BuildingTextsReplaceTheirTokensAndVehicleTextsKeepThem)
{
    cKZStringDetokenizer tokens;
    tokens.SetTokenReplacementValue(cJXString("City"), cJXString("Riverton"));
    WL::spStringDetokenizer = &tokens;
    tMenuBuilding pump;
    pump.type = 1;
    pump.name = "Pump of #City#";
    pump.description = "Pumps water for #City#";
    pump.cost = 100;
    Add(pump);
    EXPECT_EQ(Listed(), (std::vector<tListedItem>{
                            {"Pump of Riverton", "Pumps water for Riverton", 100, 0x1001, true}}));

    constexpr uint32 kTextGroup = 0x7E57F000;
    cFakeExemplar& bus = *mWorld.mExemplars.emplace_back(
        std::make_unique<cFakeExemplar>(cHBPersistResourceKey{kMenuExemplarType, kMenuExemplarGroup, 0x77}));
    cIKZPropertyHolder* holder = bus.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, 0x8BBD735E, true);
    // Text resource keys: type, group and instance.
    cKZPropertyHelp::SetPropertyValue(holder, 0x8A416A99,
                                      std::vector<uint32>{kVQMTextResourceType, kTextGroup, 1});
    cKZPropertyHelp::SetPropertyValue(holder, 0xCA416AB5,
                                      std::vector<uint32>{kVQMTextResourceType, kTextGroup, 2});
    mWorld.mResources.mTexts[{kVQMTextResourceType, kTextGroup, 1}] = "#City# bus";
    mWorld.mResources.mTexts[{kVQMTextResourceType, kTextGroup, 2}] = "Earned by #City#";
    cMenuVehicles vehicles;
    vehicles.mExemplars.emplace_back().exemplar = &bus;
    cMenuCity city;
    WL::spCity = &city;
    cVQMViewMenus::tCatalogItems items;
    mView->Menus().AddAutomataToItemList(&vehicles, items);
    WL::spStringDetokenizer = nullptr;
    ASSERT_EQ(items.size(), 1u);
    cIVQMCatalogItem& item = *items.begin()->second;
    EXPECT_EQ(item.GetItemType(), cVQMViewCommands::kEarnedVehicleCategory);
    EXPECT_STREQ(item.GetName().ToChar(), "#City# bus");
    EXPECT_STREQ(item.GetDescription().ToChar(), "Earned by #City#");
}

TEST_F(BuildMenus, OnlyNamedBuildingsOfTheWantedGroupsWithKnownLotsAreListed)
{
    Add({1, "Pump", "Pumps water", 100});
    Add({2, "Treatment", "Cleans water", 100, {}, {kMenuWaterGroup, kMenuSewageGroup}});
    Add({3, "Other", "Another menu", 100, {}, {0x1401}});
    Add({4, "Farm", "A grown building", 100, {}, {kMenuWaterGroup, 0x1001}, false, {}, 0x2});
    Add({5, "No lot", "Nowhere to place", 100, {}, {kMenuWaterGroup}, false, {}, 0, false});
    Add({6, "", "Has no name", 100});
    Add({7, "Tower", "", 100});
    EXPECT_EQ(Listed(), (std::vector<tListedItem>{{"Pump", "Pumps water", 100, 0x1001, true}}));
}

TEST_F(BuildMenus, RewardsAreOfferedAsTheirConditionsAllow)
{
    const struct
    {
        std::optional<uint8> state;
        bool allRewards;
        std::vector<tListedItem> listed;
    } cases[] = {
        {std::nullopt, false, {{"Mansion", "A reward", 0, 0x1009, false}}},
        {0, false, {{"Mansion", "A reward\n\nNeeds 10,000 people", 0, 0x1009, false}}},
        {2, false, {{"Mansion", "A reward", 0, 0x1009, true}}},
        {1, false, {}},
        {3, false, {}},
        {1, true, {{"Mansion", "A reward\n\nNeeds 10,000 people", 0, 0x1009, true}}},
        {std::nullopt, true, {{"Mansion", "A reward", 0, 0x1009, true}}},
    };
    Add({9, "Mansion", "A reward", 0, {}, {kMenuWaterGroup}, true});
    for (const auto& entry : cases)
    {
        mRewards.mStatuses.clear();
        if (entry.state)
            mRewards.mStatuses[9] = {*entry.state, 0, cJXString("Needs 10,000 people")};
        if (entry.allRewards)
        {
            EXPECT_TRUE(mView->ProcessCheatCode(kShowAllRewardsCheat, cJXString("")));
        }
        EXPECT_EQ(Listed(), entry.listed)
            << "state " << int(entry.state.value_or(99)) << " all " << entry.allRewards;
    }
}

TEST_F(BuildMenus, FerryTerminalsAreDisabledAboveFifteenOfTheirType)
{
    Add({1, "Car ferry", "Carries cars", 100, {}, {kMenuWaterGroup}, false, uint8(1)});
    Add({2, "Passenger ferry", "Carries people", 200, {}, {kMenuWaterGroup}, false, uint8(0)});
    mFerries.mTerminals = {{1, 16}, {0, 15}};
    const std::vector<tListedItem> listed = Listed();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_FALSE(listed[0].enabled) << listed[0];
    EXPECT_TRUE(listed[1].enabled) << listed[1];
}

TEST(BuildMenuRows, ACatalogShowsOneRowPerItemWithinItsMenuLimit)
{
    const struct
    {
        int32 items;
        bool tertiary;
        int32 viewHeight;
        uint32 rows;
    } cases[] = {
        {20, true, 768, 8}, {20, true, 601, 8}, {20, true, 600, 6},  {20, false, 768, 6},
        {3, true, 768, 3},  {0, true, 768, 1},  {-1, false, 300, 1},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(cVQMViewMenus::CatalogMenuRows(entry.items, entry.tertiary, entry.viewHeight), entry.rows)
            << entry.items << " items, tertiary " << entry.tertiary << ", height " << entry.viewHeight;
}

TEST_F(BuildMenus, MenuButtonsFillTheirCatalogsFromTheirGroupsAndSizeThemToTheView)
{
    cRecordingCatalogView view;
    sMenuCatalogView = &view;
    VQMWinCatalogViews::Set(MakeMenuCatalogView);
    for (uint32 type = 1; type <= 20; ++type)
        Add({type, "Pump " + std::to_string(type), "Pumps water", 100 * type});
    Add({21, "Power plant", "Makes power", 100, {}, {0x1401}});
    Add({22, "Bus stop", "Serves buses", 100, {}, {0x1300}});
    const auto press = [&](void (cVQMViewMenus::*menu)(cIHBWin*, cHBMessage&), uint32 button)
    {
        cHBMessage message{cHBMessage::Command, 0, button, 0};
        (mView->Menus().*menu)(nullptr, message);
    };

    mView->SetArea(0, 0, 1024, 768);
    press(&cVQMViewMenus::DoUtilitiesMenu, 53);
    EXPECT_EQ(view.mNames.size(), 20u);
    EXPECT_EQ(view.mNames.front(), "Pump 1");
    EXPECT_EQ(view.mItemSize, (std::vector<uint32>{44, 44, 5}));
    press(&cVQMViewMenus::DoUtilitiesMenu, 57);
    EXPECT_EQ(view.mNames, (std::vector<std::string>{"Power plant"}));
    press(&cVQMViewMenus::DoTransportMenu, 41);
    EXPECT_EQ(view.mNames, (std::vector<std::string>{"Bus stop"}));
    mView->SetArea(0, 0, 800, 600);
    press(&cVQMViewMenus::DoUtilitiesMenu, 53);
    EXPECT_EQ(view.mRows, (std::vector<uint32>{8, 1, 1, 6}));
}

TEST_F(BuildMenus, LayoutMenusToggleOnTheirButtonAndCloseTertiaryFirst)
{
    TestFramework framework;
    cJXAutoRefCount<cMenuLayouts> layouts(new cMenuLayouts);
    layouts->mpManager = &mManager;
    ASSERT_TRUE(framework.Start(layouts));
    StartLiveView();
    mManager.AddWindowToValidList(mView);
    const auto press = [&](void (cVQMViewMenus::*menu)(cIHBWin*, cHBMessage&), uint32 button)
    {
        cHBMessage message{cHBMessage::Command, 0, button, 0};
        (mView->Menus().*menu)(nullptr, message);
    };
    const auto open = [&](uint32 id)
    {
        cIHBWin* menu = mView->GetChildWindowFromID(id);
        return menu && menu->IsVisible();
    };
    constexpr uint32 kZoneMenu = 0x69923479;
    constexpr uint32 kTerrainMenu = 0xCA35CBED;
    constexpr uint32 kCopingMenu = 0x09DE8798;

    press(&cVQMViewMenus::DoZoningMenu, 0x0991EE13);
    ASSERT_EQ(layouts->mBuilt.size(), 1u);
    EXPECT_TRUE(open(kZoneMenu));
    cJXAutoRefCount<cIHBWinGen> general;
    ASSERT_TRUE(mView->GetChildAs(kZoneMenu, cIHBWinGen::kIID, general.AsPPVoidParam()));
    EXPECT_FALSE(general->GetWinGenFlag(cIHBWinGen::kMovable));
    EXPECT_FALSE(general->GetWinGenFlag(cIHBWinGen::kCloseOnEscape));
    press(&cVQMViewMenus::DoZoningMenu, 0x0991EE13);
    EXPECT_EQ(mView->GetChildWindowFromID(kZoneMenu), nullptr);

    // A tertiary menu from a button of the secondary one belongs to it.
    layouts->mButtons[0xAAA44448] = {1};
    press(&cVQMViewMenus::DoLandscapeMenu, 54);
    press(&cVQMViewMenus::DoDisasterCopingMenu, 1);
    EXPECT_TRUE(open(kTerrainMenu));
    EXPECT_TRUE(open(kCopingMenu));
    press(&cVQMViewMenus::DoLandscapeMenu, 0x8A32DDDB);
    EXPECT_EQ(mView->GetChildWindowFromID(kTerrainMenu), nullptr);
    EXPECT_EQ(mView->GetChildWindowFromID(kCopingMenu), nullptr);
    EXPECT_EQ(layouts->mBuilt, (std::vector<uint32>{0xE9949936, 0xAAA44448, 0x09DE3002}));

    // One from elsewhere takes the secondary's place.
    layouts->mButtons.clear();
    press(&cVQMViewMenus::DoLandscapeMenu, 54);
    press(&cVQMViewMenus::DoDisasterCopingMenu, 1);
    EXPECT_EQ(mView->GetChildWindowFromID(kTerrainMenu), nullptr)
        << "the secondary stayed under the tertiary";
    EXPECT_TRUE(open(kCopingMenu));
}

namespace
{
// An advisor system that holds the advisors it is given under their IDs.
class cHeldAdvisors : public cUncounted<cNullVQMAdvisorSystem>
{
public:
    cIVQMAdvisor* GetAdvisor(int32 id) override
    {
        const auto found = mAdvisors.find(id);
        return found == mAdvisors.end() ? nullptr : found->second;
    }
    std::map<int32, cIVQMAdvisor*> mAdvisors;
};
} // namespace

// The vehicle menu's ride-along button asks advisor 30, the street
// resident, for its tool; any other advisor, or none, leaves the view be.
TEST_F(BuildMenus, TheRideAlongButtonPutsTheStreetResidentsToolOnTheView)
{
    constexpr uint32 kRideAlongButton = 0xEBF9E342;
    cJXAutoRefCount<cVQMMyStreetZell> street(new cVQMMyStreetZell);
    cUncounted<cNullVQMAdvisor> other;
    StartLiveView();
    WL::spView3D = mView;
    const struct
    {
        const char* name;
        bool system;
        std::map<int32, cIVQMAdvisor*> advisors;
        bool tool;
    } cases[] = {
        {"the street resident as advisor 30", true, {{30, street}}, true},
        {"another advisor as advisor 30", true, {{30, &other}, {31, street}}, false},
        {"no advisor 30", true, {}, false},
        {"no advisor system", false, {}, false},
    };
    for (const auto& c : cases)
    {
        mView->RemoveAllViewInputControls(true);
        cHeldAdvisors advisors;
        advisors.mAdvisors = c.advisors;
        WL::spAdvisorSystem = c.system ? &advisors : nullptr;
        cHBMessage message{cHBMessage::Command, 0, kRideAlongButton, 0};
        mView->Menus().DoVehicleMenu(nullptr, message);
        EXPECT_EQ(dynamic_cast<cVQMMyStreetZellInputControl*>(mView->GetCurrentViewInputControl()) != nullptr,
                  c.tool)
            << c.name;
    }
    mView->RemoveAllViewInputControls(true);
    WL::spAdvisorSystem = nullptr;
    WL::spView3D = nullptr;
}

namespace
{
cIHBWinMgr* sCatalogManager = nullptr;

cIVQMWinCatalogView* MakeCatalogView()
{
    auto* view = new cVQMWinCatalogView(sCatalogManager, nullptr);
    view->AddRef();
    return view;
}

// Network tools that build nothing, each type noted as a tool starts it.
class cToolNetworks : public cUncounted<cNullVQMNetworkManager>
{
public:
    cIVQMNetworkTool* GetNetworkTool(uint32 type, bool) override
    {
        mStarted.push_back(int32(type));
        return &mTool;
    }
    cUncounted<cNullVQMNetworkTool> mTool;
    std::vector<int32> mStarted;
};

class cNetworkCity : public cFakeCity
{
public:
    cIVQMNetworkManager* GetNetworkManager() const override { return &mNetworks; }
    mutable cToolNetworks mNetworks;
};

// The menu items of the game data: network pieces by the menus' properties.
class CatalogMenus : public BuildMenus
{
protected:
    CatalogMenus()
    {
        sCatalogManager = &mManager;
        VQMWinCatalogViews::Set(MakeCatalogView);
        WL::spRM = &mItems;
        mCity.SetEstablished(true);
        WL::spCity = &mCity;
        StartLiveView();
        mManager.AddWindowToValidList(mView);
    }
    ~CatalogMenus() override
    {
        mView->CloseSecondaryMenu();
        WL::spCity = nullptr;
        WL::spRM = nullptr;
    }

    void AddItem(uint32 instance, const char* name, uint32 itemID, uint32 menu)
    {
        cFakeExemplar& item = *mExemplars.emplace_back(
            std::make_unique<cFakeExemplar>(cHBPersistResourceKey{kMenuExemplarType, 0x2A3858E4, instance}));
        cIKZPropertyHolder* holder = item.AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(holder, 0x899AFBAD, cJXString(name));
        cKZPropertyHelp::SetPropertyValue(holder, 0x8A2602BB, itemID);
        cKZPropertyHelp::SetPropertyValue(holder, menu, uint32(1));
        mItems.mObjects[item.mKey] = &item;
    }
    void Press(uint32 button)
    {
        cHBMessage message{cHBMessage::Command, 0, button, 0};
        mView->Menus().DoTransportMenu(nullptr, message);
    }
    cIVQMWinCatalogView* OpenCatalog()
    {
        cIHBWin* frame = mView->GetChildWindowFromID(0x8A6E61E0);
        cJXAutoRefCount<cIVQMWinCatalogView> catalog;
        if (!frame || !frame->IsVisible() ||
            !frame->GetChildAs(0x8A2CAD8B, cIVQMWinCatalogView::kIID, catalog.AsPPVoidParam()))
            return nullptr;
        return catalog;
    }
    // Clicks the row of the open catalog and delivers the pick to the view.
    void ClickRow(int32 row)
    {
        cIHBWin* catalog = OpenCatalog()->AsIHBWin();
        catalog->HBOnMouseMove(5, row * 49 + 10, 0);
        catalog->HBOnMouseUpL(5, row * 49 + 10, 0);
        std::vector<FakeWinMgr::Posted> posted;
        std::swap(posted, mManager.mPosted);
        for (FakeWinMgr::Posted& message : posted)
            if (message.target == static_cast<cIHBWin*>(mView))
                mView->DoMessage(message.message);
    }
    // The network type of the tool started last, -1 for none.
    int32 NetworkTool()
    {
        std::vector<int32>& started = mCity.mNetworks.mStarted;
        const int32 type = started.empty() ? -1 : started.back();
        started.clear();
        return type;
    }

    cListingResourceManager mItems;
    std::vector<std::unique_ptr<cFakeExemplar>> mExemplars;
    cNetworkCity mCity;
};
} // namespace

TEST_F(CatalogMenus, ChoosingRoadInTheRoadsMenuStartsTheRoadTool)
{
    AddItem(1, "Road", 0x8C329937, 0x4000);
    AddItem(2, "Street", 0xEA6E379D, 0x4000);
    AddItem(3, "Rail", 41, 0x4001);
    Press(0x2B730C5B);
    ASSERT_NE(OpenCatalog(), nullptr);
    EXPECT_EQ(OpenCatalog()->GetItemCount(), 2);
    ClickRow(0);
    EXPECT_EQ(NetworkTool(), 0) << "the road tool";
    EXPECT_EQ(OpenCatalog(), nullptr) << "the pick closes the menu";
    Press(0x2B730C5B);
    ClickRow(1);
    EXPECT_EQ(NetworkTool(), 3) << "the street tool";
}

TEST_F(CatalogMenus, AMenuKeepsItsScrollPositionAndChoiceAcrossCloseAndReopen)
{
    for (uint32 item = 0; item < 10; ++item)
        AddItem(10 + item, "Rail piece", item == 9 ? 41 : 0x6A470000 + item, 0x4001);
    Press(41);
    ASSERT_NE(OpenCatalog(), nullptr);
    OpenCatalog()->SetScrollPosition(2);
    ClickRow(7);
    EXPECT_EQ(NetworkTool(), 1) << "the rail tool";

    Press(41);
    ASSERT_NE(OpenCatalog(), nullptr);
    EXPECT_EQ(OpenCatalog()->GetScrollPosition(), 2);
    EXPECT_EQ(OpenCatalog()->GetSelectedItemID(), 41u);
    EXPECT_EQ(NetworkTool(), 1) << "reopening takes the chosen tool up again";
    Press(41);
    EXPECT_EQ(OpenCatalog(), nullptr) << "its button closes it";
}

TEST_F(CatalogMenus, ACatalogsTipsTakeTheViewBoxsPictureAndBoundsAndStayRightOfTheColumn)
{
    VQMWinCalloutBoxes::Set(cVQMWinCalloutBox::Make);
    mView->CursorTexts().CreateCalloutBox();
    cIVQMWinCalloutBox* viewBox = mView->CursorTexts().GetCalloutBox();
    ASSERT_NE(viewBox, nullptr);
    cJXAutoRefCount<cIHBBuffer> atlas = CreateMemoryBuffer();
    ASSERT_TRUE(atlas->Init(60, 60, {cHBBufferColorType::kColorType8888, 32}));
    viewBox->SetBackgroundImage(atlas, -1, -1);
    const cJXRect bounds = viewBox->GetConstraintRect();
    EXPECT_EQ(bounds, cJXRect(16, 16, 784, 584)) << "the main window less 16 pixels a side";
    AddItem(1, "Road", 0x8C329937, 0x4000);
    Press(0x2B730C5B);
    ASSERT_NE(OpenCatalog(), nullptr);
    cIHBWin* catalog = OpenCatalog()->AsIHBWin();
    cJXAutoRefCount<cIVQMWinCalloutBox> tips;
    ASSERT_TRUE(
        catalog->GetChildAs(cVQMWinCalloutBox::kWindowID, cIVQMWinCalloutBox::kIID, tips.AsPPVoidParam()));
    EXPECT_NE(static_cast<cIVQMWinCalloutBox*>(tips), viewBox);
    EXPECT_EQ(tips->GetBackgroundImage(), static_cast<cIHBBuffer*>(atlas));
    EXPECT_EQ(tips->GetConstraintRect(), bounds);
    EXPECT_FALSE(tips->AsIHBWin()->IsVisible());
    catalog->HBOnMouseMove(5, 10, 0);
    EXPECT_TRUE(tips->AsIHBWin()->IsVisible());
    EXPECT_STREQ(tips->GetTitle().ToChar(), "Road");
    EXPECT_EQ(tips->GetConstraintRect().left, tips->GetPointOfInterest().x);
    EXPECT_GT(tips->GetPointOfInterest().x, catalog->GetAreaAbsolute().left + 44);
    VQMWinCalloutBoxes::Set(nullptr);
}

namespace
{
// A disaster layer that counts the jumps to the next disaster.
class cJumpingDisasters : public cUncounted<cNullVQMDisasterLayer>
{
public:
    bool GoToNextDisaster() override
    {
        ++mJumps;
        return true;
    }
    int mJumps = 0;
};
} // namespace

TEST_F(CatalogMenus, TheDisastersButtonListsTheNamedDisastersAndTheMenuJumpsToTheNext)
{
    for (const auto& [instance, id] : {std::pair{1u, 0xA9DE8784u}, std::pair{2u, 0x1234u}})
    {
        cFakeExemplar& item = *mExemplars.emplace_back(
            std::make_unique<cFakeExemplar>(cHBPersistResourceKey{kMenuExemplarType, 0x29B6C670, instance}));
        cIKZPropertyHolder* holder = item.AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(holder, 0x899AFBAD, cJXString(instance == 1 ? "Torch" : "Quake"));
        cKZPropertyHelp::SetPropertyValue(holder, 0x8A2602BB, id);
        // Only entries with a name text are the menu's.
        if (instance == 1)
            cKZPropertyHelp::SetPropertyValue(holder, 0x8A416A99, uint32(7));
        mItems.mObjects[item.mKey] = &item;
    }
    mView->Menus().DoPanelSecondaryMenu(nullptr, 0x69B9324A);
    EXPECT_EQ(mView->Menus().GetOpenSecondaryMenuID(), 0x4A2B2FE2u);
    cIHBWin* frame = mView->GetChildWindowFromID(0x8A6E61E0);
    ASSERT_NE(frame, nullptr);
    cIVQMWinCatalogView* catalog = nullptr;
    frame->EnumChildren(
        cIVQMWinCatalogView::kIID,
        [](cIHBWin*, uint32, void* child, void* data)
        {
            *static_cast<cIVQMWinCatalogView**>(data) = static_cast<cIVQMWinCatalogView*>(child);
            return true;
        },
        &catalog);
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->GetItemCount(), 1);
    mView->Menus().DoPanelSecondaryMenu(nullptr, 0x69B9324A);
    EXPECT_EQ(mView->Menus().GetOpenSecondaryMenuID(), 0u) << "its button closes it";

    cJumpingDisasters disasters;
    WL::spDisasterLayer = &disasters;
    cHBMessage jump{cHBMessage::Command, 0, 0x0992FD36, 0};
    mView->Menus().DoDisasterCopingMenu(nullptr, jump);
    EXPECT_EQ(disasters.mJumps, 1);
    WL::spDisasterLayer = nullptr;
}
