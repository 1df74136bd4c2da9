/*
 * Builds, starts and takes down the open city with its table of components. Init creates the
 * missing components first and then initialises them in an order of its own; Shutdown stops and
 * releases them in another. Each slot of mComponents owns one reference, and an empty slot means
 * the city does without that component, so code here tests for null before use. The destructor
 * runs Shutdown and then releases components that were never initialised.
 */
#include "VQM000App/City/cVQMCity.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Time/cIHBDate.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/VQMNewCitySpecification.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <bitset>
#include <utility>

namespace
{
// Notes a component the city has to go without, once per process: a city
// opened again lacks the same classes.
void NoteMissingComponent(eVQMCityComponent row)
{
    // Static, so the record of what was noted outlives the single city.
    static std::bitset<kCityComponentCount> sNoted;
    if (sNoted.test(row))
        return;
    sNoted.set(row);
    const VQMCityComponent& component = VQMCityComponents()[row];
    cJXString what;
    what.Sprintf("0x%08X %s", component.classID, component.className);
    VQMAppLogNote("The city goes without a component this game cannot make", what);
}

// Delivers what the city left in message server 2's queue.
void DrainCityMessages()
{
    if (WL::spVQM)
        WL::spVQM->RunMessageServer2Pump(100, 500, 5000);
}
} // namespace

cVQMCity::cVQMCity() : mCitySerialNumber(VQMCreateCitySerialNumber())
{
    if (cIHBLanguageManager* languages = JX::LM())
    {
        mOriginalLanguage = int32(languages->GetCurrentLanguage());
        mOriginalCountry = int32(languages->GetCurrentCountry());
    }
    // Until something else sets them, the last language and country equal the original ones; all
    // four stay 0 without a language manager.
    mLastLanguage = mOriginalLanguage;
    mLastCountry = mOriginalCountry;
    // Comes last, when the members above are set, because it hands out this city.
    WL::OnCityCreate(this);
}

cVQMCity::~cVQMCity()
{
    Shutdown();
    WL::OnCityDestroy(this);
    // Components made but never initialised (a city read and then dropped)
    // still hold a reference each.
    for (size_t row = 0; row < mComponents.size(); ++row)
    {
        // The slot is emptied before the release, so a component on its way out is no longer found
        // through the city.
        if (cIHBUnknown* component = std::exchange(mComponents[row], nullptr))
            VQMCityComponents()[row].face->release(component);
    }
}

bool cVQMCity::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIHBUnknown::kIID:
    case cIVQMCity::kIID:
    // The class id also yields the interface pointer, so the caller must treat the result as
    // cIVQMCity and not as cVQMCity.
    case kCLSID:
        *out = static_cast<cIVQMCity*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        return cKZPropertyHolder::QueryInterface(iid, out);
    }
    AddRef();
    return true;
}

