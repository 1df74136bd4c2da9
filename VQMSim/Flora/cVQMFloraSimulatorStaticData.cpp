// The flora types every city shares: read from the flora exemplars, kept in
// the class's tables for the program's life, and the queries over them.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Flora/cIVQMFloraTypeFilter.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"
#include "VQMSim/Simulator/VQMExemplarsOfType.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
// The default table scores 0.6 over the middle bands and moisture types.
constexpr uint8 kDefaultFloraTableScore = 0x99;
// Both ends are included, so the default score covers indexes 5 to 12, eight bands by eight
// moisture types; every other entry of a default table is 0.
constexpr size_t kFirstDefaultFloraIndex = 5;
constexpr size_t kLastDefaultFloraIndex = 12;
constexpr uint32 kDefaultFloraFlags = cVQMStaticFloraData::kFlagHardy | cVQMStaticFloraData::kFlagToolOnly;

bool InDefaultFloraBand(size_t index)
{
    return index >= kFirstDefaultFloraIndex && index <= kLastDefaultFloraIndex;
}

bool FloraStaticShutdownCallback(void*)
{
    cVQMFloraSimulator::StaticShutdown();
    return true;
}
} // namespace

// The callback given here calls StaticShutdown, which empties the tables and then tells this
// object that the work is finished.
cVQMStaticShutdown cVQMFloraSimulator::sStatics(&FloraStaticShutdownCallback);

cJXAutoRefCount<cVQMStaticFloraData> cVQMFloraSimulator::MakeDefaultStaticFloraData(uint32 floraType)
{
    // The result serves as the starting point for every exemplar read, so whatever an exemplar
    // leaves out keeps these values.
    cJXAutoRefCount<cVQMStaticFloraData> data(new cVQMStaticFloraData());
    data->mFloraType = floraType;
    data->mFlags = kDefaultFloraFlags;
    for (size_t band = 0; band < cVQMStaticFloraData::kHeightBands; ++band)
        for (size_t moisture = 0; moisture < cVQMStaticFloraData::kMoistureTypes; ++moisture)
            data->mPropagationTable[band][moisture] =
                InDefaultFloraBand(band) && InDefaultFloraBand(moisture) ? kDefaultFloraTableScore : 0;
    return data;
}

cJXAutoRefCount<cVQMStaticFloraData> cVQMFloraSimulator::ReadStaticFloraData(cIKZResExemplar* exemplar)
{
    // No exemplar, or one without properties, gives null, which callers take as no type to
    // register.
    const cIKZPropertyHolder* holder = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!holder)
        return nullptr;
    // An exemplar that gives no ID ends up as type 0, the value the placement code uses for no
    // type.
    uint32 floraType = 0;
    cKZPropertyHelp::GetPropertyValue(holder, kPropExemplarID, floraType);
    cJXAutoRefCount<cVQMStaticFloraData> data = MakeDefaultStaticFloraData(floraType);
    // The record keeps hold of the exemplar it was read from.
    data->mpExemplar = exemplar;
    cKZPropertyHelp::GetPropertyValue(holder, kPropNextClusterType, data->mNextClusterType);
    // Presence alone makes the type aquatic; the property's value is not read.
    data->mbAquatic = holder->GetProperty(kPropAquatic) != nullptr;
    ReadParameters(holder, *data);
    ReadFiniteProperty(holder, kPropClusterRadius, data->mClusterRadius);
    ReadFiniteProperty(holder, kPropClusterHeightRange, data->mClusterHeightRange);
    ReadPropagationTable(holder, *data);
    cKZPropertyHelp::GetPropertyValue(holder, kPropStored, data->mStored);
    cKZPropertyHelp::GetPropertyValue(holder, kPropFamilies, data->mFamilies);
    cKZPropertyHelp::GetPropertyValue(holder, kPropCost, data->mCost);
    ReadFlags(holder, *data);
    return data;
}

void cVQMFloraSimulator::ReadParameters(const cIKZPropertyHolder* holder, cVQMStaticFloraData& data)
{
    std::vector<float> values;
    if (!cKZPropertyHelp::GetPropertyValue(holder, kPropParameters, values))
        return;
    // The order of these pointers is the order of the values in the exemplar's array, so moving
    // one changes the meaning of existing data. An array of eight values sets everything up to
    // mMaxSlope and leaves the last six at their defaults.
    float* const fields[kParameterCount] = {&data.mMaturityAge,         &data.mMinSeedingAge,
                                            &data.mSeedingInterval,     &data.mSeedsPerSeeding,
                                            &data.mSeedingRadius,       &data.mLifespanA,
                                            &data.mLifespanB,           &data.mMaxSlope,
                                            &data.mMinPropagationScore, &data.mSeedingSuccessFactor,
                                            &data.mHalfWidth,           &data.mFootprintRadius,
                                            &data.mClearanceRadius,     &data.mHeight};
    // A short array sets what it holds; the rest keep their defaults, as do
    // values that are no numbers.
    for (size_t index = 0; index < std::min(values.size(), kParameterCount); ++index)
        ReadFiniteValue(values[index], *fields[index]);
}

