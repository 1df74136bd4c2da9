/*
 * Keeps the tables of property data in static maps and answers lookups into them. Loading goes
 * through processINI, which passes a path to cKZIngredientsReader, a friend class with access to
 * the private maps. The lookups search one map each and never load anything themselves, so
 * EnsureProcessed or processINI has to run first. The returned pointers lead straight into the
 * maps and are good only while the entry exists.
 */
#include "VQMRes/Editors/cKZPropertyCatalog.h"

#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Editors/cKZIngredientsReader.h"

std::map<uint64, cKZPropertyCatalog::tPropertyInfo> cKZPropertyCatalog::mPropertyInfoList;
std::map<std::string, uint32> cKZPropertyCatalog::mAliases;
std::map<uint32, uint32> cKZPropertyCatalog::mExemplarFilters;
std::map<uint64, cKZPropertyCatalog::tUint8ValueMap> cKZPropertyCatalog::mUint8ValueMaps;
std::map<uint64, cKZPropertyCatalog::tUint32ValueMap> cKZPropertyCatalog::mUint32ValueMaps;
std::map<uint32, cKZPropertyCatalog::sResKeyTableInfo> cKZPropertyCatalog::mResKeyTableEditorsDefaultMap;
bool cKZPropertyCatalog::mbINIProcessed = false;

void cKZPropertyCatalog::processINI()
{
    cJXString path;
    WL::DataDirectory(path);
    path.Append(cJXString("Sys/Ingred.ini"));
    processINI(path);
}

void cKZPropertyCatalog::processINI(const cJXString& path)
{
    cKZIngredientsReader::Read(path);
}

void cKZPropertyCatalog::EnsureProcessed()
{
    // Only this function looks at the flag; a direct call of processINI reads the file whatever
    // the flag says.
    if (!mbINIProcessed)
        processINI();
}

void cKZPropertyCatalog::Reset()
{
    // Clearing the maps destroys their records, so a pointer obtained from a lookup before this
    // must not be used after it.
    mPropertyInfoList.clear();
    mAliases.clear();
    mExemplarFilters.clear();
    mUint8ValueMaps.clear();
    mUint32ValueMaps.clear();
    mResKeyTableEditorsDefaultMap.clear();
    mbINIProcessed = false;
}

const cKZPropertyCatalog::tPropertyInfo* cKZPropertyCatalog::Find(uint32 propertyID)
{
    auto found = mPropertyInfoList.find(propertyID);
    return found == mPropertyInfoList.end() ? nullptr : &found->second;
}

bool cKZPropertyCatalog::FindAlias(const cJXString& name, uint32& value)
{
    auto found = mAliases.find(std::string(name.ToChar(), name.Strlen()));
    // A miss overwrites value with 0, whereas FindExemplarFilter leaves its mask as the caller had
    // it.
    value = found == mAliases.end() ? 0 : found->second;
    return found != mAliases.end();
}

bool cKZPropertyCatalog::FindExemplarFilter(uint32 exemplarType, uint32& mask)
{
    auto found = mExemplarFilters.find(exemplarType);
    if (found == mExemplarFilters.end())
        return false;
    mask = found->second;
    return true;
}

const cKZPropertyCatalog::tUint8ValueMap* cKZPropertyCatalog::FindUint8Map(uint64 valueMapID)
{
    auto found = mUint8ValueMaps.find(valueMapID);
    return found == mUint8ValueMaps.end() ? nullptr : &found->second;
}

const cKZPropertyCatalog::tUint32ValueMap* cKZPropertyCatalog::FindUint32Map(uint64 valueMapID)
{
    auto found = mUint32ValueMaps.find(valueMapID);
    return found == mUint32ValueMaps.end() ? nullptr : &found->second;
}

const cKZPropertyCatalog::sResKeyTableInfo* cKZPropertyCatalog::FindResKeyTableInfo(uint32 propertyID)
{
    auto found = mResKeyTableEditorsDefaultMap.find(propertyID);
    return found == mResKeyTableEditorsDefaultMap.end() ? nullptr : &found->second;
}
