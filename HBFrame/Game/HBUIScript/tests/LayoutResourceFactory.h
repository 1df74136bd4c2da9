/*
 * Answers the script service's requests for images and texts from two maps in memory, so a test
 * decides which keys load. Tests fill the maps before building a layout, and a key that is absent
 * counts as a failed load.
 */
#pragma once
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/cIHBUIScriptServiceResourceFactory.h"
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <map>
#include <string>

// The images and texts of layouts, by group and instance.
class cLayoutResourceFactory : public cJXCountedInterface<cIHBUIScriptServiceResourceFactory>
{
public:
    // The caller gets a reference of its own to release; the map keeps the image alive for later
    // requests.
    cIHBBuffer* HBUIScriptLoadBuffer(const cHBPersistResourceKey& key) override
    {
        const auto image = mImages.find(key);
        if (image == mImages.end())
            return nullptr;
        image->second->AddRef();
        return image->second;
    }
    // Texts are served only by the overload that fills a string.
    cIHBString* HBUIScriptLoadString(const cHBPersistResourceKey&) override { return nullptr; }
    bool HBUIScriptLoadString(const cHBPersistResourceKey& key, cIHBString& out) override
    {
        const auto text = mTexts.find(key);
        if (text == mTexts.end())
            return false;
        out.FromChar(text->second.c_str());
        return true;
    }

    // A new image of the size under the key.
    cIHBBuffer* Add(uint32 group, uint32 instance, uint32 width, uint32 height)
    {
        cJXAutoRefCount<cIHBBuffer> image(new cHBBuffer);
        image->Init(width, height, {cHBBufferColorType::kColorType8888, 32});
        // A second image under the same key replaces the first. The returned pointer carries no
        // reference for the caller.
        return mImages[{kScriptImageResourceType, group, instance}] = image;
    }

    void AddText(uint32 group, uint32 instance, const char* text)
    {
        mTexts[{kScriptTextResourceType, group, instance}] = text;
    }

    std::map<cHBPersistResourceKey, cJXAutoRefCount<cIHBBuffer>> mImages;
    std::map<cHBPersistResourceKey, std::string> mTexts;
};
