/*
 * Turns a list of words into a filter for occupants and a box to search in. BuildSpecification
 * resets the filter and hands its tokens one by one to ApplyToken, which adds to the type, group
 * and view level lists or sets the box; a word that matches nothing is ignored. Values within one
 * list are alternatives, while the three lists must all agree, and an empty list accepts
 * everything. The box plays no part in IsOccupantIncluded: GetOccupantsByBBox passes it to the
 * occupant manager together with the filter.
 */
#include "VQMLib/Occupants/cVQMStringSpecificationOccupantFilter.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Text/JXDelimitedText.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/VQMOccupantViewLevel.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace
{
// Pairs a word with the occupant type or view level it stands for.
struct tSpecificationKeyword
{
    std::string_view keyword;
    uint32 value;
};

// Tested in this order; the first match wins.
constexpr tSpecificationKeyword kTypeKeywords[] = {
    {"Network", cIVQMOccupant::kTypeNetwork},
    {"PowerPole", cIVQMOccupant::kTypePowerPole},
    {"PowerLine", cIVQMOccupant::kTypePowerLine},
    {"Building", cIVQMOccupant::kTypeBuilding},
    {"Flora", cIVQMOccupant::kTypeFlora},
    {"Prop", cIVQMOccupant::kTypeProp},
    {"Vehicle", cIVQMOccupant::kTypeVehicle},
    {"Pedestrian", cIVQMOccupant::kTypePedestrian},
    {"Aircraft", cIVQMOccupant::kTypeAircraft},
    {"Watercraft", cIVQMOccupant::kTypeWatercraft},
    {"Pylon", cIVQMOccupant::kTypePylon},
    {"Fire", cIVQMOccupant::kTypeFire},
    {"Automaton", cIVQMOccupant::kTypeAutomaton},
    {"Construction", cIVQMOccupant::kTypeConstruction},
    {"Foundation", cIVQMOccupant::kTypeFoundation},
    {"LotBaseTexture", cIVQMOccupant::kTypeLotBaseTexture},
    {"LotRetainingWall", cIVQMOccupant::kTypeLotRetainingWall},
};

constexpr tSpecificationKeyword kViewLevelKeywords[] = {
    {"SurfaceLevel", kVQMViewLevelSurface},
    {"SubwayLevel", kVQMViewLevelSubway},
    {"PlumbingLevel", kVQMViewLevelPlumbing},
};

constexpr std::string_view kGroupPrefix = "0x";
constexpr double kCityCellSize = 16.0;

// Compares only the start of the token, so text may follow the keyword: "buildings" matches
// "Building", and the numbers of a box come right after its colon.
bool StartsWithNoCase(std::string_view token, std::string_view keyword)
{
    return token.size() >= keyword.size() &&
           std::equal(keyword.begin(), keyword.end(), token.begin(),
                      [](char a, char b) {
                          // The cast is needed because tolower is undefined for negative char
                          // values other than EOF.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// A whole number as atoi reads one (leading white space, a sign, digits up
// to the first other character), held to the int32 range instead of
// overflowing.
int32 ParseWholeNumber(std::string_view field)
{
    const std::string text(field);
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return int32(
        std::clamp<long long>(value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

// The numbers after a box keyword, each the text up to the next blank; the
// last one ends with the token. Numbers that are missing read as 0.
void ReadBoxNumbers(std::string_view rest, double* numbers, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        // A single blank ends a field, so two in a row enclose an empty one that reads as 0: "1
        // 2" gives 1, 0, 2. Without a blank the whole rest is taken, and further numbers are read
        // from an empty view.
        const size_t blank = rest.find(' ');
        numbers[i] = ParseWholeNumber(rest.substr(0, blank));
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
}

void SetBox(float min[3], float max[3], double x1, double y1, double z1, double x2, double y2, double z2)
{
    min[0] = float(x1);
    min[1] = float(y1);
    min[2] = float(z1);
    max[0] = float(x2);
    max[1] = float(y2);
    max[2] = float(z2);
}

// Over every height.
void SetGroundBox(float min[3], float max[3], double x1, double z1, double x2, double z2)
{
    SetBox(min, max, x1, -FLT_MAX, z1, x2, FLT_MAX, z2);
}

// The far cells are included, so the box ends at their far sides.
void SetCellBox(float min[3], float max[3], double x1, double z1, double x2, double z2)
{
    // Cell 2, 3 becomes x 32 to 48 and z 48 to 64. The sums are made in double, so adding 1 to the
    // largest int32 does not overflow.
    SetGroundBox(min, max, x1 * kCityCellSize, z1 * kCityCellSize, (x2 + 1) * kCityCellSize,
                 (z2 + 1) * kCityCellSize);
}

// Describes one box keyword: how many numbers are read after it and how they become the two
// corners. The function may use no more than numberCount entries, as the others are left at 0.
struct tBoxKeyword
{
    std::string_view keyword;
    size_t numberCount;
    void (*makeBox)(const double* n, float min[3], float max[3]);
};

// Size of the buffer in ApplyBoxKeyword. It must not be smaller than the largest numberCount in
// the table, which is the 6 of "BBox:".
constexpr size_t kMostBoxNumbers = 6;

// Metres, except the cell keywords, which take whole city cells. A position
// is a box of no width.
constexpr tBoxKeyword kBoxKeywords[] = {
    {"Position:", 2,
     [](const double* n, float min[3], float max[3]) { SetGroundBox(min, max, n[0], n[1], n[0], n[1]); }},
    {"Rect:", 4,
     [](const double* n, float min[3], float max[3]) { SetGroundBox(min, max, n[0], n[1], n[2], n[3]); }},
    {"BBox:", 6,
     [](const double* n, float min[3], float max[3])
     { SetBox(min, max, n[0], n[1], n[2], n[3], n[4], n[5]); }},
    {"Cell:", 2,
     [](const double* n, float min[3], float max[3]) { SetCellBox(min, max, n[0], n[1], n[0], n[1]); }},
    {"CellRect:", 4,
     [](const double* n, float min[3], float max[3]) { SetCellBox(min, max, n[0], n[1], n[2], n[3]); }},
};
} // namespace

// Without tokens the three lists are empty, so any occupant that is not null is included.
cVQMStringSpecificationOccupantFilter::cVQMStringSpecificationOccupantFilter()
{
    Reset();
}

cVQMStringSpecificationOccupantFilter::cVQMStringSpecificationOccupantFilter(
    const std::vector<cJXString>& tokens)
{
    BuildSpecification(tokens);
}

void cVQMStringSpecificationOccupantFilter::BuildSpecification(const cIHBString& text)
{
    std::vector<cJXString> tokens(kMaxTextTokens);
    // Goes in as the room in the array and is read back as the number of tokens. It is held to the
    // room before the resize, so the list cannot grow by empty entries.
    uint32 count = kMaxTextTokens;
    JXParseDelimitedText(text.ToChar(), text.Strlen(), ' ', tokens.data(), count);
    tokens.resize(std::min(count, kMaxTextTokens));
    BuildSpecification(tokens);
}

void cVQMStringSpecificationOccupantFilter::BuildSpecification(const std::vector<cJXString>& tokens)
{
    // A new specification replaces the old one; nothing is carried over from an earlier call.
    Reset();
    for (const cJXString& token : tokens)
        ApplyToken(std::string_view(token.ToChar(), token.Strlen()));
}

void cVQMStringSpecificationOccupantFilter::Reset()
{
    std::fill(std::begin(mBoxMin), std::end(mBoxMin), -FLT_MAX);
    std::fill(std::begin(mBoxMax), std::end(mBoxMax), -FLT_MAX);
    mTypes.clear();
    mGroups.clear();
    mViewLevels.clear();
}

void cVQMStringSpecificationOccupantFilter::ApplyToken(std::string_view token)
{
    // The kinds are tested one after another without an early return, so each test must turn down
    // the tokens of the others by itself.
    ApplyBoxKeyword(token);
    for (const tSpecificationKeyword& type : kTypeKeywords)
        if (StartsWithNoCase(token, type.keyword))
        {
            mTypes.push_back(type.value);
            break;
        }
    // The token goes to the hex parser whole, prefix included. The copy supplies the terminating
    // zero that a string_view does not promise.
    if (StartsWithNoCase(token, kGroupPrefix))
        mGroups.push_back(JXAtoUint32HexA(std::string(token).c_str()));
    // No break is needed, as no token can begin with two of these keywords.
    for (const tSpecificationKeyword& level : kViewLevelKeywords)
        if (StartsWithNoCase(token, level.keyword))
            mViewLevels.push_back(int32(level.value));
}

// Each box token overwrites both corners, so with several in one specification the last one
// counts.
void cVQMStringSpecificationOccupantFilter::ApplyBoxKeyword(std::string_view token)
{
    // At most one keyword can match, because none is the beginning of another: the colon keeps
    // "Cell:" apart from "CellRect:".
    for (const tBoxKeyword& box : kBoxKeywords)
        if (StartsWithNoCase(token, box.keyword))
        {
            double numbers[kMostBoxNumbers] = {};
            ReadBoxNumbers(token.substr(box.keyword.size()), numbers, box.numberCount);
            // Corners are stored as written and not sorted, so the lower one is expected first.
            box.makeBox(numbers, mBoxMin, mBoxMax);
        }
}

// Passes the filter itself along, so that the manager can test the occupants in the box against
// the lists. Without a manager the result is false and the list is left alone.
bool cVQMStringSpecificationOccupantFilter::GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, uint32 maxCount)
{
    cIVQMOccupantManager* manager = WL::OccupantManager();
    return manager && manager->GetOccupantsByBBox(list, mBoxMin, mBoxMax, this, maxCount);
}

// A null occupant is never included. The tests stop at the first one that fails, so the view level
// is worked out only for occupants that passed type and group.
bool cVQMStringSpecificationOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    return occupant && IsTypeIncluded(occupant->GetType()) && IsInListedGroup(occupant) &&
           IsViewLevelIncluded(occupant);
}

bool cVQMStringSpecificationOccupantFilter::IsTypeIncluded(uint32 type) const
{
    return mTypes.empty() || std::find(mTypes.begin(), mTypes.end(), type) != mTypes.end();
}

// Membership in one listed group is enough; with two groups listed, an occupant of either passes.
bool cVQMStringSpecificationOccupantFilter::IsInListedGroup(const cIVQMOccupant* occupant) const
{
    return mGroups.empty() ||
           std::any_of(mGroups.begin(), mGroups.end(),
                       [occupant](uint32 group) { return occupant->IsOccupantGroup(group); });
}

// The level is computed from the occupant at each call, so the answer can change while the
// specification stays the same.
bool cVQMStringSpecificationOccupantFilter::IsViewLevelIncluded(cIVQMOccupant* occupant) const
{
    return mViewLevels.empty() || std::find(mViewLevels.begin(), mViewLevels.end(),
                                            VQMGetOccupantViewLevel(occupant)) != mViewLevels.end();
}

// The record holds the version alone; box and lists are not stored.
bool cVQMStringSpecificationOccupantFilter::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    return !stream.GetError();
}

// Accepts exactly the version that Write puts out, and leaves the current box and lists as they
// are.
bool cVQMStringSpecificationOccupantFilter::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    return stream.GetUint16(version) && version == kRecordVersion;
}
