#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknownList.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentDirectoryFiles.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "Platform/Main/tests/CheatBoxOnScreen.h"
#include "Platform/Main/tests/LotEditorOnScreen.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/StarterData/Buildings/GameDataLots.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataResourceCatalog.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A developer's look at the data through the resource catalog: the console
// line of the catalog's layout opens it with the ingredients file's
// categories; the lot category lists the house lot's loose copy, whose
// properties show by name; its name, edited in the value dialog, renames
// its row at once, and Save Resource writes the new name into its file.
namespace ResourceCatalogOnScreen
{
using LotEditorOnScreen::AreaOf;
using LotEditorOnScreen::ClickAt;
using LotEditorOnScreen::ClickIn;
using LotEditorOnScreen::Hex;
using LotEditorOnScreen::sGame;
using LotEditorOnScreen::WaitUntilShown;

inline constexpr uint32_t kCategoryComboID = 0x04C9303E;
inline constexpr uint32_t kInstanceGridID = 0x04C9303F;
inline constexpr uint32_t kPropertyListID = 0x3A0F0F21;
inline constexpr uint32_t kFileNameLabelID = 0x090F3852;
inline constexpr uint32_t kSaveResourceID = 0xDA0ADBAA;
inline constexpr uint32_t kEditPropertyID = 0xDA0ADBAD;
inline constexpr uint32_t kOkayID = 0x26C10A3B;
inline constexpr uint32_t kStringLineID = 0xF9E2E9E4;
inline constexpr uint32_t kNameProperty = 0x00000020;
// The instance list's rows; the property list's are the grid's default.
inline constexpr int kInstanceRowHeight = 15;
// Put before the name, so that the renamed row moves up the list: a longer
// name is cut at the column's edge.
inline constexpr const char* kNamePrefix = "Edited ";

// The grid's text order: letters folded to lower case, byte by byte.
inline bool ListedBefore(const std::string& a, const std::string& b)
{
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (size_t at = 0; at < a.size() && at < b.size(); ++at)
        if (fold(a[at]) != fold(b[at]))
            return uint8_t(fold(a[at])) < uint8_t(fold(b[at]));
    return a.size() < b.size();
}

// The row a text takes in a list of the texts sorted as the grid sorts.
inline int RowOf(std::vector<std::string> texts, const std::string& text)
{
    std::stable_sort(texts.begin(), texts.end(), ListedBefore);
    const auto found = std::find(texts.begin(), texts.end(), text);
    return found == texts.end() ? -1 : int(found - texts.begin());
}

// The runs of pixel rows in the area that hold dark pixels, top to bottom:
// a grid's lines of text.
inline std::vector<std::pair<int, int>> TextBands(const cX11Window::Picture& screen, const cJXRect& area)
{
    std::vector<std::pair<int, int>> bands;
    bool inBand = false;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, screen.height); ++y)
    {
        const bool dark = DarkPixelsIn(screen, {area.left, y, area.right, y + 1}, 80) > 0;
        if (dark && !inBand)
            bands.push_back({y, y});
        if (dark)
            bands.back().second = y;
        inBand = dark;
    }
    return bands;
}

inline std::string Text(const cIHBString& text)
{
    return std::string(text.ToChar(), text.Strlen());
}

