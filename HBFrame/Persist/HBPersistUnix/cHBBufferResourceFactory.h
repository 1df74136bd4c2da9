#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Persist/HBPersistUnix/cIHBBufferResourceFactory.h"
#include "HBFrame/Persist/cHBPersistResourceFactory.h"

#include <vector>

class cHBBufferResource;

// The factory of versioned buffer resources (type 0x62B9DA24). Bound to no
// resource type; code that wants it creates it by class ID. The write
// versions are pushed and popped on the main thread only.
class cHBBufferResourceFactory
    : public cJXAddedFaces<cHBBufferResourceFactory, cHBPersistResourceFactory, cIHBBufferResourceFactory>
{
public:
    static constexpr uint32 kCLSID = 0x22B9DA43;

    ~cHBBufferResourceFactory() override = default;

    using cHBPersistResourceFactory::CreateInstance;
    bool CreateInstance(uint32 type, uint32 iid, void** out) override;
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    bool SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;

    bool LoadFromFile(const char* name, cIHBBuffer** out, bool unused, cHBBufferColorType colorType,
                      bool unusedToo) override;
    bool SaveToFile(const char* name, cIHBBuffer* buffer) override;
    bool LoadFromResourceId(int id, cIHBBuffer** out, bool unused, cHBBufferColorType colorType,
                            bool unusedToo) override;
    bool LoadFromResourceId(void* module, uint32 resourceId, cIHBBuffer** out) override;
    bool LoadFromSerialRecord(cIHBBuffer** out, cIHBPersistDBSerialRecord* record, bool unused) override;
    bool SaveToSerialRecord(cIHBBuffer* buffer, cIHBPersistDBSerialRecord* record) override;
    void SetColorType(cHBBufferColorType colorType) override { mColorType = colorType; }
    bool PushWriteVersion(uint32 version) override;
    bool PopWriteVersion() override;
    uint32 GetWriteVersion() override;

private:
    // A temporary resource loaded from the record, handing out its buffer.
    static bool LoadBuffer(cIHBPersistDBSerialRecord* record, cHBBufferColorType colorType, cIHBBuffer** out);
    bool SaveBuffer(cIHBBuffer* buffer, cIHBPersistDBSerialRecord* record);
    static cHBBufferResource* AsBufferResource(cIHBPersistResource& resource);

    cHBBufferColorType mColorType{cHBBufferColorType::kColorTypeScreen16, 16};
    std::vector<uint32> mWriteVersions{2};
};
