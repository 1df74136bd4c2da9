/*
 * Serves resources from two maps that a test fills, and logs the requested keys in order, so that
 * both the answers and the lookups can be checked.
 */
#pragma once
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/cJXStringResource.h"

#include <map>
#include <string>
#include <vector>

// A resource manager that answers private copies from the texts and objects
// it is given and records every key it was asked for. Shared requests are
// answered the same way.
class cRecordingResourceManager : public cHBPersistResourceManager
{
public:
    bool GetPrivateResource(const cHBPersistResourceKey& key, uint32 iid, void** out, uint32,
                            cIHBUnknown*) override
    {
        // Noted before the search, so failed requests are listed too. GetResource forwards here
        // and therefore adds one entry as well.
        mAsked.push_back(key);
        // Texts come first: a key present in both maps is answered with a new string resource.
        if (auto text = mTexts.find(key); text != mTexts.end())
        {
            cJXAutoRefCount<cJXStringResource> resource(new cJXStringResource);
            resource->FromChar(text->second.c_str());
            return resource->QueryInterface(iid, out);
        }
        // The registered object itself is queried, so repeated requests reach the same instance.
        if (auto object = mObjects.find(key); object != mObjects.end())
            return object->second->QueryInterface(iid, out);
        return false;
    }
    bool GetResource(const cHBPersistResourceKey& key, uint32 iid, void** out, uint32 param,
                     cIHBUnknown* outer) override
    {
        return GetPrivateResource(key, iid, out, param, outer);
    }
    bool TestForKey(cHBPersistResourceKey& key) override
    {
        // A test for a key is not noted in mAsked.
        return mTexts.contains(key) || mObjects.contains(key) || cHBPersistResourceManager::TestForKey(key);
    }
    bool ForceGarbageCollection() override
    {
        ++mCollections;
        return true;
    }

    std::map<cHBPersistResourceKey, std::string> mTexts;
    // Plain pointers without a reference; the objects must outlive their use here.
    std::map<cHBPersistResourceKey, cIHBUnknown*> mObjects;
    std::vector<cHBPersistResourceKey> mAsked;
    int mCollections = 0;
};
