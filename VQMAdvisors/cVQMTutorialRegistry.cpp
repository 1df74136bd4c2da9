/*
 * Holds the script interpreter the tutorials work with and turns stored tutorial values into
 * tutorial numbers. The item and region lookups answer null or false and leave the lists they are
 * handed untouched.
 */
#include "VQMAdvisors/cVQMTutorialRegistry.h"

bool cVQMTutorialRegistry::Init()
{
    return true;
}

bool cVQMTutorialRegistry::Shutdown()
{
    return true;
}

bool cVQMTutorialRegistry::SetLua(cIKZLua* lua)
{
    if (!lua)
    {
        mpLua = nullptr;
        return false;
    }
    // Giving the held interpreter again answers false and starts nothing.
    if (lua == mpLua)
        return false;
    // Shutdown runs while mpLua still names the old interpreter; Init runs once the new one is in
    // place.
    Shutdown();
    mpLua = lua;
    return Init();
}

cVQMTutorialRegistry::cItem* cVQMTutorialRegistry::GetItem(int32)
{
    return nullptr;
}

bool cVQMTutorialRegistry::SetActive(int32, bool)
{
    return false;
}

bool cVQMTutorialRegistry::GetItems(std::list<cItem>&, cIVQMRegion*)
{
    return false;
}

void cVQMTutorialRegistry::GetRegionDirNames(std::list<cJXString>&) {}

cVQMTutorialRegistry::cItem* cVQMTutorialRegistry::GetNextActive(cIVQMRegion*)
{
    return nullptr;
}

cIVQMRegionalCity* cVQMTutorialRegistry::GetRegionalCity(int32)
{
    return nullptr;
}

cJXString cVQMTutorialRegistry::GetTutorialRegionDefaultDirName(int32)
{
    return cJXString(kDefaultRegionDir);
}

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
