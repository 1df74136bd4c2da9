/*
 * Supplies window layouts with images and texts through a factory object that
 * InstallInUIScriptService hands to the UI script service. The two loaders that return a pointer
 * add a reference for the caller before their local holder drops its own. Of the two text loaders,
 * the one returning a pointer has the other fill a new string.
 */
#include "VQMLib/Lua/cVQMScriptServiceResourceFactory.h"

#include "HBFrame/Game/HBUIScript/cIHBUIScriptService.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/cWLBuffer.h"

bool cVQMScriptServiceResourceFactory::InstallInUIScriptService()
{
    cJXSysServPtr<cIHBUIScriptService, cIHBUIScriptService::kIID, cIHBUIScriptService::kServiceID> service;
    if (!service)
        return false;
    cJXAutoRefCount<cIHBUIScriptServiceResourceFactory> factory(new cVQMScriptServiceResourceFactory());
    service->SetResourceFactory(factory);
    return true;
}

cIHBBuffer* cVQMScriptServiceResourceFactory::HBUIScriptLoadBuffer(const cHBPersistResourceKey& key)
{
    // The holder goes with this call; the caller keeps the image.
    const cWLBuffer image(key, cHBBufferColorType::kColorTypeScreen, false);
    cIHBBuffer* buffer = image.GetBuffer();
    if (buffer)
        buffer->AddRef();
    return buffer;
}

cIHBString* cVQMScriptServiceResourceFactory::HBUIScriptLoadString(const cHBPersistResourceKey& key)
{
    // Held from the start, so that a failed load frees the string.
    cJXAutoRefCount<cIHBString> text(new cJXString());
    if (!HBUIScriptLoadString(key, *text))
        return nullptr;
    // Without this reference the string would go with the holder on return.
    text->AddRef();
    return text;
}

bool cVQMScriptServiceResourceFactory::HBUIScriptLoadString(const cHBPersistResourceKey& key, cIHBString& out)
{
    return VQMLoadString(out, key.group, key.instance, nullptr);
}
