/*
 * Rewrites texture, shadow and path ids by rules read from the network ini. Reload opens the ini
 * and ReadRemapTables refills the four tables, each reader clearing its own table before it adds
 * rules. The Map methods then walk a table from the front and apply rules whose masked id matches.
 * Texture and shadow rules also turn or mirror, through a byte with the mirror in bit 7 and the
 * rotation in bits 0 and 1, and a shadow rule without an add looks further in the table keyed by
 * edges.
 */
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMNetworks/Pieces/VQMNetworkNames.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/VQMScanFields.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <array>
#include <memory>

namespace
{
// Later fields are optional for the texture and edge tables, while a path rule has just these four
// and needs them all.
constexpr size_t kRemapMinimumFields = 4;
constexpr uint32 kRaisedNetworkFlags = 0x304;

using eField = eScanField;
// match, mask, add, keep mask, rotation, mirror, continue, subtract mask
constexpr std::array<eField, 8> kTextureRemapFields = {eField::kHex,     eField::kHex,     eField::kHex,
                                                       eField::kHex,     eField::kDecimal, eField::kDecimal,
                                                       eField::kDecimal, eField::kHex};
// type name, key, add, keep mask, rotation, mirror
constexpr std::array<eField, 6> kShadowEdgeRemapFields = {eField::kName, eField::kHex,     eField::kHex,
                                                          eField::kHex,  eField::kDecimal, eField::kDecimal};
// match, mask, add, keep mask
constexpr std::array<eField, 4> kPathRemapFields = {eField::kHex, eField::kHex, eField::kHex, eField::kHex};

uint8 RotationFlipOf(uint32 rotation, uint32 mirror)
{
    // The rotation wraps to 0 to 3 and any mirror number but 0 sets bit 7: rotation 5 with mirror
    // 1 gives 0x81.
    return uint8((mirror != 0 ? 0x80 : 0) + (rotation & 3));
}

// The fields of an entry's value; empty unless enough of them matched.
template <size_t kCount> struct tRemapLine
{
    std::array<tScannedField, kCount> fields;

    bool Scan(const cJXString& value, const std::array<eField, kCount>& kinds)
    {
        const std::string_view text(value.ToChar(), value.Strlen());
        return VQMScanFields(text, kinds, fields) >= kRemapMinimumFields;
    }
    uint32 operator[](size_t index) const { return fields[index].mNumber; }
};

// Calls read with each entry's value of the section.
template <class tRead> void ForEachValue(cJXIniFile& ini, const char* section, tRead read)
{
    // The lambda captures nothing so that it can be passed as a plain function. `read` reaches it
    // through the context pointer, which points at a parameter and is good only during this call.
    ini.EnumEntries(
        cJXString(section),
        [](const cJXString&, const cJXString& value, void* context)
        { (*static_cast<tRead*>(context))(value); },
        &read);
}

std::unique_ptr<cJXIniFile> OpenNetworkIni()
{
    cIHBFile* file = nullptr;
    const cHBPersistResourceKey key{0, cVQMNetworkTool::kNetworkIniGroup,
                                    cVQMNetworkTool::kNetworkIniInstance};
    if (!VQMGetResourceAsFile(key, &file, false))
        return nullptr;
    auto ini = std::make_unique<cJXIniFile>(file);
    file->Release();
    return ini;
}
} // namespace

void cVQMNetworkManager::Reload()
{
    if (const std::unique_ptr<cJXIniFile> ini = OpenNetworkIni())
        ReadRemapTables(*ini);
    else
        ClearRemapTables();
}

void cVQMNetworkManager::ClearRemapTables()
{
    mTextureRemaps.clear();
    mShadowRemaps.clear();
    mShadowEdgeRemaps.clear();
    mPathRemaps.clear();
}

void cVQMNetworkManager::ReadRemapTables(cJXIniFile& ini)
{
    ReadTextureRemaps(ini, kTextureRemapSection, mTextureRemaps);
    ReadTextureRemaps(ini, kShadowRemapSection, mShadowRemaps);
    ReadShadowEdgeRemaps(ini);
    ReadPathRemaps(ini);
}

void cVQMNetworkManager::ReadTextureRemaps(cJXIniFile& ini, const char* section, tTextureRemaps& table)
{
    table.clear();
    ForEachValue(ini, section,
                 [&table](const cJXString& value)
                 {
                     tRemapLine<kTextureRemapFields.size()> line;
                     if (!line.Scan(value, kTextureRemapFields))
                         return;
                     // Braces fill the members in declared order, so field 7, last in the text,
                     // comes before the rotation and continue fields.
                     table.push_back({line[0], line[1], line[2], line[3], line[7],
                                      RotationFlipOf(line[4], line[5]), line[6] != 0});
                 });
}

