#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "VQM000App/City/cVQMCity.h"
#include "VQM000App/tests/City/RecordingCityComponent.h"
#include "VQM000App/tests/City/SerializableCityComponent.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"

#include <utility>
#include <vector>

// A small saved object: a number and a reference to another object.
class cStubObject : public cJXCountedInterface<cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x7E5C0100;

    cStubObject() { ++sLive; }
    ~cStubObject() override { --sLive; }

    uint32 GetHBCLSID() const override { return kCLSID; }
    bool Write(cIHBOStream& stream) const override
    {
        stream.SetUint32(mValue);
        VQMWriteHBSerializable(stream, mpNext);
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override
    {
        cIHBSerializable* next = nullptr;
        stream.GetUint32(mValue);
        VQMReadHBSerializable(stream, cIHBSerializable::kIID, reinterpret_cast<void**>(&next));
        mpNext = next;
        // The read hands over a reference of its own and mpNext has taken another, so this one is
        // given back; otherwise the object would never be destroyed and sLive would stay up.
        if (next)
            next->Release();
        return !stream.GetError();
    }

    static inline int sLive = 0;
    uint32 mValue = 0;
    cJXAutoRefCount<cIHBSerializable> mpNext;
};

// A city component that saves a number and the objects it holds, so that the
// city's references lead to class records of their own.
class cStubComponent : public cSerializableCityComponent
{
public:
    explicit cStubComponent(uint32 classID) : cSerializableCityComponent("stub", classID) { ++sLive; }
    ~cStubComponent() override { --sLive; }

    bool Write(cIHBOStream& stream) const override
    {
        stream.SetUint32(mValue);
        stream.SetUint32(uint32(mObjects.size()));
        for (const auto& object : mObjects)
            VQMWriteHBSerializable(stream, object);
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override
    {
        uint32 count = 0;
        if (!stream.GetUint32(mValue) || !stream.GetUint32(count))
            return false;
        // Reading into a component that already holds objects replaces them rather than adding to
        // them.
        mObjects.clear();
        // A stream error ends the loop, so a count larger than the data is not run to its end. A
        // null reference still takes a place in the list, which keeps the positions as written.
        for (uint32 i = 0; i < count && !stream.GetError(); ++i)
        {
            cIHBSerializable* object = nullptr;
            VQMReadHBSerializable(stream, cIHBSerializable::kIID, reinterpret_cast<void**>(&object));
            mObjects.emplace_back(object);
            if (object)
                object->Release();
        }
        return !stream.GetError();
    }

    static inline int sLive = 0;
    uint32 mValue = 0x5EED;
    std::vector<cJXAutoRefCount<cIHBSerializable>> mObjects;
};

// Makes the city, a stub under every component's class ID and the small
// objects.
class cStubCityDirector : public cJXCOMDllDirector
{
public:
    cStubCityDirector()
    {
        AddCls(cVQMCity::kCLSID,
               [] { return static_cast<cIHBUnknown*>(static_cast<cIVQMCity*>(new cVQMCity)); });
        AddCls(cStubObject::kCLSID, [] { return static_cast<cIHBUnknown*>(new cStubObject); });
        AddAll(std::make_index_sequence<kCityComponentCount>());
    }
    uint32 GetDirectorID() const override { return 0x7E5C17D4; }

private:
    // The creator takes no arguments, so the row is fixed as a template argument and each row gets
    // a function of its own.
    template <size_t row> static cIHBUnknown* Make()
    {
        return static_cast<cIVQMSimulator*>(new cStubComponent(VQMCityComponents()[row].classID));
    }
    // Rows with class ID 0 are passed over; void() gives that branch the same type as the other.
    template <size_t... rows> void AddAll(std::index_sequence<rows...>)
    {
        ((VQMCityComponents()[rows].classID ? AddCls(VQMCityComponents()[rows].classID, &Make<rows>)
                                            : void()),
         ...);
    }
};
