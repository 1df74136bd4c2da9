/*
 * Serves binary script resources from memory through the resource manager interface. AddScript
 * stores key and resource pairs, and the lookups by key all go through Find, which scans the pairs
 * in order. The object owns one reference to each script from AddScript until its destructor.
 */
#pragma once
#include "HBFrame/Persist/cHBPersistBinaryResource.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <string>
#include <utility>
#include <vector>

// A resource manager holding script resources in the order they were added,
// besides the texts of its base.
class cScriptResources : public cRecordingResourceManager
{
public:
    ~cScriptResources() override
    {
        for (auto& [key, script] : mScripts)
            script->Release();
    }

    // The returned reference is borrowed and stays valid as long as this manager lives. A key
    // added twice is stored twice, but Find stops at the first: after adding "a" and then "b"
    // under one key, TextOf gives "a".
    cHBPersistBinaryResource& AddScript(const cHBPersistResourceKey& key, const std::string& text)
    {
        auto* script = new cHBPersistBinaryResource();
        // This is the manager's own reference, which the destructor releases.
        script->AddRef();
        script->SetData(const_cast<char*>(text.data()), uint32(text.size()));
        mScripts.emplace_back(key, script);
        return *script;
    }
    // Builds the text from pointer and length, so it needs no terminating zero. An unknown key
    // gives the same empty text as an empty script.
    std::string TextOf(const cHBPersistResourceKey& key)
    {
        cHBPersistBinaryResource* script = Find(key);
        return script ? std::string(static_cast<const char*>(script->GetData()), script->GetDataLength())
                      : "";
    }

    // Succeeds only if the key is held and the script supports the interface asked for; for an
    // unknown key, out is left as it was.
    bool GetResource(const cHBPersistResourceKey& key, uint32 iid, void** out, uint32, cIHBUnknown*) override
    {
        cHBPersistBinaryResource* script = Find(key);
        return script && script->QueryInterface(iid, out);
    }
    uint32 GetAvailableResourceListForType(cIHBPersistResourceKeyList** out, uint32 type) override
    {
        auto* keys = new cHBPersistResourceKeyList();
        for (auto& [key, script] : mScripts)
        {
            if (key.type == type)
                keys->Insert(key);
        }
        // This reference belongs to the caller, who must release the list even when it is empty
        // and the result is 0.
        keys->AddRef();
        *out = keys;
        return keys->Size();
    }

private:
    cHBPersistBinaryResource* Find(const cHBPersistResourceKey& key)
    {
        for (auto& [held, script] : mScripts)
        {
            if (held == key)
                return script;
        }
        return nullptr;
    }

    std::vector<std::pair<cHBPersistResourceKey, cHBPersistBinaryResource*>> mScripts;
};
