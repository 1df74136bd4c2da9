#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/KorGLHelp/SpecialConvertFlag.h"
#include "HBFrame/Graphic/tests/FakeGDriver.h"
#include "HBFrame/Graphic/tests/FakeGraphicSystem.h"

#include <algorithm>
#include <vector>

// A driver that records the textures made, deleted and loaded.
class cTextureRecordingDriver : public cFakeGDriver
{
public:
    struct cCreated
    {
        uint32 id;
        eGDInternalTextureFormat format;
        uint32 width, height, levels;
    };
    struct cLoad
    {
        uint32 texture, level, x, y, width, height;
        eGDTextureFormat format;
        eGDType type;
        uint32 pitch;
        const void* pixels;
        bool special;
        // The first byte of the texels, so that zero padding shows, and the
        // first bytes as far as even the smallest texels fill them.
        uint8 first;
        std::vector<uint8> head;
    };

    cTextureRecordingDriver() : cFakeGDriver(0x7E57E7E3) {}

    uint32 CreateTexture(eGDInternalTextureFormat format, uint32 width, uint32 height, uint32 levels,
                         eGDTextureHintFlags) override
    {
        mCreated.push_back({++mLastID, format, width, height, levels});
        mLive.push_back(mLastID);
        return mLastID;
    }
    void DeleteTextures(int32 count, const uint32* ids) override
    {
        for (int32 i = 0; i < count; ++i)
            std::erase(mLive, ids[i]);
    }
    void LoadTextureLevel(uint32 texture, uint32 level, uint32 x, uint32 y, uint32 width, uint32 height,
                          eGDTextureFormat format, eGDType type, uint32 pitch, const void* pixels) override
    {
        const auto* bytes = static_cast<const uint8*>(pixels);
        const size_t head = std::min<size_t>(16, size_t(width) * height / 2);
        mLoads.push_back({texture, level, x, y, width, height, format, type, pitch, pixels,
                          bSpecialConvertFlag, bytes[0], std::vector<uint8>(bytes, bytes + head)});
    }

    std::vector<cCreated> mCreated;
    std::vector<uint32> mLive;
    std::vector<cLoad> mLoads;
    uint32 mLastID = 0;
};

// A graphics system whose driver is the recording one and whose buffers are
// plain memory.
class cTextureGraphicSystem : public cFakeGraphicSystem
{
public:
    // The member's own reference keeps the last release from deleting it.
    cTextureGraphicSystem() { mDriver.AddRef(); }
    cIHBGDriver* GetGDriver() override { return &mDriver; }
    bool CreateBuffer(cIHBBuffer** out) override
    {
        *out = new cHBBuffer;
        (*out)->AddRef();
        return true;
    }

    cTextureRecordingDriver mDriver;
};
