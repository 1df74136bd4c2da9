// The weather simulator as a city component: its set-up, its references,
// the messages it answers and its queries.
#include "VQMSim/Weather/cVQMWeatherSimulator.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Time/cIHBDate.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr std::array<uint32, 1> kWeatherMessages = {cVQMWeatherSimulator::kMsgCityInitialized};
// The hemisphere whose season months are the calendar's.
constexpr uint32 kNorthernHemisphere = 1;
constexpr float kCityCellWidth = 16.0f;
// Has to stay the exact inverse of kCityCellWidth, since cell counts and lookups multiply by it
// instead of dividing.
constexpr float kInvCityCellWidth = 0.0625f;
constexpr uint8 kStartTemperature = 127;
constexpr uint8 kStartMoisture = 64;

// A size of 1024 metres gives 64 cells. A part of a cell at the far edge is cut off, and the clamp
// keeps the count usable as a map size.
int32 CellCountOf(float size)
{
    return std::clamp(VQMSimNumbers::Truncate<int32>(size * kInvCityCellWidth), 0,
                      cVQMWeatherSimulator::kMaxCityCells);
}
} // namespace

cVQMWeatherSimulator::cVQMWeatherSimulator() = default;

cVQMWeatherSimulator::~cVQMWeatherSimulator() = default;

// Calling it again before Shutdown changes nothing. A loaded record is kept only if it fits the
// city; otherwise SetUpCityData builds a fresh one.
bool cVQMWeatherSimulator::Init()
{
    if (mbRegistered)
        return true;
    mpCity = WL::spCity;
    // A record of another city's size is set aside for the city's own,
    // all of it, before the tuning is read again.
    if (mbHaveCityData && !CityDataFitsCity())
    {
        // The assignment replaces the whole tWeatherRecord part of the object, the random
        // generator included, so the generator is carried over by hand. The members outside that
        // part are not touched.
        const cJXRandom random = mRandom;
        static_cast<tWeatherRecord&>(*this) = tWeatherRecord();
        mRandom = random;
        mbHaveCityData = false;
    }
    ReadSimulatorTunableValues();
    mLinks.Subscribe(WL::spMS2, kWeatherMessages);
    if (!mbHaveCityData)
        SetUpCityData();
    mpTerrain = WL::spTerrain;
    mpClock = mpCity ? mpCity->GetSimulator() : nullptr;
    mLinks.JoinClock(
        mpCity, kAgentName, cVQMSimulator::kAgentRunsEstablished,
        {cVQMSimulator::kIntervalMonth, cVQMSimulator::kIntervalWeek, cVQMSimulator::kIntervalDay});
    StartTemperaturePass();
    // At least one cell a week, or the catch-up would wait for a pass
    // that never ends.
    mnCellsPerWeek = std::max(1, mnCellCountX * mnCellCountZ / mnTemperaturePassWeeks);
    mfCurrentHumidity = mfBaseHumidity;
    mfCurrentTemperature = mfMeanTemperature;
    mbRegistered = true;
    return true;
}

// Only the cell counts are compared. Without a city nothing fits, so a loaded record is dropped as
// well.
bool cVQMWeatherSimulator::CityDataFitsCity() const
{
    return mpCity && mnCellCountX == CellCountOf(mpCity->SizeX()) &&
           mnCellCountZ == CellCountOf(mpCity->SizeZ());
}

