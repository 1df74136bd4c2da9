/*
 * Delivers events synchronously to the registered handlers, so a test sees their effect as soon as
 * DoEvent returns. The overloads that take numbers wrap them in a counted event and pass it to the
 * pointer overload, which does the walking; a derived class that overrides that one changes them
 * all. Handlers and targets are kept as plain pointers with no reference taken, so they must
 * unregister before they die.
 */
#pragma once
#include "HBFrame/Sound/cHBSndEventStd.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"
#include "HBFrame/Sound/tests/cNeutralSndSys.h"

#include <algorithm>
#include <vector>

// A sound system that carries events out at once, newest handler first, and
// walks its update targets when asked; there is no update thread.
class cFakeGameSndSys : public cNeutralSndSys
{
public:
    bool DoEvent(cIHBSndEventStd* event) override
    {
        // The walk uses a copy, so a handler may register or unregister during the event without
        // upsetting the iterators. One removed midway is still called in this walk.
        const std::vector<cIHBSndEventHandler*> handlers = mHandlers;
        for (auto handler = handlers.rbegin(); handler != handlers.rend(); ++handler)
            if ((*handler)->DoEvent(event))
                return true;
        return false;
    }
    bool DoEvent(uint32 eventId, uint32 data1, uint32 data2, uint32 data3, uint32 data4) override
    {
        cJXAutoRefCount<cHBSndEventStd> event(new cHBSndEventStd(eventId, data1, data2, data3, data4));
        return DoEvent(event);
    }
    bool DoEvent(uint32 eventId, cIHBUnknown* object, uint32 data1, uint32 data2, uint32 data3,
                 uint32 data4) override
    {
        cJXAutoRefCount<cHBSndEventStd> event(new cHBSndEventStd(eventId, data1, data2, data3, data4));
        event->AsMessage2Standard()->SetIHBUnknown(object);
        return DoEvent(event);
    }
    bool EventCreate(uint32 eventId, uint32 iid, void** out, uint32 data1, uint32 data2, uint32 data3,
                     uint32 data4) override
    {
        cJXAutoRefCount<cHBSndEventStd> event(new cHBSndEventStd(eventId, data1, data2, data3, data4));
        // The local reference ends on return, so what the caller holds is the one obtained through
        // QueryInterface. No handler sees this event.
        return event->QueryInterface(iid, out);
    }
    bool RegisterEventHandler(cIHBSndEventHandler* handler) override
    {
        mHandlers.push_back(handler);
        return true;
    }
    bool UnregisterEventHandler(cIHBSndEventHandler* handler) override { return Remove(mHandlers, handler); }
    bool RegisterTarget(cIHBSndUpdateTarget* target, SndCallbackInterval) override
    {
        mTargets.push_back(target);
        return true;
    }
    bool UnregisterTarget(cIHBSndUpdateTarget* target) override { return Remove(mTargets, target); }
    bool EnumerateTargets(TargetCallback callback, uint32 value, void* context) override
    {
        // Copied for the same reason as the handlers. The first callback to return false ends the
        // walk, while an empty list gives true.
        for (cIHBSndUpdateTarget* target : std::vector<cIHBSndUpdateTarget*>(mTargets))
            if (!callback(target, value, context))
                return false;
        return true;
    }
    void Panic() override { ++mPanics; }

    std::vector<cIHBSndEventHandler*> mHandlers;
    std::vector<cIHBSndUpdateTarget*> mTargets;
    int32 mPanics = 0;

private:
    template <class T> static bool Remove(std::vector<T*>& list, T* item)
    {
        // Takes out the first match only: removing A from {A, B, A} leaves {B, A}, so an item
        // registered twice needs two removals.
        const auto found = std::find(list.begin(), list.end(), item);
        if (found == list.end())
            return false;
        list.erase(found);
        return true;
    }
};
