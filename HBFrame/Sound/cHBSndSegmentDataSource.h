#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Sound/cIHBSndDataSource.h"
#include "HBFrame/Sound/tHBSndWaveFormat.h"

#include <vector>

// What every data source over a package record shares: the key, the open
// record, the validity answer (decided once), the format and size of the
// PCM, the read position and the one lock buffer that nested locks share.
// A kind of record supplies reading its header, decoding the whole data
// for a lock and decoding the next bytes for an unlocked read; a kind that
// reads differently overrides the interface's operations themselves.
// No lock of its own: a source serves one sound at a time, under its lock.
class cHBSndSegmentDataSource
    : public cJXCountedObject<cHBSndSegmentDataSource, eJXLastRelease::kShutdownThenDelete, cIHBSndDataSource>
{
public:
    // Sources over records have no path.
    bool SetPath(const char* path) override;
    bool GetPath(cIHBString& path) override;
    bool SetKey(const cHBPersistResourceKey& key) override;
    bool GetKey(cHBPersistResourceKey& key) override;
    // Open at the first byte already, it does nothing; otherwise it opens
    // the record afresh and reads its header. A refused header closes it.
    bool Open() override;
    // Keeps the lock buffer of a locked source.
    bool Close() override;
    bool IsOpen() override;
    uint32 GetDataSize() override;
    // The first lock decodes the whole data into the buffer; a failure
    // undoes the lock.
    bool Lock(uint8** data, uint32* size) override;
    bool Unlock() override;
    bool IsLocked() override;
    // At most what is left before the data size: from the lock buffer while
    // locked, otherwise decoded from the record, opening a closed source.
    uint32 ReadPart(uint8* destination, int32 length) override;
    // Back to the first byte by reopening the record.
    bool ReadReset() override;
    const tHBSndWaveFormat* GetWaveFormat() override;
    // Opens and closes the source once to find the answer, then keeps it.
    bool DataIsValid() override;
    // Records the answer as known.
    bool SetDataIsValid(bool valid) override;
    uint32 GetPosition() override;
    // Moves only the counter that limits reads and places copies from the
    // lock buffer; an unlocked read goes on where the record stands.
    bool SetPosition(uint32 position) override;

    // Closes and frees the lock buffer, whatever the lock count.
    bool Shutdown();

protected:
    cHBSndSegmentDataSource(cIHBPersistResourceManager* resources, const cHBPersistResourceKey& key);
    ~cHBSndSegmentDataSource() override;

    // Reads the header from the start of the freshly opened record, setting
    // the data size and the format; false refuses the record.
    virtual bool ReadHeader(cIHBPersistDBSerialRecord& record) = 0;
    // Fills the buffer, sized to the data size, with the whole PCM; false
    // fails the lock.
    virtual bool DecodeAll(uint8* destination, uint32 size) = 0;
    // Fills the next count bytes of PCM from the open record, zeros where
    // the record has nothing more to give.
    virtual void DecodeNext(uint8* destination, uint32 count) = 0;
    // Forgets what a kind keeps of the open record; called by Close.
    virtual void ForgetRecord() {}

    cIHBPersistResourceManager* Resources() const { return mResources; }
    const cHBPersistResourceKey& Key() const { return mKey; }
    // Null while closed.
    cIHBPersistDBSerialRecord* Record() const { return mSerialRecord; }
    void SetDataSize(uint32 size) { mDataSize = size; }
    tHBSndWaveFormat& WaveFormat() { return mWaveFormat; }
    // The bytes of PCM from the read position to the data size.
    uint32 BytesLeft() const { return mPosition < mDataSize ? mDataSize - mPosition : 0; }

    // Opens the record of the key and its typed view; false leaves it closed.
    bool OpenRecord();
    // Closes and lets go of the record and its typed view.
    void CloseRecord();

private:
    bool FillLockBuffer();
    uint32 CopyFromLockBuffer(uint8* destination, uint32 count) const;

    cJXAutoRefCount<cIHBPersistResourceManager> mResources;
    cHBPersistResourceKey mKey;
    cJXAutoRefCount<cIHBPersistDBRecord> mRecord;
    cJXAutoRefCount<cIHBPersistDBSerialRecord> mSerialRecord;
    bool mValid = false;
    bool mValidityKnown = false;
    uint32 mDataSize = 0;
    uint32 mPosition = 0;
    tHBSndWaveFormat mWaveFormat;
    uint32 mLockCount = 0;
    std::vector<uint8> mLockBuffer;
};
