/*
 * Turns texture keys or pixel buffers into counted bindings over driver textures, and pools
 * released ones for reuse. A keyed request tries mKeyed and reads the resource on a miss; new
 * images go into a pooled record of the same shape or a fresh one. mBindings owns the records,
 * while mKeyed and mFreePool hold plain pointers to them, so a record must leave both before it is
 * erased. Release calls FreeBinding once the factory's own reference is the last. Nothing can be
 * created until Init or SetGDriver has supplied a driver.
 */
#include "Q3DLib/cQ3DTextureBindingFactory.h"

#include "HBFrame/Graphic/KorGLHelp/SpecialConvertFlag.h"
#include "HBFrame/Graphic/KorGLHelp/TextureFormats.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cIQ3DResTexture.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DTextureBindingInfo.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"

#include <algorithm>
#include <bit>

namespace
{
// Bits per texel, indexed by the value of eGDInternalTextureFormat, so the order must follow that
// enum. The byte counts of the statistics and the pool limit rest on it.
constexpr uint32 kInternalTextureFormatBits[] = {16, 24, 16, 16, 32, 4, 8, 8};
constexpr eGDTextureHintFlags kTextureHint = eGDTextureHintFlags(2);
// The widest texel a source format holds, in bytes; zero padding is cut from it.
constexpr uint32 kMaxTexelBytes = 4;

bool IsCompressed(uint32 format)
{
    // Relies on the DXT formats having consecutive values.
    return format >= kGDFormatDXT1 && format <= kGDFormatDXT5;
}

uint32 Halved(uint32 size, uint32 times)
{
    // A mip level is at least 1 texel wide and high. Shifting a 32-bit value by 32 or more is
    // undefined, hence the test: 5 halved once is 2, and halved 40 times is 1.
    return std::max<uint32>(1, times >= 32 ? 0 : size >> times);
}

bool IsUsable(const cQ3DTextureBufferInfo* info)
{
    // The upload code indexes mpLevels and divides nothing by these sizes, but a count or size of
    // 0 would describe a binding with no texels.
    return info && info->mImageCount > 0 && info->mLevelCount > 0 && info->mWidth > 0 && info->mHeight > 0 &&
           info->mpLevels;
}

// The source's red, green, blue and alpha bit counts.
template <class tRecord> void TakeBitCounts(tRecord& record, const cQ3DTextureBufferInfo& info)
{
    uint32 bits[4] = {};
    nJXKorGL::FindBitCounts(eGDTextureFormat(info.mTextureFormat), eGDType(info.mDataType), bits[0], bits[1],
                            bits[2], bits[3]);
    std::copy(bits, bits + 4, record.mBits);
}

double Megabytes(uint64 bytes)
{
    return double(bytes) / (1 << 20);
}
} // namespace

cQ3DTextureBindingFactory::cQ3DTextureBindingFactory() : cJXSystemService(kServiceID, kPriority) {}

cQ3DTextureBindingFactory::~cQ3DTextureBindingFactory()
{
    FlushAll();
}

bool cQ3DTextureBindingFactory::QueryInterface(uint32 iid, void** out)
{
    void* face = nullptr;
    // The class has several interface bases at different addresses, so each face needs its own
    // cast before it becomes a void pointer.
    if (iid == cIQ3DTextureBindingFactory::kIID || iid == cIHBUnknown::kIID)
        face = static_cast<cIQ3DTextureBindingFactory*>(this);
    else if (iid == cIQ3DTextureFactoryDebugDisplay::kIID)
        face = static_cast<cIQ3DTextureFactoryDebugDisplay*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        face = static_cast<cIHBMessageTarget2*>(this);
    else
        return cJXSystemService::QueryInterface(iid, out);
    *out = face;
    AddRef();
    return true;
}

