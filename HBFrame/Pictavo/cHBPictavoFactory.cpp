/*
 * Moves images between cIHBBuffer objects and files, resources or serial records through picture
 * readers and writers. The overloads narrow down step by step: path and resource forms open their
 * source, create forms make a buffer first, and loading ends in LoadWithReader and saving in
 * SaveWithWriter. Those two pass pixels through mPixelScratch, a member they share and resize on
 * each use, so its contents mean nothing between calls. The SerialRead and SerialWrite pair
 * applies the same paths to image resources.
 */
#include "HBFrame/Pictavo/cHBPictavoFactory.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXKeptService.h"
#include "HBFrame/Jaxell/Types/HBImageLimits.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"
#include "HBFrame/Persist/HBPersistCreate.h"
#include "HBFrame/Persist/cHBPersistBufferResource.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Pictavo/PictavoFileTypes.h"
#include "HBFrame/Pictavo/cHBPictavoReader.h"
#include "HBFrame/Pictavo/cHBPictavoWriter.h"

#include <algorithm>
#include <new>

namespace
{
constexpr uint32 kPNGCodec = 3;
// One constant for both Lock and Unlock in LoadWithReader, so the flags cannot drift apart.
constexpr auto kLoadLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockFontRenderer);

// The serial form of a record, closing and releasing the record afterwards.
template <class tUse> bool WithSerialForm(cIHBPersistDBRecord* record, tUse use)
{
    // Takes over the caller's reference: a record that is not null is closed and released here
    // even when it has no serial form or use fails, so callers must not touch it afterwards.
    if (record == nullptr)
        return false;
    cJXAutoRefCount<cIHBPersistDBSerialRecord> serial;
    bool result = false;
    if (record->QueryInterface(cIHBPersistDBSerialRecord::kIID, serial.AsPPVoidParam()))
        result = use(static_cast<cIHBPersistDBSerialRecord*>(serial));
    // Dropped by hand because it would otherwise last to the end of the function, past both Close
    // and Release.
    serial = nullptr;
    record->Close();
    record->Release();
    return result;
}

// Sizes a scratch array exactly; false when the memory cannot be had.
template <class T> bool Resize(std::vector<T>& scratch, uint64 count)
{
    try
    {
        // resize sets only the elements it adds, so bytes of an earlier image can remain in a
        // reused array.
        scratch.resize(size_t(count));
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}
} // namespace

bool cHBPictavoFactory::QueryInterface(uint32 iid, void** out)
{
    // cIHBUnknown is answered with the cIHBPictavoFactory pointer, so both ids give one identity.
    // Ids not matched here go to the resource factory base.
    if (iid == cIHBUnknown::kIID || iid == cIHBPictavoFactory::kIID)
    {
        *out = static_cast<cIHBPictavoFactory*>(this);
        AddRef();
        return true;
    }
    return cHBPersistResourceFactory::QueryInterface(iid, out);
}

uint32 cHBPictavoFactory::AddRef()
{
    return ++mRefCount;
}

uint32 cHBPictavoFactory::Release()
{
    // The result is kept in a local because the member is gone after the delete.
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        delete this;
    return remaining;
}

bool cHBPictavoFactory::CreateBuffer(cIHBBuffer** out)
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    // HBPersistCreate is tried first; the graphic system makes the buffer only when that gives
    // none.
    cJXAutoRefCount<cIHBBuffer> buffer = HBPersistCreate<cIHBBuffer, cHBBuffer>(cHBBuffer::kCLSID);
    // The local reference ends with this function, so out gets one of its own, which the caller
    // has to release.
    if (buffer)
    {
        *out = buffer;
        (*out)->AddRef();
        return true;
    }
    cIHBGraphicSystem* graphics = GetGraphicSystem();
    return graphics != nullptr && graphics->CreateBuffer(out);
}

cIHBPersistResourceManager* cHBPictavoFactory::GetResMan()
{
    // The holder is static, so all factories share it. Callers in this code use the pointer
    // without releasing it.
    static cJXKeptService<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                          cIHBPersistResourceManager::kServiceID>
        sManager;
    return sManager.Get();
}

cIHBGraphicSystem* cHBPictavoFactory::GetGraphicSystem()
{
    return JX::GS();
}

