#include "HBFrame/Persist/HBPersistUnix/cHBPersistBufferResourceFactory.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Jaxell/JXShortcuts.h"
#include "HBFrame/Persist/HBPersistUnix/HBPixelBlockRecord.h"
#include "HBFrame/Persist/cHBPersistBufferResource.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

#include <cstring>
#include <new>

namespace
{
constexpr auto kCopyLock = cIHBBuffer::kLockWrite | cIHBBuffer::kLockBlitTarget;

// A new buffer from the graphics system, or a memory buffer without one.
cJXAutoRefCount<cIHBBuffer> NewBuffer()
{
    cJXAutoRefCount<cIHBBuffer> buffer;
    cIHBGraphicSystem* graphics = JX::GS();
    if (graphics != nullptr && graphics->CreateBuffer(reinterpret_cast<cIHBBuffer**>(buffer.AsPPVoidParam())))
        return buffer;
    return CreateMemoryBuffer();
}

// Gives target the size, colour type and pixels of source.
bool CopyBuffer(cIHBBuffer& source, cIHBBuffer& target)
{
    // A resource read again gets its buffer made anew.
    target.Shutdown();
    if (!target.Init(source.Width(), source.Height(), source.GetColorType()) || !target.Lock(kCopyLock))
        return false;
    const bool sameLayout = target.GetBytesPerPixel() == source.GetBytesPerPixel();
    if (sameLayout)
    {
        const size_t rowLength = size_t(source.Width()) * source.GetBytesPerPixel();
        for (uint32 row = 0; row < source.Height(); ++row)
            std::memcpy(target.GetColorSurfaceBits() + size_t(row) * target.GetColorSurfaceStride(),
                        source.GetColorSurfaceBits() + size_t(row) * source.GetColorSurfaceStride(),
                        rowLength);
    }
    target.Unlock(kCopyLock);
    return sameLayout;
}
} // namespace

bool cHBPersistBufferResourceFactory::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBPersistBufferResourceFactory::kIID)
    {
        *out = static_cast<cIHBPersistBufferResourceFactory*>(this);
        AddRef();
        return true;
    }
    return cHBPersistResourceFactory::QueryInterface(iid, out);
}

bool cHBPersistBufferResourceFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    if (type != kResourceType || out == nullptr)
        return false;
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
    if (target == nullptr || !target->GetBuffer(cIHBBuffer::kIID, targetBuffer.AsPPVoidParam()))
        return false;
    cJXAutoRefCount<cHBPersistBufferResource> decoded(new (std::nothrow)
                                                          cHBPersistBufferResource(target->GetColorType()));
    if (!decoded || !decoded->LoadFromRecord(record, false))
        return false;
    // A decode that succeeded but could not be copied is a failed read.
    cJXAutoRefCount<cIHBBuffer> decodedBuffer;
    return decoded->GetBuffer(cIHBBuffer::kIID, decodedBuffer.AsPPVoidParam()) &&
           CopyBuffer(*decodedBuffer, *targetBuffer);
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
    cJXAutoRefCount<cIHBBuffer> buffer = NewBuffer();
    return buffer && ReadBlockRecord(*record, *buffer) &&
           buffer->QueryInterface(cIHBBuffer::kIID, reinterpret_cast<void**>(out));
}

bool cHBPersistBufferResourceFactory::ReadBlockRecord(cIHBPersistDBSerialRecord& record, cIHBBuffer& buffer)
{
    uint32 first = 0;
    if (!record.GetFieldUint32(first))
        return false;
    if (first == nHBPixelBlock::kRaw || first == nHBPixelBlock::kCompressed)
    {
        uint32 size = 0;
        return record.GetFieldUint32(size) && nHBPixelBlock::Read(record, first, size, buffer);
    }
    uint32 width = 0;
    uint32 height = 0;
    return first == kPixelValuesMagic && record.GetFieldUint32(width) && record.GetFieldUint32(height) &&
           nHBPixelBlock::ReadPixelValues(record, width, height, cHBBufferColorType::kColorTypeScreen16,
                                          buffer);
}

bool cHBPersistBufferResourceFactory::SaveToSerialRecord(cIHBBuffer* buffer,
                                                         cIHBPersistDBSerialRecord* record, bool compress)
{
    return buffer != nullptr && record != nullptr && nHBPixelBlock::Write(*buffer, *record, compress);
}
