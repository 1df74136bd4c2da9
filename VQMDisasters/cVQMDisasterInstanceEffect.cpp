/*
 * Ties the life of one visual effect to a disaster on the layer. Init starts the effect, joins a
 * manager's list, subscribes to the two effect messages and reports the disaster as begun;
 * Shutdown undoes these steps. In between, DoMessage picks out the messages that carry this
 * instance's number, storing the reported cell or shutting down when the effect has finished. The
 * manager's list may own the last reference, so leaving it has to be the last thing Shutdown does.
 */
#include "VQMDisasters/cVQMDisasterInstanceEffect.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMDisasters/VQMDisasterInstanceNumbers.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cstdint>

namespace
{
constexpr uint32 kEffectDisasterMessages[] = {cVQMDisasterInstanceEffect::kMsgFinished,
                                              cVQMDisasterInstanceEffect::kMsgPosition};
} // namespace

cVQMDisasterInstanceEffect::cVQMDisasterInstanceEffect(cIVQMVisualEffect* effect, uint32 id,
                                                       cIVQMDisasterManager* manager)
    : mID(id), mNumber(VQMNextDisasterInstanceNumber()), mpFallbackManager(manager), mpEffect(effect)
{
}

cVQMDisasterInstanceEffect::~cVQMDisasterInstanceEffect()
{
    mbDestroying = true;
    if (mbInitialized)
        Shutdown();
}

bool cVQMDisasterInstanceEffect::QueryInterface(uint32 iid, void** out)
{
    // Each interface base has its own address within the object, so the cast has to come before
    // the conversion to a void pointer. The caller receives a reference of its own.
    if (iid == cIVQMDisasterInstance::kIID)
        *out = static_cast<cIVQMDisasterInstanceEffect*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return cJXUnknown::QueryInterface(iid, out);
    AddRef();
    return true;
}

uint32 cVQMDisasterInstanceEffect::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMDisasterInstanceEffect::Release()
{
    return cJXUnknown::Release();
}

bool cVQMDisasterInstanceEffect::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    if (mpEffect)
    {
        // Set before Start, so that even a very short effect knows whom to notify when it ends.
        mpEffect->SetFinishNotifyMessage(kMsgFinished, mNumber);
        // The effect hands the number back in its position messages.
        void* const owner = reinterpret_cast<void*>(uintptr_t(mNumber));
        mpEffect->SetVoidParams(kParamOwner, &owner, 1);
        mpEffect->Start(cIVQMVisualEffect::kTransitionSoft);
    }
    mpLayer = WL::spDisasterLayer;
    // The lookup uses the class's own kind, not mID, which is only what GetID reports.
    cIVQMDisasterManager* manager = mpLayer ? mpLayer->GetDisasterManager(kDisasterID) : nullptr;
    mpManager = manager ? manager : mpFallbackManager;
    if (mpManager)
        mpManager->AddInstanceToList(this);
    Subscribe(true);
    if (mpLayer)
        mpLayer->DisasterHasBegun(this);
    return true;
}

bool cVQMDisasterInstanceEffect::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Cleared before the effect is stopped: a finish message arriving during the rest of the
    // shutdown is ignored by DoMessage, and a nested call returns at once.
    mbInitialized = false;
    if (mpEffect && mpEffect->IsStarted())
        mpEffect->Stop(cIVQMVisualEffect::kTransitionHard);
    Subscribe(false);
    if (const cJXAutoRefCount<cIVQMDisasterLayer> layer = std::move(mpLayer))
    {
        layer->DisasterHasEnded();
        layer->UnregisterDisasterLocations(this);
    }
    // The list may hold the last reference: nothing of the instance is
    // touched after it lets go.
    const cJXAutoRefCount<cIVQMDisasterManager> manager = std::move(mpManager);
    // The local reference keeps the manager alive through the call even if the instance, with its
    // members, is destroyed in it. From the destructor the removal is skipped, since the instance
    // is already going away.
    if (manager && !mbDestroying)
        manager->RemoveInstanceFromList(this);
    return true;
}

bool cVQMDisasterInstanceEffect::GetLocation(int32& x, int32& z)
{
    x = mCellX;
    z = mCellZ;
    return true;
}

bool cVQMDisasterInstanceEffect::DoMessage(cIHBMessage2* message)
{
    if (!message || !mbInitialized)
        return true;
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    // Every instance subscribes to the same two types, so the number decides whose message it is:
    // of instances 7 and 8, only the second acts on data 1 of 8.
    if (uint32(standard->GetData1()) != mNumber)
        return true;
    if (message->GetType() == kMsgPosition)
    {
        mCellX = int32(standard->GetData2());
        mCellZ = int32(standard->GetData3());
    }
    else if (message->GetType() == kMsgFinished)
    {
        // Alive to the end of the delivery, whoever held the last reference.
        const cJXAutoRefCount<cIVQMDisasterInstanceEffect> self(this);
        Shutdown();
    }
    return true;
}

bool cVQMDisasterInstanceEffect::SetLocation(const float* position)
{
    cIVQMCity* city = WL::City();
    if (!position || !city)
        return false;
    city->PositionToCell(position[0], position[2], mCellX, mCellZ);
    // Before Init there is no layer, so the result is false although the cell has already been
    // stored.
    return mpLayer && mpLayer->RegisterDisasterLocation(this, mCellX, mCellZ, nullptr, 0, false);
}

bool cVQMDisasterInstanceEffect::CancelAttract()
{
    if (!mpEffect)
        return false;
    const float none = 0.0f;
    return mpEffect->SetFloatParams(kParamAttract, &none, 1);
}

void cVQMDisasterInstanceEffect::Subscribe(bool subscribe)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    for (uint32 type : kEffectDisasterMessages)
        subscribe ? server->AddNotification(this, type) : server->RemoveNotification(this, type);
}
