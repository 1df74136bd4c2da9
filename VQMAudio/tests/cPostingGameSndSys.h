#pragma once
#include "HBFrame/Sound/cIHBSndPropertyCache.h"
#include "VQMAudio/tests/cFakeGameSndSys.h"

#include <vector>

// The fake game sound system that also keeps every posted event, to be
// read back instead of carried out, and hands out the property cache it is
// given.
class cPostingGameSndSys : public cFakeGameSndSys
{
public:
    struct tPosted
    {
        uint32 id;
        uint32 data[4];
    };

    bool PostEvent(uint32 eventId, uint32 data1, uint32 data2, uint32 data3, uint32 data4) override
    {
        mPosted.push_back({eventId, {data1, data2, data3, data4}});
        return true;
    }

    std::vector<tPosted> PostedOf(uint32 eventId) const
    {
        std::vector<tPosted> found;
        for (const tPosted& event : mPosted)
            if (event.id == eventId)
                found.push_back(event);
        return found;
    }

    using cFakeGameSndSys::GetSndPropertyCache;
    cIHBSndPropertyCache* GetSndPropertyCache() override { return mpCache; }

    std::vector<tPosted> mPosted;
    cIHBSndPropertyCache* mpCache = nullptr;
};
