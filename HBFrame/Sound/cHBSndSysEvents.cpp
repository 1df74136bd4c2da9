/*
 * Carries sound events from their callers to the handlers. The DoEvent forms end in the one that
 * takes an event object, which dispatches under the system lock on the calling thread, while the
 * PostEvent forms end in a push onto mpEventQueue. Forms that take an event ID first build the
 * event in MakeEvent. Objects handed in for release wait in mReleaseList, which is emptied after
 * each dispatch.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"
#include "HBFrame/Sound/cHBSndEventStd.h"
#include "HBFrame/Sound/cHBSndSys.h"

bool cHBSndSys::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != cIHBSndEventStd::kMessageType)
        return false;
    cJXAutoRefCount<cIHBSndEventStd> event;
    if (!message->QueryInterface(cIHBSndEventStd::kIID, event.AsPPVoidParam()) || !event)
        return false;
    // Answers true, so the sender sees the message as handled although no handler got it. Direct
    // DoEvent calls skip this check.
    if (NumRenderers() == 0)
        return true;
    return DoEvent(event);
}

bool cHBSndSys::DoEvent(cIHBSndEventStd* event)
{
    // The ID forms already hold this lock when they get here, so it must allow a second entry by
    // the same thread.
    cJXLock lock(mSystemLock);
    const bool consumed = mHandlers.Dispatch(event);
    EmptyReleaseList();
    return consumed;
}

// The references go after the lock is left: a last release may call back.
void cHBSndSys::EmptyReleaseList()
{
    // Declared outside the inner block so that it is destroyed after the lock. An object added by
    // such a callback lands in the emptied mReleaseList and waits for the next call.
    std::vector<cJXAutoRefCount<cIHBUnknown>> released;
    {
        cJXLock lock(mReleaseListLock);
        released.swap(mReleaseList);
    }
}

bool cHBSndSys::AddToMainlineReleaseList(cIHBUnknown* object)
{
    cJXLock lock(mReleaseListLock);
    mReleaseList.emplace_back(object);
    return true;
}

cJXAutoRefCount<cIHBSndEventStd> cHBSndSys::MakeEvent(uint32 eventId, cIHBUnknown* object, cIHBString* text,
                                                      uint32 data1, uint32 data2, uint32 data3, uint32 data4)
{
    cJXAutoRefCount<cIHBSndEventStd> event;
    // The data goes in below through the message interface, so zeros do here. On failure the
    // callers get an empty reference and answer false without dispatching or queueing.
    if (!EventCreate(eventId, cIHBSndEventStd::kIID, event.AsPPVoidParam(), 0, 0, 0, 0) || !event)
        return event;
    cIHBMessage2Standard* message = event->AsMessage2Standard();
    if (object)
        message->SetIHBUnknown(object);
    if (text)
        message->SetString(text);
    message->SetData1(data1);
    message->SetData2(data2);
    message->SetData3(data3);
    message->SetData4(data4);
    return event;
}

bool cHBSndSys::DoEvent(uint32 eventId, uint32 data1, uint32 data2, uint32 data3, uint32 data4)
{
    cJXLock lock(mSystemLock);
    cJXAutoRefCount<cIHBSndEventStd> event = MakeEvent(eventId, nullptr, nullptr, data1, data2, data3, data4);
    return event && DoEvent(event);
}

bool cHBSndSys::DoEvent(uint32 eventId, cIHBUnknown* object, uint32 data1, uint32 data2, uint32 data3,
                        uint32 data4)
{
    cJXLock lock(mSystemLock);
    cJXAutoRefCount<cIHBSndEventStd> event = MakeEvent(eventId, object, nullptr, data1, data2, data3, data4);
    return event && DoEvent(event);
}

bool cHBSndSys::DoEvent(uint32 eventId, cIHBString* text, uint32 data1, uint32 data2, uint32 data3,
                        uint32 data4)
{
    cJXLock lock(mSystemLock);
    cJXAutoRefCount<cIHBSndEventStd> event = MakeEvent(eventId, nullptr, text, data1, data2, data3, data4);
    return event && DoEvent(event);
}

// Takes no lock of the sound system: posting never waits for an update.
bool cHBSndSys::PostEvent(cIHBSndEventStd* event)
{
    if (!event || !mpEventQueue)
        return false;
    mpEventQueue->PushBack(event->AsMessage2Standard());
    return true;
}

bool cHBSndSys::PostEvent(uint32 eventId, uint32 data1, uint32 data2, uint32 data3, uint32 data4)
{
    // The temporary reference lasts until the call returns, so the event is alive while it is
    // pushed; a null one makes PostEvent answer false.
    return PostEvent(MakeEvent(eventId, nullptr, nullptr, data1, data2, data3, data4));
}

bool cHBSndSys::PostEvent(uint32 eventId, cIHBUnknown* object, uint32 data1, uint32 data2, uint32 data3,
                          uint32 data4)
{
    return PostEvent(MakeEvent(eventId, object, nullptr, data1, data2, data3, data4));
}

bool cHBSndSys::PostEvent(uint32 eventId, cIHBString* text, uint32 data1, uint32 data2, uint32 data3,
                          uint32 data4)
{
    return PostEvent(MakeEvent(eventId, nullptr, text, data1, data2, data3, data4));
}

bool cHBSndSys::EventCreate(uint32 iid, void** out)
{
    // The local reference keeps the new event alive through QueryInterface and is dropped on
    // return, leaving the caller with the one that QueryInterface gave out.
    cJXAutoRefCount<cHBSndEventStd> event(new cHBSndEventStd);
    return event->QueryInterface(iid, out);
}

bool cHBSndSys::EventCreate(uint32 eventId, uint32 iid, void** out, uint32 data1, uint32 data2, uint32 data3,
                            uint32 data4)
{
    cJXAutoRefCount<cHBSndEventStd> event(new cHBSndEventStd(eventId, data1, data2, data3, data4));
    return event->QueryInterface(iid, out);
}

bool cHBSndSys::RegisterEventHandler(cIHBSndEventHandler* handler)
{
    mHandlers.Register(handler);
    return true;
}

bool cHBSndSys::UnregisterEventHandler(cIHBSndEventHandler* handler)
{
    mHandlers.Unregister(handler);
    return true;
}
