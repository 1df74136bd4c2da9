/*
 * Keeps integer registers in two forms: a map with the present value of each, and a log of every
 * store in call order. Float registers are accepted but not kept, and read as zero.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"

#include <map>
#include <vector>

// A track's or a channel's registers, keeping the order of the integer
// stores and whether each was quiet.
class cRecordingRegisterSet : public cUncounted<cIHBSndRegisterSet>
{
public:
    struct tStore
    {
        int32 id;
        int32 value;
        bool quiet;
        bool operator==(const tStore&) const = default;
    };

    bool SetRegisterVal(int32 id, int32 value, bool quiet) override
    {
        mValues[id] = value;
        // Storing 5 and then 8 in register 3 leaves one map entry, 3 to 8, but two log entries.
        mStores.push_back({id, value, quiet});
        return true;
    }
    int32 GetRegisterVal(int32 id) const override
    {
        const auto found = mValues.find(id);
        // A register never stored reads as 0, just like one that holds 0; HasRegisterVal tells
        // them apart.
        return found == mValues.end() ? 0 : found->second;
    }
    // Clearing empties the register but leaves its past stores in the log.
    void ClearRegisterVal(int32 id, bool) override { mValues.erase(id); }
    bool HasRegisterVal(int32 id) const override { return mValues.count(id) != 0; }
    bool SetRegisterFloat(uint32, float, bool) override { return true; }
    float GetRegisterFloat(uint32) const override { return 0.0f; }

    std::vector<int32> StoredIds() const
    {
        std::vector<int32> ids;
        for (const tStore& store : mStores)
            ids.push_back(store.id);
        return ids;
    }

    std::map<int32, int32> mValues;
    std::vector<tStore> mStores;
};
