#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/VQMScanFields.h"
#include "VQMNetworks/Rules/CheckTypeParser.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using nVQMNetworks::cIntRule;
using tIntRuleMap = cVQMNetworkTool::tIntersectionRules;

constexpr std::string_view kOrderingPrefix = "Ordering";
constexpr std::string_view kRulePrefix = "HighwayIntersectionInfo_";

struct tIntersectionReading
{
    tIntRuleMap* mpRules = nullptr;
    cIntRule* mpRule = nullptr;
    std::list<cJXString> mCellLines;
    std::list<cJXString> mConstraintLines;
    // The first rule of the last ring line; the rings of the next "AddTypes"
    // line pair up with it.
    int32 mRingHead = -1;
};

std::string_view IntersectionText(const cIHBString& text)
{
    return {text.Data(), text.Strlen()};
}

uint32 IntersectionNumber(const cIHBString& value)
{
    return uint32(JXConvertToUintPtrA(value.ToChar()));
}

// Two numbers "A, B"; how many were read. A number past 32 bits ends the
// reading as a malformed one does.
int ScanIntersectionPair(const cIHBString& value, int32& first, int32& second)
{
    constexpr std::array<eScanField, 2> kKinds = {eScanField::kInt32, eScanField::kInt32};
    std::array<tScannedField, 2> fields;
    const size_t read = VQMScanFields(IntersectionText(value), kKinds, fields);
    first = int32(fields[0].mNumber);
    second = int32(fields[1].mNumber);
    return int(read);
}

void MakeRingOfOne(cIntRule& rule, uint32 id)
{
    rule.mID = id;
    rule.mPrevRotation = rule.mNextRotation = rule.mPrevType = rule.mNextType = id;
}

// "X, Z, rotation, flip, 0xID"; false when a number is missing or past 32
// bits.
bool ReadIntersectionPiece(const cIHBString& value, nVQMNetworks::cIntPiece& piece)
{
    const char* text = value.ToChar();
    const char* firstComma = std::strchr(text, ',');
    if (!firstComma)
        return false;
    const char* secondComma = std::strchr(firstComma + 1, ',');
    if (!secondComma)
        return false;
    constexpr std::array<eScanField, 3> kKinds = {eScanField::kInteger32, eScanField::kInteger32,
                                                  eScanField::kHex32AfterPrefix};
    std::array<tScannedField, 3> fields;
    if (VQMScanFields(secondComma + 1, kKinds, fields) != kKinds.size())
        return false;
    piece.mX = float(JXAtofEnglishA(text));
    piece.mZ = float(JXAtofEnglishA(firstComma + 1));
    piece.mRotation = uint8(fields[0].mNumber);
    piece.mFlip = uint8(fields[1].mNumber);
    piece.mID = fields[2].mNumber;
    return true;
}

void ReadIntersectionCheckType(const cIHBString& value, cIntRule& rule)
{
    const auto parsed = CheckTypeParser(IntersectionText(value)).Parse();
    if (!parsed)
        return;
    rule.mCheckTypes[parsed->mTag] = parsed->mType;
    for (int8 type : parsed->mType.mTypes)
        if (type >= 0 && type < kNetworkTypeCount)
            rule.mNetworkTypeMask |= kFlagForNetworkType[type];
}

void CopyIntersectionRule(const cIHBString& value, tIntersectionReading& reading)
{
    const auto source = reading.mpRules->find(IntersectionNumber(value));
    if (source == reading.mpRules->end())
        return;
    cIntRule& rule = *reading.mpRule;
    const uint32 id = rule.mID;
    rule = source->second;
    MakeRingOfOne(rule, id);
}

void ReadIntersectionOneWayDir(const cIHBString& value, cIntRule& rule)
{
    const long direction = std::strtol(value.ToChar(), nullptr, 10);
    // Only the eight directions of a drag.
    if (direction >= 0 && direction <= 7)
        rule.mOneWayDir = uint8(direction);
}

void ReadIntersectionPair(const cIHBString& value, int32& first, int32& second)
{
    int32 a = 0, b = 0;
    if (ScanIntersectionPair(value, a, b) == 2)
    {
        first = a;
        second = b;
    }
}

void ReadIntersectionCosts(const cIHBString& value, cIntRule& rule)
{
    constexpr std::array<eScanField, 1> kKinds = {eScanField::kInt32};
    std::array<tScannedField, 1> fields;
    if (VQMScanFields(IntersectionText(value), kKinds, fields) == 1)
        rule.mCost = int32(fields[0].mNumber);
}

using tIntersectionEntryReader = void (*)(const cIHBString& value, tIntersectionReading& reading);

