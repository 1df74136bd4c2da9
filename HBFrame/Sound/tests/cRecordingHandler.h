#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"
#include "HBFrame/Sound/cIHBSndEventStd.h"

#include <functional>
#include <string>
#include <vector>

// An event handler that notes the event IDs it is asked about, runs an
// optional action on each and answers as it was told.
class cRecordingHandler
    : public cJXCountedObject<cRecordingHandler, eJXLastRelease::kDelete, cIHBSndEventHandler>
{
public:
    explicit cRecordingHandler(bool accepts, std::string name = {})
        : mbAccepts(accepts), mName(std::move(name))
    {
    }

    bool DoEvent(cIHBSndEventStd* event) override
    {
        mSeen.push_back(event->GetEventId());
        if (mpLog)
            mpLog->push_back(mName);
        if (mAction)
            mAction(event);
        return mbAccepts;
    }

    bool mbAccepts;
    std::string mName;
    std::vector<uint32> mSeen;
    // When set, every handler's name goes here in the order they were asked.
    std::vector<std::string>* mpLog = nullptr;
    std::function<void(cIHBSndEventStd*)> mAction;
};