// Without a city the sizes and counts are 0 and the maps are empty, a state the queries have to
// expect.
void cVQMWeatherSimulator::SetUpCityData()
{
    mfCitySizeX = mpCity ? mpCity->SizeX() : 0.0f;
    mfCitySizeZ = mpCity ? mpCity->SizeZ() : 0.0f;
    mnCellCountX = CellCountOf(mfCitySizeX);
    mnCellCountZ = CellCountOf(mfCitySizeZ);
    mfCellWidthX = mfCellWidthZ = kCityCellWidth;
    mfInvCellWidthX = mfInvCellWidthZ = kInvCityCellWidth;
    // A city of cells wider than a weather cell still has one per cell.
    mnSubcellsX = std::max(
        1, VQMSimNumbers::Truncate<int32>(kCityCellWidth / (mpCity ? mpCity->CellWidthX() : kCityCellWidth)));
    mnSubcellsZ = std::max(
        1, VQMSimNumbers::Truncate<int32>(kCityCellWidth / (mpCity ? mpCity->CellWidthZ() : kCityCellWidth)));
    const size_t countX = size_t(mnCellCountX), countZ = size_t(mnCellCountZ);
    // The maps are indexed by x first and then z, each column holding countZ cells.
    mTemperatureMap.assign(countX, std::vector<uint8>(countZ, kStartTemperature));
    mMoistureMap.assign(countX, std::vector<uint8>(countZ, kStartMoisture));
    mSeaModeratedCells.assign(countX, std::vector<bool>(countZ, false));
    mMoistureVariation.assign(countX, std::vector<uint8>(countZ, 0));
    GenerateMoistureVariation();
    mbHaveCityData = true;
}

void cVQMWeatherSimulator::StartTemperaturePass()
{
    // A new iterator rebuilds itself at its first reset; a loaded walk
    // starts again at a random cell.
    mTemperatureWalk =
        RandomIterator(cJXRect{0, 0, std::max(mnCellCountX - 1, 0), std::max(mnCellCountZ - 1, 0)}, true);
    mTemperatureWalk.Reset(true);
}

// The clock is left before mpCity is cleared, because leaving it needs the city.
bool cVQMWeatherSimulator::Shutdown()
{
    if (!mbRegistered)
        return true;
    mpTerrain = nullptr;
    mLinks.LeaveClock(mpCity);
    mpClock = nullptr;
    mpCity = nullptr;
    mLinks.Unsubscribe(WL::spMS2);
    mbRegistered = false;
    return true;
}

void cVQMWeatherSimulator::DoPostCityInit()
{
    // Reached both by a direct call and through the city's message, so the flag lets whichever
    // comes first run the full simulation and turns the other into a no-op.
    if (mbCompleteDone)
        return;
    mbCompleteDone = true;
    DoCompleteSimulation();
}

bool cVQMWeatherSimulator::DoMessage(cIHBMessage2* message)
{
    // The cast is unchecked, so the types handled below that read data must arrive as standard
    // messages.
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgCityInitialized:
        DoPostCityInit();
        break;
    case cVQMSimulator::kMsgNewDay:
        DoDailySimulation(uint32(standard->GetData1()));
        break;
    case cVQMSimulator::kMsgNewWeek:
        DoWeeklySimulation();
        break;
    case cVQMSimulator::kMsgNewMonth:
    {
        cJXDate date;
        // The year is worked out from the date number in the first data value; the third value is
        // passed on as it came.
        date.Set(uint32(standard->GetData1()));
        DoMonthlySimulation(int32(standard->GetData3()), int32(date.Year()));
        break;
    }
    default:
        break;
    }
    return true;
}

void cVQMWeatherSimulator::PostMessageServerMessage(uint32 type, void* object, uint32 data2, uint32 data3)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    // The local reference keeps the new message alive until the function returns. Without a server
    // nothing is created and the notice is dropped.
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    message->SetData2(data2);
    message->SetData3(data3);
    message->SetVoid1(object);
    message->SetIHBUnknown(static_cast<cIVQMWeatherSimulator*>(this));
    server->MessagePost(message, false);
}

void cVQMWeatherSimulator::PostMoistureChanged()
{
    PostMessageServerMessage(kMsgMoistureChanged, this, 0, 0);
}

int32 cVQMWeatherSimulator::SeasonMonthOf(int32 calendarMonth) const
{
    if (mpCity && mpCity->GetWorldHemisphere() == kNorthernHemisphere)
        return calendarMonth;
    // Shifts by six months while staying within 1 to 12: January (1) gives 6 % 12 + 1 = 7, and
    // July (7) gives 12 % 12 + 1 = 1. A missing city is treated this way too.
    return (calendarMonth + 5) % 12 + 1;
}

