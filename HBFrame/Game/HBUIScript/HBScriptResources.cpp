#include "HBFrame/Game/HBUIScript/HBScriptResources.h"

#include "HBFrame/Game/HBUIScript/cIHBUIScriptService.h"
#include "HBFrame/Game/HBUIScript/cIHBUIScriptServiceResourceFactory.h"
#include "HBFrame/HBWin/cIHBWin.h"
#include "HBFrame/Jaxell/JXFindSystemService.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "HBFrame/Jaxell/cJXVariant.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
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
    auto* resources = JXFindSystemService<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                                          cIHBPersistResourceManager::kServiceID>();
    cJXAutoRefCount<cIHBString> text;
    if (!resources ||
        !resources->GetPrivateResource(key, cIHBString::kIID, text.AsPPVoidParam(), 0, nullptr) || !text)
        return false;
    out = *text;
    return true;
}

void SetResourceKeyParam(cIHBWin* window, uint32 parameter, const cHBPersistResourceKey& key)
{
    if (!window)
        return;
    uint8 bytes[12];
    PutLittleEndian(bytes, key.type);
    PutLittleEndian(bytes + 4, key.group);
    PutLittleEndian(bytes + 8, key.instance);
    cJXAutoRefCount<cIHBVariant> value(new cJXVariant(bytes, sizeof bytes, kUntypedBytes));
    window->SetParam(parameter, value);
}
