#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Sound/cIHBSndEventStd.h"
#include "VQMAudio/tests/cPostingGameSndSys.h"

// The posting fake sound system that also keeps the events posted as
// objects, with the object each carries.
class cRecordingAmbienceSndSys : public cPostingGameSndSys
{
public:
    using cPostingGameSndSys::PostEvent;
    bool PostEvent(cIHBSndEventStd* event) override
    {
        cIHBMessage2Standard* data = event->AsMessage2Standard();
        mPosted.push_back({event->GetEventId(),
                           {uint32(data->GetData1()), uint32(data->GetData2()), uint32(data->GetData3()),
                            uint32(data->GetData4())}});
        mObjects.push_back(data->GetIHBUnknown());
        return true;
    }

    // The event IDs posted, in order.
    std::vector<uint32> Ids() const
    {
        std::vector<uint32> ids;
        for (const tPosted& event : mPosted)
            ids.push_back(event.id);
        return ids;
    }
    void Clear()
    {
        mPosted.clear();
        mObjects.clear();
    }

    std::vector<cIHBUnknown*> mObjects;
};
