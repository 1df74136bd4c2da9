/*
 * Keeps render properties in one map per type, so a test can read what code under test has set or
 * preset what it will read. Names lead to an index through mIntIDs and mFloatIDs, which the test
 * fills, and the index then leads to the value. The property counts stay 0 whatever the maps hold.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"

#include <map>
#include <string>

// Render properties that keep what is set.
class cFakeRenderProperties : public cUncounted<cIVQMRenderProperties>
{
public:
    uint32 NumBoolProperties() const override { return 0; }
    uint32 NumIntProperties() const override { return 0; }
    uint32 NumFloatProperties() const override { return 0; }
    // Adds the index on first use and overwrites it later, so the last value set is the one kept.
    void SetFloatValue(uint32 index, float value) override { mFloats[index] = value; }
    // Bool properties can't be found by name here, but their values still work by index.
    uint32 BoolPropertyIDFromName(const char*) override { return kNotFound; }
    uint32 IntPropertyIDFromName(const char* name) override { return IDOf(mIntIDs, name); }
    uint32 FloatPropertyIDFromName(const char* name) override { return IDOf(mFloatIDs, name); }
    const char* NameFromBoolPropertyID(uint32) const override { return nullptr; }
    const char* NameFromIntPropertyID(uint32) const override { return nullptr; }
    const char* NameFromFloatPropertyID(uint32) const override { return nullptr; }
    void SetBoolValue(uint32 index, bool value) override { mBools[index] = value; }
    void SetIntValue(uint32 index, int value) override { mInts[index] = value; }
    bool BoolValue(uint32 index) const override
    {
        const auto found = mBools.find(index);
        // Uses find because operator[] would insert and can't be called on a const map; an index
        // never set reads as false.
        return found != mBools.end() && found->second;
    }
    int IntValue(uint32 index) const override
    {
        const auto found = mInts.find(index);
        return found != mInts.end() ? found->second : 0;
    }
    float FloatValue(uint32 index) const override
    {
        const auto found = mFloats.find(index);
        return found != mFloats.end() ? found->second : 0.0f;
    }

    // Names a test gives an index; every other name is not found.
    std::map<std::string, uint32> mIntIDs;
    std::map<std::string, uint32> mFloatIDs;
    std::map<uint32, bool> mBools;
    std::map<uint32, int> mInts;
    std::map<uint32, float> mFloats;

private:
    static uint32 IDOf(const std::map<std::string, uint32>& ids, const char* name)
    {
        // A null name counts as not found; building the std::string key for find from a null
        // pointer would be undefined behaviour.
        const auto found = name ? ids.find(name) : ids.end();
        return found != ids.end() ? found->second : kNotFound;
    }
};
