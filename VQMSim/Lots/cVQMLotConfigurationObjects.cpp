/*
 * Converts a template's placed objects between the list in memory and one word-list property per
 * object. Reading walks the property IDs upwards, unpacks the words in the layout of the format
 * and drops objects the detail level excludes; writing numbers the objects afresh and uses the
 * 12-word layout alone. Coordinates are stored as signed fixed point. Objects from format 1 take
 * their instance from a counter shared by all templates, and CorrectObjectPositions moves stray
 * objects back inside the lot.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <cmath>
#include <limits>

namespace
{
// Word positions of an object property.
enum LotObjectWord : size_t
{
    kWordKind = 0,
    kWordFlags = 1,
    kWordOrientation = 2,
    kWordPosition = 3,
    kWordMin = 6,
    kWordMax = 8,
    kWordFirstValue = 10,
    kWordInstance = 11,
    // Format 1 has no instance, so its IDs start where the instance stands.
    kFormat1WordCount = 11,
    kFormat2WordCount = 12,
};

// Shares the orientation word, whose low byte is the orientation itself, so a mirrored half turn
// is 0x80000002.
constexpr uint32 kMirroredBit = 0x80000000u;

uint32 sLastObjectInstance = 0;
bool sbObjectInstancesStarted = false;

// Indexes the words without a length test: the caller makes sure there are 11 for format 1, or 12
// from format 2 on. Words after those are the IDs, none if the list ends there.
cVQMLotConfigurationObject LotObjectFromWords(const std::vector<uint32>& words, uint8 format)
{
    cVQMLotConfigurationObject object;
    object.mKind = uint8(words[kWordKind]);
    object.mFlags = uint8(words[kWordFlags]);
    object.mOrientation = uint8(words[kWordOrientation]);
    object.mMirrored = (words[kWordOrientation] & kMirroredBit) ? 1 : 0;
    for (size_t axis = 0; axis < 3; ++axis)
        object.mPosition[axis] = cVQMLotConfiguration::FixedToFloat(words[kWordPosition + axis]);
    for (size_t axis = 0; axis < 2; ++axis)
    {
        object.mMin[axis] = cVQMLotConfiguration::FixedToFloat(words[kWordMin + axis]);
        object.mMax[axis] = cVQMLotConfiguration::FixedToFloat(words[kWordMax + axis]);
    }
    object.mFirstValue = words[kWordFirstValue];
    size_t firstID = kFormat1WordCount;
    if (format >= 2)
    {
        object.mObjectInstance = words[kWordInstance];
        firstID = kFormat2WordCount;
    }
    else
        object.mObjectInstance = cVQMLotConfiguration::NextObjectInstance();
    object.mIDs.assign(words.begin() + firstID, words.end());
    return object;
}

std::vector<uint32> LotObjectToWords(const cVQMLotConfigurationObject& object)
{
    std::vector<uint32> words(kFormat2WordCount);
    words[kWordKind] = object.mKind;
    words[kWordFlags] = object.mFlags;
    words[kWordOrientation] = object.mOrientation | (object.mMirrored ? kMirroredBit : 0);
    for (size_t axis = 0; axis < 3; ++axis)
        words[kWordPosition + axis] = cVQMLotConfiguration::FloatToFixed(object.mPosition[axis]);
    words[kWordMin] = cVQMLotConfiguration::FloatToFixed(object.mMin[0]);
    words[kWordMin + 1] = cVQMLotConfiguration::FloatToFixed(object.mMin[1]);
    words[kWordMax] = cVQMLotConfiguration::FloatToFixed(object.mMax[0]);
    words[kWordMax + 1] = cVQMLotConfiguration::FloatToFixed(object.mMax[1]);
    words[kWordFirstValue] = object.mFirstValue;
    words[kWordInstance] = object.mObjectInstance;
    words.insert(words.end(), object.mIDs.begin(), object.mIDs.end());
    return words;
}

bool IsLotObjectKept(const cVQMLotConfigurationObject& object, uint8 detailLevel)
{
    // Level 2 gives a limit of 32 and keeps the flag values 0x00 and 0x10; level 4 or more keeps
    // all, level 0 nothing but buildings. The product is an int, so it does not wrap at 256.
    return object.mKind == cVQMLotConfigurationObject::kBuilding ||
           (object.mFlags & cVQMLotConfigurationObject::kDetailLevelMask) < detailLevel * 16;
}

// How far a coordinate must move to lie within [low, high]; 0 when it does.
float LotObjectShiftInto(float value, float low, float high)
{
    if (value < low)
        return low - value;
    if (value > high)
        return high - value;
    return 0.0f;
}
} // namespace

float cVQMLotConfiguration::FixedToFloat(uint32 word)
{
    // The int32 cast keeps negatives negative: 0x00018000 gives 1.5 and 0xFFFF8000 gives -0.5.
    return float(double(int32(word)) / 65536.0);
}

uint32 cVQMLotConfiguration::FloatToFixed(float value)
{
    // Truncates toward zero: 0.6f scales to about 39321.6 and is stored as 39321.
    const double scaled = std::trunc(double(value) * 65536.0);
    // Beyond the word's range (or not a number) the value cannot be stored;
    // hold it at the nearest end rather than let the conversion wrap.
    if (!(scaled >= double(std::numeric_limits<int32>::min())))
        return std::isnan(scaled) ? 0 : uint32(std::numeric_limits<int32>::min());
    // 32768.0 scales to 2147483648, one past the largest int32, and is stored as 0x7FFFFFFF.
    if (scaled > double(std::numeric_limits<int32>::max()))
        return uint32(std::numeric_limits<int32>::max());
    return uint32(int32(scaled));
}

uint32 cVQMLotConfiguration::NextObjectInstance()
{
    if (!sbObjectInstancesStarted)
    {
        cIHBCOM* registry = ZADID();
        uint32 start = 0;
        if (registry && registry->CreateGuid(&start))
            sLastObjectInstance = start;
        // Set even when no start was obtained, so the registry is asked once until
        // ForgetObjectInstances; the count then runs 1, 2, 3.
        sbObjectInstancesStarted = true;
    }
    return ++sLastObjectInstance;
}

void cVQMLotConfiguration::ForgetObjectInstances()
{
    sbObjectInstancesStarted = false;
    sLastObjectInstance = 0;
}

void cVQMLotConfiguration::ConvertPropertiesToObjectArray(const cIKZPropertyHolder* holder,
                                                          std::vector<cVQMLotConfigurationObject>& objects,
                                                          uint8 format, uint8 detailLevel)
{
    objects.clear();
    const size_t fixedWords = format >= 2 ? kFormat2WordCount : kFormat1WordCount;
    // The first missing ID ends the walk, so stored objects must be numbered without gaps. A
    // property that is present but too short is merely skipped.
    for (uint32 id = kPropertyFirstObject; id < kPropertyObjectEnd && holder->HasProperty(id); ++id)
    {
        std::vector<uint32> words;
        if (!cKZPropertyHelp::GetPropertyValue(holder, id, words) || words.size() < fixedWords)
            continue;
        cVQMLotConfigurationObject object = LotObjectFromWords(words, format);
        // What is dropped here is also absent from the list that a later save writes.
        if (IsLotObjectKept(object, detailLevel))
            objects.push_back(std::move(object));
    }
}

void cVQMLotConfiguration::ConvertObjectArrayToProperties(cIKZPropertyHolder* holder,
                                                          std::vector<cVQMLotConfigurationObject>& objects)
{
    uint32 id = kPropertyFirstObject;
    for (cVQMLotConfigurationObject& object : objects)
    {
        // This edits the caller's list: any object other than a prop at height 0 or above gets
        // height 0, even one that is then not written.
        const bool raisedProp =
            object.mKind == cVQMLotConfigurationObject::kProp && object.mPosition[1] >= 0.0f;
        if (!raisedProp)
            object.mPosition[1] = 0.0f;
        // The foundation has a property of its own. Skipped objects use up no ID, which keeps the
        // numbering free of gaps for reading.
        if (object.mKind == cVQMLotConfigurationObject::kFoundation || id >= kPropertyObjectEnd)
            continue;
        cKZPropertyHelp::SetPropertyValue(holder, id++, LotObjectToWords(object));
    }
}

// The position alone is tested; the footprint moves with it and keeps its size, so it may still
// overhang the edge. For a lot starting at 0, an object at x = -2 shifts by 2 + kEdgeInset, and
// its footprint from -4 to 0 becomes kEdgeInset - 2 to kEdgeInset + 2. Returns whether any object
// moved.
bool cVQMLotConfiguration::CorrectObjectPositions(std::vector<cVQMLotConfigurationObject>& objects,
                                                  const VQMRect<float>& rectangle)
{
    bool moved = false;
    for (cVQMLotConfigurationObject& object : objects)
    {
        const float dx =
            LotObjectShiftInto(object.mPosition[0], rectangle.x1 + kEdgeInset, rectangle.x2 - kEdgeInset);
        const float dz =
            LotObjectShiftInto(object.mPosition[2], rectangle.z1 + kEdgeInset, rectangle.z2 - kEdgeInset);
        if (dx == 0.0f && dz == 0.0f)
            continue;
        object.mPosition[0] += dx;
        object.mMin[0] += dx;
        object.mMax[0] += dx;
        object.mPosition[2] += dz;
        object.mMin[1] += dz;
        object.mMax[1] += dz;
        moved = true;
    }
    return moved;
}
