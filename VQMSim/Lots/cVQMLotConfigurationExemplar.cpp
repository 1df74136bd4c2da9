/*
 * Moves a lot template between a stored exemplar and mFields. Load finds the exemplar, checks its
 * format and lets LoadProperties read the size, plain properties, fences, placed objects and,
 * last, the foundation. Save goes through SaveToPropertyHolder, which empties the holder and
 * writes the same properties in the current format. ForEachPlainProperty pairs property IDs with
 * fields once for both directions, and the reader and writer classes decide what is done with each
 * pair.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyFieldReader.h"
#include "VQMLib/Properties/cKZPropertyFieldWriter.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/KZResExemplarSave.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

namespace
{
// Lot templates store flags as a byte, set when non-zero.
class cLotConfigurationPropertyReader : public cKZPropertyFieldReader
{
public:
    using cKZPropertyFieldReader::cKZPropertyFieldReader;
    using cKZPropertyFieldReader::operator();

    // Declaring this overload hides the base class's operators; the using line above keeps them
    // available for the other field types. An absent property leaves the flag as it was.
    void operator()(uint32 id, bool& flag)
    {
        uint8 value = 0;
        if (cKZPropertyHelp::GetPropertyValue(Holder(), id, value))
            flag = value != 0;
    }
};

// Flags are written only when set, ID lists only when not empty.
class cLotConfigurationPropertyWriter : public cKZPropertyFieldWriter
{
public:
    using cKZPropertyFieldWriter::cKZPropertyFieldWriter;
    using cKZPropertyFieldWriter::operator();

    void operator()(uint32 id, const bool& flag)
    {
        if (flag)
            cKZPropertyHelp::SetPropertyValue(Holder(), id, uint8(1));
    }
    void operator()(uint32 id, const std::vector<uint32>& ids)
    {
        if (!ids.empty())
            cKZPropertyHelp::SetPropertyValue(Holder(), id, ids);
    }
};

// Reads the value as one byte list of two or more entries.
bool ReadLotSize(const cIKZPropertyHolder* holder, uint8 (&size)[2])
{
    std::vector<uint8> values;
    if (!cKZPropertyHelp::GetPropertyValue(holder, cVQMLotConfiguration::kPropertySize, values) ||
        values.size() < 2)
        return false;
    size[0] = values[0];
    size[1] = values[1];
    return true;
}
} // namespace

// A field added here is both loaded and saved, and the visitor's overload for the field's type
// decides how. Fields is not const because the reader assigns to its members.
template <class tVisitor> void cVQMLotConfiguration::ForEachPlainProperty(Fields& fields, tVisitor&& visit)
{
    visit(kPropertyFamilies, fields.mFamilyIDs);
    visit(kPropertyMaxSlopeBeforeFoundation, fields.mMaxSlopeBeforeFoundation);
    visit(kPropertyMaxSlope, fields.mMaxSlope);
    visit(kPropertyMinSlope, fields.mMinSlope);
    visit(kPropertyGrowthStage, fields.mGrowthStage);
    visit(kPropertyWater, fields.mbCompatibleWithWater);
    visit(kPropertyZoneTypes, fields.mZoneTypes);
    visit(kPropertyWealthTypes, fields.mWealthTypes);
    visit(kPropertyPurposeTypes, fields.mPurposeTypes);
    visit(kPropertyDoConstruction, fields.mbDoConstruction);
    visit(kPropertyRetainingWalls, fields.mRetainingWallIDs);
    visit(kPropertyRequiredRoads, fields.mRequiredRoads);
}

bool cVQMLotConfiguration::Load(const cHBPersistResourceKey& key, uint8 detailLevel)
{
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(key);
    if (!exemplar)
        return false;
    const cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
    // Runs only once the exemplar is found, so a key without one returns false with the template
    // untouched.
    Shutdown();
    cKZPropertyHelp::GetPropertyValue(holder, kPropertyName, mFields.mName);
    mFields.mID = key.instance;
    // A missing format stays 0 and is refused like a stored 0. The name and ID are set by then, so
    // false from here does not mean an unchanged template.
    uint8 format = 0;
    if (!cKZPropertyHelp::GetPropertyValue(holder, kPropertyFormat, format) || format == 0)
        return false;
    LoadProperties(holder, format, detailLevel);
    // Older formats are converted here only: the stored exemplar is left as
    // it is, since loading must not write into the game's packages.
    return true;
}

void cVQMLotConfiguration::LoadProperties(const cIKZPropertyHolder* holder, uint8 format, uint8 detailLevel)
{
    // Comes first because the lot rectangle below is computed from mSize.
    ReadLotSize(holder, mFields.mSize);
    ForEachPlainProperty(mFields, cLotConfigurationPropertyReader(holder));
    LoadFences(holder);
    // Set after the plain properties, since reading the stored value would overwrite the bit.
    mFields.mRequiredRoads |= kSouthRoad;
    ConvertPropertiesToObjectArray(holder, mFields.mObjects, format, detailLevel);
    // A cell is 16 metres a side, so a lot of 2 by 3 cells gives a rectangle from (0, 0) to (32,
    // 48).
    const VQMRect<float> lot{0.0f, 0.0f, 16.0f * mFields.mSize[0], 16.0f * mFields.mSize[1]};
    CorrectObjectPositions(mFields.mObjects, lot);
    // Added last: the conversion clears the object list, and the position correction would treat
    // this object's coordinates like any other's.
    uint32 foundationID = 0;
    if (cKZPropertyHelp::GetPropertyValue(holder, kPropertyFoundation, foundationID))
        AppendFoundationObject(foundationID);
}

void cVQMLotConfiguration::AppendFoundationObject(uint32 foundationID)
{
    // The property holds nothing but an ID, so the position and footprint get fixed values.
    // FindFoundationID takes the ID back from mFirstValue on saving.
    cVQMLotConfigurationObject foundation;
    foundation.mKind = cVQMLotConfigurationObject::kFoundation;
    foundation.mPosition[0] = 0.5f;
    foundation.mPosition[2] = 0.5f;
    foundation.mMax[0] = foundation.mMax[1] = 0.6f;
    foundation.mMin[0] = foundation.mMin[1] = 0.4f;
    foundation.mFirstValue = foundationID;
    mFields.mObjects.push_back(std::move(foundation));
}

// Fences: the count n, n fence IDs, the segment count m, then m segments of
// four words whose low bytes are x0, z0, x1, z1. A list shorter than its
// counts announce gives no fences (or no segments) rather than a guess.
void cVQMLotConfiguration::LoadFences(const cIKZPropertyHolder* holder)
{
    std::vector<uint32> words;
    if (!cKZPropertyHelp::GetPropertyValue(holder, kPropertyFences, words) || words.size() < 2)
        return;
    // Widened to 64 bits so that adding 1 to the largest count cannot wrap to 0 and pass the check
    // below.
    const uint64 fenceCount = words[0];
    const uint64 segmentCountAt = 1 + fenceCount;
    if (segmentCountAt > words.size())
        return;
    // With the words {2, 50, 51} segmentCountAt is 3, equal to the size: both IDs are taken and
    // the next test returns without segments.
    mFields.mFenceIDs.assign(words.begin() + 1, words.begin() + segmentCountAt);
    if (segmentCountAt >= words.size())
        return;
    const uint64 segmentCount = words[segmentCountAt];
    const uint64 firstSegment = segmentCountAt + 1;
    // Nine words left hold two whole segments, so a count of 3 is refused, while a count of 2
    // ignores the ninth word.
    if (segmentCount > (words.size() - firstSegment) / 4)
        return;
    for (uint64 segment = 0; segment < segmentCount; ++segment)
    {
        FenceSegment positions{};
        for (size_t corner = 0; corner < 4; ++corner)
            positions[corner] = int8(uint8(words[firstSegment + segment * 4 + corner]));
        mFields.mFenceSegments.push_back(positions);
    }
}

void cVQMLotConfiguration::SaveFences(cIKZPropertyHolder* holder) const
{
    if (mFields.mFenceIDs.empty())
        return;
    std::vector<uint32> words{uint32(mFields.mFenceIDs.size())};
    words.insert(words.end(), mFields.mFenceIDs.begin(), mFields.mFenceIDs.end());
    words.push_back(uint32(mFields.mFenceSegments.size()));
    // Negative positions are sign-extended, -1 to 0xFFFFFFFF, whose low byte LoadFences turns back
    // into -1.
    for (const FenceSegment& segment : mFields.mFenceSegments)
        for (const int8 position : segment)
            words.push_back(uint32(int32(position)));
    cKZPropertyHelp::SetPropertyValue(holder, kPropertyFences, words);
}

// The first foundation's non-zero first value, else the first ID of the
// first foundation that has IDs; 0 for none.
uint32 cVQMLotConfiguration::FindFoundationID() const
{
    // Two passes, so a later foundation with a first value of 9 wins over an earlier one that has
    // only IDs.
    for (const cVQMLotConfigurationObject& object : mFields.mObjects)
        if (object.mKind == cVQMLotConfigurationObject::kFoundation && object.mFirstValue != 0)
            return object.mFirstValue;
    for (const cVQMLotConfigurationObject& object : mFields.mObjects)
        if (object.mKind == cVQMLotConfigurationObject::kFoundation && !object.mIDs.empty())
            return object.mIDs.front();
    return 0;
}

// Not const, because ConvertObjectArrayToProperties also changes heights in mObjects.
bool cVQMLotConfiguration::SaveToPropertyHolder(cIKZPropertyHolder* holder)
{
    if (!holder)
        return false;
    // Clearing first matters because unset flags, empty lists and a missing foundation are
    // expressed by writing nothing; old values would otherwise remain.
    holder->RemoveAllProperties(false);
    cKZPropertyHelp::SetPropertyValue(holder, kPropertyExemplarType, kExemplarType);
    cKZPropertyHelp::SetPropertyValue(holder, kPropertyName, mFields.mName);
    // Loading picks the object layout by this number, so it must stay 2 or higher while
    // LotObjectToWords writes 12 fixed words.
    cKZPropertyHelp::SetPropertyValue(holder, kPropertyFormat, kCurrentFormat);
    cKZPropertyHelp::SetPropertyValue(holder, kPropertySize,
                                      std::vector<uint8>{mFields.mSize[0], mFields.mSize[1]});
    ForEachPlainProperty(mFields, cLotConfigurationPropertyWriter(holder));
    SaveFences(holder);
    if (const uint32 foundationID = FindFoundationID())
        cKZPropertyHelp::SetPropertyValue(holder, kPropertyFoundation, foundationID);
    ConvertObjectArrayToProperties(holder, mFields.mObjects);
    return true;
}

bool cVQMLotConfiguration::Save(const cHBPersistResourceKey& key, cIHBPersistDBSegment* segment)
{
    if (!WL::spRM || !segment)
        return false;
    return KZResSaveExemplar(*WL::spRM, key, *segment,
                             [this](cIKZPropertyHolder& holder) { return SaveToPropertyHolder(&holder); });
}
