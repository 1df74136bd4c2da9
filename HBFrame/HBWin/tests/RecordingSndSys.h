/*
 * Lets a test see which sounds were run without playing them: EventCreate keeps the ID, DoEvent
 * logs it in mPlayed, and PostEvent logs its arguments in mPosted. An event has to be run before
 * the next is created for its own ID to be logged, because one event object and one kept ID serve
 * them all.
 */
#pragma once
#include "HBFrame/Halberd/tests/TestCounted.h"
#include "HBFrame/Sound/tests/cNeutralSndEvent.h"
#include "HBFrame/Sound/tests/cNeutralSndSys.h"

#include <vector>

// A sound system that notes the sound ID (data 1) of every event of one
// type that it runs, and every event posted to it.
class cRecordingSndSys : public cNeutralSndSys
{
public:
    explicit cRecordingSndSys(uint32 playType) : mPlayType(playType) {}

    using cNeutralSndSys::DoEvent;
    using cNeutralSndSys::EventCreate;
    using cNeutralSndSys::PostEvent;

    bool EventCreate(uint32 type, uint32 iid, void** out, uint32 data1, uint32, uint32, uint32) override
    {
        if (type != mPlayType || iid != cIHBSndEventStd::kIID)
            return false;
        mLastID = data1;
        // Hands the caller a reference of its own on the shared member event.
        mEvent.AddRef();
        *out = static_cast<cIHBSndEventStd*>(&mEvent);
        return true;
    }
    bool DoEvent(cIHBSndEventStd*) override
    {
        // The event passed in is not looked at: creating 7, then 9, then running both logs 9
        // twice.
        mPlayed.push_back(mLastID);
        return true;
    }
    bool PostEvent(uint32 type, uint32 data1, uint32 data2, uint32 data3, uint32 data4) override
    {
        mPosted.push_back({type, data1, data2, data3, data4});
        return true;
    }

    struct PostedEvent
    {
        uint32 type, data1, data2, data3, data4;
        bool operator==(const PostedEvent&) const = default;
    };

    cTestCounted<cNeutralSndEvent> mEvent;
    uint32 mLastID = 0;
    std::vector<uint32> mPlayed;
    std::vector<PostedEvent> mPosted;

private:
    uint32 mPlayType;
};
