/*
 * Keeps the tutorials that the Lua table "tutorial_registry" lists, grouped by lower-cased region
 * folder and sorted by their order, and remembers in the preferences which are finished. Init
 * obtains the interpreter, makes sure the table is loaded, reads regions and tutorials from it and
 * only then applies the finished slots. The queries work on these lists afterwards without
 * touching Lua, and SetActive changes an item together with its slot.
 */
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"

#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Script/HBLua5/cIHBLua5.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "HBFrame/Script/HBLua5/cIHBLuaScriptServer.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using tScriptServerPtr =
    cJXSysServPtr<cIHBLuaScriptServer, cIHBLuaScriptServer::kIID, cIHBLuaScriptServer::kServiceID>;

constexpr const char* kRegistryTable = "tutorial_registry";

// A script number as a tutorial number or count: whole numbers written in
// either the signed or the unsigned 32-bit range (numbers are usually
// written in hexadecimal), truncated. Anything else has no 32-bit meaning.
bool RegistryNumber(double value, int32& out)
{
    // NaN has to be caught here, since both range comparisons below are false for it and would let
    // it through.
    if (!std::isfinite(value))
        return false;
    const double whole = std::trunc(value);
    if (whole < -2147483648.0 || whole > 4294967295.0)
        return false;
    // Negative values go straight to int32, because converting a negative double to an unsigned
    // type is undefined. The upper half of the unsigned range wraps: 4294967295 and -1 both become
    // -1.
    out = whole < 0 ? int32(whole) : int32(uint32(whole));
    return true;
}

// The lower-cased string field "region_dir" of the table at index; empty
// when it is no string.
cJXString ReadRegionDir(cIKZLua* lua, int index)
{
    cJXString folder;
    if (KZLuaHelp::GetField(lua, "region_dir", index))
    {
        // The exact type is compared because Lua's own string test also accepts numbers.
        if (lua->Type(-1) == cIHBLua5Thread::kTypeString)
            folder = cJXString(lua->ToString(-1));
        lua->Pop(1);
    }
    // Folders are used as map keys, and region_items lower-cases the name it looks up in the same
    // way.
    folder.MakeLower();
    return folder;
}

// Calls visit(key number, value index) for each entry of the table field
// whose key is a usable number and whose value is a table.
template <class Visit> void ForEachNumberedTable(cIKZLua* lua, const char* name, int index, Visit&& visit)
{
    if (!KZLuaHelp::GetField(lua, name, index))
        return;
    // An absolute index, because the walk below pushes keys and values that would shift a relative
    // one.
    const int table = lua->GetTop();
    if (lua->IsTable(table))
    {
        lua->PushNil();
        while (lua->Next(table) != 0)
        {
            const int value = lua->GetTop();
            // The key is converted on a copy: converting it in place would
            // upset the walk.
            lua->PushValue(value - 1);
            int32 number = 0;
            const bool numbered = lua->IsNumber(-1) && RegistryNumber(lua->ToNumber(-1), number);
            lua->Pop(1);
            if (numbered && lua->IsTable(value))
                visit(number, value);
            // Next expects the previous key on top of the stack. Cutting back to it also removes
            // anything visit left behind.
            lua->SetTop(value - 1);
        }
    }
    // Takes the table itself off as well, so the caller's stack is as it was.
    lua->SetTop(table - 1);
}

VQMPreferences* RegistryPreferences()
{
    cIVQMApp* app = WL::spVQM;
    return app ? app->GetPreferences() : nullptr;
}

void SaveRegistryPreferences()
{
    if (cIVQMApp* app = WL::spVQM)
        app->SavePreferences();
}

// The pointer returned carries the reference that QueryInterface added, and the caller must
// release it.
cIKZLua* ScriptServerLua()
{
    tScriptServerPtr scripts;
    cIHBLua5* lua = scripts ? scripts->GetLua() : nullptr;
    cIKZLua* kzLua = nullptr;
    if (lua && lua->QueryInterface(cIKZLua::kIID, reinterpret_cast<void**>(&kzLua)))
        return kzLua;
    return nullptr;
}

cJXString LowerCased(const cIHBString& text)
{
    cJXString lower(text);
    lower.MakeLower();
    return lower;
}
} // namespace

bool cVQMTutorialRegistry::Init()
{
    if (!mpLua)
    {
        cIKZLua* lua = ScriptServerLua();
        // The member takes a reference of its own, so the one from ScriptServerLua is released
        // right after.
        mpLua = lua;
        if (lua)
            lua->Release();
    }
    if (!mpLua)
        return false;
    cIKZLua* lua = mpLua;
    const int top = lua->GetTop();
    if (!load_script())
    {
        lua->SetTop(top);
        return false;
    }
    lua->GetGlobal(kRegistryTable);
    const int table = lua->GetTop();
    read_default_regions(table);
    read_tutorials(table);
    lua->SetTop(top);
    // Must follow read_tutorials: with empty lists every used slot would seem to name no tutorial
    // and be cleared from the preferences.
    apply_finished_slots();
    return true;
}