struct tIntersectionEntryKind
{
    const char* mKey;
    tIntersectionEntryReader mRead;
};

// Looked up in this order, keys without regard to case.
const tIntersectionEntryKind kIntersectionEntries[] = {
    {"Piece",
     [](const cIHBString& value, tIntersectionReading& reading)
     {
         nVQMNetworks::cIntPiece piece;
         if (ReadIntersectionPiece(value, piece))
             reading.mpRule->mPieces.push_back(piece);
     }},
    {"StepOffsets", [](const cIHBString& value, tIntersectionReading& reading)
     { ReadIntersectionPair(value, reading.mpRule->mFirstStepOffset, reading.mpRule->mLastStepOffset); }},
    {"CellLayout",
     [](const cIHBString& value, tIntersectionReading& reading) { reading.mCellLines.emplace_back(value); }},
    {"ConsLayout", [](const cIHBString& value, tIntersectionReading& reading)
     { reading.mConstraintLines.emplace_back(value); }},
    {"AutoTileBase", [](const cIHBString& value, tIntersectionReading& reading)
     { reading.mpRule->mAutoTileBase = IntersectionNumber(value); }},
    {"AutoPathBase", [](const cIHBString& value, tIntersectionReading& reading)
     { reading.mpRule->mAutoPathBase = IntersectionNumber(value); }},
    {"CheckType", [](const cIHBString& value, tIntersectionReading& reading)
     { ReadIntersectionCheckType(value, *reading.mpRule); }},
    {"CopyFrom", CopyIntersectionRule},
    {"Transpose", [](const cIHBString&, tIntersectionReading& reading) { reading.mpRule->Transpose(); }},
    {"Rotate", [](const cIHBString& value, tIntersectionReading& reading)
     { reading.mpRule->Rotate(int(IntersectionNumber(value))); }},
    {"Translate",
     [](const cIHBString& value, tIntersectionReading& reading)
     {
         int32 dx = 0, dz = 0;
         ScanIntersectionPair(value, dx, dz);
         reading.mpRule->Translate(dx, dz);
     }},
    {"ReplacementIntersection",
     [](const cIHBString& value, tIntersectionReading& reading)
     {
         cIntRule& rule = *reading.mpRule;
         rule.mReplaceOffsetX = rule.mReplaceOffsetZ = 0;
         ScanIntersectionPair(value, rule.mReplaceOffsetX, rule.mReplaceOffsetZ);
         rule.mbReplacement = true;
     }},
    {"ConvertQueryID", [](const cIHBString& value, tIntersectionReading& reading)
     { reading.mpRule->mConvertQueryID = IntersectionNumber(value); }},
    {"PlaceQueryID", [](const cIHBString& value, tIntersectionReading& reading)
     { reading.mpRule->mPlaceQueryID = IntersectionNumber(value); }},
    {"HandleOffset", [](const cIHBString& value, tIntersectionReading& reading)
     { ReadIntersectionPair(value, reading.mpRule->mHandleOffsetX, reading.mpRule->mHandleOffsetZ); }},
    {"PreviewEffect",
     [](const cIHBString& value, tIntersectionReading& reading) { reading.mpRule->mPreviewEffect = value; }},
    {"Costs", [](const cIHBString& value, tIntersectionReading& reading)
     { ReadIntersectionCosts(value, *reading.mpRule); }},
    {"AutoPlace",
     [](const cIHBString&, tIntersectionReading& reading) { reading.mpRule->mbAutoPlace = true; }},
    {"OneWayDir", [](const cIHBString& value, tIntersectionReading& reading)
     { ReadIntersectionOneWayDir(value, *reading.mpRule); }},
};

void ReadIntersectionEntries(const cJXString& key, const cJXString& value, void* context)
{
    for (const tIntersectionEntryKind& kind : kIntersectionEntries)
        if (key.IsEqual(kind.mKey, uint32(std::strlen(kind.mKey)), false))
        {
            kind.mRead(value, *static_cast<tIntersectionReading*>(context));
            return;
        }
}

// IDs separated by ',', each hexadecimal with or without "0x".
std::vector<uint32> ReadIntersectionIDList(const cIHBString& value)
{
    std::vector<uint32> ids;
    std::string_view rest = IntersectionText(value);
    for (;;)
    {
        const size_t comma = rest.find(',');
        std::string field(rest.substr(0, comma));
        const size_t start = field.find_first_not_of(" \t");
        ids.push_back(JXAtoUint32HexA(start == std::string::npos ? "" : field.c_str() + start));
        if (comma == std::string_view::npos)
            return ids;
        rest.remove_prefix(comma + 1);
    }
}

