/*
 * A test grid takes its dimensions from the open city, writes its header and values to a stream,
 * and lays itself out again from that header when read. The director creates such grids by class
 * ID for five value types, and the scoped object keeps the director registered for its own
 * lifetime. Write and Read must keep the same field order and value widths, or saved grids no
 * longer load.
 */
#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/tests/Simulator/TestGridTracts.h"

#include <bit>
#include <type_traits>
#include <vector>

// A grid laid out over the open city at its tract size, as the game's grids
// are, answering their class ID and saving its layout and values.
template <class T> class cSavedTestGrid : public cTestGridTracts<T>, public cIHBSerializable
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        // The unknown interface is answered through the grid base, so asking for it gives the same
        // pointer whichever side is asked.
        if (iid == cIVQMSimGrid<T>::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMSimGrid<T>*>(this);
        else if (iid == cIHBSerializable::kIID)
            *out = static_cast<cIHBSerializable*>(this);
        else
            return false;
        // The caller receives a reference of its own and must release it. An unmatched ID returns
        // earlier, with no reference added and the out pointer unwritten.
        AddRef();
        return true;
    }
    // Both bases share the grid's one counter, so a reference taken through the serializable
    // interface also keeps the grid alive.
    uint32 AddRef() override { return cTestGridTracts<T>::AddRef(); }
    uint32 Release() override { return cTestGridTracts<T>::Release(); }

    void SetTractSize(int size) override
    {
        // The size must be a positive power of two, as only its trailing zeros are counted: size
        // 16 gives a shift of 4.
        const int32 shift = std::countr_zero(uint32(size));
        const cIVQMCity* city = WL::spCity;
        // A city 64 cells wide at size 16 gets 64 >> 4 = 4 tracts. Without an open city both
        // counts are 0.
        this->Layout(size, city ? city->CellCountX() >> shift : 0, city ? city->CellCountZ() >> shift : 0);
    }

    bool Write(cIHBOStream& stream) const override
    {
        stream.SetUint32(this->mInstance);
        stream.SetSint32(this->mSize);
        stream.SetSint32(this->mCountX);
        stream.SetSint32(this->mCountZ);
        // Values go out column by column with no length of their own; the reader gets the lengths
        // from the two counts above.
        for (const std::vector<T>& column : this->mValues)
            for (T value : column)
                Put(stream, value);
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override
    {
        int32 size = 0, countX = 0, countZ = 0;
        // Size and counts are checked before they decide how much is laid out and read: 16 passes,
        // while 0, 24 and 512 fail as sizes. Counts may be 0. The instance is read straight into
        // the member, so it can change even when the read fails.
        if (!stream.GetUint32(this->mInstance) || !stream.GetSint32(size) || !stream.GetSint32(countX) ||
            !stream.GetSint32(countZ) || size < 1 || size > 256 || !std::has_single_bit(uint32(size)) ||
            countX < 0 || countX > 256 || countZ < 0 || countZ > 256)
            return false;
        // Must come before the loops, which take the number of values to read from the layout. A
        // stream that ends early returns false with the new layout already in place.
        this->Layout(size, countX, countZ);
        for (std::vector<T>& column : this->mValues)
            for (T& value : column)
                if (!Get(stream, value))
                    return false;
        return true;
    }
    uint32 GetHBCLSID() const override { return kVQMSimGridClassID<T>; }

private:
    static void Put(cIHBOStream& stream, T value)
    {
        // The branch is picked at compile time, so each T has one fixed width in the stream: four
        // bytes for float, one for byte types, two otherwise.
        if constexpr (std::is_same_v<T, float>)
            stream.SetFloat32(value);
        else if constexpr (sizeof(T) == 1)
            stream.SetUint8(uint8(value));
        else
            stream.SetUint16(uint16(value));
    }
    static bool Get(cIHBIStream& stream, T& value)
    {
        if constexpr (std::is_same_v<T, float>)
            return stream.GetFloat32(value);
        else if constexpr (sizeof(T) == 1)
        {
            uint8 read = 0;
            const bool ok = stream.GetUint8(read);
            // The cast restores the sign: an int8 of -1 is written as 255 and comes back as -1.
            value = T(read);
            return ok;
        }
        else
        {
            uint16 read = 0;
            const bool ok = stream.GetUint16(read);
            value = T(read);
            return ok;
        }
    }
};

// Makes saved test grids of bytes, signed bytes, shorts and floats under
// the grids' class IDs.
class cSavedTestGridDirector : public cJXCOMDllDirector
{
public:
    cSavedTestGridDirector()
    {
        // The cast names the grid base because a saved grid has two interface bases, and it
        // matches the pointer QueryInterface gives for the unknown interface.
        AddCls(kVQMSimGridClassID<uint8>,
               []() -> cIHBUnknown* { return static_cast<cIVQMSimGrid<uint8>*>(new cSavedTestGrid<uint8>); });
        AddCls(kVQMSimGridClassID<int8>,
               []() -> cIHBUnknown* { return static_cast<cIVQMSimGrid<int8>*>(new cSavedTestGrid<int8>); });
        AddCls(kVQMSimGridClassID<uint16>,
               []() -> cIHBUnknown*
               { return static_cast<cIVQMSimGrid<uint16>*>(new cSavedTestGrid<uint16>); });
        AddCls(kVQMSimGridClassID<int16>,
               []() -> cIHBUnknown* { return static_cast<cIVQMSimGrid<int16>*>(new cSavedTestGrid<int16>); });
        AddCls(kVQMSimGridClassID<float>,
               []() -> cIHBUnknown* { return static_cast<cIVQMSimGrid<float>*>(new cSavedTestGrid<float>); });
    }
    uint32 GetDirectorID() const override { return 0x7E5D3A51; }
    // Reports no classes to the callback, so the grids are reachable by class ID but not by
    // enumeration.
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
};

// The class registry makes saved test grids while this lives, as the game's
// registry makes its grids; other tests go on without grids.
class cScopedSavedTestGrids
{
public:
    cScopedSavedTestGrids() { JXGetCOMDllDirector()->AddDirector(&mDirector); }
    // Runs before the member director is destroyed, so the registry is not left holding a pointer
    // to a dead object.
    ~cScopedSavedTestGrids() { JXGetCOMDllDirector()->RemoveDirector(&mDirector); }
    // A copy would not have been registered, yet its destructor would still try to remove its own
    // director.
    cScopedSavedTestGrids(const cScopedSavedTestGrids&) = delete;
    cScopedSavedTestGrids& operator=(const cScopedSavedTestGrids&) = delete;

private:
    cSavedTestGridDirector mDirector;
};