// A table already in the interpreter is used as it is, so the script is not run again when Init is
// repeated. After a load the table is looked for once more, since a script can run without error
// and still not make it.
bool cVQMTutorialRegistry::load_script()
{
    cIKZLua* lua = mpLua;
    lua->GetGlobal(kRegistryTable);
    const bool present = lua->IsTable(-1);
    lua->Pop(1);
    if (present)
        return true;
    if (KZLuaHelp::LoadResourceScript(lua, kScriptGroup, cJXString(kScriptName)) != 0)
        return false;
    lua->GetGlobal(kRegistryTable);
    const bool loaded = lua->IsTable(-1);
    lua->Pop(1);
    return loaded;
}

void cVQMTutorialRegistry::read_default_regions(int table)
{
    cIKZLua* lua = mpLua;
    mDefaultRegions.clear();
    // The built-in folder is entered first, so entry 0 exists even when the script names none; a
    // script entry numbered 0 replaces it.
    mDefaultRegions[0] = cJXString(kDefaultRegionDir);
    ForEachNumberedTable(lua, "default_regions", table,
                         [&](int32 number, int entry)
                         {
                             // An entry without a string here is passed over. ReadRegionDir alone
                             // would give an empty name and overwrite a usable default.
                             if (!KZLuaHelp::GetField(lua, "region_dir", entry))
                                 return;
                             const bool named = lua->Type(-1) == cIHBLua5Thread::kTypeString;
                             lua->Pop(1);
                             if (named)
                                 mDefaultRegions[number] = ReadRegionDir(lua, entry);
                         });
}

void cVQMTutorialRegistry::read_tutorials(int table)
{
    cIKZLua* lua = mpLua;
    mTutorials.clear();
    ForEachNumberedTable(lua, "tutorials", table,
                         [&](int32 number, int entry)
                         {
                             cItem item;
                             item.mNumber = number;
                             // One unusable number drops the whole tutorial, so no item is listed
                             // with part of its data.
                             if (!read_item_number(entry, "order", item.mOrder) ||
                                 !read_item_number(entry, "task_first", item.mTaskFirst) ||
                                 !read_item_number(entry, "task_count", item.mTaskCount))
                                 return;
                             // A tutorial without a folder is kept under the empty name; GetItem
                             // finds it there by number.
                             item.mRegionDir = ReadRegionDir(lua, entry);
                             insert_ordered(item);
                         });
}

// A missing field reads as 0; a number without a 32-bit meaning refuses
// the entry.
bool cVQMTutorialRegistry::read_item_number(int entry, const char* name, int32& out)
{
    cIKZLua* lua = mpLua;
    out = 0;
    if (!KZLuaHelp::GetField(lua, name, entry))
        return true;
    // A value that is no number counts as missing and leaves 0, while a number such as 1e12
    // refuses the entry.
    const bool usable = !lua->IsNumber(-1) || RegistryNumber(lua->ToNumber(-1), out);
    lua->Pop(1);
    return usable;
}

// Equal orders go before the items already there.
void cVQMTutorialRegistry::insert_ordered(const cItem& item)
{
    std::list<cItem>& items = mTutorials[item.mRegionDir.ToChar()];
    // Finds the first item whose order is not smaller. With orders 10, 20 and 30 present, a new 20
    // goes between 10 and the old 20. Lua promises no order for walking a table, so items sharing
    // an order have no dependable sequence.
    const auto at = std::find_if(items.begin(), items.end(),
                                 [&](const cItem& other) { return other.mOrder >= item.mOrder; });
    items.insert(at, item);
}

// Finished tutorials become inactive; slots naming no tutorial are freed.
void cVQMTutorialRegistry::apply_finished_slots()
{
    VQMPreferences* preferences = RegistryPreferences();
    if (!preferences)
        return;
    bool cleared = false;
    for (int32& slot : preferences->mTutorial.mFinishedTutorials)
    {
        // Zero marks a free slot.
        if (slot == 0)
            continue;
        if (cItem* item = GetItem(slot))
            item->mbActive = false;
        else
        {
            slot = 0;
            cleared = true;
        }
    }
    // Written once after the loop, and only if a slot was freed.
    if (cleared)
        SaveRegistryPreferences();
}

// Pointers obtained from GetItem or GetNextActive dangle after this, as they point into the lists
// cleared here.
bool cVQMTutorialRegistry::Shutdown()
{
    mTutorials.clear();
    mDefaultRegions.clear();
    mpLua = nullptr;
    return true;
}

// Null gives up the interpreter but keeps the lists already read. The interpreter in use is
// refused without reading again, so true means that a different one was taken and Init succeeded
// with it.
bool cVQMTutorialRegistry::SetLua(cIKZLua* lua)
{
    if (!lua)
    {
        mpLua = nullptr;
        return false;
    }
    if (lua == mpLua)
        return false;
    Shutdown();
    // Set before Init, which would otherwise fetch the script server's interpreter.
    mpLua = lua;
    return Init();
}

