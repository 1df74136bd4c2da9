/*
 * Stores global properties in a map from property to number and refuses everything to do with
 * instances. The overloads that take a cIHBAny refuse as well, so a value set as a number can be
 * found through HasGlobalProperty or in mGlobals, but not through GetGlobalProperty.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Sound/cIHBSndPropertyCache.h"

#include <map>

// A property cache that keeps only the global properties set as numbers.
class cGlobalsPropertyCache : public cUncounted<cIHBSndPropertyCache>
{
public:
    bool AddInstance(uint32) override { return false; }
    bool RemoveInstance(uint32) override { return false; }
    bool HasInstance(uint32) override { return false; }
    bool SetInstanceProperty(uint32, uint32, const cIHBAny&) override { return false; }
    bool GetInstanceProperty(uint32, uint32, cIHBAny*) override { return false; }
    bool HasInstanceProperty(uint32, uint32) override { return false; }
    bool RemoveInstanceProperty(uint32, uint32) override { return false; }
    bool SetGlobalProperty(uint32, const cIHBAny&) override { return false; }
    bool GetGlobalProperty(uint32, cIHBAny*) override { return false; }
    bool HasGlobalProperty(uint32 property) override { return mGlobals.count(property) != 0; }
    // The erase count tells whether the property was there, so a second removal returns false.
    bool RemoveGlobalProperty(uint32 property) override { return mGlobals.erase(property) != 0; }
    bool SetInstanceProperty(uint32, uint32, uint32) override { return false; }
    bool SetGlobalProperty(uint32 property, uint32 value) override
    {
        // Setting a property again replaces its value, so the map holds the latest one.
        mGlobals[property] = value;
        return true;
    }

    std::map<uint32, uint32> mGlobals;
};
