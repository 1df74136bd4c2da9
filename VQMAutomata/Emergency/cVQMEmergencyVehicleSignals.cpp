/*
 * Makes an emergency vehicle seen and heard: lights, the controller that makes traffic pull over,
 * the siren and the message about a blocked path. The lights' model pointer doubles as the on/off
 * state, and the pull-over controller is added and removed along with it. Siren events carry the
 * vehicle's own sound instance, which ties start, placement and stop to one siren.
 */
#include "VQMAutomata/Emergency/cVQMEmergencyVehicle.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
const char* const kPullOverTemplate = "automata_pullover";

// Sound coordinates travel as whole metres.
uint32 SirenCoordinate(float value)
{
    // Goes through int32 because converting a negative float straight to unsigned is undefined;
    // -3.7 becomes -3 and travels as 0xFFFFFFFD.
    return uint32(int32(value));
}
} // namespace

void cVQMEmergencyVehicle::ShowEmergencyLights(bool on)
{
    // If the model failed to load, the lights still count as off, so the next call to switch them
    // on tries again.
    if (on == (mpEmergencyLights != nullptr))
        return;
    cIVQMCity* city = WL::City();
    cIVQMAutomataControllerManager* controllers = city ? city->GetAutomataControllerManager() : nullptr;
    // Also runs when switching on, since a failed model load can leave a controller behind;
    // without this a second one would be added. The pointer is cleared last because the steps
    // before still use it.
    if (mpPullOverController)
    {
        mpPullOverController->Activate(false);
        if (controllers)
            controllers->RemoveController(mpPullOverController);
        mpPullOverController->Shutdown();
        mpPullOverController = nullptr;
    }
    if (on)
    {
        if (controllers)
            mpPullOverController =
                controllers->AddControllerFromTemplateName(AsOccupant(), kPullOverTemplate, nullptr);
        mpEmergencyLights = nullptr;
        cIQ3DModelInstanceAnimated* lights = nullptr;
        if (LoadAuxiliaryModel(kAuxiliaryModel2, &lights))
        {
            mpEmergencyLights = lights;
            // The member holds its own reference by now, so the one from loading is given back.
            lights->Release();
        }
    }
    else
    {
        RemoveModelInstance(mpEmergencyLights);
        mpEmergencyLights = nullptr;
    }
    const tAutomataState* top = GetState();
    // The lights' sound plays only while the player drive is the top state; one lower on the stack
    // does not count.
    if (top && top->type == kStatePlayerDrive && WL::LYRA())
    {
        if (on)
            WL::LYRA()->StartSound(kLightsAudioEvent);
        else
            WL::LYRA()->EndSound(kLightsAudioEvent);
    }
}

void cVQMEmergencyVehicle::StartSiren()
{
    uint32 siren = 0;
    // The police group is tested first and wins if a vehicle is in both; a vehicle in neither
    // stays silent.
    if (IsOccupantGroup(kPoliceSirenGroup))
        siren = kPoliceSiren;
    else if (IsOccupantGroup(kRescueSirenGroup))
        siren = kRescueSiren;
    if (siren && WL::spSS)
        WL::spSS->PostEvent(kSirenStartEvent, siren, mSirenInstance, 0, 0);
}

void cVQMEmergencyVehicle::StopSiren()
{
    if (WL::spSS)
        WL::spSS->PostEvent(kSirenStopEvent, mSirenInstance, 0, 0, 0);
}

void cVQMEmergencyVehicle::PlaceSiren()
{
    if (WL::spSS)
        WL::spSS->PostEvent(kSirenPlaceEvent, mSirenInstance, SirenCoordinate(mPosition.x),
                            SirenCoordinate(mPosition.y), SirenCoordinate(mPosition.z));
}

void cVQMEmergencyVehicle::SendPathBlockedMessage()
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgPathBlocked);
    message->SetData1(GetDispatchType());
    // Tells the receiver how many repath attempts the vehicle had made when the path was blocked.
    message->SetData2(mRepathAttempts);
    message->SetIHBUnknown(AsOccupant());
    server->MessagePost(message, false);
}
