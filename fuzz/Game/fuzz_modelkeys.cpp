// Arbitrary bytes as the uint32 array of one kind of model-key property (or
// of the model classes) on an occupant, then the model choice at every zoom,
// rotation and orientation, for both model kinds and a few states. Input:
// byte 0 the kind (low bits), the alternate key set or, for the classes, an
// animated prop (0x40) and a zoom mask (0x80, from byte 2); byte 1 the level
// offset; byte 3 the prop's state; the rest the array, little-endian. With QM_MODELKEYS_SEEDS set to a
// folder, the first input also writes there a valid array of each kind.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzWriteFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz_modelkeys
{
namespace
{
using Utility = cVQMModelMakerUtility;
using Values = std::vector<uint32>;

// Inputs shorter than this are dropped before any header byte is read, so `data[0]` to `data[3]`
// always exist.
constexpr size_t kHeadSize = 4;
// One bit with two meanings: for a model-key kind it moves the property to the alternate set, for
// the classes it adds the animated-prop property.
constexpr uint8_t kAlternateSet = 0x40;
constexpr uint8_t kWithZoomMask = 0x80;
// The order is part of the input format: byte 0 selects by position, and `WriteSeeds` passes the
// same positions as plain numbers. Reordering or inserting entries changes what existing inputs
// and seeds exercise.
constexpr uint32 kKinds[] = {
    Utility::kModelKeyInstance,   Utility::kModelKeyBase, Utility::kModelKeyTable,
    Utility::kModelKeyPerLevel,   Utility::kModelKeyList, Utility::kModelKeyBaseByState,
    Utility::kModelClassProperty,
};
constexpr size_t kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

// Builds each value byte by byte, so neither alignment nor host byte order matters. One to three
// leftover bytes are dropped: 10 bytes give two values.
Values ArrayOf(const uint8_t* data, size_t size)
{
    Values values(size / 4);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = uint32(data[4 * i]) | uint32(data[4 * i + 1]) << 8 | uint32(data[4 * i + 2]) << 16 |
                    uint32(data[4 * i + 3]) << 24;
    return values;
}

void ChooseEveryView(cIVQMOccupant* occupant, uint32 kind, const Values& values)
{
    // The fourth state comes from the array itself, so a state stored in its first value can be
    // matched; an empty array falls back to 3.
    const uint32 states[] = {0, 1, 2, values.empty() ? 3u : values.front()};
    std::vector<uint32> ids;
    std::vector<float> offsets;
    for (int zoom = 0; zoom < Utility::kZoomCount; ++zoom)
        for (int rotation = 0; rotation < 4; ++rotation)
            for (int orientation = 0; orientation < 4; ++orientation)
                for (bool worldModel : {false, true})
                    for (uint32 state : states)
                    {
                        uint32 type = 0, group = 0;
                        Utility::GetAllModelInstanceIDs(ids, &offsets, occupant, zoom, rotation, orientation,
                                                        worldModel, state, &type, &group);
                        // Offsets run parallel to the IDs, three floats for each, and must stay in
                        // step even when no model is chosen.
                        FuzzRequire(offsets.size() == 3 * ids.size());
                        // Only a list may yield several models for one view; every other kind
                        // gives one or none.
                        FuzzRequire(kind == Utility::kModelKeyList || ids.size() <= 1);
                        // Calls the single-key reader on the raw array, with starts at its front,
                        // exactly at its end and one past it, so its bounds checks are exercised.
                        for (uint32 start : {0u, 1u, uint32(values.size()), uint32(values.size()) + 1})
                            Utility::GetModelInstanceID(values, kind, start, zoom, rotation, orientation,
                                                        worldModel, &type, nullptr);
                    }
}

void ChooseClasses(cFakePropOccupant* prop, const Values& values)
{
    // The answers are ignored, since arbitrary values promise none; the calls only have to cope
    // with the array.
    Utility::GetOccupantModelClass(prop);
    Utility::HasOccupantModelClass(prop, values);
    const uint32 one[] = {values.empty() ? 0u : values.back()};
    Utility::HasOccupantModelClass(prop, one);
}

// Byte 0, byte 1, the zoom mask, the state; then the array.
std::string Input(uint8_t kind, const Values& values)
{
    // The third byte sets the low five bits of the zoom mask, which takes effect only when `kind`
    // carries `kWithZoomMask`.
    std::string bytes{char(kind), 0, char(0x1F), 0};
    for (uint32 value : values)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(char(value >> shift));
    return bytes;
}

Values Numbered(uint32 count)
{
    // The result is two longer than `count`: `Numbered(1)` holds the two leading values and
    // 0x1000.
    Values values{0x5AD0E817, 0xBADB57F1};
    for (uint32 i = 0; i < count; ++i)
        values.push_back(0x1000 + i);
    return values;
}

Values ListOfEveryKind()
{
    Values list;
    const std::pair<uint32, uint32> entries[] = {{Utility::kModelKeyInstance, 1},
                                                 {Utility::kModelKeyBase, 1},
                                                 {Utility::kModelKeyTable, 28},
                                                 {Utility::kModelKeyPerLevel, 3}};
    uint32 state = 0;
    for (const auto& [kind, count] : entries)
    {
        // Each entry is five header values, the kind last, followed by its own array. The state
        // alternates 0, 1, 0, 1 over the four entries.
        list.insert(list.end(), {state++ % 2, 0x10000, 0xFFFF8000, 0, kind});
        const Values data = Numbered(count);
        list.insert(list.end(), data.begin(), data.end());
    }
    return list;
}

void WriteSeeds(const std::string& folder)
{
    const std::pair<const char*, std::string> seeds[] = {
        {"instance", Input(0, Numbered(1))},
        {"base", Input(1, Numbered(1))},
        {"table", Input(2, Numbered(20))},
        {"perlevel", Input(3, Numbered(5))},
        {"list", Input(4, ListOfEveryKind())},
        {"basebystate", Input(5, Numbered(1))},
        {"classpairs", Input(6, {1, 0xEA123BE1, 2, 0xAA123BF9})},
        {"alternatezoommask", Input(1 | kAlternateSet | kWithZoomMask, Numbered(1))},
    };
    for (const auto& [name, bytes] : seeds)
        FuzzWriteFile(folder + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    // The static initialiser runs once per process, and ahead of the size check, so even a too
    // short first input writes the seeds.
    static const bool seeded = []
    {
        if (const char* folder = std::getenv("QM_MODELKEYS_SEEDS"))
            WriteSeeds(folder);
        return true;
    }();
    (void)seeded;
    if (size < kHeadSize)
        return 0;
    // The flag bits are masked off before the modulo, so every byte picks a valid kind: 0x47
    // leaves 7, which wraps to entry 0 with the alternate bit still set.
    const uint32 kind = kKinds[(data[0] & 0x3F) % kKindCount];
    const bool alternate = (data[0] & kAlternateSet) != 0;
    const Values values = ArrayOf(data + kHeadSize, size - kHeadSize);

    cJXAutoRefCount<cFakePropOccupant> prop(new cFakePropOccupant);
    prop->mPropState = data[3];
    cIKZPropertyHolder* holder = prop->AsPropertyHolder();
    const bool modelKey = kind != Utility::kModelClassProperty;
    // The class property has no alternate offset added, so its ID stays the same whatever the bit
    // says.
    cKZPropertyHelp::SetPropertyValue(
        holder, kind + (modelKey && alternate ? uint32(Utility::kAlternateKeySet) : 0), values);
    if (alternate)
        prop->SetFlag(Utility::kAlternateKeySetFlag);
    if (alternate && !modelKey)
        cKZPropertyHelp::SetPropertyValue(holder, Utility::kAnimatedPropProperty, true);
    if (data[0] & kWithZoomMask)
        cKZPropertyHelp::SetPropertyValue(holder, Utility::kZoomMaskProperty, uint32(data[2]));

    // The byte is read as signed, so 0xFF gives -1. The offset is static and shared by all
    // lookups, so it is set before them and returned to zero afterwards.
    Utility::nModelLODOffset = int8_t(data[1]);
    if (modelKey)
        ChooseEveryView(prop, kind, values);
    else
        ChooseClasses(prop, values);
    Utility::nModelLODOffset = 0;
    return 0;
}
} // namespace fuzz_modelkeys

QM_FUZZ_ENTRY(modelkeys)
