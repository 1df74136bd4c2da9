#pragma once
#include "HBFrame/Game/HBUIScript/cIHBUIScriptServiceResourceFactory.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

// The game's loader of the images and localized texts that window layouts
// name: images are the game's image resources in their own colour type,
// texts come from the game's text resources of the key's group and instance
// in the current language.
class cVQMScriptServiceResourceFactory : public cJXCountedInterface<cIHBUIScriptServiceResourceFactory>
{
public:
    // Hands a new factory to the UI script service, which then holds the
    // only reference; false when there is no such service.
    static bool InstallInUIScriptService();

    cIHBBuffer* HBUIScriptLoadBuffer(const cHBPersistResourceKey& key) override;
    cIHBString* HBUIScriptLoadString(const cHBPersistResourceKey& key) override;
    bool HBUIScriptLoadString(const cHBPersistResourceKey& key, cIHBString& out) override;
};
