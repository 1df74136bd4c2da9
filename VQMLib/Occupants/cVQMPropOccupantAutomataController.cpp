/*
 * Ties an automata controller to a prop and keeps the two in step. A new template name or state
 * leads to RestartController, which drops the old controller and asks the city's manager for the
 * one that fits. mActive says whether a controller should run, apart from whether one exists, so
 * it outlasts a restart and goes into the record. The controller itself is not saved: Init makes
 * it again from the stored name and the state.
 */
#include "VQMLib/Occupants/cVQMPropOccupantAutomataController.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cstring>
#include <vector>

namespace
{
cIVQMAutomataControllerManager* CityControllerManager()
{
    return WL::City() ? WL::City()->GetAutomataControllerManager() : nullptr;
}
} // namespace

bool cVQMPropOccupantAutomataController::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMPropOccupantAutomataController::kIID && iid != kCLSID)
        return cVQMPropOccupant::QueryInterface(iid, out);
    *out = static_cast<cIVQMPropOccupantAutomataController*>(this);
    AddRef();
    return true;
}

uint32 cVQMPropOccupantAutomataController::AddRef()
{
    return cVQMPropOccupant::AddRef();
}

uint32 cVQMPropOccupantAutomataController::Release()
{
    return cVQMPropOccupant::Release();
}

cIVQMOccupant* cVQMPropOccupantAutomataController::AsOccupant()
{
    return cVQMPropOccupant::AsOccupant();
}

cIVQMPropOccupant* cVQMPropOccupantAutomataController::AsPropOccupant()
{
    return this;
}

void cVQMPropOccupantAutomataController::SetControllerTemplate(const char* name)
{
    // An unchanged name leaves the present controller alone; changing to an empty name removes it
    // and makes none.
    if (!name || std::strcmp(mTemplateName.Data(), name) == 0)
        return;
    mTemplateName.FromChar(name);
    RestartController();
}

void cVQMPropOccupantAutomataController::ActivateController(bool active)
{
    // The flag is stored even without a controller, so that RestartController can hand it to the
    // next one.
    if (mpController)
        mpController->Activate(active);
    mActive = active ? 1 : 0;
}

void cVQMPropOccupantAutomataController::SetState(uint32 state)
{
    if (state == GetState())
        return;
    // The base stores the state first, because RestartController builds the template name from
    // GetState.
    cVQMPropOccupant::SetState(state);
    RestartController();
}

void cVQMPropOccupantAutomataController::SetAllFlags(uint32 flags)
{
    // Worked out before the base call changes the flags; afterwards a prop just shown could not be
    // told from one shown all along.
    const bool newlyShown = (flags & kFlagShown) && !IsFlagSet(kFlagShown);
    cVQMPropOccupant::SetAllFlags(flags);
    if (newlyShown && mActive && mpController)
        mpController->Activate(true);
}

void cVQMPropOccupantAutomataController::RestartController()
{
    const bool wasActive = mActive != 0;
    RemoveController();
    if (mTemplateName.Strlen() == 0)
        return;
    cJXString name(mTemplateName);
    // In state 2 the template T becomes T_2. mTemplateName keeps the bare name, so suffixes do not
    // pile up over several state changes.
    if (GetState() != 0)
        name.Sprintf("%s_%u", mTemplateName.Data(), GetState());
    if (cIVQMAutomataControllerManager* manager = CityControllerManager())
        mpController = manager->AddControllerFromTemplateName(AsOccupant(), name, nullptr);
    ActivateController(wasActive);
}

void cVQMPropOccupantAutomataController::RemoveController()
{
    if (!mpController)
        return;
    // The member keeps its reference until it is cleared below, so the controller outlives its
    // removal from the manager.
    mpController->Activate(false);
    if (cIVQMAutomataControllerManager* manager = CityControllerManager())
        manager->RemoveController(mpController);
    mpController = nullptr;
}

bool cVQMPropOccupantAutomataController::Init()
{
    if (IsInitialized())
        return true;
    SizeFromExemplar();
    const cJXString name = TemplateNameFromExemplar();
    if (name.Strlen() > 0)
    {
        // On a new prop the flag is still 0 here, so the controller is made inactive. The flag set
        // next leaves the start to the shown check below or, for a prop not yet shown, to
        // SetAllFlags.
        SetControllerTemplate(name.Data());
        mActive = 1;
    }
    // A loaded prop already holds the exemplar's name, so the call above
    // made nothing.
    if (!mpController && mTemplateName.Strlen() > 0)
        RestartController();
    cVQMPropOccupant::Init();
    if (mActive && mpController && IsFlagSet(kFlagShown))
        mpController->Activate(true);
    return true;
}

void cVQMPropOccupantAutomataController::SizeFromExemplar()
{
    std::vector<float> size;
    cKZPropertyHelp::GetPropertyValue(AsPropertyHolder(), kSizeProperty, size);
    // A short list is replaced whole: two floats still give a box of 16 by 16 by 16.
    if (size.size() < 3)
        size.assign(3, kDefaultSize);
    // Saved first, because the new box is laid out from the origin. Size 4, 10, 6 at position 100,
    // 20, 50 ends as the box from 98, 20, 47 to 102, 30, 53.
    float position[3];
    GetPosition(position);
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    SetBoundingBox(origin, size.data());
    SetPosition(position);
}

cJXString cVQMPropOccupantAutomataController::TemplateNameFromExemplar() const
{
    cJXString name;
    const cIKZPropertyHolder* holder = static_cast<const cKZExemplarPropertyHolder*>(this);
    if (!cKZPropertyHelp::GetPropertyValue(holder, kTemplateNameProperty, name))
        cKZPropertyHelp::GetPropertyValue(holder, kExemplarNameProperty, name);
    return name;
}

bool cVQMPropOccupantAutomataController::Shutdown()
{
    if (!IsInitialized())
        return true;
    RemoveController();
    return cVQMPropOccupant::Shutdown();
}

bool cVQMPropOccupantAutomataController::Write(cIHBOStream& stream) const
{
    return WriteRecordOver(
        stream, kControllerRecordVersion, [&] { return cVQMPropOccupant::Write(stream); },
        [&]
        {
            stream.SetUint8(mActive ? 1 : 0);
            stream.SetHBStr(mTemplateName);
        });
}

bool cVQMPropOccupantAutomataController::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kControllerRecordVersion)
        return false;
    if (!cVQMPropOccupant::Read(stream))
        return false;
    uint8 active = 0;
    stream.GetUint8(active);
    mActive = active != 0 ? 1 : 0;
    // Filled directly, not through SetControllerTemplate, so reading the name makes no controller;
    // that waits for Init.
    stream.GetHBStr(mTemplateName);
    return !stream.GetError();
}

uint32 cVQMPropOccupantAutomataController::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMPropOccupantAutomataController()
{
    return static_cast<cIVQMPropOccupantAutomataController*>(new cVQMPropOccupantAutomataController);
}