cIntRule* FindIntersectionRule(tIntRuleMap& rules, uint32 id)
{
    const auto found = rules.find(id);
    return found == rules.end() ? nullptr : &found->second;
}

std::vector<cIntRule*> ExistingIntersectionRules(tIntRuleMap& rules, const std::vector<uint32>& ids)
{
    std::vector<cIntRule*> existing;
    for (uint32 id : ids)
        if (cIntRule* rule = FindIntersectionRule(rules, id))
            existing.push_back(rule);
    return existing;
}

void LinkRotationRing(const std::vector<cIntRule*>& ring)
{
    if (ring.size() < 2)
        return;
    for (size_t i = 0; i < ring.size(); ++i)
    {
        cIntRule& next = *ring[(i + 1) % ring.size()];
        ring[i]->mNextRotation = next.mID;
        next.mPrevRotation = ring[i]->mID;
    }
}

void ReadRotationRing(const std::vector<uint32>& ids, tIntersectionReading& reading)
{
    reading.mRingHead = -1;
    for (uint32 id : ids)
        if (reading.mRingHead < 0)
            reading.mRingHead = int32(id);
    LinkRotationRing(ExistingIntersectionRules(*reading.mpRules, ids));
}

// Each rule of the line follows the rule at the same place of the previous
// line in the type ring.
void ReadAddTypes(const std::vector<uint32>& ids, tIntersectionReading& reading)
{
    tIntRuleMap& rules = *reading.mpRules;
    uint32 current = uint32(reading.mRingHead);
    for (uint32 id : ids)
    {
        reading.mRingHead = int32(id);
        if (FindIntersectionRule(rules, id))
            break;
    }
    const std::vector<cIntRule*> line = ExistingIntersectionRules(rules, ids);
    LinkRotationRing(line);
    for (cIntRule* rule : line)
    {
        cIntRule* previous = FindIntersectionRule(rules, current);
        if (!previous)
            continue;
        // A link to a rule that is gone changes nothing.
        if (cIntRule* following = FindIntersectionRule(rules, previous->mNextType))
        {
            rule->mPrevType = previous->mID;
            rule->mNextType = following->mID;
            previous->mNextType = rule->mID;
            following->mPrevType = rule->mID;
        }
        current = previous->mNextRotation;
    }
}

void ReadIntersectionOrderingEntries(const cJXString& key, const cJXString& value, void* context)
{
    auto& reading = *static_cast<tIntersectionReading*>(context);
    if (key.IsEqual("RotationRing", 12, false))
        ReadRotationRing(ReadIntersectionIDList(value), reading);
    else if (key.IsEqual("AddTypes", 8, false))
        ReadAddTypes(ReadIntersectionIDList(value), reading);
}

void ReadIntersectionRuleSection(cJXIniFile& ini, const cJXString& section, uint32 id,
                                 tIntersectionReading& reading)
{
    cIntRule& rule = (*reading.mpRules)[id];
    MakeRingOfOne(rule, id);
    reading.mpRule = &rule;
    reading.mCellLines.clear();
    reading.mConstraintLines.clear();
    ini.EnumEntries(section, ReadIntersectionEntries, &reading);
    if (!reading.mCellLines.empty())
        rule.ParseCellsFromASCIIArt(reading.mCellLines);
    if (!reading.mConstraintLines.empty())
        rule.ParseConstraintsFromASCIIArt(reading.mConstraintLines);
    reading.mpRule = nullptr;
}

void ReadIntersectionRule(cJXIniFile& ini, const cJXString& section, tIntersectionReading& reading)
{
    const std::string_view name = IntersectionText(section);
    if (name.starts_with(kOrderingPrefix))
        ini.EnumEntries(section, ReadIntersectionOrderingEntries, &reading);
    else if (name.starts_with(kRulePrefix))
    {
        const std::string rest(name.substr(kRulePrefix.size()));
        ReadIntersectionRuleSection(ini, section, uint32(JXConvertToUintPtrA(rest.c_str())), reading);
    }
}
} // namespace

void cVQMNetworkTool::ReadHighwayIntersectionRules(cJXIniFile& ini, tIntersectionRules* rules)
{
    rules->clear();
    tIntersectionReading reading;
    reading.mpRules = rules;
    std::vector<cJXString> sections;
    ini.EnumSections([](const cJXString& name, const cJXString&, void* context)
                     { static_cast<std::vector<cJXString>*>(context)->push_back(name); },
                     &sections);
    for (const cJXString& section : sections)
        ReadIntersectionRule(ini, section, reading);
}
