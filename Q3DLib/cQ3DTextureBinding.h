#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIQ3DTextureBindingFactory;

// A handle to the driver textures of one binding, one per image; the first
// is the one drawn. Counted by its holders and by its factory, which frees
// the textures when only its own reference is left. A binding whose factory
// flushed its textures stays valid for its holders, with texture ID 0.
class cQ3DTextureBinding
{
public:
    cQ3DTextureBinding(const uint32* textureIDs, uint32 imageCount, cIQ3DTextureBindingFactory* factory)
        : mpTextureIDs(textureIDs), mImageCount(imageCount), mpFactory(factory)
    {
    }
    cQ3DTextureBinding(const cQ3DTextureBinding&) = delete;
    cQ3DTextureBinding& operator=(const cQ3DTextureBinding&) = delete;

    uint32 AddRef() { return ++mRefCount; }
    uint32 Release();
    uint32 RefCount() const { return mRefCount; }

    uint32 GetTextureID(uint32 image = 0) const { return image < mImageCount ? mpTextureIDs[image] : 0; }
    uint32 GetImageCount() const { return mImageCount; }
    // The factory lets go: no textures and no factory from now on.
    void Detach();

private:
    const uint32* mpTextureIDs;
    uint32 mImageCount;
    cIQ3DTextureBindingFactory* mpFactory;
    uint32 mRefCount = 0;
};
