/*
 * Turns keys, mouse buttons and pointer moves into commands for the driven automaton, or into
 * picks while there is none to drive. A key is mapped to a command by the script system, then
 * passes through the key effects of the automaton's group and, unless these override it, through
 * the command table. The left button joins at the table, while the right button calls the
 * automaton directly. A situation countdown holds back drive commands from both keys and buttons.
 * Picks of automata and rail pieces share PickOwner, whose result carries a reference that the
 * caller must release.
 */
#include "VQM000App/CityView/PlayerDrive/cVQMViewInputControlPlayerDrive.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Overlays/VQMTrainJunctionView.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Automaton/tKeyEffect.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <cmath>

namespace
{
using tCommand = cIVQMAutomaton::ePlayerDriveCommand;

// What a press and a release of each drive command do besides telling the
// automaton: the audio event they start and end, the panel button they
// check, and whether a press flips a toggle instead.
struct cCommandRule
{
    // A plain command is sent on press and on release. A toggle is sent on the press alone, with
    // its new value. The spotlight kind is a plain command whose press also flips a flag in the
    // drive state, and an ignored command sends nothing.
    enum eKind : uint8
    {
        kIgnored,
        kPlain,
        kToggle,
        kSpotlight,
    };
    eKind kind;
    // Signed, so that kNoAudio can stand beside event 0, which is a real event.
    int32 audioEvent;
    // Zero means that no panel button follows the command.
    uint32 button;
};
constexpr int32 kNoAudio = -1;
// The command number is the index, so the order of the rows carries their meaning and a new
// command needs its row at its own number. Commands 2 and 3, for example, share audio event 3 but
// check different panel buttons.
constexpr cCommandRule kCommandRules[cIVQMAutomaton::kDriveCommandCount] = {
    {cCommandRule::kPlain, 1, 0},
    {cCommandRule::kPlain, 2, 0},
    {cCommandRule::kPlain, 3, cVQMPlayerDrivePanel::kLeftButton},
    {cCommandRule::kPlain, 3, cVQMPlayerDrivePanel::kRightButton},
    {cCommandRule::kToggle, kNoAudio, 0},
    {cCommandRule::kPlain, 6, 0},
    {cCommandRule::kPlain, kNoAudio, 0},
    {cCommandRule::kPlain, 4, 0},
    // Command 8 belongs to the right mouse button.
    {cCommandRule::kIgnored, kNoAudio, 0},
    {cCommandRule::kSpotlight, kNoAudio, 0},
    {cCommandRule::kToggle, kNoAudio, 0},
    {cCommandRule::kPlain, kNoAudio, 0},
    {cCommandRule::kPlain, kNoAudio, 0},
};

// Null for a number beyond the table, which both key handlers treat as nothing to do.
const cCommandRule* RuleOf(tCommand command)
{
    return command < cIVQMAutomaton::kDriveCommandCount ? &kCommandRules[command] : nullptr;
}

int SoundCoordinate(float metres)
{
    return int(std::lround(metres));
}
} // namespace

// Without a city or a situation manager there is no countdown, so input is not held back.
bool cVQMViewInputControlPlayerDrive::CountdownIsInProgress() const
{
    cIVQMCity* city = WL::City();
    cIVQMCitySituationManager* situations = city ? city->GetCitySituationManager() : nullptr;
    return situations && situations->CountdownIsInProgress();
}

bool cVQMViewInputControlPlayerDrive::OnKeyDown(uint32 key, uint32 flags)
{
    if (flags & (kKeyFlagCharacter | kKeyFlagIgnored))
        return true;
    // Tested before HandleDriveKey, so Escape still ends the input during a countdown that
    // swallows the drive keys.
    if (key == kKeyEscape)
    {
        EndInput();
        return true;
    }
    return HandleDriveKey(key, true);
}

bool cVQMViewInputControlPlayerDrive::OnKeyUp(uint32 key, uint32 flags)
{
    return (flags & kKeyFlagCharacter) || HandleDriveKey(key, false);
}

