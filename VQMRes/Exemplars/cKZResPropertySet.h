#pragma once
#include "HBFrame/Persist/cHBPersistResource.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMRes/Exemplars/cIKZResExemplarCohort.h"

class cIHBSerializable;
class cIHBString;

// What exemplars and cohorts share: a resource holding local properties and
// a flattened map of everything it answers for, its parent cohort's
// flattened map with the local properties put over it. Every lookup is one
// binary search in that map, however deep the chain; the chain is walked
// one level, only when the map is regenerated.
class cKZResPropertySet : public cHBPersistResource, public cKZPropertyHolder
{
public:
    static constexpr uint32 kNameProperty = 0x20;
    static constexpr uint32 kKindProperty = 0x10;

    // Counts by hand: its identity and count build on its base cHBPersistResource.
    // Answers its own interface, the resource and the property holder, and
    // nothing else; out is cleared first.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    using cKZPropertyHolder::AddProperty;
    using cKZPropertyHolder::GetProperty;
    bool HasProperty(uint32 id) const override;
    bool GetPropertyList(cIHBUnknownList** out) const override;
    cIKZProperty* GetProperty(uint32 id) const override;
    void AddProperty(cIKZProperty* property, bool notify) override;
    // Only a local property can be removed; an inherited one of the same ID
    // shows again.
    bool RemoveProperty(uint32 id, bool notify) override;
    void RemoveAllProperties(bool notify) override;
    void CompactProperties() override;

    ~cKZResPropertySet() override;
    bool DebugInstanceTag(cIHBString& tag) const;
    // Into target, or the own flattened map when target is null.
    virtual void GenerateCachedMap(tPropertyMap* target);

    // The cohort of an exemplar, the parent of a cohort; no reference added.
    cIKZResExemplarCohort* GetParentCohort() const { return mpParent; }
    // The same cohort changes nothing; one whose chain leads back here is
    // refused, since a loop would make every walk up the chain endless.
    void SetParentCohort(cIKZResExemplarCohort* parent, bool notify);
    bool IsLocal(uint32 id) const { return cKZPropertyHolder::HasProperty(id); }
    void ReserveLocals(uint32 count) { mProperties.reserve(count); }

protected:
    virtual bool QueryOwnInterface(uint32 iid, void** out) = 0;
    virtual cIHBSerializable* AsSerializable() = 0;
    // The message type that announces a change.
    virtual uint32 GetChangeMessageType() const = 0;
    virtual const char* GetTagName() const = 0;
    // Exemplars reserve room for their local properties when regenerating.
    virtual bool ReservesForLocals() const { return false; }

private:
    const cIKZPropertyHolder* ParentHolder() const;
    bool LeadsHere(cIKZResExemplarCohort* cohort) const;
    // Posted, so that subscribers never run inside a change.
    void PostChange();

    cJXAutoRefCount<cIKZResExemplarCohort> mpParent;
    tPropertyMap mCachedMap;
};
