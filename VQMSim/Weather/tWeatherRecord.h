#pragma once
#include "HBFrame/Jaxell/Memory/RandomIterator.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "VQMLib/Utility/VQMPoint.h"

#include <vector>

// Everything the weather simulator saves, with its constructed values, so
// that a read fills a copy that the simulator adopts only when it is whole.
// ForEachField walks the fields in record order for both directions.
struct tWeatherRecord
{
    using tByteMap = std::vector<std::vector<uint8>>;
    using tBitMap = std::vector<std::vector<bool>>;
    using tVector = VQMPoint<float>;

    int32 mnCellCountX = 0;
    int32 mnCellCountZ = 0;
    float mfCellWidthX = 16.0f;
    float mfCellWidthZ = 16.0f;
    float mfInvCellWidthX = 0.0625f;
    float mfInvCellWidthZ = 0.0625f;
    float mfCitySizeX = 1.0f;
    float mfCitySizeZ = 1.0f;
    int32 mnSubcellsX = 1;
    int32 mnSubcellsZ = 1;
    int32 mnTemperaturePassWeeks = 8;
    int32 mnSpareWeeks = 8;
    int32 mnTemperatureRadius = 1;
    int32 mnCurrentSeason = -1;
    float mfMeanTemperature = 24.0f;
    float mfTemperatureSeasonality = 0.5f;
    float mfTemperatureSwing = 0.5f;
    float mfCurrentTemperature = 20.0f;
    tByteMap mTemperatureMap;
    tBitMap mSeaModeratedCells;
    // Cell rectangles with exclusive right and bottom ends.
    std::vector<cJXRect> mWaterAreas;
    RandomIterator mTemperatureWalk;
    int32 mnCellsPerWeek = 1;
    int32 mnSeaModerationReach = 6;
    float mfSeaModeration = 0.95f;
    float mfLapseRate = 0.0035f;
    float mfWindChill = 0.25f;
    tByteMap mMoistureMap;
    tByteMap mMoistureVariation;
    float mfCurrentHumidity = 0.5f;
    float mfBaseHumidity = 0.5f;
    float mfHumiditySeasonality = 0.5f;
    float mfHumiditySwing = 0.4f;
    float mfSlopeWindFactor = 128.0f;
    float mfValleyWetness = 0.12f;
    float mfValleyCurvature = 4.0f;
    uint32 mnSpareCount = 64;
    float mfBaseWindSpeed = 3.0f;
    tVector mBaseWindDirection{0.0f, 1.0f};
    float mfWindSpeed = 3.0f;
    tVector mWindDirection{1.0f, 0.0f};
    float mfStartWindSpeed = 3.0f;
    tVector mStartWindDirection{1.0f, 0.0f};
    float mfTargetWindSpeed = 3.0f;
    tVector mTargetWindDirection{1.0f, 0.0f};
    cJXRandom mRandom;
    int32 mnWindMonth = -1;

    // Versions before this one hold wind records and two maps that nothing
    // reads any more, between the winds and the generator.
    static constexpr uint16 kFirstVersionWithoutExtras = 2;

    // Calls visit on each field in record order (and visit.Extras() where an
    // older record holds its extras); false as soon as one call is.
    template <class tSelf, class tVisitor>
    static bool ForEachField(tSelf& self, tVisitor& visit, uint16 version)
    {
        return visit(self.mnCellCountX) && visit(self.mnCellCountZ) && visit(self.mfCellWidthX) &&
               visit(self.mfCellWidthZ) && visit(self.mfInvCellWidthX) && visit(self.mfInvCellWidthZ) &&
               visit(self.mfCitySizeX) && visit(self.mfCitySizeZ) && visit(self.mnSubcellsX) &&
               visit(self.mnSubcellsZ) && visit(self.mnTemperaturePassWeeks) && visit(self.mnSpareWeeks) &&
               visit(self.mnTemperatureRadius) && visit(self.mnCurrentSeason) &&
               visit(self.mfMeanTemperature) && visit(self.mfTemperatureSeasonality) &&
               visit(self.mfTemperatureSwing) && visit(self.mfCurrentTemperature) &&
               visit(self.mTemperatureMap) && visit(self.mSeaModeratedCells) && visit(self.mWaterAreas) &&
               visit(self.mTemperatureWalk) && visit(self.mnCellsPerWeek) &&
               visit(self.mnSeaModerationReach) && visit(self.mfSeaModeration) && visit(self.mfLapseRate) &&
               visit(self.mfWindChill) && visit(self.mMoistureMap) && visit(self.mMoistureVariation) &&
               visit(self.mfCurrentHumidity) && visit(self.mfBaseHumidity) &&
               visit(self.mfHumiditySeasonality) && visit(self.mfHumiditySwing) &&
               visit(self.mfSlopeWindFactor) && visit(self.mfValleyWetness) &&
               visit(self.mfValleyCurvature) && visit(self.mnSpareCount) && visit(self.mfBaseWindSpeed) &&
               visit(self.mBaseWindDirection) && visit(self.mfWindSpeed) && visit(self.mWindDirection) &&
               visit(self.mfStartWindSpeed) && visit(self.mStartWindDirection) &&
               visit(self.mfTargetWindSpeed) && visit(self.mTargetWindDirection) &&
               (version >= kFirstVersionWithoutExtras || visit.Extras()) && visit(self.mRandom) &&
               visit(self.mnWindMonth);
    }
};