bool cQ3DTextureBindingFactory::Init()
{
    // Drops whatever an earlier Init obtained, including its message registration, so that calling
    // Init twice does not register twice.
    Shutdown();
    cIHBFrameWork* framework = JXGetFramework();
    if (!framework)
        return false;
    if (!mpResourceManager &&
        !framework->GetSystemService(cIHBPersistResourceManager::kServiceID, cIHBPersistResourceManager::kIID,
                                     mpResourceManager.AsPPVoidParam()))
        return false;
    if (!mpGraphicSystem &&
        !framework->GetSystemService(cIHBGraphicSystem::kServiceID, cIHBGraphicSystem2::kIID,
                                     mpGraphicSystem.AsPPVoidParam()))
        return false;
    if (!mpDriver)
        mpDriver = mpGraphicSystem->GetGDriver();
    if (!mpDriver)
        return false;
    // The message server is optional: without it Init still succeeds, but no device-restored
    // message arrives to trigger a reload.
    if (!mpMessageServer &&
        framework->GetSystemService(cIHBMessageServer2::kServiceID, cIHBMessageServer2::kIID,
                                    mpMessageServer.AsPPVoidParam()))
        mpMessageServer->AddNotification(this, kMsgDeviceRestored);
    mbRunning = true;
    return true;
}

bool cQ3DTextureBindingFactory::Shutdown()
{
    // Must come before the driver is cleared, because DestroyRecord deletes textures through
    // mpDriver and skips that step when it is null.
    FlushAll();
    mpDriver = nullptr;
    mpGraphicSystem = nullptr;
    mpResourceManager = nullptr;
    if (mpMessageServer)
        mpMessageServer->RemoveNotification(this, kMsgDeviceRestored);
    mpMessageServer = nullptr;
    mbRunning = false;
    return true;
}

bool cQ3DTextureBindingFactory::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kMsgDeviceRestored)
        return false;
    ReloadKeyedTextures();
    return true;
}

// Compressed sources keep their compression whatever the bit depth. For others the source's alpha
// bits decide: at depth 16, none gives RGB16, one gives RGB5A1 and more give RGBA4; at 24 or
// above, any alpha gives RGBA8.
eGDInternalTextureFormat cQ3DTextureBindingFactory::ChooseInternalFormat(uint32 format, uint32 type,
                                                                         uint32 bitDepth)
{
    if (format == kGDFormatDXT1 || format == kGDFormatDXT1Alpha)
        return kGDInternalDXT1;
    if (format == kGDFormatDXT3)
        return kGDInternalDXT3;
    if (format == kGDFormatDXT5)
        return kGDInternalDXT5;
    uint32 red = 0, green = 0, blue = 0, alpha = 0;
    nJXKorGL::FindBitCounts(eGDTextureFormat(format), eGDType(type), red, green, blue, alpha);
    if (bitDepth < 24)
        return alpha == 0 ? kGDInternalRGB16 : alpha == 1 ? kGDInternalRGB5A1 : kGDInternalRGBA4;
    return alpha == 0 ? kGDInternalRGB24 : kGDInternalRGBA8;
}

cQ3DTextureBindingFactory::cBindingParams
cQ3DTextureBindingFactory::FindBindingParams(uint32 levels, uint32 width, uint32 height) const
{
    levels = std::max<uint32>(levels, 1);
    // The offset drops the largest levels but leaves at least one. With an offset of 2, an image
    // of 100 x 60 with 5 levels is raised to 128 x 64 and becomes 32 x 16 with 3 levels.
    const uint32 offset = std::min(mLodOffset, levels - 1);
    return {levels - offset, Halved(std::bit_ceil(width), offset), Halved(std::bit_ceil(height), offset)};
}