bool cVQMViewInputControlPlayerDrive::HandleDriveKey(uint32 key, bool pressed)
{
    // During a countdown the key is reported as handled whether or not it maps to a command.
    if (CountdownIsInProgress())
        return true;
    const tCommand command = mpScripts ? mpScripts->GetDriveCommand(key) : cIVQMAutomaton::kDriveCommandNone;
    // Anything from kDriveCommandNone upwards is no command. Returning false tells the caller that
    // the key was not used here.
    if (command >= cIVQMAutomaton::kDriveCommandNone)
        return false;
    if (!HandleKeyEffects(command, pressed))
        pressed ? HandleDriveCommandKeyDown(command) : HandleDriveCommandKeyUp(command);
    return true;
}

void cVQMViewInputControlPlayerDrive::SendCommand(tCommand command, bool pressed)
{
    if (IsDriveAutoValid())
        mpDriven->HandlePlayerDriveCommand(command, pressed);
}

void cVQMViewInputControlPlayerDrive::PlayDriveAudio(int32 event, bool start)
{
    if (event != kNoAudio && IsDriveAutoValid())
        PlayAudioEvent(uint32(event), start);
}

void cVQMViewInputControlPlayerDrive::HandleDriveCommandKeyDown(tCommand command)
{
    const cCommandRule* rule = RuleOf(command);
    if (!rule || rule->kind == cCommandRule::kIgnored)
        return;
    if (rule->kind == cCommandRule::kToggle)
    {
        // The table marks just commands 4 and 10 as toggles, so whatever is not 4 must be 10.
        // Another toggle row would need a flag of its own here.
        bool& toggle = command == kCommandToggle4 ? mbToggle4 : mbToggle10;
        toggle = !toggle;
        // The new value travels in the place of the pressed state: the first press sends true, the
        // second sends false. The release is dropped in HandleDriveCommandKeyUp, since it would
        // otherwise undo the press.
        SendCommand(command, toggle);
        return;
    }
    if (rule->button)
        mPanel.SetButtonChecked(rule->button, true);
    SendCommand(command, true);
    PlayDriveAudio(rule->audioEvent, true);
    // Flipped on the press alone, so the spotlight keeps its setting after the key is let go.
    if (rule->kind == cCommandRule::kSpotlight)
        if (tAutomataStatePlayerDrive* state = DriveState())
            state->spotlight = !state->spotlight;
}

void cVQMViewInputControlPlayerDrive::HandleDriveCommandKeyUp(tCommand command)
{
    const cCommandRule* rule = RuleOf(command);
    if (!rule || rule->kind == cCommandRule::kIgnored || rule->kind == cCommandRule::kToggle)
        return;
    if (rule->button)
        mPanel.SetButtonChecked(rule->button, false);
    SendCommand(command, false);
    PlayDriveAudio(rule->audioEvent, false);
}

// Returns true when the effect replaces the command, which makes HandleDriveKey skip it. Without a
// drive state, a group or an effect for the command it returns false and the command runs as
// usual.
bool cVQMViewInputControlPlayerDrive::HandleKeyEffects(tCommand command, bool pressed)
{
    tAutomataStatePlayerDrive* state = DriveState();
    const cVQMOccupantGroupTemplate* group = state ? mpDriven->GetAutomataGroup() : nullptr;
    tKeyEffect effect;
    // The range test must stay ahead of the uses of command as an index into keyEffectActive
    // below.
    if (!group || command >= cIVQMAutomaton::kDriveCommandCount || !group->GetKeyEffect(command, effect))
        return false;
    const bool previous = state->keyEffectActive[command];
    // A one-shot fires on the press and leaves active false, so its release finds no change and
    // runs nothing.
    const bool oneShot = (effect.mFlags & tKeyEffect::kFlagOneShot) && pressed;
    bool active = false;
    if (!(effect.mFlags & tKeyEffect::kFlagOneShot))
        active = (effect.mFlags & tKeyEffect::kFlagHold) ? pressed : previous != pressed;
    state->keyEffectActive[command] = active;
    // Running on changes alone keeps a repeated press of a held key from starting its effect
    // again.
    if (oneShot || active != previous)
        RunKeyEffect(effect, active, oneShot);
    return effect.mFlags & tKeyEffect::kFlagOverride;
}

