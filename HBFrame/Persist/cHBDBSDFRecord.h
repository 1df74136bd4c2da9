#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSDFRecord.h"

// A loose file as a record. A rewrite never touches the file itself until it
// is closed: the new content goes to a temporary file in the same folder,
// which is renamed over the file on close and deleted on abort, so a crash
// or an abort leaves the old content whole.
class cHBDBSDFRecord : public cJXAddedFaces<cHBDBSDFRecord, cHBPersistDBSerialRecord, cIHBPersistDBSDFRecord>
{
public:
    static constexpr uint32 kBufferSize = 4096;

    // segment may be null for a file opened on its own.
    explicit cHBDBSDFRecord(cIHBPersistDBSegment* segment);
    ~cHBDBSDFRecord() override;

    uint32 GetSize() override;
    using cHBPersistDBSerialRecord::GetFieldVoid;
    using cHBPersistDBSerialRecord::SetFieldVoid;
    bool GetFieldVoid(void* buffer, uint32 length) override;
    bool SetFieldVoid(const void* buffer, uint32 length) override;
    uint32 Read(void* buffer, uint32 length) override;
    uint32 Write(const void* buffer, uint32 length) override;
    bool Tell(uint32& position) override;
    bool Seek(uint32 offset, eSeekMethod method) override;
    void Flush() override;
    bool GetPath(cIHBString** path) override;
    bool GetName(cIHBString** name) override;
    bool GetExtension(cIHBString** extension) override;
    // The streams' Init (their byte order) stays beside the record's own.
    using cJXIStream::Init;
    using cJXOStream::Init;
    bool Init(const cHBPersistResourceKey& key, const cIHBString& path, dbsdfFlags mode) override;
    bool CloseInternal() override;
    bool AbortInternal() override;

    cIHBPersistDBRecord* AsIHBPersistDBRecord() override { return this; }
    // A loose file cannot be resized through its record.
    bool SetSize(uint32) override { return false; }
    uint32 GetPosition() override;
    bool SeekAbsolute(uint32 position) override;
    bool SeekRelative(int32 offset) override;

    dbsdfFlags GetMode() const { return mMode; }
    bool IsOpen() const { return mbOpen; }

private:
    bool IsWriting() const { return mbOpen && (mMode == kModeWrite || mMode == kModeCreate); }
    bool IsReading() const { return mbOpen && mMode == kModeRead; }
    // Opens mFile for the mode; a rewrite first makes its temporary file.
    bool OpenFile();
    bool StartRewrite();
    // Closes the file and lets go of a rewrite's temporary file.
    void DiscardRewrite();

    cJXString mPath;
    cJXString mRewritePath;
    cJXFile mFile;
    dbsdfFlags mMode = kModeNone;
    bool mbOpen = false;
};
