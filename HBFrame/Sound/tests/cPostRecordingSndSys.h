#pragma once
#include "HBFrame/Sound/cIHBSndPropertyCache.h"
#include "HBFrame/Sound/tests/cNeutralSndSys.h"

#include <vector>

// A sound system that notes the events posted with an object and hands out
// the property cache it is given.
class cPostRecordingSndSys : public cNeutralSndSys
{
public:
    using cNeutralSndSys::GetSndPropertyCache;
    using cNeutralSndSys::PostEvent;

    struct Posted
    {
        uint32 eventId;
        cIHBUnknown* object;
        uint32 data1, data2, data3, data4;
        bool operator==(const Posted&) const = default;
    };

    bool PostEvent(uint32 eventId, cIHBUnknown* object, uint32 data1, uint32 data2, uint32 data3,
                   uint32 data4) override
    {
        mPosted.push_back({eventId, object, data1, data2, data3, data4});
        return true;
    }
    cIHBSndPropertyCache* GetSndPropertyCache() override { return mpCache; }

    std::vector<Posted> mPosted;
    cIHBSndPropertyCache* mpCache = nullptr;
};
