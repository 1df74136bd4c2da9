#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "VQM000App/City/cIVQMSimGrid.h"

#include <vector>

// A simulation grid, saved with the city. The class registry creates it
// empty with no reference for loading; an owner constructs it with one
// reference, calls Init, then sizes and names it.
template <class T> class cVQMSimGrid : public cIVQMSimGrid<T>, public cIHBSerializable
{
public:
    explicit cVQMSimGrid(uint32 classID = kVQMSimGridClassID<T>, uint32 refCount = 0);
    // The rows point into the grid's own values.
    cVQMSimGrid(const cVQMSimGrid&) = delete;
    cVQMSimGrid& operator=(const cVQMSimGrid&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    uint32 GetInstanceID() const override { return mInstanceID; }
    void SetInstanceID(uint32 id) override { mInstanceID = id; }

    T GetCellValue(int x, int z) const override
    {
        return mRows[x >> mLayout.tractShift][z >> mLayout.tractShift];
    }
    T GetAverageValueInCellRect(int x, int z, int w, int h) const override;
    void SetTractSize(int size) override;
    int32 GetTractSize() const override { return mLayout.tractSize; }
    int32 GetTractShift() const override { return mLayout.tractShift; }
    int32 GetTractCountX() const override { return mLayout.tractCountX; }
    int32 GetTractCountZ() const override { return mLayout.tractCountZ; }
    float GetTractWidthX() const override { return mLayout.tractWidthX; }
    float GetTractWidthZ() const override { return mLayout.tractWidthZ; }
    float GetOneOverTractWidthX() const override { return mLayout.oneOverTractWidthX; }
    float GetOneOverTractWidthZ() const override { return mLayout.oneOverTractWidthZ; }
    bool TractIsInBounds(int x, int z) const override;
    void PositionToTract(float x, float z, int& tractX, int& tractZ) const override;
    void TractCornerToPosition(int tractX, int tractZ, float& x, float& z) const override;
    void TractCenterToPosition(int tractX, int tractZ, float& x, float& z) const override;
    T GetTractValue(int x, int z) const override { return mRows[x][z]; }
    T GetAverageValueInTractRect(int x, int z, int w, int h) const override;
    const T* const* GetGridData() const override { return mRows.data(); }
    void SetTractValue(int x, int z, T value) override { mRows[x][z] = value; }
    void SetTractValues(T value) override;
    T** GetGridData() override { return mRows.data(); }

    // The record: version 1, the fields, then every value, x outer.
    bool Write(cIHBOStream& stream) const override;
    // Checks every size against the largest city and the bytes left before
    // it allocates; a failed read keeps what the grid had.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return mClassID; }

private:
    // The sizes and placement a grid record carries before its values.
    struct Layout
    {
        int32 tractSize = 0;
        int32 tractShift = 0;
        int32 tractCountX = 0;
        int32 tractCountZ = 0;
        float tractWidthX = 0;
        float tractWidthZ = 0;
        float oneOverTractWidthX = 0;
        float oneOverTractWidthZ = 0;
    };

    // Resizes to the counts, keeping the values whose indices remain.
    void Resize(int32 countX, int32 countZ);
    // countX rows of countZ values, x outer.
    void Adopt(std::vector<T> values, int32 countX, int32 countZ);
    // Over the cells [x, x + w) by [z, z + h) of tracts 1 << shift cells wide.
    T Average(int x, int z, int w, int h, int32 shift) const;
    bool ReadLayout(cIHBIStream& stream, Layout& layout) const;
    bool ReadValues(cIHBIStream& stream, const Layout& layout, std::vector<T>& values) const;

    uint32 mRefCount;
    uint32 mClassID;
    bool mInitialised = false;
    uint32 mInstanceID = 0;
    Layout mLayout;
    // Row after row, x outer; mRows points at each row.
    std::vector<T> mValues;
    std::vector<T*> mRows;
};

extern template class cVQMSimGrid<uint8>;
extern template class cVQMSimGrid<int8>;
extern template class cVQMSimGrid<uint16>;
extern template class cVQMSimGrid<int16>;
extern template class cVQMSimGrid<uint32>;
extern template class cVQMSimGrid<int32>;
extern template class cVQMSimGrid<uint64>;
extern template class cVQMSimGrid<int64>;
extern template class cVQMSimGrid<float>;
extern template class cVQMSimGrid<double>;
