/*
 * Runs audio events: a begun event creates module instances, feeds them parameters and global
 * values, and updates them. Event tables name targets by bank, module and component; TargetModule
 * resolves these and SetInInstances writes the value as the component's first output and marks the
 * instance active. Modules with update mode 1 run when an event begins or ends, those with mode 0
 * on the 100 Hz timer. The key returned by a begin identifies its instances to the matching end.
 * State lives in sndlyra, and the public calls that change it do so under the sound lock.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraengine.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyrainstance.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraload.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraplayer.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlock.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndsys.h"

#include <algorithm>

const SNDLYRAENTRIES sndlyraentries = {SNDLYRA_removesystem, SNDLYRA_addsystem, SNDLYRA_removemodulebank,
                                       SNDLYRA_beginevent,   nullptr,           SNDLYRA_endevent,
                                       SNDLYRA_setglobal};

namespace
{
LYRAMODULEBANK* BankWithId(int16 id)
{
    // LYRA_NOTLOADED has the same 16 bits as bank id 0xFFFF, so without this return an unresolved
    // target could match such a bank.
    if (id == LYRA_NOTLOADED)
        return nullptr;
    for (LYRAMODULEBANK* bank : sndlyra.banks)
        if (bank != nullptr && static_cast<int16>(bank->id) == id)
            return bank;
    return nullptr;
}

// Null when the bank is absent or either index is out of range; callers skip such targets and go
// on with the rest.
LYRAMODULE* TargetModule(int16 bankId, uint16 moduleIndex, uint16 componentIndex)
{
    LYRAMODULEBANK* bank = BankWithId(bankId);
    if (bank == nullptr || moduleIndex >= bank->nummodules)
        return nullptr;
    LYRAMODULE* module = &bank->modules[moduleIndex];
    return componentIndex < module->numcomps ? module : nullptr;
}

// Sets output 0 of the component in the module's live instances, only in
// those with key unless key is negative; true when one was reached.
bool SetInInstances(LYRAMODULE& module, uint16 component, int32 value, int32 key, bool anyKey)
{
    bool reached = false;
    for (int32 slot = 0; slot < module.maxinstances; ++slot)
    {
        LYRAINSTANCE* instance = module.instances[slot];
        if (instance == nullptr || (!anyKey && instance->key != key))
            continue;
        // The value is planted as the component's own output, for the next update pass to carry
        // onward. Without the active mark, UpdateModule would pass the instance over.
        instance->comps[component].out[0] = value;
        instance->active = 1;
        reached = true;
    }
    return reached;
}

// Clamps value into the parameter's range.
int32 Clamp(const LYRAINPARAM& target, int32 value)
{
    // For a range of 0 to 127, 200 becomes 127 and -5 becomes 0.
    return target.maximum >= value ? std::max(value, target.minimum) : target.maximum;
}

bool ValidEvent(int32 event)
{
    return sndlyra.events != nullptr && event >= 0 && event < sndlyra.numevents;
}

// Entry 0 is the event number and entry n + 1 is parameter n. Missing entries read as 0, so a null
// list means event 0 with zero parameters.
int32 Value(const int32* values, int32 count, int32 index)
{
    return values != nullptr && index < count ? values[index] : 0;
}

// The begin list's trigger at component 0 makes an instance.
int32 CreateFor(LYRAMODULE& module, int32 key)
{
    // A negative result is an error and is passed on without touching any instance.
    const int32 created = SNDLYRAI_createinstance(module, key);
    if (created >= 0)
        SetInInstances(module, 0, 1, key, false);
    return created;
}

int32 NextKey()
{
    // The counter counts in unsigned arithmetic and restarts at 0 once it
    // wraps, so a key is never mistaken for an error code.
    if (sndlyra.keycounter < 0)
        sndlyra.keycounter = 0;
    const int32 key = sndlyra.keycounter;
    // After key 0x7FFFFFFF the counter turns negative, and the next call restarts it at 0.
    sndlyra.keycounter = static_cast<int32>(static_cast<uint32>(key) + 1u);
    return key;
}

void UpdateModule(LYRAMODULE& module, int32 mode)
{
    if (module.updatemode != mode)
        return;
    for (int32 slot = 0; slot < module.maxinstances; ++slot)
        if (module.instances[slot] != nullptr && module.instances[slot]->active &&
            !module.instances[slot]->updating)
            SNDLYRAI_updateinstance(*module.instances[slot]);
}
} // namespace

void SNDLYRA_linkbank()
{
    sndlyra.bankplayer = LYRAI_playbankpatch;
}

void LYRAI_start()
{
    sndlyra.keycounter = 0;
    // One tick of the 100 Hz client lasts 1000 / 100 = 10 ms.
    sndlyra.tick = LYRA_TICKMS;
    sndlyra.numsendhooks = 0;
    // Earlier entries are cleared before one is installed, so repeated starts do not fill the hook
    // list with copies.
    for (SNDCLIENTFN& hook : sndgs.shutdownhooks)
        if (hook == SNDLYRAI_restore)
            hook = nullptr;
    for (SNDCLIENTFN& hook : sndgs.shutdownhooks)
        if (hook == nullptr)
        {
            hook = SNDLYRAI_restore;
            break;
        }
    SNDSYS_add100hzclient(LYRAI_timerupdate);
}

void LYRAI_stop()
{
    SNDSYS_remove100hzclient(LYRAI_timerupdate);
}

int32 SNDLYRAI_stufftrigger(int32 event, int32 list, int32 key)
{
    int32 result = SNDERR_BADHANDLE;
    int32 created = SNDERR_BADHANDLE;
    const LYRAENUMLIST& triggers = sndlyra.events[event].triggers[list];
    for (int32 index = 0; index < triggers.count; ++index)
    {
        const LYRATRIGGER& trigger = sndlyra.triggers[triggers.indices[index]];
        LYRAMODULE* module = TargetModule(trigger.resolvedbank, trigger.moduleindex, trigger.componentindex);
        if (module == nullptr)
            continue;
        const uint16 component = trigger.componentindex;
        // A module tied to another event has instances with keys from that event's begins, so this
        // key would not find them; the trigger goes to all its live instances.
        if (module->event != event)
        {
            SetInInstances(*module, component, 1, key, true);
            result = 0;
        }
        else if (component != 0)
        {
            // In the event's own module, a component other than 0 triggers only the instance made
            // under this key. Component 0 instead creates one, and only from the begin list.
            SetInInstances(*module, component, 1, key, false);
            result = 0;
        }
        else if (list == LYRALIST_BEGIN)
        {
            created = CreateFor(*module, key);
            if (created >= 0)
                result = 0;
        }
    }
    // One trigger that landed outweighs failed creations; otherwise the last creation error is
    // returned, or SNDERR_BADHANDLE when no creation was tried.
    return result >= 0 ? result : created;
}

int32 SNDLYRAI_stuffparam(int32 value, int32 event, int32 parameter, int32 key)
{
    const LYRAEVENT& record = sndlyra.events[event];
    if (parameter >= record.numparams || record.params == nullptr)
        return SNDERR_BADHANDLE;
    const LYRAENUMLIST& targets = record.params[parameter];
    bool delivered = false;
    for (int32 index = 0; index < targets.count; ++index)
    {
        const LYRAINPARAM& target = sndlyra.inparams[targets.indices[index]];
        // The clamped value carries on to the next target: 120 against ranges 0 to 100 and then 0
        // to 127 arrives as 100 at both.
        value = Clamp(target, value);
        LYRAMODULE* module = TargetModule(target.resolvedbank, target.moduleindex, target.componentindex);
        if (module != nullptr)
            delivered |= SetInInstances(*module, target.componentindex, value, key, module->event != event);
    }
    return delivered ? 0 : SNDERR_BADHANDLE;
}

int32 SNDLYRA_beginevent(const int32* values, int32 count)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    const int32 event = Value(values, count, 0);
    if (!sndlyra.loaded || !ValidEvent(event) || sndlyra.senddepth >= LYRA_MAXSENDDEPTH)
        return SNDERR_BADHANDLE;
    SNDI_lock();
    // An update can begin further events through send components; this depth stops such chains at
    // LYRA_MAXSENDDEPTH.
    ++sndlyra.senddepth;
    const int32 key = NextKey();
    // Triggers go first because parameters can only be stored in instances that already exist.
    const int32 begun = SNDLYRAI_stufftrigger(event, LYRALIST_BEGIN, key);
    bool delivered = false;
    for (int32 parameter = 0; parameter < sndlyra.events[event].numparams; ++parameter)
        delivered |= SNDLYRAI_stuffparam(Value(values, count, parameter + 1), event, parameter, key) >= 0;
    // New instances have not seen the globals set before they existed, so the stored values are
    // sent again. SNDLYRA_setglobal takes the lock a second time here, so the lock has to allow
    // nesting.
    if (begun >= 0)
        for (int32 global = 0; global < sndlyra.numglobals; ++global)
            SNDLYRA_setglobal(global, sndlyra.globalvalues[global]);
    if (begun >= 0 || delivered)
        SNDLYRAI_updatemodules(1);
    --sndlyra.senddepth;
    SNDI_unlock();
    // The key is also returned when no instance was made but a parameter reached one, such as an
    // instance of another event's module.
    return begun < 0 && !delivered ? begun : key;
}

int32 SNDLYRA_endevent(int32 key, const int32* values, int32 count)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    const int32 event = Value(values, count, 0);
    if (!sndlyra.loaded || !ValidEvent(event))
        return SNDERR_BADHANDLE;
    SNDI_lock();
    // Parameters left out of the list are delivered as 0, so a caller that wants to keep a value
    // must pass it again. Results are ignored: ending a key whose instance is gone still returns
    // 0.
    for (int32 parameter = 0; parameter < sndlyra.events[event].numparams; ++parameter)
        SNDLYRAI_stuffparam(Value(values, count, parameter + 1), event, parameter, key);
    SNDLYRAI_stufftrigger(event, LYRALIST_END, key);
    SNDLYRAI_updatemodules(1);
    SNDI_unlock();
    return 0;
}

int32 SNDLYRA_setglobal(int32 index, int32 value)
{
    if (!sndgs.inited)
        return SNDERR_NOTINITED;
    if (!sndlyra.loaded || index < 0 || index >= sndlyra.numglobals)
        return SNDERR_BADHANDLE;
    SNDI_lock();
    const LYRAENUMLIST& targets = sndlyra.globals[index];
    for (int32 entry = 0; entry < targets.count; ++entry)
    {
        const LYRAINPARAM& target = sndlyra.inparams[targets.indices[entry]];
        value = Clamp(target, value);
        LYRAMODULE* module = TargetModule(target.resolvedbank, target.moduleindex, target.componentindex);
        if (module != nullptr)
            SetInInstances(*module, target.componentindex, value, 0, true);
    }
    // The stored value is the clamped one, and later begins replay it. No update runs here;
    // instances act on the change in their module's next pass.
    sndlyra.globalvalues[index] = value;
    SNDI_unlock();
    return 0;
}

void SNDLYRAI_updatemodules(int32 mode)
{
    for (LYRAMODULEBANK* bank : sndlyra.banks)
        for (int32 index = 0; bank != nullptr && index < bank->nummodules; ++index)
            UpdateModule(bank->modules[index], mode);
}

void LYRAI_timerupdate()
{
    if (sndlyra.loaded)
        SNDLYRAI_updatemodules(0);
}

// Gives the removal the plain signature the shutdown hooks take; LYRAI_start installs it.
void SNDLYRAI_restore()
{
    SNDLYRA_removesystem();
}
