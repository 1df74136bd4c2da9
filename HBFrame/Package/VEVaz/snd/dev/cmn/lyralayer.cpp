/*
 * Loads the event layer from a flat block of bytes into pool blocks hung on the global sndlyra,
 * and takes it down again. SNDLYRA_addsystem works under the sound lock: it drops a layer already
 * loaded, reads the counts, then the tables whose indices are checked against those counts. The
 * loaders report trouble through the shared ok flag of LYRABYTES, and one failure makes
 * SNDLYRA_addsystem free all that was built so far. Module banks depend on the layer, so
 * SNDLYRA_removesystem removes them before the layer's own tables.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/LyraBytes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraengine.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraload.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraswap.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlock.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndsys.h"

#include <cstring>

SNDLYRASTATE sndlyra;

namespace
{
constexpr int32 kLayerHeaderBytes = 32;
constexpr int32 kEventBytes = 32;
constexpr int32 kEnumListBytes = 8;

// A size of 0 gives null without clearing ok, so an empty table is no error, while a failed
// allocation does clear it. The block belongs to the caller, who gives it back with SNDMEMI_free.
void* Copy(LYRABYTES& bytes, int64 at, int64 size)
{
    if (size == 0 || !bytes.Fits(at, size))
        return nullptr;
    void* copy = SNDMEMI_allocz(static_cast<int32>(size));
    if (copy != nullptr)
        std::memcpy(copy, bytes.data + at, static_cast<size_t>(size));
    else
        bytes.ok = false;
    return copy;
}

template <typename T> T* AllocTable(LYRABYTES& bytes, int32 count)
{
    if (count <= 0)
        return nullptr;
    // The pool's blocks come back as they were left.
    auto* table = static_cast<T*>(SNDMEMI_allocz(static_cast<int32>(sizeof(T)) * count));
    // Zeroing matters for a load that stops half way: FreeEvent and FreeLayer walk every entry and
    // must find null pointers in those not yet filled.
    if (table != nullptr)
        std::memset(static_cast<void*>(table), 0, sizeof(T) * static_cast<size_t>(count));
    bytes.ok = bytes.ok && table != nullptr;
    return table;
}

// A list's index array, each index checked below limit.
LYRAENUMLIST LoadList(LYRABYTES& bytes, int64 at, int32 limit)
{
    LYRAENUMLIST list{};
    const int32 offset = bytes.I32(at);
    const int16 count = bytes.I16(at + 4);
    list.kept = bytes.I16(at + 6);
    LYRAI_safeswap(LYRASWAP_ENUMLISTS, bytes.data + at);
    // An empty list is valid: it keeps its kept value and has no index array.
    if (count <= 0)
        return list;
    list.indices = static_cast<int32*>(Copy(bytes, offset, static_cast<int64>(count) * 4));
    // The count follows the pointer, so after a failed copy the loop below has nothing to read.
    list.count = list.indices != nullptr ? count : 0;
    // With a limit of 10, index 9 passes while 10 or -1 clears ok.
    for (int32 index = 0; index < list.count; ++index)
        if (list.indices[index] < 0 || list.indices[index] >= limit)
            bytes.ok = false;
    return list;
}

void FreeList(LYRAENUMLIST& list)
{
    SNDMEMI_free(list.indices);
    list = LYRAENUMLIST{};
}

// A 32-byte record: 8 bytes of fields, then three 8-byte trigger lists at 8, 16 and 24. Parameter
// lists index the input parameters and trigger lists the triggers, so ReadCounts must have run.
void LoadEvent(LYRABYTES& bytes, int64 at, LYRAEVENT& event)
{
    event.numparams = bytes.I16(at);
    event.kept = bytes.I16(at + 2);
    const int32 lists = bytes.I32(at + 4);
    if (event.numparams < 0)
        bytes.ok = false;
    if (event.numparams > 0 && bytes.Fits(lists, static_cast<int64>(event.numparams) * kEnumListBytes))
    {
        event.params = AllocTable<LYRAENUMLIST>(bytes, event.numparams);
        // When AllocTable fails it clears ok, which keeps this loop off the null table.
        for (int32 index = 0; bytes.ok && index < event.numparams; ++index)
            event.params[index] = LoadList(bytes, lists + index * kEnumListBytes, sndlyra.numinparams);
    }
    for (int32 list = 0; list < 3; ++list)
        event.triggers[list] = LoadList(bytes, at + 8 + list * kEnumListBytes, sndlyra.numtriggers);
}

void FreeEvent(LYRAEVENT& event)
{
    // numparams is set before its table exists, so the pointer decides whether there is anything
    // to walk.
    if (event.params != nullptr)
        for (int32 index = 0; index < event.numparams; ++index)
            FreeList(event.params[index]);
    SNDMEMI_free(event.params);
    for (LYRAENUMLIST& list : event.triggers)
        FreeList(list);
    event = LYRAEVENT{};
}

void FreeLayer()
{
    if (sndlyra.events != nullptr)
        for (int32 index = 0; index < sndlyra.numevents; ++index)
            FreeEvent(sndlyra.events[index]);
    if (sndlyra.globals != nullptr)
        for (int32 index = 0; index < sndlyra.numglobals; ++index)
            FreeList(sndlyra.globals[index]);
    SNDMEMI_free(sndlyra.events);
    SNDMEMI_free(sndlyra.globals);
    SNDMEMI_free(sndlyra.globalvalues);
    SNDMEMI_free(sndlyra.triggers);
    SNDMEMI_free(sndlyra.inparams);
    // The reset covers the bank slots too, so the module banks must be gone by now or their
    // records would be lost.
    sndlyra = SNDLYRASTATE{};
}

void ReadCounts(LYRABYTES& bytes)
{
    sndlyra.kept[0] = bytes.I16(0);
    sndlyra.kept[1] = bytes.I16(2);
    sndlyra.keptvalue = bytes.I32(4);
    sndlyra.numinparams = bytes.I16(8);
    sndlyra.numtriggers = bytes.I16(10);
    sndlyra.numevents = bytes.I16(12);
    sndlyra.numglobals = bytes.I16(14);
    // The counts are signed 16-bit values, so 0xFFFF reads as -1 and fails the load.
    if (sndlyra.numinparams < 0 || sndlyra.numtriggers < 0 || sndlyra.numevents < 0 || sndlyra.numglobals < 0)
        bytes.ok = false;
}

void LoadTables(LYRABYTES& bytes)
{
    sndlyra.inparams = static_cast<LYRAINPARAM*>(
        Copy(bytes, bytes.I32(16), static_cast<int64>(sndlyra.numinparams) * sizeof(LYRAINPARAM)));
    sndlyra.triggers = static_cast<LYRATRIGGER*>(
        Copy(bytes, bytes.I32(20), static_cast<int64>(sndlyra.numtriggers) * sizeof(LYRATRIGGER)));
    // Whatever the data held in resolvedbank is overwritten: a target counts as unresolved until
    // ResolveTargets meets its module bank.
    for (int32 index = 0; sndlyra.inparams != nullptr && index < sndlyra.numinparams; ++index)
        sndlyra.inparams[index].resolvedbank = LYRA_NOTLOADED;
    for (int32 index = 0; sndlyra.triggers != nullptr && index < sndlyra.numtriggers; ++index)
        sndlyra.triggers[index].resolvedbank = LYRA_NOTLOADED;
    const int32 events = bytes.I32(24);
    if (sndlyra.numevents > 0 && bytes.Fits(events, static_cast<int64>(sndlyra.numevents) * kEventBytes))
    {
        sndlyra.events = AllocTable<LYRAEVENT>(bytes, sndlyra.numevents);
        for (int32 index = 0; bytes.ok && index < sndlyra.numevents; ++index)
            LoadEvent(bytes, events + static_cast<int64>(index) * kEventBytes, sndlyra.events[index]);
    }
    const int32 globals = bytes.I32(28);
    if (sndlyra.numglobals > 0 &&
        bytes.Fits(globals, static_cast<int64>(sndlyra.numglobals) * kEnumListBytes))
    {
        sndlyra.globals = AllocTable<LYRAENUMLIST>(bytes, sndlyra.numglobals);
        // One value for each global, starting at 0.
        sndlyra.globalvalues = AllocTable<int32>(bytes, sndlyra.numglobals);
        for (int32 index = 0; bytes.ok && index < sndlyra.numglobals; ++index)
            sndlyra.globals[index] =
                LoadList(bytes, globals + static_cast<int64>(index) * kEnumListBytes, sndlyra.numinparams);
    }
}
} // namespace

int32 SNDLYRA_addsystem(const void* layer, int32 length)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    SNDLYRA_linkbank();
    SNDI_lock();
    // The lock is taken a second time inside this call, so it has to nest. The old layer goes
    // before the new data is checked, and rejected data therefore leaves no layer loaded.
    if (sndlyra.loaded)
        SNDLYRA_removesystem();
    LYRABYTES bytes{static_cast<const uint8*>(layer), length};
    if (layer == nullptr || !bytes.Fits(0, kLayerHeaderBytes))
    {
        SNDI_unlock();
        return SNDERR_BADHANDLE;
    }
    LYRAI_resetswap(LYRASWAP_ENUMLISTS);
    ReadCounts(bytes);
    if (bytes.ok)
        LoadTables(bytes);
    if (!bytes.ok)
    {
        FreeLayer();
        SNDI_unlock();
        return SNDERR_BADHANDLE;
    }
    LYRAI_start();
    sndlyra.loaded = 1;
    SNDI_unlock();
    return 0;
}

int32 SNDLYRA_removesystem()
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    SNDI_lock();
    sndlyra.numsendhooks = 0;
    if (sndlyra.loaded)
    {
        LYRAI_stop();
        // Banks go before the layer because removing one still writes to the input parameters and
        // triggers that FreeLayer frees.
        for (int32 slot = 0; slot < LYRA_MAXBANKS; ++slot)
            if (sndlyra.banks[slot] != nullptr)
                SNDLYRA_removemodulebank(slot);
        FreeLayer();
    }
    SNDI_unlock();
    return 0;
}
