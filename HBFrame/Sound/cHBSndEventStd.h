#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Sound/cIHBSndEventStd.h"

#include <cstddef>

// A sound event: a standard message that always has the sound event type,
// carries an event ID and four data words, and never a pointer word or an
// extra. Events are made on the main thread and freed on the update thread,
// many a second, so they come from a fixed-size allocator under a lock.
class cHBSndEventStd : public cJXMessage2Standard, public cIHBSndEventStd
{
public:
    cHBSndEventStd();
    // The data words are all marked present, zeros included.
    cHBSndEventStd(uint32 eventId, uint32 data1, uint32 data2, uint32 data3, uint32 data4);

    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);
    // The events allocated and not yet freed.
    static uint32 CountLive();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cJXMessage2Standard::AddRef(); }
    uint32 Release() override { return cJXMessage2Standard::Release(); }

    void* GetVoid1() const override { return nullptr; }
    void* GetVoid2() const override { return nullptr; }
    void* GetVoid3() const override { return nullptr; }
    void* GetVoid4() const override { return nullptr; }
    void SetVoid1(void*) override {}
    void SetVoid2(void*) override {}
    void SetVoid3(void*) override {}
    void SetVoid4(void*) override {}
    // A handler that expects an object tests GetIHBUnknown for null.
    bool GetHasIHBUnknown() const override { return false; }
    bool GetHasExtra() const override { return false; }
    void SetExtra(cIHBSerializable*) override {}

    bool GetHasEventId() const override { return mbHasEventId; }
    uint32 GetEventId() const override { return mEventId; }
    void SetEventId(uint32 eventId) override;
    cIHBMessage2Standard* AsMessage2Standard() override { return this; }

protected:
    ~cHBSndEventStd() override = default;

private:
    uint32 mEventId = 0;
    bool mbHasEventId = false;
};
