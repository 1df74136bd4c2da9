/*
 * Builds a running instance from a module's description, runs its update passes and tears it down.
 * Creation adds up each piece's size, takes one zeroed block and carves it into the component
 * records, their inputs and storage, the update order and a list of source and target addresses
 * for the links. An update pass then walks that order, calls the update function of each
 * component's kind and copies its outputs along its links. The links hold raw addresses into the
 * block, so records must stay where they were built until the whole block is freed.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyrainstance.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyrakinds.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraplayer.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int64 kAlign = 8;

// Rounds up to a multiple of kAlign, which must stay a power of two for the mask to work: 13 gives
// 16, and 16 stays 16.
int64 Aligned(int64 bytes)
{
    return (bytes + kAlign - 1) & ~(kAlign - 1);
}

// Both ends of the range count, so 3 to 7 holds 5 values; a reversed range gives zero or less. The
// 64-bit arithmetic keeps a very wide range from overflowing.
int64 RandomValues(const LYRACOMP& comp)
{
    return static_cast<int64>(comp.params[1]) - comp.params[0] + 1;
}

// Mode 2 without a weight table is the one case that remembers which values were used. In other
// cases the uses pointer stays null, which Random tests before it picks that way.
bool CountsUses(const LYRACOMP& comp)
{
    return comp.kind == LYRAKIND_RANDOM && (comp.params[3] & 0xFF) == 2 && comp.table == nullptr &&
           RandomValues(comp) > 0;
}

int32 DelayEntries(const LYRACOMP& comp)
{
    // A line shorter than one tick still holds one entry.
    return std::max(1, comp.params[0] / LYRA_TICKMS);
}

// Bytes of a component's kind storage.
int64 KindBytes(const LYRACOMP& comp)
{
    switch (comp.kind)
    {
    case LYRAKIND_DEMULTIPLEXER:
    case LYRAKIND_SENDEVENT:
        // Four bytes for each output of a demultiplexer, or for each remembered input of a
        // send-event component; a negative count takes no storage.
        return 4 * static_cast<int64>(std::max(comp.params[0], 0));
    case LYRAKIND_DELAYLINE:
        return 2 * (static_cast<int64>(DelayEntries(comp)) + 2);
    case LYRAKIND_STATEGEN:
        return 2 * (static_cast<int64>(comp.tablecount) + 1);
    case LYRAKIND_RANDOM:
        return CountsUses(comp) ? 2 * (RandomValues(comp) + 1) : 0;
    default:
        return 0;
    }
}

int64 LinkCount(const LYRACOMP& comp)
{
    int64 links = 0;
    for (int32 output = 0; comp.outputs != nullptr && output < comp.numoutputs; ++output)
        links += comp.outputs[output].count;
    return links;
}

// Carves the pieces of one block in turn.
struct sCarver
{
    uint8* at;

    // Hands out the current position and moves on by the rounded size. It does not know where the
    // block ends, so the pieces taken must fit what BlockBytes reserved.
    template <typename T> T* Take(int64 bytes)
    {
        T* piece = reinterpret_cast<T*>(at);
        at += Aligned(bytes);
        return piece;
    }
};

// Must have a term for every piece that Build and GiveStorage take. Link pairs are rounded up here
// per component but taken in one piece, so the sum is never too small for them.
int64 BlockBytes(const LYRAMODULE& module)
{
    int64 bytes = Aligned(sizeof(LYRAINSTANCE)) + Aligned(sizeof(LYRACOMPREC) * module.numcomps) +
                  Aligned(sizeof(LYRACOMPREC*) * module.numcomps);
    for (int32 index = 0; index < module.numcomps; ++index)
    {
        const LYRACOMP& comp = module.comps[index];
        bytes += Aligned(4 * LYRAI_inputslots(comp)) + Aligned(KindBytes(comp)) +
                 Aligned(sizeof(LYRALINKPAIR) * LinkCount(comp));
    }
    return bytes;
}

void GiveStorage(LYRACOMPREC& rec, sCarver& carver)
{
    const LYRACOMP& comp = *rec.comp;
    const int64 bytes = KindBytes(comp);
    // A component without storage keeps the null pointer of the zeroed block, and the update
    // functions test for that.
    if (bytes == 0)
        return;
    switch (comp.kind)
    {
    case LYRAKIND_DEMULTIPLEXER:
        rec.outarray = carver.Take<int32>(bytes);
        break;
    case LYRAKIND_SENDEVENT:
        rec.state.send.previous = carver.Take<int32>(bytes);
        break;
    case LYRAKIND_DELAYLINE:
        rec.state.line.ring = carver.Take<int16>(bytes);
        rec.state.line.entries = DelayEntries(comp);
        break;
    case LYRAKIND_STATEGEN:
        rec.state.stategen.previous = carver.Take<int16>(bytes);
        break;
    case LYRAKIND_RANDOM:
        rec.state.random.uses = carver.Take<uint16>(bytes);
        break;
    default:
        break;
    }
}

void AddPairs(LYRAINSTANCE& instance, LYRACOMPREC& rec)
{
    const LYRACOMP& comp = *rec.comp;
    // One component's pairs lie side by side from firstpair on, so an update can copy them in a
    // single run.
    rec.firstpair = instance.numpairs;
    for (int32 output = 0; comp.outputs != nullptr && output < comp.numoutputs; ++output)
        for (int32 link = 0; link < comp.outputs[output].count; ++link)
        {
            const LYRALINK& target = comp.outputs[output].links[link];
            LYRACOMPREC& receiver = instance.comps[target.component];
            // The count is eight bits wide and stops at 255 rather than wrapping back to 0.
            receiver.received = static_cast<uint8>(std::min(receiver.received + 1, 255));
            instance.pairs[instance.numpairs++] = {LYRAI_getcomponentvaladdr(rec, output),
                                                   &receiver.inputs[target.input]};
        }
    rec.numpairs = static_cast<uint16>(std::min(instance.numpairs - rec.firstpair, 0xFFFF));
}

// A static value's constant goes straight into its targets, once.
void WriteConstant(LYRAINSTANCE& instance, LYRACOMPREC& rec)
{
    const LYRACOMP& comp = *rec.comp;
    for (int32 output = 0; comp.outputs != nullptr && output < comp.numoutputs; ++output)
        for (int32 link = 0; link < comp.outputs[output].count; ++link)
        {
            const LYRALINK& target = comp.outputs[output].links[link];
            LYRACOMPREC& receiver = instance.comps[target.component];
            // A constant counts as a delivered link too; otherwise Ready would hold back a
            // component that is fed partly by constants.
            receiver.received = static_cast<uint8>(std::min(receiver.received + 1, 255));
            receiver.inputs[target.input] = comp.params[0];
        }
}

// Static values get no place in the update order, because their targets already hold the constant
// and no later pass overwrites it from here.
void Place(LYRAINSTANCE& instance, LYRACOMPREC& rec)
{
    if (rec.comp->kind == LYRAKIND_STATIC)
        WriteConstant(instance, rec);
    else
    {
        instance.order[instance.ordercount++] = &rec;
        AddPairs(instance, rec);
    }
    rec.placed = 1;
}

// Compares links received with the number of inputs, so two links into the same input count as
// two. Components without inputs are placed by SortOrder's own loop, and the destroy component is
// kept out of the order.
bool Ready(const LYRACOMPREC& rec)
{
    const LYRACOMP& comp = *rec.comp;
    return !rec.placed && comp.numinputs > 0 && comp.kind != LYRAKIND_DESTROY &&
           rec.received >= comp.numinputs;
}

// Older banks: sources first, then whatever all its inputs feed.
void SortOrder(LYRAINSTANCE& instance, int32 count)
{
    for (int32 index = 0; index < count; ++index)
    {
        LYRACOMPREC& rec = instance.comps[index];
        // A warp component starts with one link credited, so with a single input it is ready at
        // once. That breaks a feedback loop: placed ahead of its source, it passes on the value
        // from the previous pass.
        rec.received = rec.comp->kind == LYRAKIND_WARP ? 1 : 0;
        if (rec.comp->kind == LYRAKIND_DESTROY)
            instance.destroy = &rec;
    }
    // Needs its own loop after the one above, which resets the received counts that Place raises.
    for (int32 index = 0; index < count; ++index)
        if (instance.comps[index].comp->numinputs == 0)
            Place(instance, instance.comps[index]);
    // Sweeps again as long as something was placed, since each placement may complete the inputs
    // of another component. Whatever never gets all its inputs fed stays out of the order and is
    // not updated.
    for (bool placed = true; placed;)
    {
        placed = false;
        for (int32 index = 0; index < count; ++index)
            if (Ready(instance.comps[index]))
            {
                Place(instance, instance.comps[index]);
                placed = true;
            }
    }
}

// Banks from version 8: file order, the destroy component last.
void FileOrder(LYRAINSTANCE& instance, int32 count)
{
    for (int32 index = 0; index < count; ++index)
    {
        LYRACOMPREC& rec = instance.comps[index];
        if (rec.comp->kind == LYRAKIND_STATIC && rec.comp->numinputs == 0)
            WriteConstant(instance, rec);
        else
            Place(instance, rec);
    }
    // Here the destroy component is also part of the order, so its own update can raise the
    // destroying flag.
    if (count > 0 && instance.comps[count - 1].comp->kind == LYRAKIND_DESTROY)
        instance.destroy = &instance.comps[count - 1];
}

LYRAINSTANCE* Build(LYRAMODULE& module, int32 key, void* block)
{
    sCarver carver{static_cast<uint8*>(block)};
    // The instance sits at the very start of the block, so freeing the instance pointer frees
    // every piece with it.
    auto* instance = carver.Take<LYRAINSTANCE>(sizeof(LYRAINSTANCE));
    instance->key = key;
    instance->module = &module;
    instance->comps = carver.Take<LYRACOMPREC>(sizeof(LYRACOMPREC) * module.numcomps);
    instance->order = carver.Take<LYRACOMPREC*>(sizeof(LYRACOMPREC*) * module.numcomps);
    int64 links = 0;
    // Every component needs its inputs before any linking starts, as a link may lead to a
    // component further down the module.
    for (int32 index = 0; index < module.numcomps; ++index)
    {
        LYRACOMPREC& rec = instance->comps[index];
        rec.comp = &module.comps[index];
        rec.inputs = carver.Take<int32>(4 * LYRAI_inputslots(*rec.comp));
        GiveStorage(rec, carver);
        LYRAI_initcomponent(rec);
        links += LinkCount(*rec.comp);
    }
    instance->pairs = carver.Take<LYRALINKPAIR>(sizeof(LYRALINKPAIR) * links);
    if (module.bank->version >= LYRA_ORDEREDVERSION)
        FileOrder(*instance, module.numcomps);
    else
        SortOrder(*instance, module.numcomps);
    instance->active = 1;
    return instance;
}

int32 FreeSlot(const LYRAMODULE& module)
{
    for (int32 slot = 0; slot < module.maxinstances; ++slot)
        if (module.instances[slot] == nullptr)
            return slot;
    return -1;
}
} // namespace

int32 SNDLYRAI_createinstance(LYRAMODULE& module, int32 key)
{
    const int32 slot = module.live < module.maxinstances ? FreeSlot(module) : -1;
    if (slot < 0)
        return SNDERR_NOVOICE;
    const int64 bytes = BlockBytes(module);
    // The size is computed in 64 bits and refused when it does not fit the allocator's 32-bit
    // argument; that ends like a full pool.
    void* block = bytes <= INT32_MAX ? SNDMEMI_allocz(static_cast<int32>(bytes)) : nullptr;
    if (block == nullptr)
        return SNDERR_NOVOICE;
    // Build sets just the fields that differ from zero; counters, flags, inputs and unused
    // pointers rely on this.
    std::memset(block, 0, static_cast<size_t>(bytes));
    module.instances[slot] = Build(module, key, block);
    ++module.live;
    return 0;
}

int32 SNDLYRAI_destroyinstance(LYRAMODULE& module, int32 key)
{
    if (module.live == 0)
        return SNDERR_DRIVER;
    // Keys are not checked for duplicates on creation, so the first slot with a matching key is
    // the one destroyed.
    for (int32 slot = 0; slot < module.maxinstances; ++slot)
    {
        LYRAINSTANCE* instance = module.instances[slot];
        if (instance == nullptr || instance->key != key)
            continue;
        // The slot is emptied before the players are stopped, and the players are stopped while
        // their records still exist.
        module.instances[slot] = nullptr;
        --module.live;
        for (int32 index = 0; index < module.numcomps; ++index)
            if (instance->comps[index].comp->kind == LYRAKIND_PLAYER)
                LYRAI_stopplayer(instance->comps[index]);
        SNDMEMI_free(instance);
        return 0;
    }
    return SNDERR_NOINSTANCE;
}

// The instance may be freed by the time this returns, so a caller must not touch it afterwards.
void SNDLYRAI_updateinstance(LYRAINSTANCE& instance)
{
    instance.updating = 1;
    for (int32 step = 0; step < instance.ordercount && !instance.destroying; ++step)
    {
        LYRACOMPREC& rec = *instance.order[step];
        lyracompinfo[rec.comp->kind].update(instance, rec);
        // Copying straight after each component lets those later in the order see the new value in
        // this pass; those earlier see it in the next one.
        for (int32 pair = rec.firstpair; pair < rec.firstpair + rec.numpairs; ++pair)
            *instance.pairs[pair].target = *instance.pairs[pair].source;
    }
    instance.updating = 0;
    // Destruction waits until the loop is over because the records in use lie in the block being
    // freed. Sorted banks keep the destroy component out of the order, so its input is read
    // directly here.
    if (instance.destroying || (instance.destroy != nullptr && instance.destroy->inputs[0] != 0))
        SNDLYRAI_destroyinstance(*instance.module, instance.key);
}