// Gives out a buffer only when load succeeds; on failure the new buffer is released and out stays
// null. On success the reference from CreateBuffer passes to the caller.
template <class tLoad> bool cHBPictavoFactory::CreateAndLoad(cIHBBuffer** out, tLoad load)
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    cIHBBuffer* buffer = nullptr;
    if (!CreateBuffer(&buffer))
        return false;
    if (!load(buffer))
    {
        buffer->Release();
        return false;
    }
    *out = buffer;
    return true;
}

bool cHBPictavoFactory::LoadFromFile(const cIHBString& path, cIHBBuffer* buffer, int colorType)
{
    cJXAutoRefCount<cJXFile> file(new cJXFile(path));
    if (!file->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1))
        return false;
    // The extension is tried before the content, so a path without a useful extension can still be
    // loaded by its bytes.
    const bool loaded = LoadFromFile(file, nPictavoFileType::kByExtensionThenContent, buffer, colorType);
    // Reached after failure as well as success, so a failed load does not leave the file open.
    if (file->IsOpen())
        file->Close();
    return loaded;
}

bool cHBPictavoFactory::LoadFromFile(const cIHBString& path, cIHBBuffer** out, int colorType)
{
    return CreateAndLoad(out, [&](cIHBBuffer* buffer) { return LoadFromFile(path, buffer, colorType); });
}

bool cHBPictavoFactory::SaveToFile(const cIHBString& path, cIHBBuffer* buffer, cJXRect& area, uint32 quality)
{
    cJXAutoRefCount<cJXFile> file(new cJXFile(path));
    if (!file->Open(cIHBFile::kAccessWrite, cIHBFile::kCreateAlways, 1))
        return false;
    // Only the extension can choose the codec here, since a file being written has no content to
    // recognise yet.
    const bool saved = SaveToFile(file, nPictavoFileType::kByExtension, buffer, area, quality);
    if (file->IsOpen())
        file->Close();
    return saved;
}

bool cHBPictavoFactory::SaveToFile(const cIHBString& path, cIHBBuffer* buffer, uint32 quality)
{
    // Checked before the area is asked for, because that call goes through the pointer. This form
    // saves the whole buffer.
    if (buffer == nullptr)
        return false;
    cJXRect area = buffer->GetBufferArea();
    return SaveToFile(path, buffer, area, quality);
}

bool cHBPictavoFactory::LoadFromFile(cIHBFile* file, uint32 fileType, cIHBBuffer* buffer, int colorType)
{
    cJXAutoRefCount<cIHBPictavoReader> reader =
        HBPersistCreate<cIHBPictavoReader, cHBPictavoReader>(cHBPictavoReader::kCLSID);
    if (!reader || !reader->SetInput(file))
        return false;
    reader->AddRef(); // LoadWithReader releases the reader it is given
    return LoadWithReader(reader, fileType, buffer, colorType);
}

bool cHBPictavoFactory::CreateFromFile(cIHBFile* file, uint32 fileType, cIHBBuffer** out, int colorType)
{
    return CreateAndLoad(out,
                         [&](cIHBBuffer* buffer) { return LoadFromFile(file, fileType, buffer, colorType); });
}

bool cHBPictavoFactory::LoadFromResource(cHBPersistResourceKey& key, uint32 fileType, cIHBBuffer* buffer,
                                         int colorType)
{
    cIHBPersistResourceManager* manager = GetResMan();
    cIHBPersistDBRecord* record = nullptr;
    // Opened with false for loading; SaveToResource passes true.
    if (manager == nullptr || !manager->OpenDBRecord(key, &record, false))
        return false;
    // The reference from OpenDBRecord is handed over here, so nothing is released in this method.
    return WithSerialForm(record, [&](cIHBPersistDBSerialRecord* serial)
                          { return LoadFromSerialRecord(serial, fileType, buffer, colorType); });
}

