// Arbitrary bytes read as a build-menu exemplar (as they stand, and after the
// binary and text signatures), beside a well-formed one, listed into a
// catalog; each item's name and description are then asked for the property
// tokens the exemplar's numbers would give; the same bytes are also read as
// a colour ramp into a palette.
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMRes/tests/RecordForms.h"
#include "VQMUI/Catalog/VQMCatalogExemplars.h"
#include "VQMUI/Catalog/cIVQMCatalogItem.h"
#include "VQMUI/Windows/VQMColorRamp.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzExemplarForms.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace fuzz_catalogexemplars
{
namespace
{
constexpr uint32 kGroup = 0x2A3858E4;
constexpr uint32 kItemType = 0x4A2B2466;
constexpr uint32 kFuzzed = 0x11110001;
constexpr uint32 kWellFormed = 0x11110002;

const std::string kWellFormedText = "EQZT1###\r\n"
                                    "ParentCohort=Key:{0x00000000,0x00000000,0x00000000}\r\n"
                                    "PropCount=0x00000005\r\n"
                                    "0x899AFBAD:{\"name\"}=String:1:{\"Road #M:8A2602B9#\"}\r\n"
                                    "0x8A2602A9:{\"description\"}=String:1:{\"#D:8A2602BB# lanes\"}\r\n"
                                    "0x8A2602B8:{\"icon\"}=Uint32:0:{0x8C329937}\r\n"
                                    "0x8A2602B9:{\"sort\"}=Sint32:0:{-5}\r\n"
                                    "0x8A2602BB:{\"item\"}=Uint32:0:{0xFFFFFFFF}\r\n";

// The catalog's own properties, and one the bytes name.
void AskForTokens(const cIKZPropertyHolder* holder, uint32 extra)
{
    const uint32 ids[] = {nVQMUI::kCatalogIconProperty, nVQMUI::kCatalogSortProperty,
                          nVQMUI::kCatalogMenuProperty, nVQMUI::kCatalogItemIDProperty, extra};
    for (const uint32 id : ids)
        for (const char kind : {'D', 'm'})
        {
            char token[16];
            std::snprintf(token, sizeof(token), "%c:%08X", kind, id);
            cJXString text;
            nVQMUI::PropertyTokenReplacementFunction(cJXString(token), text,
                                                     const_cast<cIKZPropertyHolder*>(holder));
        }
}

void ListAs(const std::string& bytes, uint32 extra)
{
    cRecordForms forms;
    forms.Put({cIKZResExemplar::kType, kGroup, kFuzzed}, bytes);
    forms.Put({cIKZResExemplar::kType, kGroup, kWellFormed}, kWellFormedText);
    nVQMUI::tCatalogItemList items;
    for (const uint32 required : {0u, nVQMUI::kCatalogNameProperty})
        nVQMUI::CreateCatalogItemList(items, nullptr, kGroup, kItemType, 0, required);
    FuzzRequire(items.size() <= 4);
    for (const auto& [key, item] : items)
    {
        FuzzRequire(item->GetItemType() == kItemType);
        FuzzRequire(item->GetItemID() != 0xFFFFFFFF);
        FuzzRequire(item->GetIcon() == nullptr);
    }
    for (const uint32 instance : {kFuzzed, kWellFormed})
    {
        const cJXAutoRefCount<cIKZResExemplar> exemplar =
            VQMLoadExemplar({cIKZResExemplar::kType, kGroup, instance});
        if (const cIKZPropertyHolder* holder = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr)
            AskForTokens(holder, extra);
    }
}
// The bytes as little-endian words of a ramp, interpolated into a palette.
void RampAs(const uint8_t* data, size_t size)
{
    constexpr int kPaletteEntries = 256;
    std::vector<uint32> ramp(size / 4);
    for (size_t word = 0; word < ramp.size(); ++word)
        ramp[word] = uint32(data[4 * word]) | uint32(data[4 * word + 1]) << 8 |
                     uint32(data[4 * word + 2]) << 16 | uint32(data[4 * word + 3]) << 24;
    uint32 palette[kPaletteEntries] = {};
    nVQMUI::InterpolateRampToPalette(palette, kPaletteEntries, ramp.data(), int(ramp.size()));
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    const uint32 extra =
        size >= 4 ? uint32(data[0]) | uint32(data[1]) << 8 | uint32(data[2]) << 16 | uint32(data[3]) << 24
                  : 0;
    ForEachExemplarForm(data, size, [extra](const std::string& bytes) { ListAs(bytes, extra); });
    RampAs(data, size);
    return 0;
}
} // namespace fuzz_catalogexemplars

QM_FUZZ_ENTRY(catalogexemplars)
