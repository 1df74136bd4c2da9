/*
 * Supplies persistence tests with records that live in memory: a segment keeping byte vectors in a
 * map, the record type it hands out, and a text resource with its factory. Opening copies the
 * stored bytes into a new record, and reads and writes work on that copy. Closing a record that
 * has write access stores the copy under its key, while aborting drops it. The protected Do
 * methods carry out this work on the map.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistDBSegment.h"
#include "HBFrame/Persist/cHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/cHBPersistResource.h"
#include "HBFrame/Persist/cHBPersistResourceFactory.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyFilter.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

// A record over a byte vector, written back to its segment on close.
class cMemoryRecord : public cHBPersistDBSerialRecord
{
public:
    cMemoryRecord(const cHBPersistResourceKey& key, cIHBPersistDBSegment* segment, std::vector<uint8> bytes,
                  bool littleEndian = true)
        : cHBPersistDBSerialRecord(key, segment, littleEndian), mBytes(std::move(bytes))
    {
    }

    bool GetFieldVoid(void* bytes, uint32 size) override
    {
        // The methods keep mPosition within the vector, so the subtraction cannot wrap. With 10
        // bytes at position 8, a read of 3 is refused and the position stays.
        if (size > mBytes.size() - mPosition)
            return false;
        // As the package records do: an empty read may come without a buffer.
        if (size != 0)
            std::memcpy(bytes, mBytes.data() + mPosition, size);
        mPosition += size;
        return true;
    }
    bool SetFieldVoid(const void* bytes, uint32 size) override
    {
        const auto* first = static_cast<const uint8*>(bytes);
        // Overwrites in place and grows only past the end: 5 bytes written at position 8 of 10
        // make 13. The max keeps a write in the middle from cutting off the tail.
        mBytes.resize(std::max<size_t>(mBytes.size(), mPosition + size));
        std::copy(first, first + size, mBytes.begin() + mPosition);
        mPosition += size;
        return true;
    }
    uint32 GetSize() override { return static_cast<uint32>(mBytes.size()); }
    bool SetSize(uint32 size) override
    {
        mBytes.resize(size);
        // Shrinking pulls the position back to the new end, which GetFieldVoid relies on.
        mPosition = std::min(mPosition, size);
        return true;
    }
    uint32 GetPosition() override { return mPosition; }
    bool SeekAbsolute(uint32 position) override
    {
        if (position > mBytes.size())
            return false;
        mPosition = position;
        return true;
    }
    bool SeekRelative(int32 offset) override
    {
        // The sum is made in 64 bits and a negative one wraps when narrowed: position 2 with
        // offset -5 becomes 4294967293, which SeekAbsolute refuses as past the end.
        return SeekAbsolute(static_cast<uint32>(int64(mPosition) + offset));
    }

    std::vector<uint8> mBytes;
    uint32 mPosition = 0;
};

// Records held in memory; counts the records given back unwritten.
class cMemorySegment : public cHBPersistDBSegment
{
public:
    explicit cMemorySegment(uint32 segmentID = 0) : mSegmentID(segmentID) {}

    // The map needs no opening or closing, so these calls just succeed and IsOpen is true from the
    // start.
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool Open(bool, bool) override { return true; }
    bool IsOpen() override { return true; }
    bool Close() override { return true; }
    bool Flush() override { return true; }
    void GetPath(cIHBString&) override {}
    bool SetPath(const cIHBString&) override { return true; }
    uint32 GetSegmentID() override { return mSegmentID; }
    bool SetSegmentID(const uint32& segmentID) override
    {
        mSegmentID = segmentID;
        return true;
    }
    uint32 GetRecordCount(cIHBPersistResourceKeyFilter* filter) override
    {
        return GetResourceKeyList(nullptr, filter);
    }
    // Without a list it only counts, which is how GetRecordCount uses it; without a filter every
    // key is included.
    uint32 GetResourceKeyList(cIHBPersistResourceKeyList* list, cIHBPersistResourceKeyFilter* filter) override
    {
        uint32 count = 0;
        for (const auto& [key, bytes] : mRecords)
            if (!filter || filter->IsKeyIncluded(key))
            {
                if (list)
                    list->Insert(key);
                ++count;
            }
        return count;
    }
    bool Init(uint32, const cIHBString*, bool) override { return true; }

    // Replaces any bytes already under the key. A record opened earlier keeps its own copy and
    // does not see the change.
    void Put(const cHBPersistResourceKey& key, std::vector<uint8> bytes) { mRecords[key] = std::move(bytes); }
    // Stores a four-byte length in the machine's byte order and then the characters without a
    // terminator, so "ab" takes 6 bytes.
    void PutText(const cHBPersistResourceKey& key, const char* text)
    {
        const uint32 length = static_cast<uint32>(std::strlen(text));
        std::vector<uint8> bytes(4 + length);
        std::memcpy(bytes.data(), &length, 4);
        std::memcpy(bytes.data() + 4, text, length);
        Put(key, bytes);
    }

    std::map<cHBPersistResourceKey, std::vector<uint8>> mRecords;
    uint32 mSegmentID;
    int mAborted = 0;

protected:
    bool DoTestForRecord(const cHBPersistResourceKey& key) override { return mRecords.contains(key); }
    uint32 DoGetRecordSize(const cHBPersistResourceKey& key) override
    {
        // The test comes first because mRecords[key] would insert an empty record for an unknown
        // key. A missing and an empty record both give 0.
        return DoTestForRecord(key) ? static_cast<uint32>(mRecords[key].size()) : 0;
    }
    bool DoOpenRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record, uint32 mode) override
    {
        if (!DoTestForRecord(key))
            return false;
        return Hand(new cMemoryRecord(key, this, mRecords[key]), mode, record);
    }
    bool DoCreateNewRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record) override
    {
        // The map is not touched until closing, so an aborted new record leaves no trace. An
        // existing key is not refused, and closing then overwrites it.
        return Hand(new cMemoryRecord(key, this, {}), cHBPersistDBRecord::kAccessWrite, record);
    }
    bool DoCloseRecord(cIHBPersistDBRecord* record) override
    {
        auto* memory = static_cast<cMemoryRecord*>(record);
        // Must run before Detach, which clears the flags that tell a writer from a reader.
        if (memory->GetAccessFlags() & cHBPersistDBRecord::kAccessWrite)
            mRecords[memory->GetKey()] = memory->mBytes;
        return Detach(memory);
    }
    bool DoAbortRecord(cIHBPersistDBRecord* record) override
    {
        ++mAborted;
        return Detach(static_cast<cMemoryRecord*>(record));
    }
    bool DoDeleteRecord(const cHBPersistResourceKey& key) override { return mRecords.erase(key) != 0; }
    // As the folder segments read: the size without a buffer, else as many
    // bytes as fit.
    uint32 DoReadRecord(const cHBPersistResourceKey& key, void* buffer, uint32& size) override
    {
        const uint32 wanted = size;
        // Cleared at once, so that size is 0 after a missing record or a call without a buffer.
        // Otherwise it ends as the number of bytes copied: room for 4 of 10 bytes gives 4.
        size = 0;
        if (!DoTestForRecord(key))
            return kNoSize;
        const std::vector<uint8>& bytes = mRecords[key];
        if (!buffer)
            return static_cast<uint32>(bytes.size());
        size = std::min(static_cast<uint32>(bytes.size()), wanted);
        std::copy(bytes.begin(), bytes.begin() + size, static_cast<uint8*>(buffer));
        return size;
    }
    bool DoWriteRecord(const cHBPersistResourceKey&, void*, uint32) override { return false; }

private:
    static bool Hand(cMemoryRecord* record, uint32 mode, cIHBPersistDBRecord** out)
    {
        record->SetAccessFlags(static_cast<int>(mode));
        // This reference goes to the caller; Detach does not drop it.
        record->AddRef();
        *out = record;
        return true;
    }
    static bool Detach(cMemoryRecord* record)
    {
        record->SetAccessFlags(0);
        // Cuts the tie to the segment while the record itself may live on in its holder's hands.
        record->ReleaseSegment();
        return true;
    }
};

constexpr uint32 kTextType = 0x7E570001;

// A resource holding one text field.
class cTextResource : public cHBPersistResource
{
public:
    cJXString mText;
    // The key the resource carried when its reading began.
    cHBPersistResourceKey mKeyWhenRead;
    // Another resource this one keeps alive.
    cIHBPersistResource* mpHeld = nullptr;

    // Releases the held resource, so whoever sets mpHeld must hand over a reference of its own.
    ~cTextResource() override
    {
        if (mpHeld)
            mpHeld->Release();
    }
};

// Builds text resources; can be told to fail its reads.
class cTextFactory : public cHBPersistResourceFactory
{
public:
    using cHBPersistResourceFactory::CreateInstance;

    bool CreateInstance(uint32 type, uint32 iid, void** out) override
    {
        if (type != kTextType)
            return false;
        cIHBPersistResource* resource = new cTextResource();
        // The temporary reference keeps the resource alive through the query. If the interface is
        // refused, the Release frees it; if granted, the reference in out remains.
        resource->AddRef();
        const bool answered = resource->QueryInterface(iid, out);
        resource->Release();
        return answered;
    }
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override
    {
        auto& text = static_cast<cTextResource&>(resource);
        // Taken before the text is read, so the key is recorded even when the read fails.
        text.mKeyWhenRead = text.GetKey();
        // With mbFailReads set, the record is not read at all and its position stays where it was.
        return !mbFailReads && record.GetFieldString(text.mText);
    }
    bool SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override
    {
        return record.SetFieldString(static_cast<cTextResource&>(resource).mText);
    }

    bool mbFailReads = false;
};
