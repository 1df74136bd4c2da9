#pragma once
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Sound/CueMan/cICueResource.h"

// The key part of the music engine's resources; the class that mixes it in
// supplies the count, the reading, the writing and the copies.
class cCueKeyedResource : public cICueResource
{
public:
    cHBPersistResourceKey GetKey() const override { return mKey; }
    bool SetKey(const cHBPersistResourceKey& key) override
    {
        mKey = key;
        return true;
    }
    uint32 GetType() const override { return mKey.type; }
    uint32 GetGroup() const override { return mKey.group; }
    uint32 GetInstance() const override { return mKey.instance; }
    bool SetType(uint32 type) override
    {
        mKey.type = type;
        return true;
    }
    bool SetGroup(uint32 group) override
    {
        mKey.group = group;
        return true;
    }
    bool SetInstance(uint32 instance) override
    {
        mKey.instance = instance;
        return true;
    }

protected:
    cCueKeyedResource() = default;
    explicit cCueKeyedResource(const cHBPersistResourceKey& key) : mKey(key) {}

    cHBPersistResourceKey mKey;
};
