/*
 * Replaces drawing with bookkeeping, so that tests can read back what the hardware engine asked of
 * the driver. State changes and draws become short text lines in mLog, in call order, while
 * created textures and texel loads go into lists of their own. Deleting a texture takes it off the
 * live list but leaves its creation and load records. The lists grow until a test clears them.
 */
#pragma once
#include "HBFrame/Graphic/tests/FakeGDriver.h"

#include <cstring>
#include <string>
#include <vector>

// A driver that records the draw calls, texture work and state changes of
// the hardware 2D engine, keeping a copy of every texture load's texels.
class cRecordingGDriver : public cFakeGDriver
{
public:
    // One LoadTextureLevel call. The texels are stored without the gaps between source rows, so
    // rows are width apart here and not rowLength.
    struct cTextureLoad
    {
        uint32 texture, x, y, width, height;
        eGDTextureFormat format;
        eGDType type;
        uint32 rowLength;
        // The loaded rectangle's texels, row after row.
        std::vector<uint8> texels;

        // For four-byte texels only. Column and row count from the corner of the loaded rectangle,
        // not of the texture, and must lie inside it. In a load 64 wide, column 1 of row 1 is at
        // byte 4 * (64 + 1) = 260.
        uint32 Texel32(uint32 column, uint32 row) const
        {
            uint32 texel;
            // Copying the bytes avoids reading a uint32 through a byte pointer that may not be
            // aligned for it.
            std::memcpy(&texel, texels.data() + 4 * (size_t(row) * width + column), 4);
            return texel;
        }
    };
    struct cCreatedTexture
    {
        uint32 handle;
        eGDInternalTextureFormat format;
        uint32 width, height;
    };

    cRecordingGDriver() : cFakeGDriver(0x7E570D0F) {}

    int32 InterleavedArrays(eGDVertexFormat format, int32 stride, const void*) override
    {
        mLog.push_back("arrays " + std::to_string(format) + " " + std::to_string(stride));
        return 0;
    }
    void DrawArrays(eGDPrimType kind, int32, int32 count) override
    {
        // The count is also kept as a number, so tests can compare chunk sizes without parsing the
        // log.
        mDrawn.push_back(count);
        mLog.push_back("draw " + std::to_string(kind) + " " + std::to_string(count));
    }
    uint32 CreateTexture(eGDInternalTextureFormat format, uint32 width, uint32 height, uint32,
                         eGDTextureHintFlags) override
    {
        // The handle is raised before use, so the first is 101, and deleting a texture does not
        // free its number for reuse.
        mCreated.push_back({++mLastHandle, format, width, height});
        mLiveTextures.push_back(mLastHandle);
        return mLastHandle;
    }
    void DeleteTextures(int32 count, const uint32* names) override
    {
        for (int32 i = 0; i < count; ++i)
            std::erase(mLiveTextures, names[i]);
        // Counts the names passed in, whether or not they were live.
        mDeleted += count;
    }
    void LoadTextureLevel(uint32 texture, uint32, uint32 x, uint32 y, uint32 width, uint32 height,
                          eGDTextureFormat format, eGDType type, uint32 rowLength,
                          const void* pixels) override
    {
        // Unsigned bytes mean four-byte texels; any other type is taken as two-byte.
        const uint32 texelBytes = type == kGDTypeUnsignedByte ? 4 : 2;
        cTextureLoad load{texture, x, y, width, height, format, type, rowLength, {}};
        for (uint32 row = 0; row < height; ++row)
        {
            // The pixel pointer is at the rectangle's first texel, so x and y are not added.
            // rowLength counts texels: at 40 two-byte texels, row 2 starts at byte 160.
            const uint8* from = static_cast<const uint8*>(pixels) + size_t(row) * rowLength * texelBytes;
            load.texels.insert(load.texels.end(), from, from + size_t(width) * texelBytes);
        }
        mLoads.push_back(std::move(load));
    }
    void Enable(eGDDriverState state) override { mLog.push_back("enable " + std::to_string(state)); }
    void Disable(eGDDriverState state) override { mLog.push_back("disable " + std::to_string(state)); }
    void AlphaFunc(eGDTestFunc function, float reference) override
    {
        // Cuts the six decimals to two without rounding: 0.75 gives "0.75", and 0.009 would give
        // "0.00".
        mLog.push_back("alpha " + std::to_string(function) + " " + std::to_string(reference).substr(0, 4));
    }
    void TexEnv(eGDTextureEnvTarget, eGDTextureEnvParamType, eGDTextureEnvModeParam mode) override
    {
        mLog.push_back("texenv " + std::to_string(mode));
    }
    void SetViewport(uint32 x, uint32 y, uint32 width, uint32 height) override
    {
        mLog.push_back("viewport " + std::to_string(x) + " " + std::to_string(y) + " " +
                       std::to_string(width) + " " + std::to_string(height));
    }
    void SetTexture(uint32, uint32 texture) override { mLog.push_back("texture " + std::to_string(texture)); }
    void TexParameter(eGDTextureTarget, eGDTextureParamType type, eGDTextureParam value) override
    {
        mLog.push_back("texparam " + std::to_string(type) + " " + std::to_string(value));
    }

    // The log lines that start with the prefix.
    std::vector<std::string> Logged(const std::string& prefix) const
    {
        // A plain prefix test: "draw" finds every kind of draw, "draw 0" narrows it to kind 0.
        std::vector<std::string> lines;
        for (const std::string& line : mLog)
            if (line.starts_with(prefix))
                lines.push_back(line);
        return lines;
    }

    std::vector<std::string> mLog;
    std::vector<int32> mDrawn;
    std::vector<cCreatedTexture> mCreated;
    std::vector<uint32> mLiveTextures;
    std::vector<cTextureLoad> mLoads;
    int32 mDeleted = 0;
    uint32 mLastHandle = 100;
};