int32 cVQMWeatherSimulator::GetCurrentSeasonMonth() const
{
    // Without a clock the year stands in January.
    cIHBDate* date = mpClock ? mpClock->GetSimDate() : nullptr;
    return SeasonMonthOf(date ? std::clamp(int32(date->Month()), 1, 12) : 1);
}

void cVQMWeatherSimulator::PositionToCell(float x, float z, int& cellX, int& cellZ) const
{
    // Truncation pulls small negative positions into the first cell: -8 metres over 16 gives -0.5
    // and so cell 0. The result may lie outside the maps, so a caller must check it before
    // indexing.
    cellX = VQMSimNumbers::Truncate<int32>(x / mfCellWidthX);
    cellZ = VQMSimNumbers::Truncate<int32>(z / mfCellWidthZ);
}

void cVQMWeatherSimulator::CellToPosition(int cellX, int cellZ, float& x, float& z) const
{
    x = float(cellX) * mfCellWidthX;
    z = float(cellZ) * mfCellWidthZ;
}

void cVQMWeatherSimulator::CellToStandardCityCell(int cellX, int cellZ, int& x, int& z) const
{
    x = int(int64(cellX) * mnSubcellsX);
    z = int(int64(cellZ) * mnSubcellsZ);
}

void cVQMWeatherSimulator::StandardCityCellToCell(int x, int z, int& cellX, int& cellZ) const
{
    // Integer division maps a whole block to one weather cell: with 4 subcells, 4 to 7 all give 1.
    // CellToStandardCityCell returns the first of the block, so going there and back does not
    // restore 7.
    cellX = x / mnSubcellsX;
    cellZ = z / mnSubcellsZ;
}

int32 cVQMWeatherSimulator::GetMoistureValue(float x, float z) const
{
    if (!mbRegistered || mMoistureMap.empty() || mMoistureMap.front().empty())
        return 0;
    // Positions outside the city take the value of the nearest edge: in a city of 1024 metres,
    // 2000 becomes 1023, which falls in cell 63.
    x = std::clamp(x, 0.0f, std::max(mfCitySizeX - 1.0f, 0.0f));
    z = std::clamp(z, 0.0f, std::max(mfCitySizeZ - 1.0f, 0.0f));
    // The map may be smaller than the city's size says in a damaged record.
    const auto cellX = std::clamp(VQMSimNumbers::Truncate<int32>(std::floor(x * mfInvCellWidthX)), 0,
                                  int32(mMoistureMap.size()) - 1);
    const auto cellZ = std::clamp(VQMSimNumbers::Truncate<int32>(std::floor(z * mfInvCellWidthZ)), 0,
                                  int32(mMoistureMap.front().size()) - 1);
    return mMoistureMap[size_t(cellX)][size_t(cellZ)];
}

float cVQMWeatherSimulator::GetAmbientWind(float* v) const
{
    // The array needs room for two floats only: x goes to element 0 and z to element 1.
    if (v)
    {
        v[0] = mWindDirection.x * mfWindSpeed;
        v[1] = mWindDirection.z * mfWindSpeed;
    }
    return mfWindSpeed;
}

// Without a terrain, as before Init or after Shutdown, the call does nothing.
void cVQMWeatherSimulator::UpdateMoisture(const VQMRect<int>& rect)
{
    if (!mpTerrain)
        return;
    constexpr int kCell = int(kCityCellWidth);
    // The low corner is rounded down and the high one up, so cells covered in part are included:
    // 20 to 33 metres becomes 1 to 3. WrapAdd is there because adding 15 to a corner near the
    // largest int would overflow.
    SimulateMoisture({rect.x1 / kCell, rect.z1 / kCell, VQMSimNumbers::WrapAdd(rect.x2, kCell - 1) / kCell,
                      VQMSimNumbers::WrapAdd(rect.z2, kCell - 1) / kCell});
}
