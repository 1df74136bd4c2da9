// The weather simulator's save record.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Weather/cVQMWeatherSimulator.h"

#include <cmath>

namespace
{
// A water area's rectangle; an old record's wind entry of two vectors.
constexpr uint64 kWaterAreaBytes = 4 * 4;
constexpr uint64 kOldWindEntryBytes = 4 * 4;

// ForEachField hands each field to the overload for its type. Order and width must match
// cWeatherFieldReader, or everything after the first difference is read wrongly.
class cWeatherFieldWriter
{
public:
    explicit cWeatherFieldWriter(cIHBOStream& stream) : mStream(stream) {}

    bool operator()(int32 value) { return mStream.SetSint32(value); }
    bool operator()(uint32 value) { return mStream.SetUint32(value); }
    bool operator()(float value) { return mStream.SetFloat32(value); }
    bool operator()(const tWeatherRecord::tVector& value)
    {
        return mStream.SetFloat32(value.x) && mStream.SetFloat32(value.z);
    }
    bool operator()(const std::vector<cJXRect>& areas)
    {
        // The results here are not looked at one by one; the stream's error state is asked once
        // after the last area.
        mStream.SetUint32(uint32(areas.size()));
        for (const cJXRect& area : areas)
            mStream << area;
        return !mStream.GetError();
    }
    // Takes the types without an overload of their own, such as the byte maps, and relies on their
    // stream operator.
    template <class T> bool operator()(const T& value)
    {
        mStream << value;
        return !mStream.GetError();
    }
    // Never written.
    bool Extras() { return true; }

private:
    // The stream is borrowed and must outlive the writer.
    cIHBOStream& mStream;
};

// The counterpart of the writer, with stricter rules: floats must be finite and counts must pass a
// bound based on the size of an entry.
class cWeatherFieldReader
{
public:
    explicit cWeatherFieldReader(cIHBIStream& stream) : mStream(stream) {}

    bool operator()(int32& value) { return mStream.GetSint32(value); }
    bool operator()(uint32& value) { return mStream.GetUint32(value); }
    // Every number the weather keeps is finite.
    bool operator()(float& value) { return mStream.GetFloat32(value) && std::isfinite(value); }
    // Both parts go through the float overload, so a vector with an infinite or NaN part is
    // refused.
    bool operator()(tWeatherRecord::tVector& value) { return (*this)(value.x) && (*this)(value.z); }
    bool operator()(std::vector<cJXRect>& areas)
    {
        uint32 count = 0;
        // The count is accepted before assign reserves memory for it, so a refused count costs
        // none.
        if (!VQMReadBoundedCount(mStream, kWaterAreaBytes, count))
            return false;
        areas.assign(count, cJXRect{});
        for (cJXRect& area : areas)
            mStream >> area;
        return !mStream.GetError();
    }
    template <class T> bool operator()(T& value)
    {
        mStream >> value;
        return !mStream.GetError();
    }
    // Wind records and two maps that nothing reads any more.
    bool Extras()
    {
        // These old fields still have to be consumed, or the fields after them would be read from
        // the wrong place. The maps go into locals and are dropped.
        uint32 count = 0;
        if (!VQMReadBoundedCount(mStream, kOldWindEntryBytes, count) ||
            !mStream.Skip(uint32(count * kOldWindEntryBytes)))
            return false;
        tWeatherRecord::tByteMap first, second;
        return (*this)(first) && (*this)(second);
    }

private:
    cIHBIStream& mStream;
};

bool WeatherMapIs(const tWeatherRecord::tByteMap& map, int32 countX, int32 countZ)
{
    // Callers must rule out a negative count first, since it would turn into a huge size here.
    if (map.size() != size_t(countX))
        return false;
    for (const auto& column : map)
        if (column.size() != size_t(countZ))
            return false;
    return true;
}

bool WeatherBitsAre(const tWeatherRecord::tBitMap& bits, int32 countX, int32 countZ)
{
    if (bits.size() != size_t(countX))
        return false;
    for (const auto& column : bits)
        if (column.size() != size_t(countZ))
            return false;
    return true;
}
} // namespace

// The version goes first because Read needs it to know which fields follow.
bool cVQMWeatherSimulator::Write(cIHBOStream& stream) const
{
    cWeatherFieldWriter writer(stream);
    return stream.SetUint16(kRecordVersion) &&
           tWeatherRecord::ForEachField(static_cast<const tWeatherRecord&>(*this), writer, kRecordVersion) &&
           !stream.GetError();
}

bool cVQMWeatherSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Older versions are accepted and newer ones refused, as their layout is unknown here.
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    // Reading goes into a copy of the present state, so a failure halfway leaves the simulator
    // untouched, and a field the older version does not fill keeps its present value.
    tWeatherRecord record = *this;
    cWeatherFieldReader reader(stream);
    if (!tWeatherRecord::ForEachField(record, reader, version) || stream.GetError() ||
        !RecordFitsItself(record))
        return false;
    // Only the record part of the object is replaced. The terrain, the clock and the registration
    // are not in it and stay.
    static_cast<tWeatherRecord&>(*this) = std::move(record);
    // Only now, so that a refused record leaves Init to set the city up.
    mbHaveCityData = true;
    return true;
}

bool cVQMWeatherSimulator::RecordFitsItself(const tWeatherRecord& record)
{
    const int32 countX = record.mnCellCountX, countZ = record.mnCellCountZ;
    // The counts are checked before the maps are measured against them. An empty city of 0 cells
    // passes with empty maps.
    if (countX < 0 || countZ < 0 || countX > kMaxCityCells || countZ > kMaxCityCells ||
        !WeatherMapIs(record.mTemperatureMap, countX, countZ) ||
        !WeatherMapIs(record.mMoistureMap, countX, countZ) ||
        !WeatherMapIs(record.mMoistureVariation, countX, countZ) ||
        !WeatherBitsAre(record.mSeaModeratedCells, countX, countZ))
        return false;
    // Divisors and widths that the queries divide by.
    if (record.mnSubcellsX < 1 || record.mnSubcellsZ < 1 || record.mnTemperaturePassWeeks < 1 ||
        record.mfCellWidthX <= 0.0f || record.mfCellWidthZ <= 0.0f)
        return false;
    // The right and bottom are exclusive: with 64 cells across, an area from 60 to 64 passes and
    // one ending at 65 is refused, as is one without width or height.
    for (const cJXRect& area : record.mWaterAreas)
        if (area.left < 0 || area.top < 0 || area.left >= area.right || area.top >= area.bottom ||
            area.right > countX || area.bottom > countZ)
            return false;
    return true;
}
