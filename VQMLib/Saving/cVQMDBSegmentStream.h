#pragma once
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "VQMLib/Saving/cIVQMDBSegment.h"

// What the game's input and output streams share: the record they are open
// on, its segment, the user data and the ok flag, which the first failed
// operation clears for good until the stream is opened again.
template <class tInterface> class cVQMDBSegmentStream : public tInterface, public cJXRefCount
{
public:
    // Counts by hand: the count is cJXRefCount's, and each stream answers its own interfaces.
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }

    // Closing the record in its segment is what commits a written one. A
    // record that fails to close leaves the stream failed; a record written
    // in part is abandoned, never committed as if whole.
    bool Close() override
    {
        if (!mpSegment || !mpRecord)
            return mbOK;
        cIHBPersistDBSegment* package = mpSegment->AsIHBPersistDBSegment();
        cIHBPersistDBRecord* record = mpRecord->AsIHBPersistDBRecord();
        const bool abandon = !mbOK && (record->GetAccessFlags() & kAccessWrite);
        if (abandon)
            package->AbortRecord(record);
        else if (!package->CloseRecord(record))
        {
            mbOK = false;
            return false;
        }
        mpRecord = nullptr;
        mpSegment = nullptr;
        return !abandon;
    }
    bool IsOpen() override { return mpRecord && mpSegment; }
    cIHBPersistDBSerialRecord* GetRecord() override { return mpRecord; }
    cIVQMDBSegment* GetSegment() override { return mpSegment; }
    bool GetError() const override { return !mbOK; }
    void SetUserData(cIHBVariant* data) override { mpUserData = data; }
    cIHBVariant* GetUserData() override { return mpUserData; }

protected:
    // Access flags of a record.
    static constexpr uint32 kAccessRead = 1;
    static constexpr uint32 kAccessWrite = 2;
    static constexpr uint32 kAccessTruncate = 4;

    // Opens the record with the given access, or creates it when asked; the
    // stream is ok exactly when it holds the record's serial view.
    bool OpenRecord(cIVQMDBSegment* segment, const cHBPersistResourceKey& key, uint32 access, bool create)
    {
        Close();
        if (IsOpen())
            return false;
        mpSegment = segment;
        cIHBPersistDBSegment* package = segment ? segment->AsIHBPersistDBSegment() : nullptr;
        cJXAutoRefCount<cIHBPersistDBRecord> record;
        auto** slot = reinterpret_cast<cIHBPersistDBRecord**>(record.AsPPVoidParam());
        if (package &&
            (package->OpenRecord(key, slot, access) || (create && package->CreateNewRecord(key, slot))) &&
            !record->QueryInterface(cIHBPersistDBSerialRecord::kIID, mpRecord.AsPPVoidParam()))
            package->CloseRecord(record);
        mbOK = mpRecord != nullptr;
        if (!mbOK)
            mpSegment = nullptr;
        return mbOK;
    }

    // Runs one operation of the serial record while the stream is sound and
    // keeps its outcome.
    template <class tOperation> bool Field(tOperation operation)
    {
        if (!mbOK)
            return false;
        mbOK = mpRecord && operation(*mpRecord);
        return mbOK;
    }

    ~cVQMDBSegmentStream() override = default;

    bool mbOK = true;
    cJXAutoRefCount<cIHBPersistDBSerialRecord> mpRecord;
    cJXAutoRefCount<cIVQMDBSegment> mpSegment;
    cJXAutoRefCount<cIHBVariant> mpUserData;
};
