#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "KZLua/cIKZLua.h"

#include <list>
#include <map>
#include <string>

class cIVQMRegion;
class cIVQMRegionalCity;

// The application's record of the tutorials: which tutorials exist, in
// which region folder and order each is played, which tasks of
// "tutorialtasks" belong to each, and which the player has finished. Read
// from the script "tutorial_registry.lua"; the finished tutorials are kept
// in the preferences.
class cVQMTutorialRegistry
{
public:
    // One tutorial of a region.
    class cItem
    {
    public:
        int32 mNumber = 0;
        // Sort key within its region.
        int32 mOrder = 0;
        // 1-based index of the tutorial's first task in "tutorialtasks".
        int32 mTaskFirst = 0;
        int32 mTaskCount = 0;
        // Not yet finished.
        bool mbActive = true;
        // Lower-cased.
        cJXString mRegionDir;
    };

    // The numbers that saved cities of an older form stored.
    static constexpr int32 kFirstTutorial = int32(0x8A5B7A6C);
    static constexpr int32 kSecondTutorial = int32(0xEA5D6DC8);
    static constexpr uint32 kScriptGroup = 0x4A5E8EF6;
    static constexpr const char* kScriptName = "tutorial_registry.lua";
    static constexpr const char* kDefaultRegionDir = "brindleland";

    // Runs the registry script when its table is not there yet and reads
    // it; false without an interpreter or a table.
    bool Init();
    // Empties the lists and lets go of the interpreter.
    bool Shutdown();
    // The advisors' interpreter, or null when it goes. False for null or
    // the interpreter already held; otherwise what Init answers.
    bool SetLua(cIKZLua* lua);
    // Null when no tutorial has the number.
    cItem* GetItem(int32 number);
    // With a region: the list becomes a copy of the region's tutorials,
    // false (list unchanged) when it has none. Without: every tutorial is
    // appended; true.
    bool GetItems(std::list<cItem>& out, cIVQMRegion* region);
    // Appends the folder of every region that has tutorials.
    void GetRegionDirNames(std::list<cJXString>& out);
    // False when no tutorial has the number or its flag is already so.
    // Finishing records the number in a free slot of the preferences,
    // starting over clears its slot.
    bool SetActive(int32 number, bool active);
    // The first unfinished tutorial of the region after the last finished
    // one, among those whose city is in the active region; null when none.
    cItem* GetNextActive(cIVQMRegion* region);
    // The city of the active region that holds the tutorial. No reference
    // is added.
    cIVQMRegionalCity* GetRegionalCity(int32 number);
    // The tutorial's default region folder, else that of tutorial 0.
    cJXString GetTutorialRegionDefaultDirName(int32 number);
    // 0 and 1 give the two first tutorials' numbers; other values stay.
    static int32 WhichToGUID(int32 value);

private:
    // Runs the script unless its table is there; false without the table.
    bool load_script();
    void read_default_regions(int table);
    void read_tutorials(int table);
    bool read_item_number(int entry, const char* name, int32& out);
    void insert_ordered(const cItem& item);
    void apply_finished_slots();
    // Null when the region's folder has no tutorials.
    std::list<cItem>* region_items(cIVQMRegion* region);

    cJXAutoRefCount<cIKZLua> mpLua;
    // Keyed by folder name in byte order.
    std::map<std::string, std::list<cItem>> mTutorials;
    std::map<int32, cJXString> mDefaultRegions;
};
