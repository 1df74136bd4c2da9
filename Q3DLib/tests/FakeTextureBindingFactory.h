/*
 * Stands in for the texture binding service in tests. A test first registers textures with the
 * Know methods, which build one binding per texture; GetBinding then looks them up by ID or by
 * group and instance, and fails for anything unregistered. Requests are logged as text before the
 * lookup, so misses show up as well. GetBindingInfo works the other way round, from a binding to
 * the size and alpha depth registered for it.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DTextureBindingInfo.h"

#include <map>
#include <string>
#include <vector>

// A texture binding service that knows a few textures by ID or by key and
// notes every request. Each binding's driver texture ID is the texture ID
// (or the key's instance) it was asked by; a binding of several images has
// image k at that ID + 1000 k.
class cFakeTextureBindingFactory : public cIQ3DTextureBindingFactory, public cJXSystemService
{
public:
    cFakeTextureBindingFactory() : cJXSystemService(kServiceID, 1249000) {}

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIQ3DTextureBindingFactory::kIID)
            return cJXSystemService::QueryInterface(iid, out);
        *out = static_cast<cIQ3DTextureBindingFactory*>(this);
        AddRef();
        return true;
    }
    // Both bases share the service's one count, so a reference taken through either interface can
    // be released through the other.
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }

    // Textures with a size answer it in their binding information.
    void KnowByID(uint32 textureID, uint32 width = 0, uint32 height = 0)
    {
        Make(mByID, textureID, width, height);
    }
    void KnowByKey(uint32 group, uint32 instance, uint32 width = 0, uint32 height = 0)
    {
        Make(mByKey[group], instance, width, height);
    }
    void KnowImagesByKey(uint32 group, uint32 instance, uint32 images)
    {
        Make(mByKey[group], instance, 0, 0, images);
    }
    // A known texture with an alpha channel of the given depth.
    void SetAlphaBitsByKey(uint32 group, uint32 instance, uint8 bits)
    {
        // Register the texture first: the map's operator[] would otherwise create an entry that
        // has no binding.
        mByKey[group][instance].mAlphaBits = bits;
    }

    bool GetBinding(uint32 textureID, cQ3DTextureBinding** out) override
    {
        mRequests.push_back("id " + std::to_string(textureID));
        return HandOut(mByID, textureID, out);
    }
    bool GetBinding(const cHBPersistResourceKey& key, cQ3DTextureBinding** out) override
    {
        // Group 5, instance 77 is logged as "key 5 77", and a request by texture ID 42 as "id 42".
        mRequests.push_back("key " + std::to_string(key.group) + " " + std::to_string(key.instance));
        // Asking for an unknown group adds an empty one to the map, in which the lookup then finds
        // nothing.
        return HandOut(mByKey[key.group], key.instance, out);
    }

    bool SetGDriver(cIHBGDriver* driver) override
    {
        mpDriver = driver;
        return true;
    }
    bool GetBinding(const cQ3DTextureBufferInfo*, cQ3DTextureBinding** out) override
    {
        *out = nullptr;
        return false;
    }
    void SetBindingImageData(cQ3DTextureBinding*, const cQ3DTextureBufferInfo*) override {}
    void GetBindingInfo(const cQ3DTextureBinding* binding, cQ3DTextureBindingInfo* info) override
    {
        // Matches by the binding's address over all the maps. A binding that is not found leaves
        // info as the caller passed it in.
        for (const tTextures* textures : AllTextures())
            for (const auto& [id, texture] : *textures)
                if (texture.mpBinding == binding)
                {
                    info->mWidth = texture.mWidth;
                    info->mHeight = texture.mHeight;
                    info->mAlphaBits = texture.mAlphaBits;
                }
    }
    void SetLodOffset(uint32) override {}
    void SetInternalTextureBitDepth(uint32) override {}
    uint32 GetResGroup() override { return mResGroup; }
    void SetResGroup(uint32) override {}
    uint32 GetFreePoolMax() override { return 0; }
    void SetFreePoolMax(uint32) override {}
    void FlushFreePool() override {}
    void FlushAll() override {}
    void GetStatsString(cIHBString&) override {}
    void FreeBinding(cQ3DTextureBinding*) override {}

    std::vector<std::string> mRequests;
    // SetResGroup ignores its argument, so a test that needs another group writes this field.
    uint32 mResGroup = 0;
    cIHBGDriver* mpDriver = nullptr;

private:
    struct cTexture
    {
        std::vector<uint32> mDriverIDs;
        cJXAutoRefCount<cQ3DTextureBinding> mpBinding;
        uint32 mWidth = 0;
        uint32 mHeight = 0;
        uint8 mAlphaBits = 0;
    };
    using tTextures = std::map<uint32, cTexture>;

    // Registers a texture or replaces one already there, with a new binding and size; the alpha
    // depth of an existing entry stays. ID 7 with 3 images gets driver IDs 7, 1007 and 2007.
    static void Make(tTextures& textures, uint32 id, uint32 width, uint32 height, uint32 images = 1)
    {
        cTexture& texture = textures[id];
        texture.mDriverIDs.clear();
        for (uint32 k = 0; k < images; ++k)
            texture.mDriverIDs.push_back(id + 1000 * k);
        // The IDs are stored in the map entry, which std::map does not move, so the pointer given
        // here holds until the same ID is registered again.
        texture.mpBinding = new cQ3DTextureBinding(texture.mDriverIDs.data(), images, nullptr);
        texture.mWidth = width;
        texture.mHeight = height;
    }
    std::vector<const tTextures*> AllTextures() const
    {
        std::vector<const tTextures*> all{&mByID};
        for (const auto& [group, textures] : mByKey)
            all.push_back(&textures);
        return all;
    }
    // On success the caller receives a reference of its own and must release it; on a miss out is
    // set to null.
    static bool HandOut(tTextures& textures, uint32 id, cQ3DTextureBinding** out)
    {
        const auto found = textures.find(id);
        *out = found == textures.end() ? nullptr : found->second.mpBinding.operator->();
        if (*out)
            (*out)->AddRef();
        return *out != nullptr;
    }

    tTextures mByID;
    std::map<uint32, tTextures> mByKey;
};
