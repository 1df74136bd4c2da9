/*
 * Loads module banks into the slots of sndlyra.banks and removes them. Load checks the header,
 * adds the embedded sound banks, lets the caller's hook move the data, builds the module,
 * component and link records, and then resolves the layer's targets that name the bank. The
 * records are pool blocks owned by the bank, but component tables point straight into its data, so
 * that block must stay in place as long as the bank is loaded. An event layer has to be loaded
 * first, since it holds the targets. A load that fails undoes its own steps and takes no slot.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/LyraBytes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndBankTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyrainstance.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyrakinds.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraload.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraswap.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndbank.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlock.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int32 kBankHeaderBytes = 56;
constexpr int32 kSequenceRecordBytes = 12;
constexpr int32 kStreamRecordBytes = 12;
constexpr int32 kCommonBytes = 12;
constexpr int32 kConnectListBytes = 8;
constexpr int32 kLinkBytes = 4;
constexpr int32 kModuleBytesBefore8 = 20;
constexpr int32 kModuleBytesFrom8 = 28;
constexpr uint8 kFirstStreamVersion = 5;
// Bounds on what one instance may ask of the pool.
constexpr int32 kMostOutputs = 1024;
constexpr int32 kMostValues = 65536;

// The header's fields as ReadHeader takes them from the data. Offsets count from the start of the
// data, and a bankOffset of 0 means that there is no such embedded bank.
struct sHeader
{
    uint8 version;
    int32 total;
    int32 modules;
    int32 moduleOffset;
    uint16 id;
    int16 sequences;
    int16 streams;
    int32 bankOffset[2];
    int32 bankSize[2];
    int32 sequenceOffset;
    int32 streamOffset;
};

sHeader ReadHeader(LYRABYTES& bytes)
{
    sHeader header{};
    header.version = bytes.U8(2);
    header.total = bytes.I32(4);
    header.modules = bytes.I32(12);
    header.moduleOffset = bytes.I32(16);
    header.id = bytes.U16(20);
    header.sequences = bytes.I16(24);
    header.streams = bytes.I16(26);
    for (int32 bank = 0; bank < 2; ++bank)
    {
        // The offset and size pairs lie at 28 and 32 for the first bank and at 36 and 40 for the
        // second.
        header.bankOffset[bank] = bytes.I32(28 + 8 * bank);
        header.bankSize[bank] = bytes.I32(32 + 8 * bank);
    }
    header.sequenceOffset = bytes.I32(44);
    header.streamOffset = bytes.I32(52);
    return header;
}

// The module part's length: what lies before the embedded banks.
int64 ModulePart(const sHeader& header)
{
    // A total of 1000 with embedded banks of 300 and 200 bytes gives 500. The size of a bank whose
    // offset is 0 is ignored. The sum is kept in 64 bits so that sizes larger than the total show
    // up as a small or negative part, which HeaderHoldsTogether turns down.
    int64 part = header.total;
    for (int32 bank = 0; bank < 2; ++bank)
        if (header.bankOffset[bank] != 0)
            part -= header.bankSize[bank];
    return part;
}

// Applies two limits: embedded banks must lie within the total, and the sequence and stream tables
// within the shorter module part. The given length may exceed the total, but not the other way
// round.
bool HeaderHoldsTogether(LYRABYTES& bytes, const sHeader& header)
{
    if (header.total < kBankHeaderBytes || header.total > bytes.length || header.modules < 0)
        return false;
    LYRABYTES whole{bytes.data, header.total};
    for (int32 bank = 0; bank < 2; ++bank)
        if (header.bankOffset[bank] != 0 && !whole.Fits(header.bankOffset[bank], header.bankSize[bank]))
            return false;
    const int64 part = ModulePart(header);
    if (part < kBankHeaderBytes)
        return false;
    LYRABYTES modules{bytes.data, part};
    if (header.sequences < 0 || header.streams < 0)
        return false;
    if (header.sequences > 0 &&
        !modules.Fits(header.sequenceOffset, static_cast<int64>(header.sequences) * kSequenceRecordBytes))
        return false;
    // Below version 5 the stream table's offset is not checked, though a negative stream count has
    // already been refused for every version.
    if (header.version >= kFirstStreamVersion && header.streams > 0 &&
        !modules.Fits(header.streamOffset, static_cast<int64>(header.streams) * kStreamRecordBytes))
        return false;
    return true;
}

// Once ok is false this hands out nothing more, so a load that has failed stops allocating. A
// count of 0 gives null and is no failure.
template <typename T> T* Alloc(LYRABYTES& bytes, int64 count)
{
    if (count <= 0 || !bytes.ok)
        return nullptr;
    // The size is worked out in 64 bits and refused above INT32_MAX, so a large count cannot wrap
    // into a small block.
    const int64 size = count * static_cast<int64>(sizeof(T));
    auto* block = size <= INT32_MAX ? static_cast<T*>(SNDMEMI_allocz(static_cast<int32>(size))) : nullptr;
    // FreeModule relies on the zeros to tell which parts of a half-read module exist.
    if (block != nullptr)
        std::memset(block, 0, static_cast<size_t>(size));
    bytes.ok = bytes.ok && block != nullptr;
    return block;
}

// Points the kind's table at the bank, checking that it lies inside.
void ResolveTable(LYRABYTES& bytes, LYRACOMP& comp, int64 offset, int64 count, int64 elementBytes)
{
    // A negative count fails the load, while a count of 0 leaves the component without a table.
    if (count < 0)
        bytes.ok = false;
    if (count <= 0 || !bytes.Fits(offset, count * elementBytes))
        return;
    // The table is not copied. This is why Load relocates the data before it reads the modules.
    comp.table = bytes.data + offset;
    comp.tablecount = static_cast<int32>(count);
}

void ResolvePlayerTable(LYRABYTES& bytes, LYRACOMP& comp)
{
    // The parameter leads to a small record, not to the table: the patch words' offset comes first
    // and their 16-bit count 4 bytes on.
    const int32 record = comp.params[0];
    const int32 words = bytes.I32(record);
    const int16 count = bytes.I16(record + 4);
    ResolveTable(bytes, comp, words, count, 4);
}

void ResolveRandomWeights(LYRABYTES& bytes, LYRACOMP& comp)
{
    // Both ends are included: a range of 3 to 7 has 5 values and so 5 weights of one byte. The
    // 64-bit difference holds even for the full int32 range.
    const int64 values = static_cast<int64>(comp.params[1]) - comp.params[0] + 1;
    if (comp.params[2] != 0 && values > 0)
        ResolveTable(bytes, comp, comp.params[2], values, 1);
    // Without a weight table nothing in the data limits the range, so in this mode it is held to
    // kMostValues.
    const bool counted = (comp.params[3] & 0xFF) == 2 && comp.table == nullptr;
    if (counted && values > kMostValues)
        bytes.ok = false;
}

int64 ElementBytes(int32 size)
{
    return size == 4 || size == 2 ? size : 1;
}

// Where a kind keeps its table's offset and count differs: most cases here have the offset in
// p[0], but LYRAKIND_STATEGEN has the count there and the offset in p[1]. Kinds that reach the
// default keep their parameters unchecked.
void ResolveKind(LYRABYTES& bytes, LYRACOMP& comp)
{
    const int32* p = comp.params;
    switch (comp.kind)
    {
    case LYRAKIND_PLAYER:
        ResolvePlayerTable(bytes, comp);
        break;
    case LYRAKIND_ENVELOPE:
        ResolveTable(bytes, comp, p[0], LYRA_low16(p[1]), 8);
        break;
    case LYRAKIND_RANDOM:
        ResolveRandomWeights(bytes, comp);
        break;
    case LYRAKIND_TABLE:
        ResolveTable(bytes, comp, p[0], LYRA_low16(p[1]), 2);
        break;
    case LYRAKIND_STATEGEN:
        ResolveTable(bytes, comp, p[1], p[0], 2);
        break;
    case LYRAKIND_SIZEDTABLE:
        ResolveTable(bytes, comp, p[0], p[1], ElementBytes(p[4]));
        break;
    case LYRAKIND_DEMULTIPLEXER:
    case LYRAKIND_SENDEVENT:
        if (p[0] < 0 || p[0] > kMostOutputs)
            bytes.ok = false;
        break;
    default:
        break;
    }
}

// Each output has an 8-byte list entry, with the offset of its links first and their 16-bit count
// at 4. A component without outputs keeps a null outputs pointer, which the loops over outputs
// test for.
void ReadOutputs(LYRABYTES& bytes, LYRACOMP& comp, int32 lists)
{
    if (comp.numoutputs == 0 || !bytes.Fits(lists, static_cast<int64>(comp.numoutputs) * kConnectListBytes))
        return;
    LYRAI_safeswap(LYRASWAP_CONNECTLISTS, bytes.data + lists);
    comp.outputs = Alloc<LYRAOUTLIST>(bytes, comp.numoutputs);
    for (int32 output = 0; bytes.ok && output < comp.numoutputs; ++output)
    {
        const int64 at = lists + static_cast<int64>(output) * kConnectListBytes;
        const int32 links = bytes.I32(at);
        const int16 count = bytes.I16(at + 4);
        if (count < 0 || (count > 0 && !bytes.Fits(links, static_cast<int64>(count) * kLinkBytes)))
            bytes.ok = false;
        // An output that feeds nothing is valid and keeps a null links pointer with a count of 0.
        if (count <= 0 || !bytes.ok)
            continue;
        LYRAI_safeswap(LYRASWAP_COMPLINKS, bytes.data + links);
        LYRAOUTLIST& list = comp.outputs[output];
        list.links = Alloc<LYRALINK>(bytes, count);
        if (list.links == nullptr)
            continue;
        // The links are copied byte for byte without reading their fields, so LYRALINK must stay
        // kLinkBytes long and match the layout in the bank.
        std::memcpy(list.links, bytes.data + links, static_cast<size_t>(count) * kLinkBytes);
        list.count = count;
    }
}

// Reads the component at *at and moves *at past its record.
void ReadComponent(LYRABYTES& bytes, int64* at, LYRACOMP& comp)
{
    comp.id = static_cast<uint32>(bytes.I32(*at));
    comp.kind = bytes.U8(*at + 4);
    comp.numinputs = bytes.U8(*at + 5);
    comp.numoutputs = bytes.U8(*at + 6);
    const int32 lists = bytes.I32(*at + 8);
    // The data holds no record length; it follows from the kind. For an unknown kind the start of
    // the next component cannot be found, so the whole load fails.
    const int32 size = LYRAI_recordbytes(comp.kind);
    if (size == 0 || !bytes.Fits(*at, size))
    {
        bytes.ok = false;
        return;
    }
    // The words after the 12 common bytes are the parameters: a record of 24 bytes has (24 - 12) /
    // 4 = 3 of them.
    for (int32 word = 0; word < (size - kCommonBytes) / 4; ++word)
        comp.params[word] = bytes.I32(*at + kCommonBytes + 4 * word);
    ReadOutputs(bytes, comp, lists);
    ResolveKind(bytes, comp);
    *at += size;
}

// Checks every link of a module once all its components are read, because a link may point forward
// to a later component. With 3 components a target of 2 passes and 3 fails, and the input must be
// one that the target's instance record has room for.
bool LinksHoldTogether(const LYRAMODULE& module)
{
    for (int32 index = 0; index < module.numcomps; ++index)
    {
        const LYRACOMP& comp = module.comps[index];
        if (comp.numoutputs > LYRAI_outputslots(comp))
            return false;
        for (int32 output = 0; comp.outputs != nullptr && output < comp.numoutputs; ++output)
            for (int32 link = 0; link < comp.outputs[output].count; ++link)
            {
                const LYRALINK& target = comp.outputs[output].links[link];
                if (target.component >= module.numcomps ||
                    target.input >= LYRAI_inputslots(module.comps[target.component]))
                    return false;
            }
    }
    return true;
}

void ReadModule(LYRABYTES& bytes, int64 at, uint8 version, LYRAMODULE& module)
{
    module.id = bytes.U16(at);
    module.maxinstances = bytes.I16(at + 2);
    module.numcomps = bytes.I16(at + 4);
    module.updatemode = bytes.I16(at + 6);
    module.event = bytes.I32(at + 8);
    int64 comps = bytes.I32(at + 12);
    // Older banks have 20-byte module records without these two fields, which then stay 0 from
    // Alloc.
    if (version >= LYRA_ORDEREDVERSION)
    {
        module.numconnections = bytes.I32(at + 20);
        module.ordercount = bytes.I32(at + 24);
    }
    if (module.maxinstances < 0 || module.numcomps < 0)
        bytes.ok = false;
    // One pointer for each possible instance, all null at first.
    module.instances = Alloc<LYRAINSTANCE*>(bytes, module.maxinstances);
    module.comps = Alloc<LYRACOMP>(bytes, module.numcomps);
    // Components lie back to back with lengths that depend on their kind, so they can only be read
    // in order, with ReadComponent moving comps along.
    for (int32 index = 0; bytes.ok && index < module.numcomps; ++index)
        ReadComponent(bytes, &comps, module.comps[index]);
    bytes.ok = bytes.ok && LinksHoldTogether(module);
}

// Also takes modules whose reading stopped half way, hence the null tests on each table. Instances
// are destroyed first, while the components they were made from still exist.
void FreeModule(LYRAMODULE& module)
{
    for (int32 slot = 0; module.instances != nullptr && slot < module.maxinstances; ++slot)
        if (module.instances[slot] != nullptr)
            SNDLYRAI_destroyinstance(module, module.instances[slot]->key);
    for (int32 index = 0; module.comps != nullptr && index < module.numcomps; ++index)
    {
        const LYRACOMP& comp = module.comps[index];
        for (int32 output = 0; comp.outputs != nullptr && output < comp.numoutputs; ++output)
            SNDMEMI_free(comp.outputs[output].links);
        SNDMEMI_free(comp.outputs);
    }
    SNDMEMI_free(module.comps);
    SNDMEMI_free(module.instances);
}

// Frees the records and the name only. The embedded sound banks are up to RemoveSoundBanks, and
// the data block is left alone.
void FreeRecord(LYRAMODULEBANK* bank)
{
    for (int32 index = 0; bank->modules != nullptr && index < bank->nummodules; ++index)
        FreeModule(bank->modules[index]);
    SNDMEMI_free(bank->modules);
    SNDMEMI_free(bank->name);
    SNDMEMI_free(bank);
}

bool ReadModules(LYRABYTES& bytes, const sHeader& header, LYRAMODULEBANK& bank)
{
    // The record size sets the step through the module table: 3 modules take 84 bytes with 28-byte
    // records and 60 with 20-byte ones.
    const int32 recordBytes = header.version >= LYRA_ORDEREDVERSION ? kModuleBytesFrom8 : kModuleBytesBefore8;
    if (!bytes.Fits(header.moduleOffset, static_cast<int64>(header.modules) * recordBytes))
        return false;
    bank.modules = Alloc<LYRAMODULE>(bytes, header.modules);
    // A bank with no modules at all loads as an empty one, because Alloc does not count 0 as a
    // failure.
    bank.nummodules = bank.modules != nullptr ? header.modules : 0;
    LYRAI_resetswap(LYRASWAP_COMPLINKS);
    LYRAI_resetswap(LYRASWAP_CONNECTLISTS);
    for (int32 index = 0; bytes.ok && index < bank.nummodules; ++index)
    {
        bank.modules[index].bank = &bank;
        ReadModule(bytes, header.moduleOffset + static_cast<int64>(index) * recordBytes, header.version,
                   bank.modules[index]);
    }
    return bytes.ok;
}

int32 FindComponent(const LYRAMODULE& module, uint32 id)
{
    for (int32 index = 0; index < module.numcomps; ++index)
        if (module.comps[index].id == id)
            return index;
    return -1;
}

// Finds a target's module and component in the bank; false when absent.
bool Locate(const LYRAMODULEBANK& bank, uint16 moduleId, uint32 componentId, uint16* module,
            uint16* component)
{
    for (int32 index = 0; index < bank.nummodules; ++index)
    {
        if (bank.modules[index].id != moduleId)
            continue;
        const int32 found = FindComponent(bank.modules[index], componentId);
        // Only the first module with the wanted id is searched, and the outputs are left untouched
        // when the component is not in it.
        if (found < 0)
            return false;
        *module = static_cast<uint16>(index);
        *component = static_cast<uint16>(found);
        return true;
    }
    return false;
}

// Resolves the targets (input parameters or triggers) that name the bank.
template <typename T> void ResolveTargetTable(T* targets, int32 count, const LYRAMODULEBANK& bank)
{
    for (int32 index = 0; index < count; ++index)
    {
        T& target = targets[index];
        // A target that names this bank but has no matching component stays LYRA_NOTLOADED, and
        // the bank loads all the same.
        if (target.bankid == bank.id &&
            Locate(bank, target.moduleid, target.componentid, &target.moduleindex, &target.componentindex))
            target.resolvedbank = static_cast<int16>(bank.id);
    }
}

template <typename T> void UnresolveTargetTable(T* targets, int32 count, uint16 id)
{
    // The id gets the same int16 cast as when it was stored, so ids above 0x7FFF still match:
    // 40000 is held as -25536 on both sides.
    for (int32 index = 0; index < count; ++index)
        if (targets[index].resolvedbank == static_cast<int16>(id))
            targets[index].resolvedbank = LYRA_NOTLOADED;
}

void ResolveTargets(const LYRAMODULEBANK& bank)
{
    ResolveTargetTable(sndlyra.inparams, sndlyra.numinparams, bank);
    ResolveTargetTable(sndlyra.triggers, sndlyra.numtriggers, bank);
}

void UnresolveTargets(uint16 id)
{
    UnresolveTargetTable(sndlyra.inparams, sndlyra.numinparams, id);
    UnresolveTargetTable(sndlyra.triggers, sndlyra.numtriggers, id);
}

// Each slot is set to -1 once handled, so a second call does nothing.
void RemoveSoundBanks(LYRAMODULEBANK& bank)
{
    for (int32& slot : bank.soundbanks)
    {
        if (slot >= 0)
            SNDbankremove(slot);
        slot = -1;
    }
}

int32 AddSoundBanks(const uint8* data, const sHeader& header, LYRAMODULEBANK& bank)
{
    for (int32 index = 0; index < 2; ++index)
    {
        if (header.bankOffset[index] == 0)
            continue;
        int32 slot = -1;
        // The index is kept, not packed: a bank with only its second embedded bank leaves
        // soundbanks[0] at -1.
        const int32 added = SNDbankadd(&slot, data + header.bankOffset[index], header.bankSize[index]);
        if (added < 0)
        {
            // When the second bank fails, the first is taken out again before the code is passed
            // on.
            RemoveSoundBanks(bank);
            return added;
        }
        bank.soundbanks[index] = slot;
    }
    return 0;
}

// The block the bank is read from once the caller's hook has had its say.
const uint8* Relocate(uint8* data, const sHeader& header, LYRAMODULEBANK& bank, LYRARELOCATEFN relocate)
{
    if (relocate == nullptr)
        return data;
    // The hook may decline by returning null or the same block, and the bank is then read where it
    // lies.
    auto* moved = static_cast<uint8*>(relocate(data, header.total, header.total));
    if (moved == nullptr || moved == data)
        return data;
    const int64 part = ModulePart(header);
    // Only the module part moves as a whole. The new block may overlap the old one, so memcpy
    // would not do.
    std::memmove(moved, data, static_cast<size_t>(part));
    int64 at = part;
    // The sound bank headers are packed right behind the module part: with a part of 500 bytes and
    // a first header of 64, the second lands at 564. AddSoundBanks must have filled the slots
    // before this.
    for (const int32 slot : bank.soundbanks)
    {
        if (slot < 0)
            continue;
        const int32 size = SNDbankheadersize(slot);
        if (size > 0 && at + size <= header.total)
            SNDbankheadercopy(moved + at, slot);
        at += std::max(size, 0);
    }
    return moved;
}

char* CopyName(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    const size_t length = std::strlen(name);
    auto* copy =
        static_cast<char*>(SNDMEMI_allocz(static_cast<int32>(std::min<size_t>(length + 1, INT32_MAX))));
    // A name that cannot be allocated comes back null like an empty one, and the load goes on
    // without it.
    if (copy != nullptr)
        std::memcpy(copy, name, length + 1);
    return copy;
}

int32 FreeBankSlot()
{
    for (int32 slot = 0; slot < LYRA_MAXBANKS; ++slot)
        if (sndlyra.banks[slot] == nullptr)
            return slot;
    return SNDERR_NOVOICE;
}

int32 Load(uint8* data, int32 length, const char* name, int32 user, LYRARELOCATEFN relocate)
{
    LYRABYTES bytes{data, length};
    if (data == nullptr || !bytes.Fits(0, kBankHeaderBytes))
        return SNDERR_BADHANDLE;
    const sHeader header = ReadHeader(bytes);
    if (!HeaderHoldsTogether(bytes, header))
        return SNDERR_BADHANDLE;
    // Looked for before anything is allocated, so a full table leaves nothing to undo.
    const int32 slot = FreeBankSlot();
    if (slot < 0)
        return slot;
    auto* bank = static_cast<LYRAMODULEBANK*>(SNDMEMI_allocz(sizeof(LYRAMODULEBANK)));
    if (bank == nullptr)
        return SNDERR_BADHANDLE;
    *bank =
        LYRAMODULEBANK{header.id, header.version, header.total, 0, nullptr, {-1, -1}, nullptr, user, data};
    // The record already has null tables and sound bank slots of -1 here, so from now on
    // FreeRecord and RemoveSoundBanks can be used after any failure.
    const int32 added = AddSoundBanks(data, header, *bank);
    if (added < 0)
    {
        FreeRecord(bank);
        return added;
    }
    bank->data = Relocate(data, header, *bank, relocate);
    // The limit is now the module part alone, so no offset in a module can reach into the sound
    // bank headers behind it.
    LYRABYTES modules{bank->data, ModulePart(header)};
    if (!ReadModules(modules, header, *bank))
    {
        RemoveSoundBanks(*bank);
        FreeRecord(bank);
        return SNDERR_BADHANDLE;
    }
    ResolveTargets(*bank);
    bank->name = CopyName(name);
    // The slot is filled last, which keeps a half-built bank out of sndlyra.banks.
    sndlyra.banks[slot] = bank;
    return slot;
}
} // namespace

int32 SNDLYRA_addmodulebank(void* data, int32 length, const char* name, int32 user, LYRARELOCATEFN relocate)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    // Without a layer there are no input parameters or triggers to resolve against the bank.
    if (!sndlyra.loaded)
        return SNDERR_BADHANDLE;
    SNDI_lock();
    LYRAI_resetswap(LYRASWAP_ENUMLISTS);
    const int32 result = Load(static_cast<uint8*>(data), length, name, user, relocate);
    SNDI_unlock();
    return result;
}

int32 SNDLYRA_removemodulebank(int32 slot)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    if (slot < 0 || slot >= LYRA_MAXBANKS || sndlyra.banks[slot] == nullptr)
        return SNDERR_BADHANDLE;
    SNDI_lock();
    LYRAMODULEBANK* bank = sndlyra.banks[slot];
    // The targets are released first, while the id can still be read from the record that
    // FreeRecord is about to free.
    UnresolveTargets(bank->id);
    RemoveSoundBanks(*bank);
    FreeRecord(bank);
    sndlyra.banks[slot] = nullptr;
    SNDI_unlock();
    return 0;
}