cQ3DTextureBindingFactory::cBindingRec*
cQ3DTextureBindingFactory::CreateNewBinding(const cQ3DTextureBufferInfo& info)
{
    if (!mpDriver)
        return nullptr;
    auto record = std::make_unique<cBindingRec>();
    const cBindingParams params = FindBindingParams(info.mLevelCount, info.mWidth, info.mHeight);
    record->mImageCount = info.mImageCount;
    record->mLevelCount = params.mLevels;
    record->mWidth = params.mWidth;
    record->mHeight = params.mHeight;
    record->mInternalFormat = ChooseInternalFormat(info.mTextureFormat, info.mDataType, mInternalBitDepth);
    record->mBitsPerTexel = kInternalTextureFormatBits[record->mInternalFormat];
    TakeBitCounts(*record, info);

    // Discards an error left pending by earlier driver calls, so that the check in the loop speaks
    // for CreateTexture.
    mpDriver->GetError();
    for (uint32 i = 0; i < info.mImageCount; ++i)
    {
        const uint32 id = mpDriver->CreateTexture(record->mInternalFormat, params.mWidth, params.mHeight,
                                                  params.mLevels, kTextureHint);
        if (mpDriver->GetError() != 0)
        {
            // One failed image fails the whole binding, so the textures made for the images before
            // it are given back.
            if (!record->mTextureIDs.empty())
                mpDriver->DeleteTextures(int32(record->mTextureIDs.size()), record->mTextureIDs.data());
            return nullptr;
        }
        record->mTextureIDs.push_back(id);
    }

    uint64 texels = 0;
    // Sums the whole mip chain: 32 x 16 with 3 levels is 512 + 128 + 32 = 672 texels, or 2688
    // bytes per image at 32 bits. The total is capped to fit 32 bits.
    for (uint32 j = 0; j < params.mLevels; ++j)
        texels += uint64(Halved(params.mWidth, j)) * Halved(params.mHeight, j);
    record->mByteSize =
        uint32(std::min<uint64>(uint64(info.mImageCount) * record->mBitsPerTexel * texels / 8, 0xFFFFFFFF));

    // The binding points into the record's mTextureIDs, so that vector must not grow or be
    // replaced while the binding is attached. Moving the unique_ptr below leaves the record, and
    // so the vector, in place.
    record->mpBinding = new cQ3DTextureBinding(record->mTextureIDs.data(), info.mImageCount, this);
    // This is the factory's own reference. A holder's reference makes the count 2, and its release
    // brings it back to 1, which is the signal to pool the binding.
    record->mpBinding->AddRef();
    ++mInUseCount;
    mInUseBytes += record->mByteSize;
    cBindingRec* made = record.get();
    mBindings[made->mpBinding] = std::move(record);
    return made;
}

cQ3DTextureBindingFactory::cBindingRec*
cQ3DTextureBindingFactory::GetFreeBinding(const cQ3DTextureBufferInfo& info)
{
    if (mFreePool.empty())
        return nullptr;
    const cBindingParams params = FindBindingParams(info.mLevelCount, info.mWidth, info.mHeight);
    const eGDInternalTextureFormat format =
        ChooseInternalFormat(info.mTextureFormat, info.mDataType, mInternalBitDepth);
    // FreeBinding adds at the front, so searching from the back reuses the binding that has waited
    // longest. The shape must match exactly, since the driver textures are kept as they were
    // created.
    for (auto it = mFreePool.rbegin(); it != mFreePool.rend(); ++it)
    {
        cBindingRec* record = *it;
        if (record->mImageCount != info.mImageCount || record->mLevelCount != params.mLevels ||
            record->mWidth != params.mWidth || record->mHeight != params.mHeight ||
            record->mInternalFormat != format)
            continue;
        // Removing the record invalidates the iterator, which is why the loop returns without
        // advancing it.
        TakeFromPool(*record);
        TakeBitCounts(*record, info);
        // The textures are about to receive another image. If the old key stayed in mKeyed, a
        // request for it would be given the wrong picture.
        ForgetKey(*record);
        return record;
    }
    return nullptr;
}

cQ3DTextureBindingFactory::cBindingRec*
cQ3DTextureBindingFactory::NewOrPooledBinding(const cQ3DTextureBufferInfo& info)
{
    cBindingRec* record = GetFreeBinding(info);
    if (!record)
        record = CreateNewBinding(info);
    // Both paths have already counted the record as in use; the flag makes a later FreeBinding
    // count it back.
    if (record)
        record->mbInUse = true;
    return record;
}

cQ3DTextureBindingFactory::cBindingRec*
cQ3DTextureBindingFactory::FindRecord(const cQ3DTextureBinding* binding) const
{
    // The pointer is used as a key and not followed, so a binding this factory does not own simply
    // gives null.
    const auto found = mBindings.find(binding);
    return found == mBindings.end() ? nullptr : found->second.get();
}

bool cQ3DTextureBindingFactory::GetBinding(const cQ3DTextureBufferInfo* info, cQ3DTextureBinding** out)
{
    if (!out)
        return false;
    *out = nullptr;
    cBindingRec* record = IsUsable(info) ? NewOrPooledBinding(*info) : nullptr;
    if (!record)
        return false;
    // There is no key to share by, so each call fills a binding of its own, and a device-restored
    // message does not reload it.
    SetBindingImageData(record->mpBinding, info);
    record->mpBinding->AddRef();
    *out = record->mpBinding;
    return true;
}

