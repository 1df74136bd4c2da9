/*
 * Adds the serializable interface to a recording component and reports the class ID it was given,
 * so that it can be saved under that class.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "VQM000App/tests/City/RecordingCityComponent.h"

#include <string>
#include <utility>

// A recording city component that the city saves as an object of its class.
class cSerializableCityComponent : public cRecordingCityComponent, public cIHBSerializable
{
public:
    cSerializableCityComponent(std::string name, uint32 classID)
        : cRecordingCityComponent(std::move(name)), mClassID(classID)
    {
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        // Requests for other interfaces go to the base, so the object's identity pointer stays the
        // same.
        if (iid != cIHBSerializable::kIID)
            return cRecordingCityComponent::QueryInterface(iid, out);
        *out = static_cast<cIHBSerializable*>(this);
        AddRef();
        return true;
    }
    // Both bases declare the counting methods; forwarding them keeps a single count whichever
    // interface is held.
    uint32 AddRef() override { return cRecordingCityComponent::AddRef(); }
    uint32 Release() override { return cRecordingCityComponent::Release(); }
    uint32 GetHBCLSID() const override { return mClassID; }

private:
    uint32 mClassID;
};
