/*
 * Lists the base textures by instance ID, each with a thumbnail at the same index. Build asks the
 * resource manager for the keys, thins them by a minimum spacing and makes the thumbnails; where
 * decoding fails, a plain red square is tried instead. Thumbnail serves the result, so Build must
 * come first.
 */
#include "VQM000App/LotEditor/cVQMLotBaseTextureList.h"

#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cHBPersistResourceKeyFilterByTypeAndGroup.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Drawing/nsTexUtil.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

std::vector<uint32> cVQMLotBaseTextureList::ThinInstances(std::vector<uint32> instances)
{
    std::sort(instances.begin(), instances.end());
    std::vector<uint32> kept;
    // Each instance is compared with the last one kept, not with its neighbour, which relies on
    // the sorted order; the 64-bit sum cannot wrap near the top of the range.
    for (uint32 instance : instances)
        if (kept.empty() || uint64(instance) >= uint64(kept.back()) + kInstancesPerTexture)
            kept.push_back(instance);
    return kept;
}

bool cVQMLotBaseTextureList::Build()
{
    // A filled list is not built again, while an empty result is tried afresh on the next call.
    if (!mIDs.empty())
        return true;
    if (!WL::spRM)
        return false;
    cHBPersistResourceKeyFilterByTypeAndGroup filter(kTextureType, kTextureGroup);
    cIHBPersistResourceKeyList* keys = nullptr;
    WL::spRM->GetAvailableResourceList(&keys, &filter);
    std::vector<uint32> instances;
    if (keys)
    {
        for (uint32 i = 0; i < keys->Size(); ++i)
            instances.push_back(keys->GetKey(i).instance);
        keys->Release();
    }
    mIDs = ThinInstances(std::move(instances));
    mThumbnails.clear();
    for (uint32 id : mIDs)
        mThumbnails.push_back(MakeThumbnail(id));
    return !mIDs.empty();
}

cIHBBuffer* cVQMLotBaseTextureList::Thumbnail(size_t index) const
{
    return index < mThumbnails.size() ? mThumbnails[index].operator cIHBBuffer*() : nullptr;
}

cJXAutoRefCount<cIHBBuffer> cVQMLotBaseTextureList::MakeThumbnail(uint32 textureID)
{
    cIHBBuffer* decoded = nullptr;
    if (nsTexUtil::TextureResourceToHBBuffer(
            cHBPersistResourceKey(kTextureType, kTextureGroup, textureID + kThumbnailOffset), decoded) &&
        decoded)
    {
        // The wrapper takes its own reference before the decoder's is released; the other order
        // could destroy the buffer in between.
        cJXAutoRefCount<cIHBBuffer> thumbnail(decoded);
        decoded->Release();
        return thumbnail;
    }
    return MakeMissingThumbnail();
}

cJXAutoRefCount<cIHBBuffer> cVQMLotBaseTextureList::MakeMissingThumbnail()
{
    cJXAutoRefCount<cIHBBuffer> buffer;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(cHBBuffer::kCLSID, cIHBBuffer::kIID, buffer.AsPPVoidParam());
    // When even this buffer cannot be made, the entry stays with a null thumbnail, which keeps the
    // two lists aligned.
    if (!buffer || !buffer->Init(kMissingThumbnailSide, kMissingThumbnailSide,
                                 cHBBufferColorType{cHBBufferColorType::kColorTypeScreen16, 16}))
        return {};
    buffer->Fill(buffer->ConvertRGBValueToNative(255, 0, 0), nullptr);
    return buffer;
}