// The game's data as the catalog reads it: every package of the data
// folder and the loose lot folder, in a resource manager of the test's own.
class cDataView
{
public:
    explicit cDataView(const std::filesystem::path& data)
    {
        mManager->RegisterObjectFactory(GameDataFolder::cPackageWriter::kExemplarFactoryClass,
                                        cIKZResExemplar::kType, mExemplars);
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data, error))
            if (entry.path().extension() == ".dat")
                OpenPackage(entry.path());
        mLoose->Init();
        mLoose->SetDefaultGroupId(cVQMLotConfigurationManager::kLotConfigurationGroup);
        mLoose->AddExtensionAssociation(cIKZResExemplar::kType, cJXString("exemplar"));
        const std::string folder = (data / "Exemplar" / "Lot Templates").string() + "/";
        if (mLoose->SetPath(cJXString(folder.c_str())) && mLoose->Open(true, false))
            mManager->RegisterDBSegment(*mLoose);
    }
    ~cDataView() { mManager->Shutdown(); }

    // The names of the lot category's rows, in the listing's order.
    std::vector<std::string> LotNames()
    {
        std::vector<std::string> names;
        cIHBPersistResourceKeyList* listed = nullptr;
        mManager->GetAvailableResourceListForType(&listed, cIKZResExemplar::kType);
        cJXAutoRefCount<cIHBPersistResourceKeyList> keys(listed);
        if (listed)
            listed->Release();
        for (uint32 index = 0; keys && index < keys->Size(); ++index)
            if (keys->GetKey(index).group == cVQMLotConfigurationManager::kLotConfigurationGroup)
                names.push_back(NameOf(keys->GetKey(index)));
        return names;
    }

    std::string NameOf(const cHBPersistResourceKey& key)
    {
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        cJXString text;
        if (!mManager->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) ||
            !exemplar->AsIKZPropertyHolder()->GetProperty(kNameProperty, text))
            text.Sprintf("0x%08X", key.instance);
        return Text(text);
    }

    // The property list's names of the exemplar, catalogued or by ID.
    std::vector<std::string> PropertyNames(const cHBPersistResourceKey& key)
    {
        std::vector<std::string> names;
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        cJXAutoRefCount<cIHBUnknownList> list;
        if (!mManager->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) ||
            !exemplar->AsIKZPropertyHolder()->GetPropertyList(
                reinterpret_cast<cIHBUnknownList**>(list.AsPPVoidParam())))
            return names;
        for (uint32 index = 0; list && index < list->Size(); ++index)
        {
            cJXAutoRefCount<cIKZProperty> property;
            if (!list->GetElement(index, cIKZProperty::kIID, property.AsPPVoidParam()))
                continue;
            const char* name = GameDataFolder::IngredientName(property->GetPropertyID());
            char id[16];
            std::snprintf(id, sizeof id, "0x%08X", unsigned(property->GetPropertyID()));
            names.push_back(name ? name : id);
        }
        return names;
    }

private:
    void OpenPackage(const std::filesystem::path& path)
    {
        cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
        if (package->Init() && package->SetPath(cJXString(path.c_str())) && package->Open(true, false))
        {
            mManager->RegisterDBSegment(*package);
            mPackages.push_back(package);
        }
    }

    cJXAutoRefCount<cHBPersistResourceManager> mManager{new cHBPersistResourceManager};
    cJXAutoRefCount<cKZResExemplarFactory> mExemplars{new cKZResExemplarFactory};
    cJXAutoRefCount<cHBDBSegmentDirectoryFiles> mLoose{new cHBDBSegmentDirectoryFiles};
    std::vector<cJXAutoRefCount<cHBDBSegmentPackedFile>> mPackages;
};

inline cHBPersistResourceKey HouseLotCopyKey()
{
    return {cIKZResExemplar::kType, cVQMLotConfigurationManager::kLotConfigurationGroup,
            GameDataFolder::kHouseLotCopyID};
}

// The console line opens the catalog with the lot category chosen and its
// lots listed.
inline cJXRect OpenTheCatalog(const sGame& game)
{
    const cX11Window::Picture before = game.window.Grab();
    CheatBoxOnScreen::TypeACheat(game.window,
                                 "HBWinCreateWindow " + Hex(GameDataFolder::kResourceCatalogWindowID) +
                                     " 0 " + Hex(GameDataFolder::kResourceCatalogLayout),
                                 game.save);
    EXPECT_TRUE(WaitUntilShown(game, GameDataFolder::kResourceCatalogWindowID, true))
        << "no resource catalog";
    const cJXRect grid = AreaOf(game, kInstanceGridID);
    const cX11Window::Picture listed = GrabUntil(
        game.window, [&](const cX11Window::Picture& shown) { return DarkPixelsIn(shown, grid, 80) > 200; },
        LotEditorOnScreen::kShowTimeout);
    game.save(listed, "resource-catalog");
    EXPECT_GT(DarkPixelsIn(listed, AreaOf(game, kCategoryComboID), 80), 30) << "no category in the combo box";
    EXPECT_GT(DarkPixelsIn(listed, grid, 80), 200) << "the lot category lists no lots";
    return grid;
}

