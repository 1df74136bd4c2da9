#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/cIHBIStream.h"
#include "HBFrame/Jaxell/cIHBOStream.h"
#include "HBFrame/Jaxell/cIHBSerializable.h"
#include "HBFrame/Jaxell/cJXRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <bit>
#include <type_traits>
#include <vector>

// A grid laid out over the open city at its tract size, as the game's grids
// are, answering their class ID and saving its layout and values.
template <class T> class cSavedTestGrid : public cIVQMSimGrid<T>, public cIHBSerializable, public cJXRefCount
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMSimGrid<T>::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMSimGrid<T>*>(this);
        else if (iid == cIHBSerializable::kIID)
            *out = static_cast<cIHBSerializable*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetInstanceID() const override { return mInstance; }
    void SetInstanceID(uint32 id) override { mInstance = id; }
    T GetCellValue(int x, int z) const override { return GetTractValue(x >> mShift, z >> mShift); }
    T GetAverageValueInCellRect(int x, int z, int, int) const override { return GetCellValue(x, z); }
    void SetTractSize(int size) override
    {
        mSize = size;
        mShift = std::countr_zero(uint32(size));
        const cIVQMCity* city = WL::spCity;
        Layout(city ? city->CellCountX() >> mShift : 0, city ? city->CellCountZ() >> mShift : 0);
    }
    int32 GetTractSize() const override { return mSize; }
    int32 GetTractShift() const override { return mShift; }
    int32 GetTractCountX() const override { return mCountX; }
    int32 GetTractCountZ() const override { return mCountZ; }
    float GetTractWidthX() const override { return 16.0f * float(mSize); }
    float GetTractWidthZ() const override { return GetTractWidthX(); }
    float GetOneOverTractWidthX() const override { return 1.0f / GetTractWidthX(); }
    float GetOneOverTractWidthZ() const override { return GetOneOverTractWidthX(); }
    bool TractIsInBounds(int x, int z) const override
    {
        return x >= 0 && z >= 0 && x < mCountX && z < mCountZ;
    }
    void PositionToTract(float x, float z, int& tractX, int& tractZ) const override
    {
        tractX = int(x / GetTractWidthX());
        tractZ = int(z / GetTractWidthZ());
    }
    void TractCornerToPosition(int, int, float& x, float& z) const override { x = z = 0.0f; }
    void TractCenterToPosition(int, int, float& x, float& z) const override { x = z = 0.0f; }
    T GetTractValue(int x, int z) const override { return mValues[size_t(x)][size_t(z)]; }
    T GetAverageValueInTractRect(int x, int z, int, int) const override { return GetTractValue(x, z); }
    const T* const* GetGridData() const override { return mColumns.data(); }
    void SetTractValue(int x, int z, T value) override { mValues[size_t(x)][size_t(z)] = value; }
    void SetTractValues(T value) override
    {
        for (std::vector<T>& column : mValues)
            column.assign(column.size(), value);
    }
    T** GetGridData() override { return mColumns.data(); }

    bool Write(cIHBOStream& stream) const override
    {
        stream.SetUint32(mInstance);
        stream.SetSint32(mSize);
        stream.SetSint32(mCountX);
        stream.SetSint32(mCountZ);
        for (const std::vector<T>& column : mValues)
            for (T value : column)
                Put(stream, value);
        return !stream.GetError();
    }
    bool Read(cIHBIStream& stream) override
    {
        int32 size = 0, countX = 0, countZ = 0;
        if (!stream.GetUint32(mInstance) || !stream.GetSint32(size) || !stream.GetSint32(countX) ||
            !stream.GetSint32(countZ) || size < 1 || size > 256 || !std::has_single_bit(uint32(size)) ||
            countX < 0 || countX > 256 || countZ < 0 || countZ > 256)
            return false;
        mSize = size;
        mShift = std::countr_zero(uint32(size));
        Layout(countX, countZ);
        for (std::vector<T>& column : mValues)
            for (T& value : column)
                if (!Get(stream, value))
                    return false;
        return true;
    }
    uint32 GetHBCLSID() const override { return kVQMSimGridClassID<T>; }

private:
    void Layout(int32 countX, int32 countZ)
    {
        mCountX = countX;
        mCountZ = countZ;
        mValues.assign(size_t(countX), std::vector<T>(size_t(countZ)));
        mColumns.clear();
        for (std::vector<T>& column : mValues)
            mColumns.push_back(column.data());
    }
    static void Put(cIHBOStream& stream, T value)
    {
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

    uint32 mInstance = 0;
    int32 mSize = 1;
    int32 mShift = 0;
    int32 mCountX = 0;
    int32 mCountZ = 0;
    std::vector<std::vector<T>> mValues;
    std::vector<T*> mColumns;
};

// Makes saved test grids of bytes, signed bytes, shorts and floats under
// the grids' class IDs.
class cSavedTestGridDirector : public cJXCOMDllDirector
{
public:
    cSavedTestGridDirector()
    {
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
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
};

// The class registry makes saved test grids while this lives, as the game's
// registry makes its grids; other tests go on without grids.
class cScopedSavedTestGrids
{
public:
    cScopedSavedTestGrids() { JXGetCOMDllDirector()->AddDirector(&mDirector); }
    ~cScopedSavedTestGrids() { JXGetCOMDllDirector()->RemoveDirector(&mDirector); }
    cScopedSavedTestGrids(const cScopedSavedTestGrids&) = delete;
    cScopedSavedTestGrids& operator=(const cScopedSavedTestGrids&) = delete;

private:
    cSavedTestGridDirector mDirector;
};