bool cHBPictavoFactory::CreateFromResource(cHBPersistResourceKey& key, uint32 fileType, cIHBBuffer** out,
                                           int colorType)
{
    cIHBPersistResourceManager* manager = GetResMan();
    cIHBPersistDBRecord* record = nullptr;
    // Cleared here because the early return below never reaches CreateAndLoad, which would do it.
    // A null out is let through and refused there.
    if (out != nullptr)
        *out = nullptr;
    if (manager == nullptr || !manager->OpenDBRecord(key, &record, false))
        return false;
    return WithSerialForm(record, [&](cIHBPersistDBSerialRecord* serial)
                          { return CreateFromSerialRecord(serial, fileType, out, colorType); });
}

bool cHBPictavoFactory::LoadFromSerialRecord(cIHBPersistDBSerialRecord* record, uint32 fileType,
                                             cIHBBuffer* buffer, int colorType)
{
    cJXAutoRefCount<cIHBPictavoReader> reader =
        HBPersistCreate<cIHBPictavoReader, cHBPictavoReader>(cHBPictavoReader::kCLSID);
    if (!reader || !reader->SetInput(record))
        return false;
    // One extra reference for LoadWithReader to use up; the local one is dropped on return.
    reader->AddRef();
    return LoadWithReader(reader, fileType, buffer, colorType);
}

bool cHBPictavoFactory::CreateFromSerialRecord(cIHBPersistDBSerialRecord* record, uint32 fileType,
                                               cIHBBuffer** out, int colorType)
{
    return CreateAndLoad(out, [&](cIHBBuffer* buffer)
                         { return LoadFromSerialRecord(record, fileType, buffer, colorType); });
}

bool cHBPictavoFactory::SaveToFile(cIHBFile* file, uint32 fileType, cIHBBuffer* buffer, cJXRect& area,
                                   uint32 quality)
{
    cJXAutoRefCount<cIHBPictavoWriter> writer =
        HBPersistCreate<cIHBPictavoWriter, cHBPictavoWriter>(cHBPictavoWriter::kCLSID);
    if (!writer || !writer->SetOutput(file))
        return false;
    writer->AddRef(); // SaveWithWriter releases the writer it is given
    return SaveWithWriter(writer, fileType, buffer, area, quality);
}

bool cHBPictavoFactory::SaveToFile(cIHBFile* file, uint32 fileType, cIHBBuffer* buffer, uint32 quality)
{
    if (buffer == nullptr)
        return false;
    cJXRect area = buffer->GetBufferArea();
    return SaveToFile(file, fileType, buffer, area, quality);
}

bool cHBPictavoFactory::SaveToResource(cHBPersistResourceKey& key, cIHBPersistDBSegment* segment,
                                       uint32 fileType, cIHBBuffer* buffer, cJXRect& area, uint32 quality)
{
    cIHBPersistDBRecord* record = nullptr;
    bool opened = false;
    // A given segment is used alone: if it cannot open the record, the manager is not tried.
    // Without segment and manager, opened stays false and record is never used.
    if (segment != nullptr)
        opened = segment->OpenRecord(key, &record, 2);
    else if (cIHBPersistResourceManager* manager = GetResMan())
        opened = manager->OpenDBRecord(key, &record, true);
    if (!opened)
        return false;
    return WithSerialForm(record, [&](cIHBPersistDBSerialRecord* serial)
                          { return SaveToSerialRecord(serial, fileType, buffer, area, quality); });
}

bool cHBPictavoFactory::SaveToResource(cHBPersistResourceKey& key, cIHBPersistDBSegment* segment,
                                       uint32 fileType, cIHBBuffer* buffer, uint32 quality)
{
    if (buffer == nullptr)
        return false;
    cJXRect area = buffer->GetBufferArea();
    return SaveToResource(key, segment, fileType, buffer, area, quality);
}

bool cHBPictavoFactory::SaveToSerialRecord(cIHBPersistDBSerialRecord* record, uint32 fileType,
                                           cIHBBuffer* buffer, cJXRect& area, uint32 quality)
{
    cJXAutoRefCount<cIHBPictavoWriter> writer =
        HBPersistCreate<cIHBPictavoWriter, cHBPictavoWriter>(cHBPictavoWriter::kCLSID);
    if (!writer || !writer->SetOutput(record))
        return false;
    // Matches the Release at the start of SaveWithWriter; without it, the local reference would be
    // released twice.
    writer->AddRef();
    return SaveWithWriter(writer, fileType, buffer, area, quality);
}