// A click on the copy's row shows its properties by name in the exemplar
// view, and its file's name beneath the list.
inline cJXRect ShowTheHouseLotCopy(const sGame& game, cDataView& data, const cJXRect& grid)
{
    const int row = RowOf(data.LotNames(), data.NameOf(HouseLotCopyKey()));
    EXPECT_GE(row, 0) << "the data holds no house lot copy";
    ::testing::Test::RecordProperty("house_lot_copy_row", std::to_string(row));
    const cX11Window::Picture before = game.window.Grab();
    ClickAt(game.window, grid.left + 40, grid.top + row * kInstanceRowHeight + kInstanceRowHeight / 2);
    const cJXRect list = AreaOf(game, kPropertyListID, GameDataFolder::kResourceCatalogWindowID);
    const cX11Window::Picture shown = GrabUntil(
        game.window, [&](const cX11Window::Picture& now) { return ChangedShare(before, now, list) > 0.05; },
        LotEditorOnScreen::kShowTimeout);
    game.save(shown, "resource-catalog-house-lot-copy");
    EXPECT_GT(DarkPixelsIn(shown, list, 80), 300) << "the exemplar view lists no properties";
    EXPECT_GT(DarkPixelsIn(shown, AreaOf(game, kFileNameLabelID), 80), 20) << "no file name beneath the list";
    return list;
}

// The name, edited in the value dialog, renames the copy's row at once;
// Save Resource writes it into the copy's file.
inline void RenameAndSaveTheCopy(const sGame& game, cDataView& data, const cJXRect& grid, const cJXRect& list)
{
    const int row = RowOf(data.PropertyNames(HouseLotCopyKey()), "Exemplar Name");
    ASSERT_GE(row, 0) << "the copy has no name";
    // The list's rows are as high as their font makes them: each is found by
    // its line of text in the name column.
    // Inside the list's outline, short of the column line.
    constexpr int kInset = 6;
    const cJXRect names{list.left + kInset, list.top + kInset, (list.left + list.right) / 2 - kInset,
                        list.bottom - kInset};
    const std::vector<std::pair<int, int>> bands = TextBands(game.window.Grab(), names);
    ::testing::Test::RecordProperty("property_rows_seen", std::to_string(bands.size()));
    ASSERT_LT(size_t(row), bands.size()) << "the name's row is not seen in the list";
    ClickAt(game.window, list.left + 40, (bands[size_t(row)].first + bands[size_t(row)].second) / 2);
    ClickIn(game.window, AreaOf(game, kEditPropertyID, GameDataFolder::kResourceCatalogWindowID));
    ASSERT_TRUE(WaitUntilShown(game, kOkayID, true)) << "no value dialog for the name";
    game.save(game.window.Grab(), "resource-catalog-edit-name");
    const cX11Window::Picture before = game.window.Grab();
    ClickIn(game.window, AreaOf(game, kStringLineID));
    game.window.PressKey(XK_Home);
    game.window.TypeText(kNamePrefix);
    ClickIn(game.window, AreaOf(game, kOkayID));
    EXPECT_TRUE(WaitUntilShown(game, kOkayID, false)) << "the value dialog stays";
    const cX11Window::Picture renamed = GrabUntil(
        game.window, [&](const cX11Window::Picture& now) { return ChangedShare(before, now, grid) > 0.0; },
        LotEditorOnScreen::kShowTimeout);
    game.save(renamed, "resource-catalog-renamed");
    EXPECT_GT(ChangedShare(before, renamed, grid), 0.0) << "the copy's row keeps its old name";

    const std::string name = kNamePrefix + data.NameOf(HouseLotCopyKey());
    const std::string opened = LotEditorOnScreen::FileText(LotEditorOnScreen::HouseLotCopy(game));
    ClickIn(game.window, AreaOf(game, kSaveResourceID, GameDataFolder::kResourceCatalogWindowID));
    const auto deadline = std::chrono::steady_clock::now() + LotEditorOnScreen::kShowTimeout;
    while (LotEditorOnScreen::FileText(LotEditorOnScreen::HouseLotCopy(game)) == opened &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_NE(LotEditorOnScreen::FileText(LotEditorOnScreen::HouseLotCopy(game)).find(name),
              std::string::npos)
        << "Save Resource did not write the new name into the copy's file";
}

inline void EditTheHouseLotCopy(const sGame& game)
{
    cDataView data(game.data);
    const cJXRect grid = OpenTheCatalog(game);
    const cJXRect list = ShowTheHouseLotCopy(game, data, grid);
    RenameAndSaveTheCopy(game, data, grid, list);
}
} // namespace ResourceCatalogOnScreen
