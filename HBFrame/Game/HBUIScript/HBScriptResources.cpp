#include "HBFrame/Game/HBUIScript/HBScriptResources.h"

#include "HBFrame/Game/HBUIScript/cIHBUIScriptService.h"
#include "HBFrame/Game/HBUIScript/cIHBUIScriptServiceResourceFactory.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistBufferResource.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"

namespace
{
// With the array bit this is the untyped-bytes type 0x8000.
constexpr uint32 kUntypedBytes = 0;

cIHBUIScriptServiceResourceFactory* InstalledFactory()
{
    auto* service = JXFindSystemService<cIHBUIScriptService, cIHBUIScriptService::kIID,
                                        cIHBUIScriptService::kServiceID>();
    return service ? service->GetResourceFactory() : nullptr;
}

cIHBPersistResourceManager* ResourceManager()
{
    return JXFindSystemService<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                               cIHBPersistResourceManager::kServiceID>();
}

void SetRawParam(cIHBWin* window, uint32 parameter, const void* bytes, uint32 length)
{
    if (window)
        window->SetParam(parameter,
                         cJXAutoRefCount<cIHBVariant>(new cJXVariant(bytes, length, kUntypedBytes)));
}

void PutLittleEndian(uint8* at, uint32 value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uint8(value >> (8 * i));
}
} // namespace

bool LoadStringA(uint32 group, uint32 instance, cJXString& out)
{
    const cHBPersistResourceKey key(kScriptTextResourceType, group, instance);
    if (cIHBUIScriptServiceResourceFactory* factory = InstalledFactory())
        return factory->HBUIScriptLoadString(key, out);
    cIHBPersistResourceManager* resources = ResourceManager();
    cJXAutoRefCount<cIHBString> text;
    if (!resources ||
        !resources->GetPrivateResource(key, cIHBString::kIID, text.AsPPVoidParam(), 0, nullptr) || !text)
        return false;
    out = *text;
    return true;
}

cIHBBuffer* LoadBuffer(uint32 group, uint32 instance)
{
    const cHBPersistResourceKey key(kScriptImageResourceType, group, instance);
    if (cIHBUIScriptServiceResourceFactory* factory = InstalledFactory())
        return factory->HBUIScriptLoadBuffer(key);
    cIHBPersistResourceManager* resources = ResourceManager();
    cJXAutoRefCount<cIHBPersistBufferResource> image;
    if (!resources ||
        !resources->GetResource(key, cIHBPersistBufferResource::kIID, image.AsPPVoidParam(), 0, nullptr) ||
        !image)
        return nullptr;
    return image->GetBuffer();
}

void SetResourceKeyParam(cIHBWin* window, uint32 parameter, const cHBPersistResourceKey& key)
{
    uint8 bytes[12];
    PutLittleEndian(bytes, key.type);
    PutLittleEndian(bytes + 4, key.group);
    PutLittleEndian(bytes + 8, key.instance);
    SetRawParam(window, parameter, bytes, sizeof bytes);
}

void SetHBWinFont(cIHBWin* window, uint32 font, uint32 slot)
{
    if (window)
        window->SetParam(kParamFontSlot + slot, cJXAutoRefCount<cIHBVariant>(new cJXVariant(font)));
}

void SetHBWinFont(cIHBWin* window, const cIHBString& font, uint32 slot)
{
    if (window)
        window->SetParam(kParamFontSlot + slot, cJXAutoRefCount<cIHBVariant>(new cJXVariant(font)));
}

// In the machine's order, as the writer reads them back.
void SetGroupInstanceParam(cIHBWin* window, uint32 parameter, uint32 group, uint32 instance)
{
    const uint32 groupInstance[2] = {group, instance};
    SetRawParam(window, parameter, groupInstance, sizeof groupInstance);
}

void SetHBWinImage(cIHBWin* window, uint32 group, uint32 instance, uint32 slot)
{
    SetGroupInstanceParam(window, kParamImageSlot + slot, group, instance);
}