void cVQMFloraSimulator::ReadFiniteValue(float value, float& field)
{
    // Sizes and radii reach the occupant manager's cell arithmetic.
    if (std::isfinite(value))
        field = value;
}

void cVQMFloraSimulator::ReadFiniteProperty(const cIKZPropertyHolder* holder, uint32 id, float& field)
{
    // The value goes through a local so that a NaN or infinity from the exemplar cannot overwrite
    // the default.
    float value = 0.0f;
    if (cKZPropertyHelp::GetPropertyValue(holder, id, value))
        ReadFiniteValue(value, field);
}

void cVQMFloraSimulator::ReadPropagationTable(const cIKZPropertyHolder* holder, cVQMStaticFloraData& data)
{
    std::vector<float> values;
    if (!cKZPropertyHelp::GetPropertyValue(holder, kPropPropagationTable, values))
        return;
    // The values run band by band: the first kMoistureTypes of them fill band 0, the next ones
    // band 1. A score of 1.0 is stored as 255, which GetPropagationScoreForFlora turns back into
    // 1.0. Surplus values are ignored, and a short array leaves the remaining entries at their
    // defaults.
    for (size_t index = 0; index < std::min(values.size(), kTableValueCount); ++index)
        data.mPropagationTable[index / cVQMStaticFloraData::kMoistureTypes]
                              [index % cVQMStaticFloraData::kMoistureTypes] =
            VQMSimNumbers::Truncate<uint8>(values[index] * 255.0f);
}

void cVQMFloraSimulator::ReadFlags(const cIKZPropertyHolder* holder, cVQMStaticFloraData& data)
{
    // Such a type is passed over by GetBestFloraTypeForLocation but can still be planted when
    // asked for by its number.
    bool neverChosen = false;
    if (cKZPropertyHelp::GetPropertyValue(holder, kPropNeverChosen, neverChosen) && neverChosen)
        data.mFlags |= cVQMStaticFloraData::kFlagNeverChosen;
    bool toolOnly = false;
    if (cKZPropertyHelp::GetPropertyValue(holder, kPropToolOnly, toolOnly))
        data.mFlags &= toolOnly ? ~cVQMStaticFloraData::kFlagToolOnly : ~cVQMStaticFloraData::kFlagHardy;
}

bool cVQMFloraSimulator::StaticInit()
{
    // The tables are filled only when Start agrees; otherwise they stay as they are and the caller
    // gets false.
    if (!sStatics.Start())
        return false;
    LoadAllStandardFloraTypes();
    return true;
}

void cVQMFloraSimulator::StaticShutdown()
{
    ForgetAllFloraTypes();
    sStatics.Finish();
}

void cVQMFloraSimulator::ForgetAllFloraTypes()
{
    // This gives back the reference RegisterStaticFloraData took for each record. It has to happen
    // before the clear, which would lose the pointers. All three tables are emptied together
    // because registration fills them together.
    for (auto& [floraType, data] : mStaticFloraDataMap)
        data->Release();
    mStaticFloraDataMap.clear();
    mFloraTypeArray.clear();
    mFloraFamilyMap.clear();
}

void cVQMFloraSimulator::LoadAllStandardFloraTypes()
{
    VQMForEachExemplarOfType(kFloraExemplarType,
                             [](const cHBPersistResourceKey& key, cIKZPropertyHolder*)
                             {
                                 // The exemplar is loaded again by its key because the record
                                 // keeps the exemplar itself, not just the property holder passed
                                 // in.
                                 cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(key);
                                 cJXAutoRefCount<cVQMStaticFloraData> data = ReadStaticFloraData(exemplar);
                                 // A record that cannot be read is skipped. If two exemplars carry
                                 // the same ID, the first one registered stays.
                                 if (data)
                                     RegisterStaticFloraData(data);
                             });
}

void cVQMFloraSimulator::PostFloraTypesUpdated()
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(kMsgFloraTypesUpdated);
    // The cast fixes which base the untyped pointer refers to; a receiver must turn it back into
    // cIVQMFloraSimulator and nothing else, as another base may lie at a different address.
    message->SetVoid1(static_cast<cIVQMFloraSimulator*>(this));
    message->SetIHBUnknown(static_cast<cIVQMFloraSimulator*>(this));
    message->SetData2(mStaticFloraDataMap.size());
    server->MessagePost(message, false);
}

