#pragma once
#include "HBFrame/Persist/cHBPersistResource.h"
#include "VQMLib/Properties/cIKZResProperty.h"
#include "VQMLib/Properties/cKZProperty.h"

// A property naming a resource by key. Its value holds a null object until
// the first non-const read loads the resource through the resource manager.
// Every interface counts on the resource part's atomic count.
class cKZResProperty : public cIKZResProperty, public cHBPersistResource
{
public:
    explicit cKZResProperty(uint32 id = 0, const cHBPersistResourceKey& key = {});
    ~cKZResProperty() override = default;

    // Counts by hand: its identity and count build on its base cHBPersistResource.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    uint32 GetPropertyID() const override;
    void SetPropertyID(uint32 id) override;
    cIHBVariant* GetPropertyValue() override;
    cHBPersistResourceKey GetPropertyKey() const override;
    bool SetPropertyValue(cIHBPersistResource* resource) override;
    bool SetPropertyKey(const cHBPersistResourceKey& key) override;
    // Only an object reference to a resource is taken.
    bool SetPropertyValue(const cIHBVariant& value);

private:
    // The contained property: its counting and loading go to the owner.
    class cValue : public cKZProperty
    {
    public:
        explicit cValue(cKZResProperty& owner, uint32 id) : cKZProperty(id), mOwner(owner) {}
        // Counts by hand: its identity and count build on its base cKZProperty.
        bool QueryInterface(uint32 iid, void** out) override { return mOwner.QueryInterface(iid, out); }
        uint32 AddRef() override { return mOwner.AddRef(); }
        uint32 Release() override { return mOwner.Release(); }
        using cKZProperty::GetPropertyValue;
        cIHBVariant* GetPropertyValue() override { return mOwner.GetPropertyValue(); }
        bool SetPropertyValue(const cIHBVariant& value) override { return mOwner.SetPropertyValue(value); }

    private:
        cKZResProperty& mOwner;
    };

    cValue mProperty;
};
