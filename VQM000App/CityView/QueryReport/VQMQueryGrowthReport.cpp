/*
 * Prints what a growth attempt record holds: the tract's figures at the time, a table of outcome
 * counts, and then each build attempt with its lot sizes, candidates, chosen building and outcome.
 * WriteBuildInfo is the entry point and calls WriteOutcomeStats before it goes through the
 * attempts. Both accept a null record and then write nothing, so a caller can pass on a lookup
 * that found none. The helpers turn type, kind and outcome numbers into text and fall back to
 * neutral text for numbers they do not know.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryNumbers.h"
#include "VQM000App/CityView/QueryReport/VQMQueryReport.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"

namespace
{
constexpr const char* kPrefix = "|   ";
constexpr size_t kListedCandidates = 10;

constexpr int kOutcomeCount = cVQMTractDeveloper::kOutcomeCount;

struct tDeveloperName
{
    uint32 type;
    const char* name;
};
constexpr tDeveloperName kDeveloperNames[] = {{0x1010, "R$"},   {0x1020, "R$$"},   {0x1030, "R$$$"},
                                              {0x3110, "Cs$"},  {0x3120, "Cs$$"},  {0x3130, "Cs$$$"},
                                              {0x3320, "Co$$"}, {0x3330, "Co$$$"}, {0x4100, "Ir"},
                                              {0x4200, "Id"},   {0x4300, "Im"},    {0x4400, "Ih"}};

// A type that is not in the table gives an empty string, never null, so the result can go straight
// to a %s.
const char* DeveloperName(uint32 type)
{
    for (const tDeveloperName& entry : kDeveloperNames)
        if (entry.type == type)
            return entry.name;
    return "";
}

const char* CandidateKind(int32 kind)
{
    // The position in the table is the kind's number, so the order matters. Kind 0 and numbers
    // outside the table both print as nothing.
    constexpr const char* kKinds[] = {"", "Refurbish", "Build new", "Aggregate", "Subdivide"};
    return kind >= 0 && kind < int32(std::size(kKinds)) ? kKinds[kind] : "";
}

const cJXString& UnknownBuildingString()
{
    static const cJXString kUnknownBuildingString("unknown building");
    return kUnknownBuildingString;
}

void WriteDate(const char* format, uint32 dayNumber)
{
    cJXString date;
    cJXDate::FormatDateString(date, dayNumber, 0);
    VQMQueryReport::QueryDebugOutput(format, date.ToChar());
}

void WriteCandidates(const cVQMTractDeveloper::BuildAttemptRecord& attempt)
{
    using VQMQueryReport::QueryDebugOutput;
    QueryDebugOutput("|     Candidates (in order of preference):\n");
    // Stops after the first ten in stored order; with 12 candidates, ten are listed and the line
    // of dots below stands for the other two.
    for (size_t i = 0; i < attempt.mCandidates.size() && i < kListedCandidates; ++i)
    {
        const cVQMTractDeveloper::CandidateLot& lot = attempt.mCandidates[i];
        QueryDebugOutput("|       %s", CandidateKind(lot.mKind));
        QueryDebugOutput(" (%d, %d) %dx%d, existing capacity %d (+ %d abandoned), score:%d\n", lot.mX, lot.mZ,
                         lot.mSizeX, lot.mSizeZ, lot.mExistingCapacity, lot.mAbandonedCapacity,
                         VQMQueryTruncate<int32>(lot.mScore));
    }
    if (attempt.mCandidates.size() > kListedCandidates)
        QueryDebugOutput("|       ...\n");
}

void WriteSelection(const cVQMTractDeveloper::BuildAttemptRecord& attempt)
{
    cIVQMBuildingDevelopmentSimulator* development = WL::spBuildingDevelopmentSim;
    // This is a copy, so the assignment below replaces the local name and leaves the shared
    // fallback string as it is. The fallback and capacity 0 are printed when no building was
    // chosen or there is no development simulator.
    cJXString name(UnknownBuildingString());
    int32 capacity = 0;
    if (attempt.mChosenBuildingType != 0 && development)
    {
        name = development->GetBuildingName(attempt.mChosenBuildingType);
        capacity = development->GetBuildingProfile(attempt.mChosenBuildingType).mCapacity;
    }
    VQMQueryReport::QueryDebugOutput("|     Want building capacity [%d, %d]. Selected %s (capacity %d)\n",
                                     attempt.mWantedCapacityMin, attempt.mWantedCapacityMax, name.ToChar(),
                                     capacity);
}

void WriteBuildAttempt(const cVQMTractDeveloper::BuildAttemptRecord& attempt)
{
    using VQMQueryReport::QueryDebugOutput;
    QueryDebugOutput("|   \n");
    QueryDebugOutput("|   Build attempt (%s):\n", attempt.mbNotFussy ? "not fussy" : "fussy");
    QueryDebugOutput("|     Lot sizes:");
    for (const cIVQMLotConfiguration* configuration : attempt.mPossibleConfigurations)
    {
        uint32 x = 0;
        uint32 z = 0;
        // A null configuration still takes its place in the list and prints as 0x0.
        if (configuration)
            configuration->GetSize(x, z);
        QueryDebugOutput(" %dx%d", int32(x), int32(z));
    }
    QueryDebugOutput("\n");
    WriteCandidates(attempt);
    WriteSelection(attempt);
    cJXString outcome;
    VQMQueryReport::OutcomeString(int(attempt.mOutcome), outcome);
    QueryDebugOutput("|     Outcome: %s\n", outcome.ToChar());
}
} // namespace

namespace VQMQueryReport
{
// A code out of range leaves out untouched, so the caller's string should start with what it wants
// printed then; WriteBuildAttempt passes an empty one.
void OutcomeString(int code, cJXString& out)
{
    if (code >= 0 && code < kOutcomeCount)
        out = cVQMTractDeveloper::GetOutcomeText(uint32(code));
}

void WriteOutcomeStats(const GrowthAttemptRecord* record)
{
    if (!record)
        return;
    QueryDebugOutput("%s\n", kPrefix);
    // The names here must match the columns of mOutcomeStats in number and order. Each takes seven
    // characters with its space, the width that both "%6d " and the dotted filler print below, so
    // changing one width breaks the alignment.
    QueryDebugOutput(
        "%s%33s _Grow_ _TOA__ _LPLC_ _LCLE_ _LCLA_ _LCLS_ _Bld__ _ILCS_ _ILS__ _IAL__ __PB__ _ILCC_ "
        "_IBC__\n",
        kPrefix, "");
    for (int code = 0; code < kOutcomeCount; ++code)
    {
        QueryDebugOutput("%s%33s ", kPrefix, cVQMTractDeveloper::GetOutcomeText(uint32(code)));
        // The data is stored column first, so each printed row picks the same outcome code out of
        // every column.
        for (const auto& column : record->mOutcomeStats)
        {
            const int32 count = column[size_t(code)];
            if (count != 0)
                QueryDebugOutput("%6d ", count);
            else
                QueryDebugOutput("     . ");
        }
        QueryDebugOutput("\n");
    }
}

void WriteBuildInfo(const GrowthAttemptRecord* record)
{
    if (!record)
        return;
    WriteDate("|   Sim date %s\n", record->mDayNumber);
    cIVQMGrowthDeveloper* developer = record->mpDeveloper;
    // A record without a developer prints an empty type, and the rest of the record is still
    // written.
    QueryDebugOutput("|   Developer type %s\n", developer ? DeveloperName(developer->GetSubType()) : "");
    QueryDebugOutput("|   Tract (%d, %d)\n", record->mTractX, record->mTractZ);
    QueryDebugOutput("|   Population:             %d\n", record->mPopulation);
    QueryDebugOutput("|   Existing capacity:      %d\n", record->mExistingCapacity);
    QueryDebugOutput("|   Maximum capacity:       %d\n", record->mMaxCapacity);
    QueryDebugOutput("|   Desirability:           %d\n", record->mDesirability);
    QueryDebugOutput("|   Construction Resources: %d\n", record->mFreeConstructionResources);
    WriteOutcomeStats(record);
    for (const cVQMTractDeveloper::BuildAttemptRecord& attempt : record->mBuildAttempts)
        WriteBuildAttempt(attempt);
}
} // namespace VQMQueryReport
