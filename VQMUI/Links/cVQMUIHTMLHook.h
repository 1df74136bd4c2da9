#pragma once
#include "HBFrame/HBWWW/cIHBWWWSystemURLHandler.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"

#include <string>

// Serves the game's own addresses ("vqm://") to the web system: pages,
// pictures and any other resource of the image type, read from the game's
// resource packages.
//   vqm://html/<instance>             a page
//   vqm://image/<instance>            a picture
//   vqm://<word>/<group>/<instance>   any group of the type
// Group and instance are hexadecimal; an instance of fewer than eight
// digits stands for instance 0.
class cVQMUIHTMLHook
    : public cJXCountedObject<cVQMUIHTMLHook, eJXLastRelease::kDelete, cIHBWWWSystemURLHandler>
{
public:
    static constexpr const char* kLinkPrefix = "vqm://";
    static constexpr const char* kHTMLLinkPrefix = "html";
    static constexpr const char* kImageLinkPrefix = "image";
    static constexpr uint32 kResourceType = 0x856DDBAC;
    static constexpr uint32 kHTMLGroup = 0x0A133FC0;
    static constexpr uint32 kImageGroup = 0xCA133ECB;

    // Takes the resource manager service; true even without one.
    bool Init() override;
    void Shutdown() override;
    bool TestURL(cJXURL& url) override;
    bool LoadDocument(cJXURL& url, std::string& data) override;
    // The record's bytes; false when no package holds it or it cannot be
    // read whole.
    bool LoadDocument(const cHBPersistResourceKey& key, std::string& data);

    // The key an address names; false for an address the hook does not
    // serve.
    static bool KeyFromURL(const std::string& url, cHBPersistResourceKey& key);

    // For tests and tools that have no framework: the manager to read from.
    void SetResourceManager(cIHBPersistResourceManager* manager) { mpResourceManager = manager; }

private:
    cJXAutoRefCount<cIHBPersistResourceManager> mpResourceManager;
};
