#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"
#include "VQMSim/Weather/cIVQMWeatherSimulator.h"
#include "VQMSim/Weather/tWeatherRecord.h"

class cITRNTerrain;
class cIVQMCity;
class cIVQMSimulator;

// The city's climate (see cIVQMWeatherSimulator). Monthly it sets the
// season's temperature, humidity and the wind's next target, and in January
// finds the sea along the city's edge; weekly it recomputes the temperature
// of a share of the cells in random order and the whole moisture map; daily
// it moves the wind toward its target during the transition month. Main
// thread only.
class cVQMWeatherSimulator
    : public cJXCountedObject<cVQMWeatherSimulator, eJXLastRelease::kShutdownThenDelete,
                              cIVQMWeatherSimulator, cIHBMessageTarget, cIHBMessageTarget2, cIHBSerializable>,
      protected tWeatherRecord
{
public:
    static constexpr uint32 kCLSID = 0x2990C1BC;
    static constexpr uint16 kRecordVersion = 2;
    static constexpr const char* kAgentName = "cVQMWeatherSimulator";

    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    static constexpr uint32 kMsgSeasonChanged = 0x6716A4E5;
    static constexpr uint32 kMsgTemperaturePassDone = 0x6716A4E6;
    static constexpr uint32 kMsgMoistureChanged = 0x09B6D58E;

    // The tuning exemplar and its values.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0x7A4A8458;
    static constexpr uint32 kTuningInstance = 0x1A2FDB6B;
    static constexpr uint32 kPropTemperaturePassWeeks = 0xA7607D70;
    static constexpr uint32 kPropSpareWeeks = 0xA7607D71;
    static constexpr uint32 kPropTemperatureRadius = 0xA7607D72;
    static constexpr uint32 kPropMeanTemperature = 0xA7607D73;
    static constexpr uint32 kPropTemperatureSeasonality = 0xA7607D74;
    static constexpr uint32 kPropTemperatureSwing = 0xA7607D75;
    static constexpr uint32 kPropSeaModerationReach = 0xA7607D76;
    static constexpr uint32 kPropSeaModeration = 0xA7607D77;
    static constexpr uint32 kPropLapseRate = 0xA7607D78;
    static constexpr uint32 kPropWindChill = 0xA7607D79;
    static constexpr uint32 kPropBaseWindSpeed = 0xA7607D86;
    static constexpr uint32 kPropBaseWindDirectionX = 0xA7607D87;
    static constexpr uint32 kPropBaseWindDirectionZ = 0xA7607D88;
    static constexpr uint32 kPropBaseHumidity = 0xA7607D7A;
    static constexpr uint32 kPropHumiditySeasonality = 0xA7607D7B;
    static constexpr uint32 kPropHumiditySwing = 0xA7607D7C;
    static constexpr uint32 kPropSlopeWindFactor = 0xA7607D7D;
    static constexpr uint32 kPropValleyWetness = 0xA7607D7E;
    static constexpr uint32 kPropValleyCurvature = 0xA7607D7F;
    static constexpr uint32 kPropSpareCount = 0xA7607D80;
    static constexpr uint32 kPropWindDeviation = 0xA7607D89;

    // Saved maps hold at most this many cells a side, as cities do.
    static constexpr int32 kMaxCityCells = 256;
    // The base moisture's range when the region gives none.
    static constexpr int32 kLowBaseMoisture = 60;
    static constexpr int32 kHighBaseMoisture = 100;
    static constexpr uint8 kWaterMoisture = 255;

    cVQMWeatherSimulator();

    // cIVQMWeatherSimulator
    bool Init() override;
    bool Shutdown() override;
    void DoPostCityInit() override;
    float CellWidthX() const override { return mfCellWidthX; }
    float CellWidthZ() const override { return mfCellWidthZ; }
    int CellCountX() const override { return mnCellCountX; }
    int CellCountZ() const override { return mnCellCountZ; }
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override;
    void CellToPosition(int cellX, int cellZ, float& x, float& z) const override;
    void CellToStandardCityCell(int cellX, int cellZ, int& x, int& z) const override;
    void StandardCityCellToCell(int x, int z, int& cellX, int& cellZ) const override;
    int32 GetCurrentSeason() const override { return (GetCurrentSeasonMonth() - 1) / 3; }
    int32 GetCurrentSeasonMonth() const override;
    void UpdateMoisture(const VQMRect<int>& rect) override;
    int32 GetMoistureValue(float x, float z) const override;
    void GetMoistureValueMapPtr(std::vector<std::vector<uint8>>*& map) override { map = &mMoistureMap; }
    int32 GetMoistureType(float x, float z) const override { return GetMoistureValue(x, z) >> 4; }
    void SetManualMoistureAddition(float x1, float z1, float x2, float z2, float value) override;
    float GetHumidity(float, float) const override { return mfBaseHumidity + (1.0f - mfBaseHumidity) * 0.5f; }
    float GetAmbientWind(float* v) const override;
    float GetWindAtCell(int, int, float* v) const override { return GetAmbientWind(v); }

    // cIHBSerializable. Read checks the record on its own terms and leaves
    // the simulator as it was when refusing it; Init sets aside a record of
    // another city's size.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // cIHBMessageTarget: window messages mean nothing here.
    bool DoMessage(cHBMessage&) override { return true; }
    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    void ReadSimulatorTunableValues();
    void GenerateMoistureVariation();
    // The catch-up of a new city: a January, then weeks until a temperature
    // pass ended.
    void DoCompleteSimulation();
    // True when a temperature pass ended during the call.
    bool DoWeeklySimulation();
    void DoMonthlySimulation(int32 month, int32 year);
    void DoDailySimulation(uint32 dayNumber);
    void SimulateCellTemperature(int32 x, int32 z);
    void WriteTemperatureValue(int32 x, int32 z, int32 value);
    // Cells x1, z1 inclusive to x2, z2 exclusive.
    void SimulateMoisture(const VQMRect<int>& cells);
    void RemoveWaterThatIsNotAtCityEdge(std::vector<cJXRect>& areas) const;
    void CalculateSeaTemperatureModeration(const std::vector<cJXRect>& areas, tBitMap& bits) const;
    void GetNewCurrentAmbientValues(int32 seasonMonth);

protected:
    virtual ~cVQMWeatherSimulator();

    void SetUpCityData();
    bool CityDataFitsCity() const;
    void StartTemperaturePass();
    void PostMessageServerMessage(uint32 type, void* object, uint32 data2, uint32 data3);
    void PostMoistureChanged();
    // The month of the year in the city's hemisphere.
    int32 SeasonMonthOf(int32 calendarMonth) const;
    // The direction the wind blows from the edge with the most water.
    tVector PrevailingWindDirection() const;
    // The prevailing direction turned by a random angle.
    tVector DeviatedWindDirection(const tVector& prevailing);
    void FindSeaModeration();

    // The record.
    static bool RecordFitsItself(const tWeatherRecord& record);

    bool mbRegistered = false;
    bool mbHaveCityData = false;
    bool mbCompleteDone = false;
    float mfWindDeviation = 0.25f;

    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIVQMSimulator> mpClock;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    cVQMDailyReseed mDailyReseed{[this](uint32 day) { mRandom.Seed(cVQMDailyReseed::SeedFor(day, kCLSID)); }};
    cVQMSimulatorLinks mLinks{this};
};
