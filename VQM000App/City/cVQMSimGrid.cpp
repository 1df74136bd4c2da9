/*
 * Keeps one value per tract, a square of city cells, and averages, resizes and streams them. The
 * values lie in one flat array, row after row along X, and mRows points at the start of each row.
 * SetTractSize works out the layout from the city and carries over the values that still fit.
 * Adopt replaces storage and row pointers together, and its callers see to it that mLayout has
 * matching counts. Read builds everything in local variables and commits once the whole record has
 * passed its checks.
 */
#include "VQM000App/City/cVQMSimGrid.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cVQMCity.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>

namespace
{
constexpr uint16 kSimGridVersion = 1;

int32 TractShiftFor(int32 size)
{
    // This is log2 rounded down: 4 gives 2, 16 gives 4, and 6 also gives 2. Sizes below 2 give 0,
    // so the shift is never negative.
    return size >= 2 ? int32(std::bit_width(uint32(size))) - 1 : 0;
}

template <class T> int64 WholeValue(T value)
{
    // Floating-point grids are summed by their whole parts, so 2.9 counts as 2.
    if constexpr (std::is_floating_point_v<T>)
        return VQMTruncateToInt64(value);
    else
        return int64(value);
}

template <class T> T FromAverage(double average)
{
    // A floating-point grid keeps the fraction of the average, while an integer grid drops it: 2.5
    // becomes 2.
    if constexpr (std::is_floating_point_v<T>)
        return T(average);
    else
        return T(VQMTruncateToInt64(average));
}

// A scaled position truncated toward zero, as far as an int reaches; NaN
// lands outside every grid.
int TruncatedTract(float scaled)
{
    // The comparison is negated so that NaN, which fails every comparison, takes this branch too.
    // Casting it or an out-of-range value to int would be undefined.
    if (!(scaled > float(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    // As a float the largest int rounds up to 2^31, so whatever is below it fits an int.
    if (!(scaled < float(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return int(scaled);
}

// A tract width fits its size when it is size cells of the city's width
// and its inverse is its reciprocal.
bool WidthFitsSize(float width, float inverse, int32 size)
{
    constexpr float kTolerance = 1e-5f;
    // A width of zero or less is refused, which also keeps the relative tolerance positive. The
    // last test ties the stored inverse to the width, since positions are converted with the
    // inverse alone.
    return std::isfinite(width) && std::isfinite(inverse) && width > 0.0f &&
           std::fabs(width - float(size) * cVQMCity::kCellWidth) <= width * kTolerance &&
           std::fabs(width * inverse - 1.0f) <= kTolerance;
}

// The cells of tract `tract` (1 << shift cells wide) within [first, last].
int64 CellsInTract(int tract, int first, int last, int32 shift)
{
    // With shift 2, tract 1 covers cells 4 to 7. For the range 6 to 9 this gives 7 - 6 + 1 = 2.
    return std::min(last, ((tract + 1) << shift) - 1) - std::max(first, tract << shift) + 1;
}

// The stream calls of each element type's wire form.
template <class T> struct GridValueStream;
// Member pointers let Write and Read stay one loop for all element types. A type without an entry
// doesn't compile, because the primary template has no definition.
#define VQM_GRID_VALUE_STREAM(T, Name)                                                                       \
    template <> struct GridValueStream<T>                                                                    \
    {                                                                                                        \
        static constexpr auto kGet = &cIHBIStream::Get##Name;                                                \
        static constexpr auto kSet = &cIHBOStream::Set##Name;                                                \
    };
VQM_GRID_VALUE_STREAM(uint8, Uint8)
VQM_GRID_VALUE_STREAM(int8, Sint8)
VQM_GRID_VALUE_STREAM(uint16, Uint16)
VQM_GRID_VALUE_STREAM(int16, Sint16)
VQM_GRID_VALUE_STREAM(uint32, Uint32)
VQM_GRID_VALUE_STREAM(int32, Sint32)
VQM_GRID_VALUE_STREAM(uint64, Uint64)
VQM_GRID_VALUE_STREAM(int64, Sint64)
VQM_GRID_VALUE_STREAM(float, Float32)
VQM_GRID_VALUE_STREAM(double, Float64)
#undef VQM_GRID_VALUE_STREAM
} // namespace

template <class T>
cVQMSimGrid<T>::cVQMSimGrid(uint32 classID, uint32 refCount) : mRefCount(refCount), mClassID(classID)
{
}

template <class T> bool cVQMSimGrid<T>::QueryInterface(uint32 iid, void** out)
{
    // The two interfaces are separate bases, so each cast yields that base's own address. The
    // unknown interface goes out through cIVQMSimGrid, which gives it one fixed address.
    if (iid == cIHBUnknown::kIID || iid == cIVQMSimGrid<T>::kIID)
        *out = static_cast<cIVQMSimGrid<T>*>(this);
    else if (iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else
        return false;
    AddRef();
    return true;
}

template <class T> uint32 cVQMSimGrid<T>::AddRef()
{
    return ++mRefCount;
}

template <class T> uint32 cVQMSimGrid<T>::Release()
{
    // Counts of 0 and 1 both end the grid, so one created with a count of 0 doesn't wrap around on
    // its first release.
    if (mRefCount > 1)
        return --mRefCount;
    Shutdown();
    delete this;
    return 0;
}

template <class T> bool cVQMSimGrid<T>::Init()
{
    // This sets the flag and allocates nothing; storage comes from SetTractSize or Read.
    mInitialised = true;
    return true;
}

template <class T> bool cVQMSimGrid<T>::Shutdown()
{
    // The values and the layout stay in place; just the flag changes.
    mInitialised = false;
    return true;
}

template <class T> T cVQMSimGrid<T>::GetAverageValueInCellRect(int x, int z, int w, int h) const
{
    const int32 shift = mLayout.tractShift;
    // When the first and last cell share a tract on both axes, its value is the average. At shift
    // 2, x = 4 and w = 4 end at cell 7, still in tract 1. A floating-point value comes back with
    // its fraction here. The rectangle must lie within the grid, as Average indexes rows unchecked
    // too.
    if (x >> shift == (x + w - 1) >> shift && z >> shift == (z + h - 1) >> shift)
        return mRows[x >> shift][z >> shift];
    return Average(x, z, w, h, shift);
}

template <class T> T cVQMSimGrid<T>::GetAverageValueInTractRect(int x, int z, int w, int h) const
{
    // A shift of 0 makes each tract a single cell with weight 1, so the same sum serves tract
    // coordinates.
    return Average(x, z, w, h, 0);
}

template <class T> T cVQMSimGrid<T>::Average(int x, int z, int w, int h, int32 shift) const
{
    // An empty rectangle gives zero and never reaches the division.
    if (w < 1 || h < 1)
        return T();
    const int lastX = x + w - 1;
    const int lastZ = z + h - 1;
    // A tract's value counts once for each cell it covers; unsigned sums
    // wrap as the signed total would, without undefined overflow.
    uint64 total = 0;
    // At shift 2, x = 6, w = 4, z = 0 and h = 4 take two cell columns each from tracts 1 and 2.
    // Values 10 and 20 sum to 10 * 4 * 2 + 20 * 4 * 2 = 240, and 240 / 16 cells is 15.
    for (int tractX = x >> shift; tractX <= lastX >> shift; ++tractX)
    {
        const T* row = mRows[tractX];
        uint64 rowTotal = 0;
        for (int tractZ = z >> shift; tractZ <= lastZ >> shift; ++tractZ)
            rowTotal += uint64(WholeValue(row[tractZ])) * uint64(CellsInTract(tractZ, z, lastZ, shift));
        // The Z weights are already in the row's sum, so the X weight is applied once per row.
        total += rowTotal * uint64(CellsInTract(tractX, x, lastX, shift));
    }
    const int32 cells = int32(uint32(w) * uint32(h));
    // Reading the sum back as signed makes negative values come out right: -3 and -5 average to
    // -4.
    return FromAverage<T>(double(int64(total)) / cells);
}

template <class T> void cVQMSimGrid<T>::SetTractSize(int size)
{
    Layout layout;
    layout.tractSize = size;
    layout.tractShift = TractShiftFor(size);
    if (const cIVQMCity* city = WL::spCity)
    {
        // The shift divides by the tract size: 64 cells at size 4 give 16 tracts. With no city
        // open, the counts and widths keep the defaults of Layout.
        layout.tractCountX = city->CellCountX() >> layout.tractShift;
        layout.tractCountZ = city->CellCountZ() >> layout.tractShift;
        layout.tractWidthX = float(size) * city->CellWidthX();
        layout.tractWidthZ = float(size) * city->CellWidthZ();
    }
    layout.oneOverTractWidthX = 1.0f / layout.tractWidthX;
    layout.oneOverTractWidthZ = 1.0f / layout.tractWidthZ;
    // The same size keeps the values; a grid loaded before its city is
    // brought to the city's counts when its owner sizes it on starting.
    const bool sameCounts =
        layout.tractCountX == mLayout.tractCountX && layout.tractCountZ == mLayout.tractCountZ;
    if (size == mLayout.tractSize && (sameCounts || !WL::spCity))
        return;
    // Resize reads the old counts from mLayout to know what to copy, so the new layout may be
    // stored only afterwards.
    Resize(layout.tractCountX, layout.tractCountZ);
    mLayout = layout;
}

template <class T> void cVQMSimGrid<T>::Resize(int32 countX, int32 countZ)
{
    countX = std::max(countX, 0);
    countZ = std::max(countZ, 0);
    // The new array starts zeroed and is filled while mRows still points into the old one.
    std::vector<T> values(size_t(countX) * size_t(countZ), T());
    const int32 keptZ = std::min(countZ, mLayout.tractCountZ);
    // Values keep their tract index, not their place in the city. Going from 4 by 4 to 8 by 2
    // keeps two values in each of the first four rows, and the new rows stay zero.
    for (int32 x = 0; x < std::min(countX, mLayout.tractCountX); ++x)
        std::copy_n(mRows[x], keptZ, values.begin() + size_t(x) * countZ);
    Adopt(std::move(values), countX, countZ);
}

template <class T> void cVQMSimGrid<T>::Adopt(std::vector<T> values, int32 countX, int32 countZ)
{
    // The storage moves in before the row pointers are taken from it; pointers into the old array
    // would dangle. The caller must pass countX * countZ values.
    mValues = std::move(values);
    mRows.resize(size_t(countX));
    // Row x starts at x * countZ: with 16 tracts along Z, row 3 starts at value 48.
    for (int32 x = 0; x < countX; ++x)
        mRows[x] = mValues.data() + size_t(x) * countZ;
}

template <class T> bool cVQMSimGrid<T>::TractIsInBounds(int x, int z) const
{
    // As unsigned, a negative index becomes huge, so one comparison checks both ends: -1 turns
    // into 4294967295.
    return uint32(x) < uint32(mLayout.tractCountX) && uint32(z) < uint32(mLayout.tractCountZ);
}

template <class T> void cVQMSimGrid<T>::PositionToTract(float x, float z, int& tractX, int& tractZ) const
{
    // With tracts 64 wide, position 130 gives tract 2. The result may lie outside the grid, so
    // callers that index with it need TractIsInBounds first.
    tractX = TruncatedTract(x * mLayout.oneOverTractWidthX);
    tractZ = TruncatedTract(z * mLayout.oneOverTractWidthZ);
}

template <class T>
void cVQMSimGrid<T>::TractCornerToPosition(int tractX, int tractZ, float& x, float& z) const
{
    x = float(tractX) * mLayout.tractWidthX;
    z = float(tractZ) * mLayout.tractWidthZ;
}

template <class T>
void cVQMSimGrid<T>::TractCenterToPosition(int tractX, int tractZ, float& x, float& z) const
{
    // Half a tract is added before scaling: tract 2 at width 64 has its corner at 128 and its
    // centre at 160.
    x = (float(tractX) + 0.5f) * mLayout.tractWidthX;
    z = (float(tractZ) + 0.5f) * mLayout.tractWidthZ;
}

template <class T> void cVQMSimGrid<T>::SetTractValues(T value)
{
    std::fill(mValues.begin(), mValues.end(), value);
}

template <class T> bool cVQMSimGrid<T>::Write(cIHBOStream& stream) const
{
    // The order and types of these fields are the saved format. Read, ReadLayout and ReadValues
    // take them back in the same order, so a change here needs one there and a new version number.
    stream.SetUint16(kSimGridVersion);
    stream.SetUint8(mInitialised ? 1 : 0);
    stream.SetUint32(mClassID);
    stream.SetUint32(mInstanceID);
    stream.SetSint32(mLayout.tractSize);
    stream.SetSint32(mLayout.tractShift);
    stream.SetSint32(mLayout.tractCountX);
    stream.SetSint32(mLayout.tractCountZ);
    stream.SetFloat32(mLayout.tractWidthX);
    stream.SetFloat32(mLayout.tractWidthZ);
    stream.SetFloat32(mLayout.oneOverTractWidthX);
    stream.SetFloat32(mLayout.oneOverTractWidthZ);
    // Values go out row by row along X with no count of their own; ReadValues works it out from
    // the two tract counts.
    for (T value : mValues)
        (stream.*GridValueStream<T>::kSet)(value);
    return true;
}

template <class T> bool cVQMSimGrid<T>::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    uint8 initialised = 0;
    uint32 classID = 0, instanceID = 0;
    Layout layout;
    std::vector<T> values;
    // The tests run left to right in stream order, and ReadValues needs the counts that ReadLayout
    // has just checked. A failure leaves the grid as it was, though the stream has moved on.
    if (!stream.GetUint16(version) || version != kSimGridVersion || !stream.GetUint8(initialised) ||
        !stream.GetUint32(classID) || !stream.GetUint32(instanceID) || !ReadLayout(stream, layout) ||
        !ReadValues(stream, layout, values))
        return false;
    mInitialised = initialised != 0;
    mClassID = classID;
    mInstanceID = instanceID;
    Adopt(std::move(values), layout.tractCountX, layout.tractCountZ);
    mLayout = layout;
    return true;
}

// Grids are read before their city, so a record is checked against what it
// proves itself: counts that fit the largest city at its tract size, and
// widths that are the size's. Its owner brings it to the open city's counts
// when it sizes it on starting.
template <class T> bool cVQMSimGrid<T>::ReadLayout(cIHBIStream& stream, Layout& layout) const
{
    if (!stream.GetSint32(layout.tractSize) || !stream.GetSint32(layout.tractShift) ||
        !stream.GetSint32(layout.tractCountX) || !stream.GetSint32(layout.tractCountZ) ||
        !stream.GetFloat32(layout.tractWidthX) || !stream.GetFloat32(layout.tractWidthZ) ||
        !stream.GetFloat32(layout.oneOverTractWidthX) || !stream.GetFloat32(layout.oneOverTractWidthZ))
        return false;
    // The shift must be the one SetTractSize would derive, because the averages turn cells into
    // tracts by shift alone.
    if (layout.tractSize < 0 || layout.tractSize > cVQMCity::kLargestCellCount ||
        layout.tractShift != TractShiftFor(layout.tractSize))
        return false;
    // The limit shrinks with the tract size: if the largest city had 256 cells a side, size 4
    // would allow 64 tracts.
    const int32 largestCount = cVQMCity::kLargestCellCount >> layout.tractShift;
    if (layout.tractCountX < 0 || layout.tractCountX > largestCount || layout.tractCountZ < 0 ||
        layout.tractCountZ > largestCount)
        return false;
    // A grid never sized has no tracts and no widths to check.
    if (layout.tractCountX == 0 && layout.tractCountZ == 0)
        return true;
    // A tract size of 0 with tracts fails here, since its width would have to be both zero and
    // above zero.
    return WidthFitsSize(layout.tractWidthX, layout.oneOverTractWidthX, layout.tractSize) &&
           WidthFitsSize(layout.tractWidthZ, layout.oneOverTractWidthZ, layout.tractSize);
}

template <class T>
bool cVQMSimGrid<T>::ReadValues(cIHBIStream& stream, const Layout& layout, std::vector<T>& values) const
{
    const uint64 count = uint64(layout.tractCountX) * uint64(layout.tractCountZ);
    // The size is checked against the bytes left before anything is allocated, so a damaged or
    // cut-off record can't ask for memory it has no data for.
    if (count * sizeof(T) > VQMStreamBytesLeft(stream))
        return false;
    values.resize(count);
    for (T& value : values)
        if (!(stream.*GridValueStream<T>::kGet)(value))
            return false;
    return true;
}

// The members are defined here and not in the header, so other code can link just the element
// types listed. A new one also needs its GridValueStream entry above.
template class cVQMSimGrid<uint8>;
template class cVQMSimGrid<int8>;
template class cVQMSimGrid<uint16>;
template class cVQMSimGrid<int16>;
template class cVQMSimGrid<uint32>;
template class cVQMSimGrid<int32>;
template class cVQMSimGrid<uint64>;
template class cVQMSimGrid<int64>;
template class cVQMSimGrid<float>;
template class cVQMSimGrid<double>;
