#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The class ID under which the registry creates a grid of each element type.
template <class T> inline constexpr uint32 kVQMSimGridClassID = 0;
template <> inline constexpr uint32 kVQMSimGridClassID<uint8> = 0x49B9E602;
template <> inline constexpr uint32 kVQMSimGridClassID<int8> = 0x49B9E603;
template <> inline constexpr uint32 kVQMSimGridClassID<uint16> = 0x49B9E604;
template <> inline constexpr uint32 kVQMSimGridClassID<int16> = 0x49B9E605;
template <> inline constexpr uint32 kVQMSimGridClassID<uint32> = 0x49B9E606;
template <> inline constexpr uint32 kVQMSimGridClassID<int32> = 0x49B9E607;
template <> inline constexpr uint32 kVQMSimGridClassID<uint64> = 0x49B9E608;
template <> inline constexpr uint32 kVQMSimGridClassID<int64> = 0x49B9E609;
template <> inline constexpr uint32 kVQMSimGridClassID<float> = 0x49B9E60A;
template <> inline constexpr uint32 kVQMSimGridClassID<double> = 0x49B9E60B;
// An older class ID that makes the byte grid.
inline constexpr uint32 kVQMSimGridBoolClassID = 0x49B9E601;

// One value of type T for every tract of the city, a tract being a square of
// cells whose side is the tract size. Values are indexed [x][z]. No index is
// checked: callers pass cells inside the city and tracts inside the grid.
// The interface ID is the same for every element type, so a caller knows T
// from the class ID or from the grid's owner.
template <class T> class cIVQMSimGrid : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC9BD939A;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual uint32 GetInstanceID() const = 0;
    virtual void SetInstanceID(uint32 id) = 0;

    // The value of the tract holding the cell.
    virtual T GetCellValue(int x, int z) const = 0;
    // Over the cells x <= i < x + w, z <= j < z + h: each tract's value,
    // truncated to a whole number, counted once per covered cell, and the
    // total divided in double precision. A rectangle within one tract
    // answers that tract's value unchanged.
    virtual T GetAverageValueInCellRect(int x, int z, int w, int h) const = 0;
    // Sizes the grid to the open city, keeping the values whose indices
    // remain. The current size again changes nothing.
    virtual void SetTractSize(int size) = 0;
    virtual int32 GetTractSize() const = 0;
    virtual int32 GetTractShift() const = 0;
    virtual int32 GetTractCountX() const = 0;
    virtual int32 GetTractCountZ() const = 0;
    // Metres.
    virtual float GetTractWidthX() const = 0;
    virtual float GetTractWidthZ() const = 0;
    virtual float GetOneOverTractWidthX() const = 0;
    virtual float GetOneOverTractWidthZ() const = 0;
    virtual bool TractIsInBounds(int x, int z) const = 0;
    // Truncated toward zero, not bounded.
    virtual void PositionToTract(float x, float z, int& tractX, int& tractZ) const = 0;
    virtual void TractCornerToPosition(int tractX, int tractZ, float& x, float& z) const = 0;
    virtual void TractCenterToPosition(int tractX, int tractZ, float& x, float& z) const = 0;
    virtual T GetTractValue(int x, int z) const = 0;
    // As the cell average, over tracts and without the single-tract answer.
    virtual T GetAverageValueInTractRect(int x, int z, int w, int h) const = 0;
    // Tract count x rows of tract count z values.
    virtual const T* const* GetGridData() const = 0;
    virtual void SetTractValue(int x, int z, T value) = 0;
    virtual void SetTractValues(T value) = 0;
    virtual T** GetGridData() = 0;
};