bool cQ3DTextureBindingFactory::GetBinding(const cHBPersistResourceKey& key, cQ3DTextureBinding** out)
{
    if (!out)
        return false;
    *out = nullptr;
    cBindingRec* record = nullptr;
    // The key's type plays no part in the lookup. Two keys that differ in type alone would find
    // the same record.
    const auto found = mKeyed.find({key.group, key.instance});
    if (found != mKeyed.end())
    {
        record = found->second;
        // A pooled record still holds its image, so it is put back in use without reading the
        // resource or uploading again.
        if (!record->mbInUse)
        {
            TakeFromPool(*record);
            record->mbInUse = true;
        }
    }
    else if (cJXAutoRefCount<cIQ3DResTexture> texture = GetTextureResource(key))
    {
        const cQ3DTextureBufferInfo* info = texture->GetBufInfo();
        record = IsUsable(info) ? NewOrPooledBinding(*info) : nullptr;
        if (record)
        {
            record->mGroup = key.group;
            record->mInstance = key.instance;
            // Entered before the upload, and kept while the record is in the pool, so that the
            // same key can find it after its last holder has gone.
            mKeyed[{key.group, key.instance}] = record;
            SetBindingImageData(record->mpBinding, info);
        }
    }
    if (!record)
        return false;
    // This reference belongs to the caller, who gives it up with Release.
    record->mpBinding->AddRef();
    *out = record->mpBinding;
    return true;
}

bool cQ3DTextureBindingFactory::GetBinding(uint32 textureID, cQ3DTextureBinding** out)
{
    return GetBinding(cHBPersistResourceKey(kTextureType, kTextureGroup, textureID), out);
}

void cQ3DTextureBindingFactory::SetBindingImageData(cQ3DTextureBinding* binding,
                                                    const cQ3DTextureBufferInfo* info)
{
    const cBindingRec* record = FindRecord(binding);
    if (!record || !IsUsable(info) || !mpDriver)
        return;
    const bool special = record->mInternalFormat == kGDInternalRGBA8;
    // The flag is global and affects conversions elsewhere, so it is raised just around these
    // uploads and must be lowered again before returning.
    if (special)
        bSpecialConvertFlag = true;
    // The data may come from a different buffer than the one the binding was made for, as on a
    // reload, so the smaller image count limits the loop.
    const uint32 images = std::min(record->mImageCount, info->mImageCount);
    for (uint32 i = 0; i < images; ++i)
        for (uint32 j = 0; j < record->mLevelCount; ++j)
            UploadLevel(*record, *info, i, j);
    if (special)
        bSpecialConvertFlag = false;
}

