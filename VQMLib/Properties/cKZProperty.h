#pragma once
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQMLib/Properties/cIKZProperty.h"

// A property is its own value: the variant's state and count are the
// property's. A new property has no reference; its creator adds the first.
class cKZProperty : public cIKZProperty, public cJXVariant
{
public:
    cKZProperty() = default;
    explicit cKZProperty(uint32 id) : mPropertyID(id) {}
    cKZProperty(uint32 id, const cIHBVariant& value);
    ~cKZProperty() override = default;

    // Counts by hand: its identity and count build on its base cJXVariant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    uint32 GetPropertyID() const override { return mPropertyID; }
    void SetPropertyID(uint32 id) override { mPropertyID = id; }
    const cIHBVariant* GetPropertyValue() const override { return this; }
    cIHBVariant* GetPropertyValue() override { return this; }
    bool SetPropertyValue(const cIHBVariant& value) override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;

private:
    uint32 mPropertyID = 0;
};
