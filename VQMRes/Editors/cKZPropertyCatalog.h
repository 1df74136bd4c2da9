#pragma once
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <map>
#include <string>

// The process-wide catalog of exemplar properties read from the data
// folder's "Sys/Ingred.ini": per property ID a readable name, a value type
// and count, a default value, help, the class of its editor and how its
// values show as text; besides, the aliases, the exemplar types' filter
// masks, the value maps and the key table editors' defaults.
//
// Filled once and kept until the process ends; main thread only.
class cKZPropertyCatalog
{
public:
    // Display kinds of a record.
    static constexpr uint32 kDisplayGeneric = 0;
    static constexpr uint32 kDisplayFormat = 0x073B6FD3;
    static constexpr uint32 kDisplayUint8Map = 0x67C3501E;
    static constexpr uint32 kDisplayUint32Map = 0xA73A2F21;
    static constexpr uint32 kDisplayStringResource = 0xC73B723F;
    static constexpr uint32 kDisplayDebugName = 0xC77C3528;
    static constexpr uint32 kDisplayFileName = 0x68727736;

    // Element counts beyond this (either sign) are refused.
    static constexpr int32 kMaxCount = 4096;

    struct tPropertyInfo
    {
        uint64 propertyID = 0;
        uint32 type = 0;
        int32 count = 0;
        uint32 filter = 0;
        cJXString name;
        cJXString help;
        uint32 editorClass = 0;
        uint32 displayKind = 0;
        cJXString format;
        uint64 valueMapID = 0;
        cJXVariant defaultValue;
        // The rest of the entry's line, kept as read.
        cJXString rest;
    };

    struct sResKeyTableInfo
    {
        uint32 keyPropDefId = 0;
        cHBPersistResourceKey defaultKey;
    };

    using tUint8ValueMap = std::map<uint8, cJXString>;
    using tUint32ValueMap = std::map<uint32, cJXString>;

    // Reads "Sys/Ingred.ini" of the data folder, or of the given path.
    static void processINI();
    static void processINI(const cJXString& path);
    // Reads the file the first time only.
    static void EnsureProcessed();
    static bool IsProcessed() { return mbINIProcessed; }
    // Forgets everything read, so that a test can read another file.
    static void Reset();

    // The record of a property, or null when the catalog lacks it.
    static const tPropertyInfo* Find(uint32 propertyID);
    static const std::map<uint64, tPropertyInfo>& Records() { return mPropertyInfoList; }
    // The alias's value; false (and 0) when no alias has that name.
    static bool FindAlias(const cJXString& name, uint32& value);
    // The filter mask of an exemplar type; false when the type has none.
    static bool FindExemplarFilter(uint32 exemplarType, uint32& mask);
    static const tUint8ValueMap* FindUint8Map(uint64 valueMapID);
    static const tUint32ValueMap* FindUint32Map(uint64 valueMapID);
    static const sResKeyTableInfo* FindResKeyTableInfo(uint32 propertyID);

private:
    friend class cKZIngredientsReader;

    static std::map<uint64, tPropertyInfo> mPropertyInfoList;
    // Alias names compare byte by byte.
    static std::map<std::string, uint32> mAliases;
    static std::map<uint32, uint32> mExemplarFilters;
    static std::map<uint64, tUint8ValueMap> mUint8ValueMaps;
    static std::map<uint64, tUint32ValueMap> mUint32ValueMaps;
    static std::map<uint32, sResKeyTableInfo> mResKeyTableEditorsDefaultMap;
    static bool mbINIProcessed;
};