cVQMTutorialRegistry::cItem* cVQMTutorialRegistry::GetItem(int32 number)
{
    for (auto& [folder, items] : mTutorials)
        for (cItem& item : items)
            if (item.mNumber == number)
                return &item;
    return nullptr;
}

// Without a region the items of every folder are appended to out. With one, out is replaced by
// that folder's items, or left untouched with a false result when the folder has none.
bool cVQMTutorialRegistry::GetItems(std::list<cItem>& out, cIVQMRegion* region)
{
    if (!region)
    {
        for (const auto& [folder, items] : mTutorials)
            out.insert(out.end(), items.begin(), items.end());
        return true;
    }
    const std::list<cItem>* items = region_items(region);
    if (!items)
        return false;
    out = *items;
    return true;
}

std::list<cVQMTutorialRegistry::cItem>* cVQMTutorialRegistry::region_items(cIVQMRegion* region)
{
    if (!region)
        return nullptr;
    const auto found = mTutorials.find(LowerCased(region->GetDirectoryName()).ToChar());
    return found == mTutorials.end() ? nullptr : &found->second;
}

void cVQMTutorialRegistry::GetRegionDirNames(std::list<cJXString>& out)
{
    for (const auto& [folder, items] : mTutorials)
        out.emplace_back(folder.c_str());
}

bool cVQMTutorialRegistry::SetActive(int32 number, bool active)
{
    cItem* item = GetItem(number);
    // Asking for the state the item already has changes nothing, so finishing a tutorial twice
    // does not use up a second slot.
    if (!item || item->mbActive == active)
        return false;
    item->mbActive = active;
    VQMPreferences* preferences = RegistryPreferences();
    if (!preferences)
        return true;
    int32* slots = preferences->mTutorial.mFinishedTutorials;
    int32* const end = slots + VQMTutorialPreferences2::kFinishedTutorialSlots;
    // Finishing looks for a free slot, reactivating for the slot holding the number. From slots
    // beginning 7, 0, finishing 9 gives 7, 9, and reactivating 7 then gives 0, 9. When no slot
    // matches, the item's state still changes but nothing is saved.
    int32* slot = std::find(slots, end, active ? number : 0);
    if (slot != end)
    {
        *slot = active ? 0 : number;
        SaveRegistryPreferences();
    }
    return true;
}

// Walks from the highest order down and returns the lowest item of the active run at the end. With
// 1 finished and 2 and 3 active the answer is 2; with 3 finished it is null, even if 1 is active.
// Tutorials without a city are skipped and do not end the run.
cVQMTutorialRegistry::cItem* cVQMTutorialRegistry::GetNextActive(cIVQMRegion* region)
{
    std::list<cItem>* items = region_items(region);
    if (!items)
        return nullptr;
    cItem* candidate = nullptr;
    for (auto item = items->rbegin(); item != items->rend(); ++item)
    {
        if (!GetRegionalCity(item->mNumber))
            continue;
        if (!item->mbActive)
            break;
        candidate = &*item;
    }
    return candidate;
}

// Searches the nation's active region. A city matches by its tutorial GUID or by having the number
// as eight hexadecimal digits in its save path, so 42 is looked for as "0000002a". The first city
// that matches either way is returned.
cIVQMRegionalCity* cVQMTutorialRegistry::GetRegionalCity(int32 number)
{
    cIVQMApp* app = WL::spVQM;
    cIVQMNation* nation = app ? app->GetNation() : nullptr;
    cIVQMRegion* region = nation ? nation->GetActiveRegion() : nullptr;
    if (!region)
        return nullptr;
    cJXString written;
    written.Sprintf("%08x", uint32(number));
    std::vector<cIVQMRegion::tCityHolder> cities;
    region->GetAllCities(cities);
    for (cIVQMRegion::tCityHolder& city : cities)
    {
        if (!city)
            continue;
        // -1 is kept out of the GUID comparison and can match only through the path.
        if (number != -1 && city->GetTutorialGUID() == number)
            return city;
        cJXString path;
        city->GetCitySaveFilePath(path);
        if (path.Find(written, 0, false) != cIHBString::kNotFound)
            return city;
    }
    return nullptr;
}

cJXString cVQMTutorialRegistry::GetTutorialRegionDefaultDirName(int32 number)
{
    auto found = mDefaultRegions.find(number);
    if (found == mDefaultRegions.end())
        found = mDefaultRegions.find(0);
    // The constant serves while the map is empty, before Init or after Shutdown.
    return found == mDefaultRegions.end() ? cJXString(kDefaultRegionDir) : found->second;
}

// Only 0 and 1 are short forms; any other value is taken as a tutorial number already, so 42 stays
// 42.
int32 cVQMTutorialRegistry::WhichToGUID(int32 value)
{
    switch (value)
    {
    case 0:
        return kFirstTutorial;
    case 1:
        return kSecondTutorial;
    default:
        return value;
    }
}