void cVQMFloraSimulator::ReloadFloraTypes(uint32 changedInstance)
{
    // Only a change to a type already in the table causes a reload. Everything is rebuilt rather
    // than the one record, because the families and seed types tie records together.
    if (mStaticFloraDataMap.count(changedInstance))
    {
        // Plants keep their own reference to the records they were given.
        ForgetAllFloraTypes();
        LoadAllStandardFloraTypes();
        PostFloraTypesUpdated();
    }
    // This test stands apart from the one above, so a tuning change is picked up without touching
    // the type tables.
    if (changedInstance == kTuningInstance)
        ReadSimulatorTunableValues();
}

bool cVQMFloraSimulator::AddStaticFloraData(cVQMStaticFloraData* data)
{
    return data && RegisterStaticFloraData(data);
}

bool cVQMFloraSimulator::RegisterStaticFloraData(cVQMStaticFloraData* data)
{
    const uint32 floraType = data->mFloraType;
    // A type that is already known is refused before any reference is taken or other table
    // changed, so the first record stays and the counts remain balanced.
    if (!mStaticFloraDataMap.emplace(floraType, data).second)
        return false;
    // This is the map's own reference; ForgetAllFloraTypes gives it back.
    data->AddRef();
    mFloraTypeArray.push_back(floraType);
    for (uint32 family : data->mFamilies)
        mFloraFamilyMap[family].push_back(floraType);
    // Each type starts out seeding itself. If 12, then 11 (next 12), then 10 (next 11) are
    // registered, adding 11 makes 12 seed 11, and adding 10 makes both 11 and 12 seed 10.
    data->mSeedType = floraType;
    PassOnSeedType(*data);
    return true;
}

void cVQMFloraSimulator::PassOnSeedType(const cVQMStaticFloraData& added)
{
    // A cluster type seeds the base type it grows from, when that base type
    // is known by the time the cluster type is.
    for (auto& [floraType, data] : mStaticFloraDataMap)
        if (data->mSeedType == added.mNextClusterType)
            data->mSeedType = added.mFloraType;
}

bool cVQMFloraSimulator::AddStaticFloraData(const cHBPersistResourceKey& key, cIKZResExemplar* exemplar)
{
    // The key is used only when no exemplar is handed in. A failed load ends as false through the
    // null record.
    cJXAutoRefCount<cIKZResExemplar> loaded =
        exemplar ? cJXAutoRefCount<cIKZResExemplar>(exemplar) : VQMLoadExemplar(key);
    cJXAutoRefCount<cVQMStaticFloraData> data = ReadStaticFloraData(loaded);
    return data && RegisterStaticFloraData(data);
}

cVQMStaticFloraData* cVQMFloraSimulator::GetStaticFloraData(uint32 floraType) const
{
    const auto found = mStaticFloraDataMap.find(floraType);
    // The pointer is borrowed from the table. A reload drops the table's reference, so whoever
    // keeps the pointer longer must add one.
    return found == mStaticFloraDataMap.end() ? nullptr : found->second;
}

void cVQMFloraSimulator::GetAllFloraTypes(uint32* types, uint32& count)
{
    // Callers ask twice: with no array they learn the number of types, then they pass an array
    // with its capacity in count. With 40 types, a capacity of 16 copies 16 and a capacity of 100
    // sets count to 40.
    if (!types)
    {
        count = uint32(mFloraTypeArray.size());
        return;
    }
    count = std::min(count, uint32(mFloraTypeArray.size()));
    std::copy_n(mFloraTypeArray.begin(), count, types);
}

void cVQMFloraSimulator::GetAllFloraTypes(std::vector<uint32>& types)
{
    types = mFloraTypeArray;
}

void cVQMFloraSimulator::GetAllFloraFamilyTypes(std::vector<uint32>& families)
{
    families.clear();
    for (const auto& [family, types] : mFloraFamilyMap)
        families.push_back(family);
}

bool cVQMFloraSimulator::IsFloraTypeValid(uint32 floraType)
{
    return GetStaticFloraData(floraType) != nullptr;
}

bool cVQMFloraSimulator::IsFloraFamilyTypeValid(uint32 family)
{
    // A single flora type is accepted as well as a family, though GetFloraTypesByFamily looks only
    // among the families.
    return mFloraFamilyMap.count(family) != 0 || IsFloraTypeValid(family);
}

uint32 cVQMFloraSimulator::GetFloraTypesByFilter(std::set<uint32>& types, cIVQMFloraTypeFilter* filter)
{
    uint32 accepted = 0;
    // Without a filter every type is accepted. The set is added to, not cleared, and the count
    // includes types it already held.
    for (const auto& [floraType, data] : mStaticFloraDataMap)
        if (!filter || filter->IsFloraTypeIncluded(floraType))
        {
            types.insert(floraType);
            ++accepted;
        }
    return accepted;
}

void cVQMFloraSimulator::GetFloraTypesByFamily(std::set<uint32>& types, uint32 family)
{
    const auto found = mFloraFamilyMap.find(family);
    // An unknown family adds nothing and leaves the caller's set as it was.
    if (found != mFloraFamilyMap.end())
        types.insert(found->second.begin(), found->second.end());
}
