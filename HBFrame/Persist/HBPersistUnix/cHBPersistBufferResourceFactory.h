#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Persist/HBPersistUnix/cIHBPersistBufferResourceFactory.h"
#include "HBFrame/Persist/cHBPersistResourceFactory.h"

// The factory of image resources (type 0x856DDBAC) with its own decoders:
// bitmaps and Targa images from records, bitmaps from disk files, and the
// raw pixel-block record, which it also writes. Bound to no resource type;
// code that wants it creates it by class ID.
class cHBPersistBufferResourceFactory
    : public cJXAddedFaces<cHBPersistBufferResourceFactory, cHBPersistResourceFactory,
                           cIHBPersistBufferResourceFactory>
{
public:
    static constexpr uint32 kCLSID = 0x656DDC30;
    static constexpr uint32 kResourceType = 0x856DDBAC;
    // The first word of the pixel-values form of the block record.
    static constexpr uint32 kPixelValuesMagic = 0x856DDBAC;

    ~cHBPersistBufferResourceFactory() override = default;

    using cHBPersistResourceFactory::CreateInstance;
    bool CreateInstance(uint32 type, uint32 iid, void** out) override;
    // Decodes a bitmap or Targa image into the resource's buffer.
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    bool SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;

    bool LoadFromFile(const char* name, cIHBBuffer** out, bool unused, cHBBufferColorType colorType,
                      bool unusedToo) override;
    bool SaveToFile(const char* name, cIHBBuffer** buffer) override;
    bool LoadFromResourceId(int id, cIHBBuffer** out, bool unused, cHBBufferColorType colorType,
                            bool unusedToo) override;
    bool LoadFromSerialRecord(cIHBBuffer** out, cIHBPersistDBSerialRecord* record, bool unused) override;
    bool SaveToSerialRecord(cIHBBuffer* buffer, cIHBPersistDBSerialRecord* record, bool compress) override;
    void SetColorType(cHBBufferColorType colorType) override { mColorType = colorType; }

private:
    bool ReadBlockRecord(cIHBPersistDBSerialRecord& record, cIHBBuffer& buffer);

    cHBBufferColorType mColorType{cHBBufferColorType::kColorTypeScreen, 0};
};