// Works on the named effect and on the controller independently, as either flag may be set without
// the other. It uses mpDriven unchecked, so it may be called only after DriveState has returned a
// state, as HandleKeyEffects does.
void cVQMViewInputControlPlayerDrive::RunKeyEffect(const tKeyEffect& effect, bool active, bool oneShot)
{
    if (effect.mFlags & tKeyEffect::kFlagHasEffect)
    {
        const int transition = (effect.mFlags & tKeyEffect::kFlagHardTransition) ? 1 : 0;
        if (oneShot)
            mpDriven->RecreateNamedEffects(effect.mEffectName, transition, true);
        else if (active)
            mpDriven->StartNamedEffects(effect.mEffectName, transition, true);
        else
            mpDriven->StopNamedEffects(effect.mEffectName, transition);
    }
    cIVQMCity* city = WL::City();
    cIVQMAutomataControllerManager* controllers = city ? city->GetAutomataControllerManager() : nullptr;
    cIVQMOccupant* occupant = mpDriven->AsOccupant();
    if (!(effect.mFlags & tKeyEffect::kFlagHasController) || !controllers || !occupant)
        return;
    cIVQMAutomataController* controller = controllers->GetController(occupant, effect.mControllerName);
    // The controller is made when it is first needed. A stop that finds none has nothing to switch
    // off, so it does not create one.
    if (!controller && (active || oneShot))
        controller = controllers->AddControllerFromTemplateName(occupant, effect.mControllerName, nullptr);
    if (!controller)
        return;
    // A one-shot makes sure that the controller exists but calls Activate with neither value.
    if (active)
        controller->Activate(true);
    else if (!oneShot)
        controller->Activate(false);
}

bool cVQMViewInputControlPlayerDrive::OnMouseMove(int32 x, int32 y, uint32)
{
    cIVQMView3DWin* view = GetView();
    float point[3] = {};
    if (mpJunctionView)
    {
        // The hover mark follows the pointer even during a drive, and is cleared when the pointer
        // leaves the terrain. Elements 0 and 2 of the point are the horizontal coordinates.
        if (view && view->PickTerrain(x, y, point, false))
            mpJunctionView->SetHoverCell(CellOf(point[0]), CellOf(point[2]));
        else
            mpJunctionView->SetHoverCell(VQMTrainJunctionView::kNoCell, VQMTrainJunctionView::kNoCell);
    }
    if (IsDriveAutoValid())
    {
        if (tAutomataStatePlayerDrive* state = DriveState())
        {
            // The pointer position is handed on through the drive state, and hovering over other
            // automata is not tracked during a drive.
            state->pointerX = x;
            state->pointerY = y;
        }
        return true;
    }
    cIVQMAutomaton* picked = nullptr;
    if (PickAutomaton(x, y, picked))
    {
        // The member takes its own reference before the one from the pick is given back, so the
        // automaton stays alive in between.
        mpHovered = picked;
        picked->Release();
    }
    else
        DropHovered();
    return true;
}

int32 cVQMViewInputControlPlayerDrive::CellOf(float metres)
{
    // Rounding down instead of towards zero keeps positions just below zero out of cell 0: 40
    // metres gives cell 2, and -3 metres gives cell -1.
    return int32(std::floor(metres / kCellMetres));
}

bool cVQMViewInputControlPlayerDrive::OnMouseDownL(int32 x, int32 y, uint32)
{
    // Junctions come first, so a click that switches one neither fires nor picks, even during a
    // drive.
    if (SwitchJunctionAt(x, y))
        return true;
    if (IsDriveAutoValid())
    {
        cIVQMOccupant* occupant = mpDriven->AsOccupant();
        if (!CountdownIsInProgress() && occupant && occupant->IsOccupantGroup(kGroupLeftButtonFires))
            HandleDriveCommandKeyDown(kCommandFire);
        return true;
    }
    cIVQMAutomaton* picked = nullptr;
    // Testing mpDriven as well means that an automaton which is still held but can no longer be
    // driven blocks the choice of another one.
    if (!mpDriven && PickAutomaton(x, y, picked))
    {
        // Holds the automaton through EnterDrivingMode, because the reference from the pick is
        // released before that call.
        cJXAutoRefCount<cIVQMAutomaton> held(picked);
        picked->Release();
        EnterDrivingMode(held, false);
    }
    return true;
}