bool cHBPictavoFactory::SaveToSerialRecord(cIHBPersistDBSerialRecord* record, uint32 fileType,
                                           cIHBBuffer* buffer, uint32 quality)
{
    if (buffer == nullptr)
        return false;
    cJXRect area = buffer->GetBufferArea();
    return SaveToSerialRecord(record, fileType, buffer, area, quality);
}

bool cHBPictavoFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    // The short form differs only in taking the colour type from the factory's default.
    return CreateInstance(type, iid, out, mDefaultColorType, nullptr);
}

bool cHBPictavoFactory::CreateInstance(uint32 type, uint32 iid, void** out, uint32 colorType, cIHBUnknown*)
{
    if (type != kImageResourceType || out == nullptr)
        return false;
    // The nothrow form gives null when memory runs out, which is why the result is tested instead
    // of caught.
    auto* resource = new (std::nothrow)
        cHBPersistBufferResource(ColorTypeWithDepth(cHBBufferColorType::eColorType(colorType)));
    if (resource == nullptr)
        return false;
    // Holds the resource during the query. If QueryInterface succeeds, its own reference keeps the
    // resource alive after the Release below; if it fails, that Release drops the last one and
    // nothing leaks.
    resource->AddRef();
    const bool answered = resource->QueryInterface(iid, out);
    resource->Release();
    return answered;
}

bool cHBPictavoFactory::SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    // The type is compared before the downcast, because a static_cast does not check and would be
    // undefined on another kind of resource. A mismatch ends as a null buffer and returns false.
    auto* image = resource.GetType() == kImageResourceType ? static_cast<cHBPersistBufferResource*>(&resource)
                                                           : nullptr;
    cIHBBuffer* buffer = image != nullptr ? image->GetBuffer() : nullptr;
    if (buffer == nullptr)
        return false;
    // 48 is the value of kByContent, so the codec is chosen from the stored bytes. The pixels are
    // converted to the colour type the resource already has.
    const bool loaded = LoadFromSerialRecord(&record, 48, buffer, int(image->GetColorType().type));
    // GetBuffer hands out a reference, given back here whether or not loading worked.
    buffer->Release();
    return loaded;
}

bool cHBPictavoFactory::SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    auto* image = resource.GetType() == kImageResourceType ? static_cast<cHBPersistBufferResource*>(&resource)
                                                           : nullptr;
    cIHBBuffer* buffer = image != nullptr ? image->GetBuffer() : nullptr;
    if (buffer == nullptr)
        return false;
    // Writes with one fixed codec at quality 100, whatever the image was loaded from. SerialRead
    // need not know which, as it goes by content.
    const bool saved = SaveToSerialRecord(&record, kPNGCodec, buffer, 100);
    buffer->Release();
    return saved;
}

bool cHBPictavoFactory::LoadWithReader(cIHBPictavoReader* reader, uint32 fileType, cIHBBuffer* buffer,
                                       int colorType)
{
    if (reader == nullptr)
        return false;
    // held takes its reference before the incoming one is released. The other way round, a reader
    // with a single reference would be destroyed before it is used. From here each return path
    // gives up the caller's reference.
    cJXAutoRefCount<cIHBPictavoReader> held(reader);
    reader->Release(); // the reference handed in now lives in held
    uint32 frames = 0;
    // Returning here skips EndRead, which is called only after a BeginRead that worked.
    if (buffer == nullptr || !reader->BeginRead(fileType, frames))
        return false;
    bool loaded = false;
    // Only the first frame is loaded, however many the image has.
    cHBPictavoInfo* info = frames > 0 ? reader->GetFrameInfo(0) : nullptr;
    if (info != nullptr)
    {
        // Header sizes are outside input: capped before any allocation.
        const bool sane = info->width > 0 && info->height > 0 &&
                          (info->bitsPerPixel == 8 || info->bitsPerPixel == 32) &&
                          IsImageSizeAllowed(uint32(info->width), uint32(info->height));
        // Bytes per row, in 64 bits so the products cannot overflow an int: 640 pixels at 32 bits
        // give 640 * 4 = 2560, and 480 rows need 1228800 bytes. At 8 bits the same row is 640
        // bytes.
        const uint64 pitch = sane ? uint64(info->width) * uint64(info->bitsPerPixel / 8) : 0;
        // The pixels are decoded into the scratch array before the target is touched, so bad size,
        // lack of memory or a decoding error leaves the buffer's old image in place.
        if (sane && Resize(mPixelScratch, pitch * uint64(info->height)) &&
            reader->GetFramePixels(info, mPixelScratch.data(), uint32(pitch)))
        {
            // A buffer in use is shut down first, since Init below sets it up again with the new
            // size and colour type.
            if (buffer->IsReady())
                buffer->Shutdown();
            if (buffer->Init(uint32(info->width), uint32(info->height),
                             ColorTypeWithDepth(cHBBufferColorType::eColorType(colorType))) &&
                buffer->Lock(kLoadLock))
            {
                // The result is stored and not returned at once, so that Unlock, FreeGInfo and
                // EndRead still follow a failed translation.
                loaded = TranslatePictavoToHBBuffer(info, mPixelScratch.data(), buffer);
                buffer->Unlock(kLoadLock);
            }
        }
        // The frame info came from this reader and goes back to it before reading ends.
        reader->FreeGInfo(info);
    }
    reader->EndRead();
    return loaded;
}

