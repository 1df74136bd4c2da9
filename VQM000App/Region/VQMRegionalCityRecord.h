#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Utility/VQMPercentage.h"

#include <array>
#include <map>
#include <vector>

class cIHBIStream;
class cIHBOStream;

// What a regional city's record holds: everything the region keeps of a city
// without loading it. Positions and sizes are in region tiles.
struct VQMRegionalCityRecord
{
    static constexpr uint16 kVersion = 13;
    static constexpr uint32 kTaxRateCount = 12;
    static constexpr float kDefaultTaxRate = 7.0f;
    // The difficulty of a founded city whose record predates the field.
    static constexpr int32 kOldRecordDifficulty = 2;

    struct CommodityStats
    {
        double mProduced = 0.0;
        double mDemanded = 0.0;
        double mExported = 0.0;
        double mImported = 0.0;
        double mCostPerUnit = 0.0;
    };
    // An edge connection that the city on the other side added or took away
    // while this one was closed, in this city's own cells.
    struct ConnectionChange
    {
        uint32 mType = 0;
        int32 mX = 0;
        int32 mZ = 0;
        bool mbAdd = false;
    };
    using tPopulations = std::map<uint32, int32>;
    using tPoints = std::map<uint32, std::vector<cIVQMRegionalCity::PointOfInterest>>;

    VQMRegionalCityRecord();

    int32 mX = 0;
    int32 mY = 0;
    int32 mWidth = 1;
    int32 mHeight = 1;
    int32 mPopulation = 0;
    int32 mCommercialJobs = 0;
    int32 mIndustrialJobs = 0;
    VQMPercentage mWorkforce{0.5f};
    int8 mMayorRating = 0;
    int32 mDifficultyLevel = 0;
    bool mbMoved = false;
    uint32 mSerialNumber = 0;
    int32 mOriginalLanguage = 0;
    int32 mOriginalCountry = 0;
    int32 mLastLanguage = 0;
    int32 mLastCountry = 0;
    uint32 mBirthDate = 0;
    bool mbEstablished = false;
    cJXString mCityName;
    cJXString mReservedText1;
    cJXString mMayorName;
    cJXString mReservedText2;
    cJXString mUtilityAdvisorName;
    cJXString mCityDescription;
    cJXString mReservedText3;
    float mWorldX = 0.0f;
    float mWorldZ = 0.0f;
    float mWorldBaseElevation = 0.0f;
    int32 mTutorial = -1;
    tPopulations mPopulations;
    tPopulations mExtrapolatedPopulations;
    tPopulations mPotentialPopulations;
    std::array<float, kTaxRateCount> mTaxRates;
    cIVQMRegionalCity::tConnectionList mConnections;
    std::vector<ConnectionChange> mConnectionChanges;
    double mBudget = 0.0;
    double mIncome = 0.0;
    std::map<int32, CommodityStats> mCommodities;
    cIVQMRegionalCity::tDealList mDeals;
    cIVQMRegionalCity::tDealList mLocalDeals;
    tPoints mPointsOfInterest;
};

// The record, version 13, little-endian; false on a stream error.
bool VQMWriteRegionalCityRecord(cIHBOStream& stream, const VQMRegionalCityRecord& record);
// Reads any version up to 13 over record, which holds the defaults for what
// older versions lack. Both deal lists land in the deals, each deal marked
// not live. False on a later version, a count the record cannot hold or a
// stream error; record is then half read and must be thrown away.
bool VQMReadRegionalCityRecord(cIHBIStream& stream, VQMRegionalCityRecord& record);
