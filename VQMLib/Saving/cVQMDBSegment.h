#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "VQMLib/Saving/cIVQMDBSegment.h"

class cIHBMessageServer2;

// The package a city is saved in. Opening it opens its class serializer,
// in load mode when it is opened for reading (even with writing) and in save
// mode otherwise; closing it, or letting it go while open, saves the class
// objects not yet saved.
class cVQMDBSegment : public cIVQMDBSegment, public cHBDBSegmentPackedFile
{
public:
    // Sent, with data 1 the whole percent, each time the completion passes
    // another multiple of 2.
    static constexpr uint32 kCompletionMessage = 0xC9E30725;

    cVQMDBSegment();
    ~cVQMDBSegment() override;

    // Counts by hand: its identity and count build on its base cHBDBSegmentPackedFile.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIHBPersistDBSegment* AsIHBPersistDBSegment() override { return this; }
    cIVQMCOMSerializer* GetCOMSerializer() override { return mpSerializer; }
    bool OpenIStream(const cHBPersistResourceKey& key, cIVQMDBSegmentIStream** out) override;
    bool CloseIStream(cIVQMDBSegmentIStream* stream) override;
    bool LoadClassObjects(uint32 version) override;
    bool OpenOStream(const cHBPersistResourceKey& key, cIVQMDBSegmentOStream** out, bool rewrite) override;
    bool CloseOStream(cIVQMDBSegmentOStream* stream) override;
    bool SaveClassObjects() override;
    int32 GetLastError() override { return mLastError; }
    float GetPercentageCompletion() override { return mCompletion; }
    // Clamped to 0 .. 100; the completion never goes down until the next Open.
    void SetPercentageCompletion(float percent) override;

    // A shut-down segment has no serializer and cannot be opened again.
    bool Shutdown() override;
    bool Open(bool read, bool write) override;
    bool Close() override;

private:
    void SendCompletion(uint32 percent);

    cJXAutoRefCount<cIVQMCOMSerializer> mpSerializer;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    int32 mLastError = 0;
    float mCompletion = 0.0f;
};