bool cHBPictavoFactory::SaveWithWriter(cIHBPictavoWriter* writer, uint32 fileType, cIHBBuffer* buffer,
                                       cJXRect& area, uint32 quality)
{
    if (writer == nullptr)
        return false;
    // The same handover as in LoadWithReader: hold first, then release the caller's reference.
    cJXAutoRefCount<cIHBPictavoWriter> held(writer);
    writer->Release();
    // Announces a single frame. As with reading, a failed begin returns without the matching end
    // call.
    if (buffer == nullptr || !writer->BeginWrite(fileType, 1))
        return false;
    const int32 width = area.Width();
    const int32 height = area.Height();
    bool saved = false;
    auto* info = static_cast<cHBPictavoInfo*>(galloc(sizeof(cHBPictavoInfo)));
    // An empty or inverted area is refused along with one over the size limit, before any size is
    // worked out from it.
    if (info != nullptr && width > 0 && height > 0 && IsImageSizeAllowed(uint32(width), uint32(height)))
    {
        const cHBBufferColorType::eColorType type = buffer->GetColorType().type;
        info->size = kGInfoSize;
        info->version = kPictavoFactoryVersion;
        info->width = width;
        info->height = height;
        // Pixels go out as 32 bits whatever the buffer's own format; the original type only
        // decides the alpha depth below.
        info->bitsPerPixel = info->fileBitsPerPixel = 32;
        info->quality = int32(quality);
        info->dataSize = width * height * 4;
        info->redBits = info->greenBits = info->blueBits = 8;
        // Tells the writer whether alpha carries meaning. A 1555 buffer has one alpha bit but
        // still reports 8, because the outgoing pixels have 8 bits per channel; types outside
        // these three report 0.
        info->alphaBits =
            (type == cHBBufferColorType::kColorType1555 || type == cHBBufferColorType::kColorType4444 ||
             type == cHBBufferColorType::kColorType8888)
                ? 8
                : 0;
        if (Resize(mPixelScratch, uint64(width) * uint64(height) * 4))
        {
            // The array can still hold an earlier image, so it is cleared: a pixel that the
            // translation leaves alone comes out as 0 and not as old data.
            std::fill(mPixelScratch.begin(), mPixelScratch.end(), uint8(0));
            // The frame is passed on only if the translation worked. Rows have no padding, so the
            // pitch is width * 4, or 2560 for a width of 640.
            saved = TranslateHBBufferToPictavo(buffer, area, info, mPixelScratch.data()) &&
                    writer->PutFramePixels(info, mPixelScratch.data(), uint32(width) * 4);
        }
    }
    gfree(info);
    // Reached after each BeginWrite that worked, even if no frame was put.
    writer->EndWrite();
    return saved;
}

cIHBUnknown* ZADID_CreatecHBPictavoFactory()
{
    // The cast names the base that QueryInterface also gives for cIHBUnknown, so both pointers
    // agree.
    return static_cast<cIHBPictavoFactory*>(new cHBPictavoFactory());
}
