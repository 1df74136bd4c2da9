/*
 * Stands in for a building on the map and carries its whole state in a property holder, which the
 * test service reads and writes by property ID. Set and Get give tests typed access to the same
 * holder. Write and Read carry the position and a fixed list of properties through a stream in one
 * common order, while the class ID lets a registry create the empty station that Read then fills.
 * Lifetime goes through the reference count, to which the occupant and serializable interfaces are
 * both routed.
 */
#pragma once
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMSim/Protection/cVQMFirePlaneDispatchSource.h"
#include "VQMSim/Protection/cVQMPoliceHelicopterDispatchSource.h"

// A building standing at a point of the map with the properties a test
// gives it; it saves its position and the properties a dispatch source
// keeps, so that a saved station list reads back.
class cProtectionStation : public cFakeOccupant, public cIHBSerializable, public cJXRefCount
{
public:
    static constexpr uint32 kCLSID = 0x7E5D3C02;

    cProtectionStation(float x = 0.0f, float z = 0.0f)
    {
        mType = kTypeBuilding;
        // The holder is a member and not an object of its own on the heap. This reference lasts as
        // long as the station, so that matched AddRef and Release calls by users cannot bring its
        // count to zero.
        mProperties.AddRef();
        Place(x, z);
    }
    void Place(float x, float z)
    {
        // Lower and upper corner are the same, so the building is a point; the height at index 1
        // is left as it is.
        mMin[0] = mMax[0] = x;
        mMin[2] = mMax[2] = z;
    }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }

    bool QueryInterface(uint32 iid, void** out) override
    {
        // The cast picks one fixed base for the unknown interface, as several bases could supply
        // it. An interface that is not listed leaves the output untouched and adds no reference.
        if (iid == cIVQMOccupant::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMOccupant*>(this);
        else if (iid == cIHBSerializable::kIID)
            *out = static_cast<cIHBSerializable*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }

    template <class T> void Set(uint32 id, T value)
    {
        cKZPropertyHelp::SetPropertyValue(&mProperties, id, value);
    }
    template <class T> T Get(uint32 id, T fallback) const
    {
        // The fallback doubles as the output, so it is what the caller gets back when the property
        // is not set.
        cKZPropertyHelp::GetPropertyValue(&mProperties, id, fallback);
        return fallback;
    }

    // What the test service reads of its stations.
    static constexpr uint32 kPropUnits = 0x7E5D3C10;
    // One bit per unit, the lowest for the first number of the block, set while the unit is home.
    static constexpr uint32 kPropFlags = 0x7E5D3C11;
    static constexpr uint32 kPropBase = 0x7E5D3C12;
    static constexpr uint32 kPropStrength = 0x7E5D3C13;
    // Optional: the test service uses the centre strength when this is not set, which makes the
    // effect flat.
    static constexpr uint32 kPropEdgeStrength = 0x7E5D3C14;
    static constexpr uint32 kPropRadius = 0x7E5D3C15;
    // The properties a save carries along: the test service's and the
    // aircraft sources'.
    static constexpr uint32 kSavedProperties[] = {
        kPropUnits,
        kPropFlags,
        kPropBase,
        kPropStrength,
        kPropEdgeStrength,
        kPropRadius,
        kVQMFirePlaneSourceTable.propAircraftCount,
        kVQMFirePlaneSourceTable.propAvailabilityFlags,
        kVQMFirePlaneSourceTable.propBaseCallNumber,
        kVQMPoliceHelicopterSourceTable.propAircraftCount,
        kVQMPoliceHelicopterSourceTable.propAvailabilityFlags,
        kVQMPoliceHelicopterSourceTable.propBaseCallNumber,
    };

    bool Write(cIHBOStream& stream) const override
    {
        stream.SetFloat32(mMin[0]);
        stream.SetFloat32(mMin[2]);
        for (uint32 id : kSavedProperties)
        {
            // A property that is not set still writes its flag and a value of 0, so each ID takes
            // the same space and Read needs no lookup to stay in step.
            uint32 value = 0;
            const bool has = cKZPropertyHelp::GetPropertyValue(&mProperties, id, value);
            stream.SetUint8(has ? 1 : 0);
            stream.SetUint32(value);
        }
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override
    {
        float x = 0.0f, z = 0.0f;
        if (!stream.GetFloat32(x) || !stream.GetFloat32(z))
            return false;
        Place(x, z);
        for (uint32 id : kSavedProperties)
        {
            uint8 has = 0;
            uint32 value = 0;
            if (!stream.GetUint8(has) || !stream.GetUint32(value))
                return false;
            // An ID that was not set when saved is skipped and stays absent, so the default of the
            // code that reads it still applies. A property the station already has is not removed,
            // so reading suits a newly made station.
            if (has != 0)
                Set(id, value);
        }
        return true;
    }
    uint32 GetHBCLSID() const override { return kCLSID; }

    cKZPropertyHolder mProperties;
};
