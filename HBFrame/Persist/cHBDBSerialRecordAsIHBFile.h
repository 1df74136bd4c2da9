#pragma once
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Persist/cIHBDBSerialRecordAsIHBFile.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

// A serial record behind the file interface. Every operation fails while no
// record is held; closing the wrapper closes the record in its segment.
class cHBDBSerialRecordAsIHBFile
    : public cJXCountedObject<cHBDBSerialRecordAsIHBFile, eJXLastRelease::kDelete,
                              cIHBDBSerialRecordAsIHBFile, cIHBFile>
{
public:
    static constexpr uint32 kCLSID = 0x0A32C0DA;

    cHBDBSerialRecordAsIHBFile() = default;
    ~cHBDBSerialRecordAsIHBFile() override;

    bool SetDBSerialRecord(cIHBPersistDBSerialRecord* record) override;
    cIHBPersistDBSerialRecord* GetDBSerialRecord() override { return mpRecord; }
    cIHBFile* AsIHBFile() override { return this; }

    bool Open(int, int, int) override { return false; }
    bool IsOpen() const override { return mpRecord != nullptr; }
    bool Close() override;
    uint32 Position() override;
    uint32 Length() override;
    bool SetLength(uint32 length) override;
    uint32 SeekToBegin() override;
    uint32 SeekToEnd() override;
    uint32 SeekToRelativePosition(int32 offset) override;
    uint32 SeekToPosition(uint32 position) override;
    uint32 Seek(int32 offset, int origin) override;
    bool Read(void* buffer, uint32 count) override;
    bool ReadWithCount(void* buffer, uint32& count) override;
    bool Write(const void* data, uint32 count) override;
    bool WriteWithCount(const void* data, uint32& count) override;
    bool Flush() override { return true; }
    bool Remove() override { return false; }
    bool Rename(const cIHBString&) override { return false; }
    bool Exists() override { return mpRecord != nullptr; }
    bool Copy(const cIHBString&, bool) override { return false; }
    bool Copy(const cIHBFile&, bool) override { return false; }
    bool GetPath(cIHBString&) const override { return false; }
    const cIHBString& GetPath() const override;
    const char* GetPathCStr() const override { return nullptr; }
    bool SetPath(const cIHBString&) override { return false; }
    bool SetPath(const char*) override { return false; }
    bool GetOpenModes(int& access, int& creation, int& share) const override;
    bool GetBuffering(uint32&, uint32&) const override { return false; }
    bool SetBuffering(uint32, uint32) override { return true; }

private:
    cJXAutoRefCount<cIHBPersistDBSerialRecord> mpRecord;
};
