#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBBuffer;

// The lot base textures a designer can lay on a lot, with a thumbnail of
// each, gathered once from the resources and kept. The images of one
// texture lie on consecutive instances: the texture is the lowest, its
// thumbnail three above it.
class cVQMLotBaseTextureList
{
public:
    static constexpr uint32 kTextureType = 0x7AB50E44;
    static constexpr uint32 kTextureGroup = 0x0986135E;
    // Kept IDs lie at least this far apart.
    static constexpr uint32 kInstancesPerTexture = 5;
    static constexpr uint32 kThumbnailOffset = 3;
    // The stand-in for a thumbnail that cannot be decoded.
    static constexpr uint32 kMissingThumbnailSide = 32;

    // Gathers the list when it is still empty; false when it stays empty.
    bool Build();
    const std::vector<uint32>& IDs() const { return mIDs; }
    // The thumbnail of the i-th texture; null when none could be made.
    cIHBBuffer* Thumbnail(size_t index) const;

    // Ascending, then thinned so that each kept ID lies at least
    // kInstancesPerTexture above the one kept before it.
    static std::vector<uint32> ThinInstances(std::vector<uint32> instances);

private:
    static cJXAutoRefCount<cIHBBuffer> MakeThumbnail(uint32 textureID);
    static cJXAutoRefCount<cIHBBuffer> MakeMissingThumbnail();

    std::vector<uint32> mIDs;
    std::vector<cJXAutoRefCount<cIHBBuffer>> mThumbnails;
};
