/*
 * Gives city save tests a component whose data lives in grid objects of their own. Init makes only
 * a grid that is still missing, so grids brought in by an earlier Read are kept and just get their
 * tract size set again. Write and Read agree on one order: a version word, the byte grid, then the
 * float grid.
 */
#pragma once
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQM000App/tests/City/SerializableCityComponent.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"

// A simulator that publishes two grids, saved with it as references the way
// the simulators' own grids are: made at the first Init, sized to the city
// at every Init.
class cGridOwnerComponent : public cSerializableCityComponent
{
public:
    static constexpr int32 kByteTractSize = 1;
    static constexpr int32 kFloatTractSize = 4;

    explicit cGridOwnerComponent(uint32 classID) : cSerializableCityComponent("grids", classID) {}

    bool Init() override
    {
        if (!mpBytes)
            mpBytes = MakeGrid<uint8>(0x7E5A6001);
        if (!mpFloats)
            mpFloats = MakeGrid<float>(0x7E5A6002);
        mpBytes->SetTractSize(kByteTractSize);
        mpFloats->SetTractSize(kFloatTractSize);
        return cRecordingCityComponent::Init();
    }

    bool Write(cIHBOStream& stream) const override
    {
        stream.SetUint16(1);
        VQMWriteHBSerializable(stream, mpBytes);
        VQMWriteHBSerializable(stream, mpFloats);
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override
    {
        uint16 version = 0;
        // The chain stops at the first failure, so a version other than 1 leaves both grids as
        // they were.
        return stream.GetUint16(version) && version == 1 && ReadGrid(stream, mpBytes) &&
               ReadGrid(stream, mpFloats) && !stream.GetError();
    }

    cJXAutoRefCount<cIVQMSimGrid<uint8>> mpBytes;
    cJXAutoRefCount<cIVQMSimGrid<float>> mpFloats;

private:
    template <class T> static cJXAutoRefCount<cIVQMSimGrid<T>> MakeGrid(uint32 instanceID)
    {
        cJXAutoRefCount<cIVQMSimGrid<T>> grid(new cVQMSimGrid<T>());
        grid->Init();
        grid->SetInstanceID(instanceID);
        return grid;
    }
    template <class T> static bool ReadGrid(cIHBIStream& stream, cJXAutoRefCount<cIVQMSimGrid<T>>& grid)
    {
        cIVQMSimGrid<T>* read = nullptr;
        if (!VQMReadHBSerializable(stream, cIVQMSimGrid<T>::kIID, reinterpret_cast<void**>(&read)))
            return false;
        // The member takes a reference of its own here, so the one that came with the read is
        // released below. A null grid that reads successfully empties the member and still counts
        // as success.
        grid = read;
        if (read)
            read->Release();
        return true;
    }
};