void cQ3DTextureBindingFactory::UploadLevel(const cBindingRec& record, const cQ3DTextureBufferInfo& info,
                                            uint32 image, uint32 level)
{
    // The source's largest levels beyond the binding's are skipped.
    const int64 sourceLevel = int64(info.mLevelCount) - record.mLevelCount + level;
    // A source with fewer levels than the binding has nothing for the largest ones: 2 levels for a
    // binding of 3 give -1 at level 0, which is left as it is.
    if (sourceLevel < 0)
        return;
    // Levels are stored image by image. With 5 source levels and a binding of 3, level 0 of image
    // 1 is source level 2, found at 1 * 5 + 2 = 7.
    const void* texels = info.mpLevels[uint64(image) * info.mLevelCount + uint64(sourceLevel)];
    if (!texels)
        return;
    const uint32 width = info.mpImageWidths ? info.mpImageWidths[image] : info.mWidth;
    // Images with widths of their own are packed, so their pitch is their width. Otherwise
    // mRowPitch applies, with 0 meaning packed rows.
    const uint32 pitch = info.mpImageWidths ? width : info.mRowPitch ? info.mRowPitch : width;
    const uint32 shift = uint32(sourceLevel);
    uint32 sourceWidth = Halved(width, shift);
    uint32 sourceHeight = Halved(info.mHeight, shift);
    if (IsCompressed(info.mTextureFormat))
    {
        // Blocks hold whole 4 × 4 tiles of texels.
        sourceWidth = (sourceWidth + 3) & ~3u;
        sourceHeight = (sourceHeight + 3) & ~3u;
    }
    const uint32 levelWidth = Halved(record.mWidth, level);
    const uint32 levelHeight = Halved(record.mHeight, level);
    // The driver level is a power of two and may be larger than the source, or smaller once block
    // rounding has raised a 1 x 1 source to 4 x 4; the smaller size is loaded.
    const uint32 loadWidth = std::min(sourceWidth, levelWidth);
    const uint32 loadHeight = std::min(sourceHeight, levelHeight);
    const uint32 id = record.mTextureIDs[image];
    const auto format = eGDTextureFormat(info.mTextureFormat);
    const auto type = eGDType(info.mDataType);
    mpDriver->LoadTextureLevel(id, level, 0, 0, loadWidth, loadHeight, format, type, Halved(pitch, shift),
                               texels);
    if (loadWidth == levelWidth && loadHeight == levelHeight)
        return;
    // What the source does not cover is zero, not whatever the driver held.
    const std::vector<uint8> zeros(size_t(levelWidth) * levelHeight * kMaxTexelBytes);
    // A 100 x 60 source in a 128 x 64 level leaves a 28 x 64 strip on the right and a 100 x 4
    // strip below. The right strip takes the corner, so the two do not overlap.
    if (loadWidth < levelWidth)
        mpDriver->LoadTextureLevel(id, level, loadWidth, 0, levelWidth - loadWidth, levelHeight, format, type,
                                   levelWidth - loadWidth, zeros.data());
    if (loadHeight < levelHeight)
        mpDriver->LoadTextureLevel(id, level, 0, loadHeight, loadWidth, levelHeight - loadHeight, format,
                                   type, loadWidth, zeros.data());
}

void cQ3DTextureBindingFactory::GetBindingInfo(const cQ3DTextureBinding* binding,
                                               cQ3DTextureBindingInfo* info)
{
    const cBindingRec* record = FindRecord(binding);
    // An unknown binding leaves the caller's structure unchanged.
    if (!record || !info)
        return;
    *info = {record->mGroup,   record->mInstance,    record->mLevelCount, record->mWidth,
             record->mHeight,  record->mBits[0],     record->mBits[1],    record->mBits[2],
             record->mBits[3], record->mBitsPerTexel};
}

void cQ3DTextureBindingFactory::SetResGroup(uint32 group)
{
    if (group == mResGroup)
        return;
    // Bindings stay alive for their holders but can no longer be found by key or reloaded after a
    // device loss. Pooled ones remain usable for any image of the same shape.
    for (auto& [key, record] : mKeyed)
        record->mInstance = 0;
    mKeyed.clear();
    mResGroup = group;
}

void cQ3DTextureBindingFactory::FreeBinding(cQ3DTextureBinding* binding)
{
    cBindingRec* record = FindRecord(binding);
    // The flag keeps a record that is already pooled from being listed and counted a second time.
    if (!record || !record->mbInUse)
        return;
    --mInUseCount;
    mInUseBytes -= std::min<uint64>(mInUseBytes, record->mByteSize);
    ++mPoolCount;
    mPoolBytes += record->mByteSize;
    record->mbInUse = false;
    // The key is kept so that a later request can revive the image. Newest records go in front
    // because TrimPool removes from the back.
    mFreePool.push_front(record);
    // This may destroy the binding just added, when the limit is 0 or smaller than its own size.
    TrimPool(mFreePoolMax);
}

void cQ3DTextureBindingFactory::TakeFromPool(cBindingRec& record)
{
    // The flag mbInUse is left alone here; the callers set it once they have the record.
    mFreePool.remove(&record);
    --mPoolCount;
    mPoolBytes -= std::min<uint64>(mPoolBytes, record.mByteSize);
    ++mInUseCount;
    mInUseBytes += record.mByteSize;
}

void cQ3DTextureBindingFactory::TrimPool(uint32 maximum)
{
    // A maximum of 0 keeps nothing, textures too small to count included.
    while (!mFreePool.empty() && (mPoolBytes > maximum || maximum == 0))
    {
        // With three records of 2688 bytes and a maximum of 6000, the total of 8064 is too large,
        // so the oldest goes and 5376 stays. The pool's list and counts are settled here because
        // DestroyRecord does not touch them.
        cBindingRec* oldest = mFreePool.back();
        mFreePool.pop_back();
        --mPoolCount;
        mPoolBytes -= std::min<uint64>(mPoolBytes, oldest->mByteSize);
        oldest->mbInUse = false;
        DestroyRecord(oldest);
    }
}