uint32 cVQMCity::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMCity::Release()
{
    if (mRefCount <= 1)
    {
        // The count stays at 1 while the destructor runs. A component that takes and drops a
        // reference during shutdown moves it to 2 and back and does not delete the city again.
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMCity::Init()
{
    if (mbInitialized)
        return true;
    SubscribeToMessages(true);
    RegisterCommands(true);
    RegisterCheatCodes(true);
    // All components exist before the first is initialised, so the init of one can already find
    // the others through the city.
    CreateCityComponents();
    WL::OnCityInit();
    for (eVQMCityComponent row : VQMCityComponentInitOrder())
    {
        // Absent components are skipped, and so the city opens without them.
        if (mComponents[row])
            VQMCityComponents()[row].face->init(mComponents[row]);
        // A loaded city's simulator has read the date from the file by now.
        if (row == kCompHistoryWarehouse)
            TakeBirthDateFromSimulator();
    }
    // A loaded city keeps its history; only a new one starts with an empty one.
    if (!mbLoadedFromFile && WL::spCCM)
        WL::spCCM->ClearCheatCodeHistory();
    // A city rebuilt from an obliterated one was founded before.
    const VQMNewCitySpecification* specification = WL::spVQM ? WL::spVQM->GetNewCitySpecification() : nullptr;
    if (specification && specification->mpObliterationSegment)
        mbEstablished = true;
    mbInitialized = true;
    return true;
}

bool cVQMCity::Shutdown()
{
    if (!mbInitialized)
        return true;
    WL::OnCityShutdown();
    // Must run while mbInitialized is still set; the flag is cleared at the very end, after which
    // a second call does nothing.
    for (eVQMCityComponent row : VQMCityComponentShutdownOrder())
        ShutdownComponent(row);
    RegisterCheatCodes(false);
    SubscribeToMessages(false);
    RegisterCommands(false);
    // Takes what was posted after the drain that follows the occupant manager's shutdown.
    DrainCityMessages();
    mbInitialized = false;
    return true;
}

void cVQMCity::CreateCityComponents()
{
    for (size_t row = 0; row < kCityComponentCount; ++row)
    {
        if (!mComponents[row])
            CreateComponent(eVQMCityComponent(row));
    }
}

void cVQMCity::CreateComponent(eVQMCityComponent row)
{
    const VQMCityComponent& component = VQMCityComponents()[row];
    void* face = nullptr;
    bool made = false;
    if (row == kCompLotManager)
    {
        // The lot manager is not made by the registry but is another interface of the zone
        // developer. That one must already be in its slot, or the lot manager counts as missing.
        cIHBUnknown* zoneDeveloper = mComponents[kCompZoneDeveloper];
        made = zoneDeveloper && zoneDeveloper->QueryInterface(component.iid, &face);
    }
    else
    {
        cIHBCOM* registry = ZADID();
        made = registry && registry->GetClassObject(component.classID, component.iid, &face);
    }
    // Success with a null pointer is treated like failure, so that no null reaches adopt.
    if (!made || !face)
    {
        NoteMissingComponent(row);
        return;
    }
    mComponents[row] = component.face->adopt(face);
    // The slot has to be filled first, as the accessor reads it. The manager thus knows the city's
    // size before its init.
    if (row == kCompOccupantManager)
        GetOccupantManager()->SetCitySize(mSizeX, mSizeZ);
}

void cVQMCity::ShutdownComponent(eVQMCityComponent row)
{
    cIHBUnknown* component = mComponents[row];
    if (!component)
        return;
    VQMCityComponents()[row].face->shutdown(component);
    // What the occupants posted while going is delivered while the manager
    // still exists.
    if (row == kCompOccupantManager)
        DrainCityMessages();
    // The slot still holds the component during its shutdown and is cleared after the release, so
    // the destructor finds nothing left to release.
    VQMCityComponents()[row].face->release(component);
    mComponents[row] = nullptr;
}

void cVQMCity::TakeBirthDateFromSimulator()
{
    cIVQMSimulator* simulator = GetSimulator();
    // Without a simulator or a date the birth date stays as it was.
    if (const cIHBDate* date = simulator ? simulator->GetSimDate() : nullptr)
        mBirthDate = date->DayNumber();
}

bool cVQMCity::SaveObliterated(cIHBPersistDBSegment* segment)
{
    // Only terrain and flora are written; either may be absent and is then skipped.
    if (cITRNTerrain* terrain = GetTerrain())
        terrain->SaveObliterated(segment);
    if (cIVQMFloraSimulator* flora = GetFloraSimulator())
        flora->SaveObliterated(segment);
    return true;
}

void cVQMCity::ToggleSimulationMode()
{
    // Any sim time other than 0 goes to 0, and 0 goes to 1.
    if (cIVQMSimulator* simulator = GetSimulator())
        simulator->SetSimTime(simulator->GetSimTime() == 0 ? 1 : 0);
}

bool cVQMCity::IsInCityTimeSimulationMode() const
{
    cIVQMSimulator* simulator = GetSimulator();
    // A city without a simulator counts as being in this mode.
    return !simulator || simulator->GetSimTime() == 0;
}
