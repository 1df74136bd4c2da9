/*
 * Stands in for the dispatch manager with two plain lists, one of registered sources and one of
 * dispatches. Sources enter and leave the first themselves, while tests fill the second through
 * Record; the query methods then search these lists. Sending or revoking a unit is not simulated,
 * so a recorded dispatch changes no station.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullVQMDispatchManager.h"
#include "VQMSim/Protection/cIVQMDispatchSource.h"

#include <algorithm>
#include <vector>

// The dispatch manager as its sources see it: it keeps the sources that
// register and the dispatches a test records, and answers for them.
class cFakeDispatchManager : public cUncounted<cNullVQMDispatchManager>
{
public:
    bool RevokeAllDispatches(tDispatchType) override { return false; }
    bool GetDispatchInfo(uint32 id, DispatchInfo& info) override
    {
        // Searches by the id member. When nothing matches, info keeps what the caller had in it.
        const auto found = std::ranges::find(mDispatches, id, &DispatchInfo::id);
        if (found == mDispatches.end())
            return false;
        info = *found;
        return true;
    }
    // Counts dispatches whether or not they are working. The aircraft sources measure this against
    // the aircraft they own.
    uint32 GetDispatchCount(tDispatchType type) override
    {
        return uint32(std::ranges::count(mDispatches, type, &DispatchInfo::type));
    }
    uint32 GetDispatchIDArray(tDispatchType type, uint32* ids, uint32& max) override
    {
        uint32 written = 0;
        // Stops writing at max but does not update it: with three matches and room for two, two
        // ids are written and 2 is returned.
        for (const DispatchInfo& info : mDispatches)
            if (info.type == type && written < max)
                ids[written++] = info.id;
        return written;
    }
    bool RegisterDispatchSource(cIVQMDispatchSource* source) override
    {
        // Takes no reference and does not look for duplicates, so a source has to unregister
        // before it is destroyed.
        mSources.push_back(source);
        return true;
    }
    bool UnregisterDispatchSource(cIVQMDispatchSource* source) override
    {
        const auto found = std::ranges::find(mSources, source);
        if (found == mSources.end())
            return false;
        mSources.erase(found);
        return true;
    }
    cIVQMDispatchSource* GetDispatchSource(uint32 type) const override
    {
        // The first registered source that handles the type wins. The pointer is returned without
        // an added reference.
        for (cIVQMDispatchSource* source : mSources)
            if (source->CanHandleDispatchType(type))
                return source;
        return nullptr;
    }

    // A dispatch of a unit of the station, out at (x, z).
    DispatchInfo& Record(tDispatchType type, cIVQMOccupant* station, uint32 callNumber, float x, float z,
                         bool working = false)
    {
        DispatchInfo& info = mDispatches.emplace_back();
        info.type = type;
        // The size after the insertion, so ids run 1, 2, 3 and 0 is never a valid one. They stay
        // unique because nothing removes a dispatch.
        info.id = uint32(mDispatches.size());
        info.callNumber = callNumber;
        info.working = working;
        info.x = x;
        info.z = z;
        info.station = station;
        // Points into the vector, so it is good only until the next Record, which may move the
        // elements.
        return info;
    }

    std::vector<cIVQMDispatchSource*> mSources;
    std::vector<DispatchInfo> mDispatches;
};
