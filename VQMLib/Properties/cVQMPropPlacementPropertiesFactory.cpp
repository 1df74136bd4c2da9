/*
 * Creates prop placement resources and moves their contents to and from serial records. Reading
 * and writing share one field walk and differ only in the small functor they pass to it, which
 * keeps the stored order the same in both directions. Each then handles the raw block itself,
 * after the typed fields.
 */
#include "VQMLib/Properties/cVQMPropPlacementPropertiesFactory.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "VQMLib/Properties/cVQMPropPlacementProperties.h"

namespace
{
// The typed fields in their stored order, as (first value, count); the raw
// block follows them. Properties is cVQMPropPlacementProperties, const or
// not.
template <class tProperties, class tField> bool ForEachPlacementField(tProperties& p, tField&& field)
{
    // The && chain fixes the order and stops at the first field that fails. The counts must match
    // the member arrays: mVectors goes through as one run of 4 * 3 = 12 floats.
    return field(&p.mFirstFlag, 1) && field(&p.mSecondFlag, 1) && field(p.mBytes, 4) &&
           field(&p.mVectors[0][0], 12) && field(p.mValues, 4);
}

struct PlacementFieldReader
{
    cIHBPersistDBSerialRecord& mRecord;
    bool operator()(uint8* values, uint32 count) const { return mRecord.GetFieldUint8(values, count); }
    bool operator()(float* values, uint32 count) const { return mRecord.GetFieldFloat32(values, count); }
};

struct PlacementFieldWriter
{
    cIHBPersistDBSerialRecord& mRecord;
    bool operator()(const uint8* values, uint32 count) const { return mRecord.SetFieldUint8(values, count); }
    bool operator()(const float* values, uint32 count) const
    {
        return mRecord.SetFieldFloat32(values, count);
    }
};

// Null unless both the stored type ID and the C++ class match, since an ID alone does not prove
// what the object is.
cVQMPropPlacementProperties* AsPlacementProperties(cIHBPersistResource& resource)
{
    if (resource.GetType() != cVQMPropPlacementProperties::kType)
        return nullptr;
    return dynamic_cast<cVQMPropPlacementProperties*>(&resource);
}
} // namespace

bool cVQMPropPlacementPropertiesFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    *out = nullptr;
    if (type != cVQMPropPlacementProperties::kType)
        return false;
    // Held here so that an object whose interface is refused is released on return.
    cJXAutoRefCount<cVQMPropPlacementProperties> properties(new cVQMPropPlacementProperties);
    properties->SetType(type);
    return properties->QueryInterface(iid, out);
}

bool cVQMPropPlacementPropertiesFactory::SerialRead(cIHBPersistResource& resource,
                                                    cIHBPersistDBSerialRecord& record)
{
    cVQMPropPlacementProperties* properties = AsPlacementProperties(resource);
    // Fields are filled in place, so those read before a failing one keep their new values.
    return properties && ForEachPlacementField(*properties, PlacementFieldReader{record}) &&
           record.GetFieldVoid(properties->mBlock, cVQMPropPlacementProperties::kBlockSize);
}

bool cVQMPropPlacementPropertiesFactory::SerialWrite(cIHBPersistResource& resource,
                                                     cIHBPersistDBSerialRecord& record)
{
    const cVQMPropPlacementProperties* properties = AsPlacementProperties(resource);
    return properties && ForEachPlacementField(*properties, PlacementFieldWriter{record}) &&
           record.SetFieldVoid(properties->mBlock, cVQMPropPlacementProperties::kBlockSize);
}