void cVQMNetworkManager::ReadShadowEdgeRemaps(cJXIniFile& ini)
{
    mShadowEdgeRemaps.clear();
    ForEachValue(ini, kShadowEdgeRemapSection,
                 [this](const cJXString& value)
                 {
                     tRemapLine<kShadowEdgeRemapFields.size()> line;
                     if (!line.Scan(value, kShadowEdgeRemapFields))
                         return;
                     const int type = NetworkNameToID(cJXString(line.fields[0].mName.c_str()));
                     // A negative id would turn into a huge index into kFlagForNetworkType after
                     // the cast, so lines with such a name are left out.
                     if (type < 0)
                         return;
                     mShadowEdgeRemaps.emplace(line[1],
                                               ShadowRemapByEdgesEntry{uint32(type), line[2], line[3],
                                                                       RotationFlipOf(line[4], line[5])});
                 });
}

void cVQMNetworkManager::ReadPathRemaps(cJXIniFile& ini)
{
    mPathRemaps.clear();
    ForEachValue(ini, kPathRemapSection,
                 [this](const cJXString& value)
                 {
                     tRemapLine<kPathRemapFields.size()> line;
                     if (line.Scan(value, kPathRemapFields))
                         mPathRemaps.push_back({line[0], line[1], line[2], line[3]});
                 });
}

// Adds the turns modulo 4 and combines the mirror bits, with & 0x83 dropping the carry: 3 and 2
// give 1. For a mirroring entry the incoming turn is subtracted, and the 8 keeps that from
// borrowing from bit 7: 0x80 and 3 give 0x85, masked to 0x81, where 0x7D would have lost the
// mirror. Two mirrors cancel.
uint8 cVQMNetworkManager::ComposeRotationFlip(uint8 entry, uint8 rotationFlip)
{
    // A mirroring entry turns the other way round.
    if (entry & 0x80)
        return uint8((entry + 8 - rotationFlip) & 0x83);
    return uint8((entry + rotationFlip) & 0x83);
}

uint32 cVQMNetworkManager::ApplyTextureRemap(const TextureRemapEntry& entry, uint32 id, uint8& rotationFlip)
{
    rotationFlip = ComposeRotationFlip(entry.mRotationFlip, rotationFlip);
    // With id 0x1003, keep mask 0xF000, add 0x20 and subtract mask 0xF this is 0x1000 + 0x20 - 3 =
    // 0x101D.
    return (id & entry.mKeepMask) + entry.mAdd - (id & entry.mSubtractMask);
}

uint32 cVQMNetworkManager::MapPreviewTexture(uint32 textureId, uint8& rotationFlip)
{
    for (const TextureRemapEntry& entry : mTextureRemaps)
    {
        if ((textureId & entry.mMask) != entry.mMatch)
            continue;
        textureId = ApplyTextureRemap(entry, textureId, rotationFlip);
        // An entry that continues hands the changed id to the entries after it; the walk never
        // goes back to earlier ones.
        if (!entry.mbContinue)
            break;
    }
    return textureId;
}

bool cVQMNetworkManager::FindShadowEdgeRemap(uint32 networkFlags, uint32 edgeKey,
                                             ShadowRemapByEdgesEntry& found) const
{
    const auto [first, last] = mShadowEdgeRemaps.equal_range(edgeKey);
    for (auto entry = first; entry != last; ++entry)
    {
        // The entry's flag must equal the whole masked value, not just overlap it: flags 0x0103
        // leave 0x100, while 0x0301 leaves 0x300 and does not match an entry whose flag is 0x100.
        // The first match in insertion order wins.
        if (kFlagForNetworkType[entry->second.mNetworkType] == (networkFlags & kRaisedNetworkFlags))
        {
            found = entry->second;
            return true;
        }
    }
    return false;
}

uint32 cVQMNetworkManager::MapShadowTexture(uint32 textureId, uint8& rotationFlip, uint32 networkFlags,
                                            uint32 edgeKey)
{
    for (const TextureRemapEntry& entry : mShadowRemaps)
    {
        if ((textureId & entry.mMask) != entry.mMatch)
            continue;
        if (entry.mAdd != 0)
            textureId = ApplyTextureRemap(entry, textureId, rotationFlip);
        else
        {
            // Entries without an add of their own take it from the piece's edges.
            ShadowRemapByEdgesEntry byEdges;
            // Without an entry for these edges the rule counts as not applied, and the search goes
            // on even if mbContinue is off.
            if (!FindShadowEdgeRemap(networkFlags, edgeKey, byEdges))
                continue;
            textureId = (textureId & byEdges.mKeepMask) + byEdges.mAdd;
            rotationFlip = ComposeRotationFlip(entry.mRotationFlip, byEdges.mRotationFlip);
        }
        if (!entry.mbContinue)
            break;
    }
    return textureId;
}

uint32 cVQMNetworkManager::MapPath(uint32 pathId)
{
    if (!mbUKPathRemapping)
        return pathId;
    // Rules are not chained here: the first match gives the result.
    for (const PathRemapEntry& entry : mPathRemaps)
        if ((pathId & entry.mMask) == entry.mMatch)
            return (pathId & entry.mKeepMask) + entry.mAdd;
    return pathId;
}
