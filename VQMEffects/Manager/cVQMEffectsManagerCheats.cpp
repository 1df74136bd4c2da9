/*
 * Runs two typed cheats and keeps the snowline on the land in step with the simulated date.
 * OnCheat filters the message, splits the typed text and passes the words after the first to the
 * snow or the effect handler. The effect handler tries its fixed commands and takes anything else
 * as an effect to place, held by slot in mCheatEffects. The snowline's state lives in mEvents, and
 * the cheat, the new-day message and the Christmas check all reach it through the manager's own
 * methods.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMEffects/Manager/cVQMEffectsManager.h"
#include "VQMEffects/Manager/cVQMEffectsSources.h"
#include "VQMEffects/Records/cIVQMEffectsResource.h"
#include "VQMEffects/Text/cIVQMEffectsParser.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupantVisualEffect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Parser/cIFileParser.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

// The developers' "Effect" and "Snow" cheats, and the snowline the seasons
// move.

namespace
{
constexpr uint32 kChristmasMonth = 12;
constexpr uint32 kChristmasDay = 25;
constexpr float kCheatEffectHeight = 4.0f;
// Bounds the growth of mCheatEffects, which is resized to the highest slot used plus one.
constexpr int32 kHighestCheatSlot = 255;
constexpr cIVQMVisualEffect::tParamType kCellRectParam = 12;
constexpr const char* kDefaultProp = "pothole";

// Null when there is no terrain view; callers hand the result on to mEvents unchecked.
cITRNOverlayManager* LandOverlays()
{
    cITRNTerrainView* view = WL::TerrainView();
    return view ? view->GetOverlayManager(cITRNTerrainView::kStaticLand) : nullptr;
}

void ShowErrorReport(const char* text)
{
    if (cIVQMView3DWin* view = WL::spView3D)
        view->SetErrorReportString(text);
}

// A word that does not start with a number reads as 0, and "12abc" reads as 12. Callers check argc
// before asking for an index.
float Number(const cJXCmdLine& words, int32 index)
{
    return float(std::strtod(words.argv(index), nullptr));
}

bool StartsWith(const char* word, const char* prefix)
{
    return std::strncmp(word, prefix, std::strlen(prefix)) == 0;
}

// Without a terrain map the ground counts as altitude 0.
float GroundAt(float x, float z)
{
    const cITRNTerrainMap* ground = WL::spTerrainMap;
    return ground ? ground->GetAltitude(x, z) : 0.0f;
}

// The part mask names the translation as the only part this transform sets.
cQ3DTransform At(float x, float y, float z)
{
    cQ3DTransform placement;
    placement.translation = {x, y, z};
    placement.partMask = cQ3DTransform::kTranslation;
    return placement;
}
} // namespace

void cVQMEffectsManager::OnCheat(const cIHBMessage2Standard& message)
{
    if (!IsDebugFunctionalityOn())
        return;
    const uint32 cheat = uint32(message.GetData1());
    if (cheat != kEffectCheatID && cheat != kSnowCheatID)
        return;
    // A message without text gives an empty command line.
    const auto* typed = static_cast<const cIHBString*>(message.GetVoid2());
    cJXCmdLine words(typed ? cJXString(*typed).ToChar() : "");
    // Drops the cheat's own name, so "Effect kill" reaches the handler with "kill" as word 0.
    words.EraseArgument(0);
    if (cheat == kSnowCheatID)
        DoSnowCheat(words);
    else
        DoEffectCheat(words);
}

// Numbers fill winter, summer and band in that order, and those not typed keep their values: "Snow
// 300 900" leaves the band alone.
void cVQMEffectsManager::DoSnowCheat(cJXCmdLine& words)
{
    cVQMEffectEvents::cSnowline& snowline = mEvents.Snowline();
    float* const settings[] = {&snowline.mWinter, &snowline.mSummer, &snowline.mBand};
    for (int32 index = 0; index < words.argc() && index < 3; ++index)
        *settings[index] = Number(words, index);
    // Any argument forces the snowline on, so new numbers show at once; the bare word toggles it.
    SetSnowlineState(words.argc() > 0 || !mEvents.IsSnowlineOn());
}

// Switching on also places the line for the current date, which would otherwise wait for the next
// simulation day.
void cVQMEffectsManager::SetSnowlineState(bool on)
{
    mEvents.SetSnowlineState(on, LandOverlays());
    if (on)
        UpdateSnowline();
}

void cVQMEffectsManager::UpdateSnowline()
{
    cIVQMSimulator* simulator = WL::spSimulator;
    const cIVQMCity* city = WL::spCity;
    if (!simulator || !city)
        return;
    // Only the day of the year is used further; the other values are there because GetSimDate
    // fills all five.
    int year = 0, month = 0, day = 0, dayOfYear = 1, weekDay = 0;
    simulator->GetSimDate(&year, &month, &day, &dayOfYear, &weekDay);
    mEvents.UpdateSnowline(uint32(dayOfYear), city->GetWorldHemisphere(), LandOverlays());
}

// Runs on every effects tick, so the IsSnowlineOn test keeps it from switching on a snowline that
// is already on.
void cVQMEffectsManager::SnowOnChristmasDay()
{
    const cJXDate today;
    if (today.Month() == kChristmasMonth && today.DayOfMonth() == kChristmasDay && !mEvents.IsSnowlineOn())
        SetSnowlineState(true);
}

void cVQMEffectsManager::KillOrphanedEffects()
{
    mScheduler.KillOrphanedEffects();
}

// Commands match exactly, case included, and win over effect names. An effect called "kill" can
// still be placed by typing a slot first, as in "0 kill".
bool cVQMEffectsManager::DoEffectCheat(cJXCmdLine& words)
{
    const char* command = words.argv(0);
    if (std::strcmp(command, "kill") == 0)
        KillOrphanedEffects();
    else if (std::strcmp(command, "save") == 0)
        SaveEffectResources();
    else if (std::strcmp(command, "load") == 0)
        ReloadMainResource();
    else if (std::strcmp(command, "showMaps") == 0)
        mbShowMaps = !mbShowMaps;
    else if (std::strcmp(command, "clearMaps") == 0)
    {
        if (mpEffectMaps)
            mpEffectMaps->ClearMaps();
    }
    else if (std::strcmp(command, "prop") == 0)
        PlaceEffectProp(words);
    else
        return PlaceCheatEffect(words);
    return true;
}

// Saving has to be enabled before the parse, since it is the parse that then goes through the
// files. A failed parse shows the parser's error text.
void cVQMEffectsManager::SaveEffectResources()
{
    if (!mpEffectsParser || !mpFileParser)
        return;
    mpEffectsParser->EnableResourceSaving();
    ShowErrorReport(mpFileParser->ParseFiles() ? "" : mpFileParser->ErrorString().ToChar());
}

void cVQMEffectsManager::ReloadMainResource()
{
    cIHBPersistResourceManager* resources = WL::spRM;
    cJXAutoRefCount<cIVQMEffectsResource> resource;
    const cHBPersistResourceKey key{cVQMEffectsSources::kResourceType, cVQMEffectsSources::kResourceGroup,
                                    cVQMEffectsSources::kMainResourceInstance};
    // The resource is fetched before BeginCollection, so a failed lookup leaves the loaded
    // descriptions as they were.
    if (!resources ||
        !resources->GetResource(key, cIVQMEffectsResource::kIID, resource.AsPPVoidParam(), 0, nullptr) ||
        !resource)
        return;
    BeginCollection();
    resource->AddToCollection(this);
    EndCollection();
}

void cVQMEffectsManager::PlaceEffectProp(const cJXCmdLine& words)
{
    cIHBCOM* registry = ZADID();
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    cJXAutoRefCount<cIVQMPropOccupantVisualEffect> prop;
    if (!registry || !occupants ||
        !registry->GetClassObject(cIVQMPropOccupantVisualEffect::kClassID,
                                  cIVQMPropOccupantVisualEffect::kIID, prop.AsPPVoidParam()) ||
        !prop)
        return;
    prop->SetEffectType(words.argc() > 1 ? words.argv(1) : kDefaultProp);
    float x = mCityCentre[0], z = mCityCentre[1];
    // Both coordinates are needed: "prop name 100 200" makes four words, while a single coordinate
    // is ignored and the city centre is used.
    if (words.argc() >= 4)
    {
        x = Number(words, 2);
        z = Number(words, 3);
    }
    float position[3] = {x, GroundAt(x, z), z};
    // Type and position are set before insertion, so the occupant manager receives a prop that is
    // already in place.
    prop->AsOccupant()->SetPosition(position);
    occupants->InsertOccupant(prop->AsOccupant(), 0);
    prop->StartEffect(true);
}

// "[slot] [softStop] name [x y z | x z | x0 z0 x1 z1]".
bool cVQMEffectsManager::PlaceCheatEffect(cJXCmdLine& words)
{
    int32 slot = 0;
    // A leading digit marks a slot: "3 fire" uses slot 3, "fire" slot 0. The cast is needed
    // because isdigit is undefined for negative char values.
    if (std::isdigit(static_cast<unsigned char>(words.argv(0)[0])))
    {
        const long typed = std::strtol(words.argv(0), nullptr, 10);
        words.EraseArgument(0);
        // Only the upper end needs a test, since a word starting with a digit cannot be negative.
        // A number too big for long comes back as the largest long and is refused too.
        if (typed > kHighestCheatSlot)
        {
            ShowErrorReport("No such effect slot");
            return true;
        }
        slot = int32(typed);
    }
    // A slot beyond the end is new and has nothing to stop; asking for slot 4 with one entry grows
    // the list to five.
    if (size_t(slot) >= mCheatEffects.size())
        mCheatEffects.resize(size_t(slot) + 1);
    else if (cIVQMVisualEffect* running = mCheatEffects[size_t(slot)])
    {
        // "softStop" is understood only when the slot holds an effect; otherwise it stays in place
        // and is looked up as a name.
        const bool soft = StartsWith(words.argv(0), "softStop");
        if (soft)
            words.EraseArgument(0);
        running->Stop(soft ? cIVQMVisualEffect::kTransitionSoft : cIVQMVisualEffect::kTransitionHard);
    }
    // A slot typed alone just stops its effect, which stays referenced there until a named effect
    // replaces it.
    if (words.argc() == 0)
        return false;
    const char* name = words.argv(0);
    if (!HasVisualEffect(name))
    {
        ShowErrorReport("No such effect");
        return true;
    }
    // Emptied first, so a failed creation does not leave the old effect in the slot.
    mCheatEffects[size_t(slot)] = nullptr;
    cIVQMVisualEffect* made = nullptr;
    if (!CreateVisualEffect(name, &made) || !made)
        return true;
    mCheatEffects[size_t(slot)] = made;
    // The slot holds its own reference, so the one from CreateVisualEffect is given back.
    made->Release();
    PlaceCheatEffect(*made, words);
    made->Start(cIVQMVisualEffect::kTransitionSoft);
    ShowErrorReport("");
    return true;
}

// The word count includes the name and picks the placement: five or more give a cell rectangle,
// four a full position, three x and z on the ground. Anything less uses the city centre.
void cVQMEffectsManager::PlaceCheatEffect(cIVQMVisualEffect& effect, const cJXCmdLine& words) const
{
    const int32 count = words.argc();
    if (count >= 5)
    {
        float rect[4];
        for (int32 index = 0; index < 4; ++index)
            rect[index] = std::trunc(Number(words, index + 1));
        // Cells are whole numbers, cut toward zero: 3.7 becomes 3 and -1.5 becomes -1. No
        // transform is set in this case.
        effect.SetFloatParams(kCellRectParam, rect, 4);
    }
    else if (count == 4)
        effect.SetSourceTransform(At(Number(words, 1), Number(words, 2), Number(words, 3)));
    else if (count == 3)
    {
        const float x = Number(words, 1), z = Number(words, 2);
        effect.SetSourceTransform(At(x, GroundAt(x, z) + kCheatEffectHeight, z));
    }
    else
        effect.SetSourceTransform(At(
            mCityCentre[0], GroundAt(mCityCentre[0], mCityCentre[1]) + kCheatEffectHeight, mCityCentre[1]));
}
