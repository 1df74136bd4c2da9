#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Persist/cHBPersistBufferResource.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <map>

// Image resources held in memory; a key is present when a picture is.
class cPictureManager : public cRecordingResourceManager
{
public:
    static constexpr uint32 kRed565 = 0xF800;

    bool TestForKey(cHBPersistResourceKey& key) override { return mObjects.contains(key); }

    // A picture of the size, red, with red as its transparent colour; 16-bit
    // unless another type is given.
    cIHBBuffer* AddPicture(const cHBPersistResourceKey& key, uint32 width, uint32 height,
                           cHBBufferColorType type = {cHBBufferColorType::kColorType565, 16})
    {
        cJXAutoRefCount<cHBPersistBufferResource>& resource = mPictures[key];
        resource = new cHBPersistBufferResource(type);
        cIHBBuffer* buffer = resource->GetBuffer();
        EXPECT_TRUE(buffer->Init(width, height, type));
        const uint32 red = buffer->ConvertRGBValueToNative(0xFF, 0, 0);
        buffer->Fill(red, nullptr);
        buffer->SetTransparency(red);
        buffer->Release();
        mObjects[key] = static_cast<cIHBPersistResource*>(resource);
        return buffer;
    }

    std::map<cHBPersistResourceKey, cJXAutoRefCount<cHBPersistBufferResource>> mPictures;
};
