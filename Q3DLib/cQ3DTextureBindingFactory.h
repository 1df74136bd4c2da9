#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cIQ3DTextureFactoryDebugDisplay.h"

#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class cIHBGraphicSystem2;
class cIHBMessageServer2;
class cIHBPersistResourceManager;
class cIQ3DResTexture;

// Makes driver textures from texture resources and image data and hands them
// out as counted bindings, one per resource key. Keeps statistics, uploads
// keyed textures again when the driver restores its device, and deletes the
// driver textures when the last holder lets go (the free pool keeps nothing).
class cQ3DTextureBindingFactory : public cIQ3DTextureBindingFactory,
                                  public cIQ3DTextureFactoryDebugDisplay,
                                  public cIHBMessageTarget2,
                                  public cJXSystemService
{
public:
    static constexpr int32 kPriority = 1249000;
    static constexpr uint32 kTextureGroup = 0x1ABE787D;
    static constexpr uint32 kTextureType = 0x7AB50E44;
    static constexpr uint32 kMsgDeviceRestored = 0x8ACAA95F;

    cQ3DTextureBindingFactory();
    ~cQ3DTextureBindingFactory() override;

    // Counts by hand: its identity and count build on its base cJXSystemService.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }
    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;
    void TextureDensityDebug(bool) override {}

    bool SetGDriver(cIHBGDriver* driver) override;
    bool GetBinding(const cHBPersistResourceKey& key, cQ3DTextureBinding** out) override;
    bool GetBinding(uint32 textureID, cQ3DTextureBinding** out) override;
    bool GetBinding(const cQ3DTextureBufferInfo* info, cQ3DTextureBinding** out) override;
    void SetBindingImageData(cQ3DTextureBinding* binding, const cQ3DTextureBufferInfo* info) override;
    void GetBindingInfo(const cQ3DTextureBinding* binding, cQ3DTextureBindingInfo* info) override;
    void SetLodOffset(uint32 offset) override { mLodOffset = offset; }
    void SetInternalTextureBitDepth(uint32 bits) override { mInternalBitDepth = bits; }
    uint32 GetResGroup() override { return mResGroup; }
    void SetResGroup(uint32 group) override;
    uint32 GetFreePoolMax() override { return mFreePoolMax; }
    // The pool keeps nothing: the maximum stays 0.
    void SetFreePoolMax(uint32) override {}
    void FlushFreePool() override;
    void FlushAll() override;
    void GetStatsString(cIHBString& text) override;
    void FreeBinding(cQ3DTextureBinding* binding) override;

    // The internal format a source of that format and type gets at a depth.
    static eGDInternalTextureFormat ChooseInternalFormat(uint32 format, uint32 type, uint32 bitDepth);

private:
    struct cBindingRec
    {
        cQ3DTextureBinding* mpBinding = nullptr;
        std::vector<uint32> mTextureIDs;
        bool mbInUse = false;
        uint32 mGroup = 0;
        uint32 mInstance = 0;
        uint32 mImageCount = 0;
        uint32 mLevelCount = 0;
        uint32 mWidth = 0;
        uint32 mHeight = 0;
        uint32 mByteSize = 0;
        uint8 mBits[4] = {};
        uint32 mBitsPerTexel = 0;
        eGDInternalTextureFormat mInternalFormat = kGDInternalRGB16;
    };
    // Levels, width and height of a new binding for a source.
    struct cBindingParams
    {
        uint32 mLevels = 0;
        uint32 mWidth = 0;
        uint32 mHeight = 0;
    };

    cBindingParams FindBindingParams(uint32 levels, uint32 width, uint32 height) const;
    cBindingRec* CreateNewBinding(const cQ3DTextureBufferInfo& info);
    cBindingRec* GetFreeBinding(const cQ3DTextureBufferInfo& info);
    cBindingRec* FindRecord(const cQ3DTextureBinding* binding) const;
    cBindingRec* NewOrPooledBinding(const cQ3DTextureBufferInfo& info);
    void UploadLevel(const cBindingRec& record, const cQ3DTextureBufferInfo& info, uint32 image,
                     uint32 level);
    void TakeFromPool(cBindingRec& record);
    void TrimPool(uint32 maximum);
    void DestroyRecord(cBindingRec* record);
    void ForgetKey(cBindingRec& record);
    cJXAutoRefCount<cIQ3DResTexture> GetTextureResource(const cHBPersistResourceKey& key);
    void ReloadKeyedTextures();

    std::map<const cQ3DTextureBinding*, std::unique_ptr<cBindingRec>> mBindings;
    std::map<std::pair<uint32, uint32>, cBindingRec*> mKeyed;
    // Most recently freed first.
    std::list<cBindingRec*> mFreePool;
    uint32 mInUseCount = 0;
    uint64 mInUseBytes = 0;
    uint32 mPoolCount = 0;
    uint64 mPoolBytes = 0;
    uint32 mFreePoolMax = 0;
    uint32 mInternalBitDepth = 32;
    uint32 mLodOffset = 0;
    uint32 mResGroup = kTextureGroup;
    cJXAutoRefCount<cIHBPersistResourceManager> mpResourceManager;
    cJXAutoRefCount<cIHBGraphicSystem2> mpGraphicSystem;
    cJXAutoRefCount<cIHBGDriver> mpDriver;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
};