void cQ3DTextureBindingFactory::ForgetKey(cBindingRec& record)
{
    const auto found = mKeyed.find({record.mGroup, record.mInstance});
    // The entry may belong to another record that was given the same key later, so it is erased
    // only if it points to this one.
    if (found != mKeyed.end() && found->second == &record)
        mKeyed.erase(found);
    record.mGroup = 0;
    record.mInstance = 0;
}

void cQ3DTextureBindingFactory::DestroyRecord(cBindingRec* record)
{
    ForgetKey(*record);
    if (record->mbInUse)
    {
        --mInUseCount;
        mInUseBytes -= std::min<uint64>(mInUseBytes, record->mByteSize);
    }
    if (mpDriver && !record->mTextureIDs.empty())
        mpDriver->DeleteTextures(int32(record->mTextureIDs.size()), record->mTextureIDs.data());
    // Erasing the map entry destroys the record, so the binding pointer is saved first and the
    // record must not be used afterwards.
    cQ3DTextureBinding* binding = record->mpBinding;
    mBindings.erase(binding);
    // Holders keep a binding without textures; the last of them deletes it.
    binding->Detach();
    // Gives up the factory's own reference. Detach has to come first: it clears the pointer into
    // the erased record, and it stops Release from calling back into FreeBinding.
    binding->Release();
}

void cQ3DTextureBindingFactory::FlushFreePool()
{
    TrimPool(0);
}

void cQ3DTextureBindingFactory::FlushAll()
{
    // The list is emptied first because it points to records about to be destroyed. Pooled records
    // are still in mBindings, so the loop below reaches them as well as those in use.
    mFreePool.clear();
    mPoolCount = 0;
    mPoolBytes = 0;
    // Each DestroyRecord erases its entry, so the loop starts again from begin instead of keeping
    // an iterator.
    while (!mBindings.empty())
        DestroyRecord(mBindings.begin()->second.get());
    mKeyed.clear();
}

void cQ3DTextureBindingFactory::GetStatsString(cIHBString& text)
{
    // The casts match the %d arguments, whose types are not checked through a variable argument
    // list.
    text.Sprintf("Textures: %d (%1.1f MB) in use, %d (%1.1f MB) awaiting reuse, %d (%1.1f MB) total\n",
                 int(mInUseCount), Megabytes(mInUseBytes), int(mPoolCount), Megabytes(mPoolBytes),
                 int(mInUseCount + mPoolCount), Megabytes(mInUseBytes) + Megabytes(mPoolBytes));
}

bool cQ3DTextureBindingFactory::SetGDriver(cIHBGDriver* driver)
{
    if (driver == mpDriver)
        return false;
    // The textures belong to the old driver and must be deleted through it before the pointer
    // changes. Existing holders are left with texture ID 0.
    FlushAll();
    mpDriver = driver;
    return true;
}

cJXAutoRefCount<cIQ3DResTexture>
cQ3DTextureBindingFactory::GetTextureResource(const cHBPersistResourceKey& key)
{
    cJXAutoRefCount<cIQ3DResTexture> texture;
    // An empty result covers both a missing resource manager, as before Init or after Shutdown,
    // and a texture that could not be obtained.
    if (mpResourceManager)
        mpResourceManager->GetPrivateResource(key, cIQ3DResTexture::kIID, texture.AsPPVoidParam(), 0,
                                              nullptr);
    return texture;
}

void cQ3DTextureBindingFactory::ReloadKeyedTextures()
{
    // Images are uploaded again into the same texture IDs, so holders keep their bindings. Pooled
    // records that still have a key are included, since a request may revive them without an
    // upload; a texture that cannot be obtained is skipped.
    for (const auto& [key, record] : mKeyed)
        if (cJXAutoRefCount<cIQ3DResTexture> texture =
                GetTextureResource(cHBPersistResourceKey(kTextureType, record->mGroup, record->mInstance)))
            SetBindingImageData(record->mpBinding, texture->GetBufInfo());
}