bool cVQMViewInputControlPlayerDrive::OnMouseUpL(int32, int32, uint32)
{
    // Cleared before any test of the drive, so the clicked mark lasts no longer than the button is
    // held.
    if (mpJunctionView)
        mpJunctionView->SetClickedCell(VQMTrainJunctionView::kNoCell, VQMTrainJunctionView::kNoCell);
    if (IsDriveAutoValid() && !CountdownIsInProgress())
        HandleDriveCommandKeyUp(kCommandFire);
    return true;
}

bool cVQMViewInputControlPlayerDrive::OnMouseDownR(int32, int32, uint32)
{
    // Goes past the command table, where command 8 is ignored. Sending it through
    // HandleDriveCommandKeyDown would do nothing.
    if (IsDriveAutoValid() && !CountdownIsInProgress())
        mpDriven->HandlePlayerDriveCommand(kCommandAim, true);
    return true;
}

bool cVQMViewInputControlPlayerDrive::OnMouseUpR(int32, int32, uint32)
{
    if (IsDriveAutoValid() && !CountdownIsInProgress())
        mpDriven->HandlePlayerDriveCommand(kCommandAim, false);
    return true;
}

// Returns true only if a junction really switched. On false, OnMouseDownL goes on to fire or to
// pick with the same click.
bool cVQMViewInputControlPlayerDrive::SwitchJunctionAt(int32 x, int32 y)
{
    cIVQMNetworkOccupant* picked = nullptr;
    if (!PickNetworkOccupant(x, y, picked))
        return false;
    cJXAutoRefCount<cIVQMNetworkOccupant> piece(picked);
    picked->Release();
    if (!mpNetworkMap || !mpNetworkMap->ToggleTrainJunction(piece))
        return false;
    cIVQMOccupant* occupant = piece->AsOccupant();
    float position[3] = {};
    if (occupant)
        occupant->GetPosition(position);
    if (cIHBSndSys* sounds = WL::spSS)
    {
        // The fresh instance number ties the two events together: the first starts the sound under
        // it and the second gives that same sound its position, so their order matters.
        const uint32 instance = cVQMAutomaton::NewSoundInstanceID();
        sounds->PostEvent(kSoundEventStart, kJunctionSound, instance, 0, 0);
        sounds->PostEvent(kSoundEventPlace, instance, uint32(SoundCoordinate(position[0])),
                          uint32(SoundCoordinate(position[1])), uint32(SoundCoordinate(position[2])));
    }
    uint32 cellX = 0, cellZ = 0;
    piece->GetOccupiedCell(cellX, cellZ);
    if (mpJunctionView)
        mpJunctionView->SetClickedCell(int32(cellX), int32(cellZ));
    return true;
}

bool cVQMViewInputControlPlayerDrive::PickAutomaton(int32 x, int32 y, cIVQMAutomaton*& out)
{
    // Cleared first so that a failed pick leaves null behind. On success the caller owns one
    // reference.
    out = nullptr;
    return PickOwner(x, y, mpAutomataFilter, cIVQMAutomaton::kIID, reinterpret_cast<void**>(&out)) && out;
}

bool cVQMViewInputControlPlayerDrive::PickNetworkOccupant(int32 x, int32 y, cIVQMNetworkOccupant*& out)
{
    out = nullptr;
    return PickOwner(x, y, mpNetworkFilter, cIVQMNetworkOccupant::kIID, reinterpret_cast<void**>(&out)) &&
           out;
}

bool cVQMViewInputControlPlayerDrive::PickOwner(int32 x, int32 y, cIVQMOccupantFilter* filter, uint32 iid,
                                                void** out)
{
    cIVQMView3DWin* view = GetView();
    cIVQM3DRender* renderer = view ? view->GetRenderer() : WL::spRenderer;
    cIQ3DModelInstance* model = nullptr;
    if (!renderer || !renderer->Pick(x, y, filter, model) || !model)
        return false;
    // The owner is asked while the model is still referenced. The reference that QueryInterface
    // adds is the caller's and outlasts the release of the model.
    cIHBUnknown* owner = model->GetOwner();
    const bool found = owner && owner->QueryInterface(iid, out);
    model->Release();
    return found;
}
