/*
 * Decodes images into buffers along two separate paths. SerialRead and LoadFromFile leave the
 * decoding to an image resource, while LoadFromSerialRecord reads the block record straight into a
 * new memory buffer, telling its forms apart by the first word. Writing exists for the block
 * record only; the other save methods return false. The colour type set on the factory reaches
 * just the resources that CreateInstance makes.
 */
#include "HBFrame/Persist/HBPersistUnix/cHBPersistBufferResourceFactory.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Persist/HBPersistUnix/HBPixelBlockRecord.h"
#include "HBFrame/Persist/cHBPersistBufferResource.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

#include <new>

bool cHBPersistBufferResourceFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    if (type != kResourceType || out == nullptr)
        return false;
    // The colour type is fixed at creation; a later SetColorType does not reach this resource.
    cJXAutoRefCount<cHBPersistBufferResource> resource(new (std::nothrow)
                                                           cHBPersistBufferResource(mColorType));
    return resource && resource->QueryInterface(iid, out);
}

bool cHBPersistBufferResourceFactory::SerialRead(cIHBPersistResource& resource,
                                                 cIHBPersistDBSerialRecord& record)
{
    auto* target =
        resource.GetType() == kResourceType ? dynamic_cast<cHBPersistBufferResource*>(&resource) : nullptr;
    cJXAutoRefCount<cIHBBuffer> targetBuffer;
    // The target needs a buffer before the record is touched, so on this failure no bytes have
    // been read.
    if (target == nullptr || !target->GetBuffer(cIHBBuffer::kIID, targetBuffer.AsPPVoidParam()))
        return false;
    // Decoding goes into a second resource of the same colour type, so a record that cannot be
    // decoded leaves the target's pixels as they were.
    cJXAutoRefCount<cHBPersistBufferResource> decoded(new (std::nothrow)
                                                          cHBPersistBufferResource(target->GetColorType()));
    if (!decoded || !decoded->LoadFromRecord(record, false))
        return false;
    // A decode that succeeded but could not be copied is a failed read. A
    // resource read again gets its buffer made anew.
    cJXAutoRefCount<cIHBBuffer> decodedBuffer;
    if (!decoded->GetBuffer(cIHBBuffer::kIID, decodedBuffer.AsPPVoidParam()))
        return false;
    // The old pixels are given up here. The new size and colour type come from the decoded buffer,
    // so the two match for the copy.
    targetBuffer->Shutdown();
    return targetBuffer->Init(decodedBuffer->Width(), decodedBuffer->Height(),
                              decodedBuffer->GetColorType()) &&
           CopyWholeBuffer(targetBuffer, decodedBuffer);
}

bool cHBPersistBufferResourceFactory::SerialWrite(cIHBPersistResource&, cIHBPersistDBSerialRecord&)
{
    return false;
}

bool cHBPersistBufferResourceFactory::LoadFromFile(const char* name, cIHBBuffer** out, bool unused,
                                                   cHBBufferColorType colorType, bool unusedToo)
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    // The factory's own colour type is not used here; the caller's is passed to the load below.
    cJXAutoRefCount<cHBPersistBufferResource> resource(new (std::nothrow) cHBPersistBufferResource(
        cHBBufferColorType(cHBBufferColorType::kColorTypeScreen, 0)));
    if (!resource || !resource->LoadFromFile(name, unused, colorType, unusedToo))
        return false;
    return resource->GetBuffer(cIHBBuffer::kIID, reinterpret_cast<void**>(out));
}

bool cHBPersistBufferResourceFactory::SaveToFile(const char*, cIHBBuffer**)
{
    return false;
}

bool cHBPersistBufferResourceFactory::LoadFromResourceId(int, cIHBBuffer**, bool, cHBBufferColorType, bool)
{
    return false;
}

bool cHBPersistBufferResourceFactory::LoadFromSerialRecord(cIHBBuffer** out,
                                                           cIHBPersistDBSerialRecord* record, bool)
{
    if (out == nullptr || record == nullptr)
        return false;
    *out = nullptr;
    cJXAutoRefCount<cIHBBuffer> buffer = CreateMemoryBuffer();
    // out stays null until the whole record has been read. The query then adds the caller's
    // reference, which keeps the buffer alive after the local one is dropped.
    return buffer && ReadBlockRecord(*record, *buffer) &&
           buffer->QueryInterface(cIHBBuffer::kIID, reinterpret_cast<void**>(out));
}

bool cHBPersistBufferResourceFactory::ReadBlockRecord(cIHBPersistDBSerialRecord& record, cIHBBuffer& buffer)
{
    uint32 first = 0;
    if (!record.GetFieldUint32(first))
        return false;
    // In the block forms the first word is the version and the second a size, which Read needs
    // along with it.
    if (first == nHBPixelBlock::kRaw || first == nHBPixelBlock::kCompressed)
    {
        uint32 size = 0;
        return record.GetFieldUint32(size) && nHBPixelBlock::Read(record, first, size, buffer);
    }
    uint32 width = 0;
    uint32 height = 0;
    // The chain fixes the reading order: after the magic word, 64 then 32 means 64 wide and 32
    // high. This form is read as 16-bit screen colour whatever SetColorType was given.
    return first == kPixelValuesMagic && record.GetFieldUint32(width) && record.GetFieldUint32(height) &&
           nHBPixelBlock::ReadPixelValues(record, width, height, cHBBufferColorType::kColorTypeScreen16,
                                          buffer);
}

bool cHBPersistBufferResourceFactory::SaveToSerialRecord(cIHBBuffer* buffer,
                                                         cIHBPersistDBSerialRecord* record, bool compress)
{
    return buffer != nullptr && record != nullptr && nHBPixelBlock::Write(*buffer, *record, compress);
}
