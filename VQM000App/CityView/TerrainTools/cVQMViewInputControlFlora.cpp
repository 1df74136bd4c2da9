/*
 * Plants flora under the mouse and takes its price from the city's funds. Init looks up the price,
 * a press on terrain plants and begins a drag, and moves with the button down go on planting. Both
 * handlers check the funds first and then call PlantAt, which charges, plants and announces the
 * result with a sound and an aura effect. The release ends the drag and resets its total and the
 * out-of-money mark.
 */
#include "VQM000App/CityView/TerrainTools/cVQMViewInputControlFlora.h"

#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMAutomata/cVQMAutomaton.h"
#include "VQMLib/Occupants/cVQMStaticFloraData.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Simulator/cIVQMAuraSimulator.h"
#include "VQMSim/Simulator/cIVQMFloraSimulator.h"

namespace
{
constexpr uint32 kFloraSoundStart = 0xEA451903;
constexpr uint32 kFloraSoundPlace = 0xCA45190F;

uint32 FloraSoundCoordinate(float metres)
{
    // Goes through int32 because converting a negative float straight to an unsigned type is
    // undefined. -5.7 becomes -5 and is passed on as 4294967291.
    return uint32(int32(metres));
}

// The indicator takes 32-bit amounts; larger ones show as the largest.
uint32 FloraIndicatorAmount(int64 amount)
{
    // A negative amount shows as 0; a plain cast would turn -1 into 4294967295.
    return amount < 0 ? 0u : amount > int64(UINT32_MAX) ? UINT32_MAX : uint32(amount);
}
} // namespace

cVQMViewInputControlFlora::cVQMViewInputControlFlora(uint32 floraType) : mFloraType(floraType) {}

cVQMViewInputControlFlora::~cVQMViewInputControlFlora() = default;

bool cVQMViewInputControlFlora::Init()
{
    if (IsInitialized())
        return true;
    SetID(kToolID);
    SetCursorID(kCursorID);
    if (!cVQMViewInputControl::Init())
        return false;
    mpFlora = WL::spFloraSim;
    const cVQMStaticFloraData* data = mpFlora ? mpFlora->GetStaticFloraData(mFloraType) : nullptr;
    mCostPerPlanting = data ? data->mCost : 0;
    mDragTotal = 0;
    if (GetView())
        GetView()->SetCostIndicator(FloraIndicatorAmount(mCostPerPlanting));
    mbButtonDown = false;
    return true;
}

bool cVQMViewInputControlFlora::Shutdown()
{
    if (!IsInitialized())
        return true;
    mpFlora = nullptr;
    if (GetView())
        GetView()->ClearCostIndicator(true);
    return cVQMViewInputControl::Shutdown();
}

bool cVQMViewInputControlFlora::CanAffordPlanting() const
{
    // Funds equal to the price are enough, and without a budget simulator nothing is affordable.
    return WL::spBudgetSim && WL::spBudgetSim->GetTotalFunds() >= mCostPerPlanting;
}

// The charge comes first: a plant the budget refused to pay for would stand
// for free, and the drag total would show money that was never taken.
void cVQMViewInputControlFlora::PlantAt(float* point)
{
    // The withdrawal stands last in the condition, so no money is taken when there is no flora
    // simulator to plant with.
    if (!mpFlora || !WL::spBudgetSim || !WL::spBudgetSim->WithdrawFunds(mCostPerPlanting))
        return;
    if (!mpFlora->AddNewFloraOccupant(mFloraType, point, false))
    {
        // The charge is paid back before the drag total is touched, so a refused plant changes
        // neither the funds nor the total.
        WL::spBudgetSim->DepositFunds(mCostPerPlanting);
        RefuseOnWater(point);
        return;
    }
    mDragTotal += mCostPerPlanting;
    if (GetView())
        GetView()->SetCostIndicator(FloraIndicatorAmount(mDragTotal), FloraIndicatorAmount(mCostPerPlanting));
    AnnouncePlanting(point);
}

void cVQMViewInputControlFlora::AnnouncePlanting(const float* point)
{
    if (WL::spSS)
    {
        // The instance ID ties the two events together: the first starts the sound under it, the
        // second gives the position for it.
        const uint32 instance = cVQMAutomaton::NewSoundInstanceID();
        WL::spSS->PostEvent(kFloraSoundStart, kPlantingSound, instance, 0, 0);
        WL::spSS->PostEvent(kFloraSoundPlace, instance, FloraSoundCoordinate(point[0]),
                            FloraSoundCoordinate(point[1]), FloraSoundCoordinate(point[2]));
    }
    if (WL::spAuraSim)
        WL::spAuraSim->AddTransientEffect(point[0], point[2], cIVQMAuraSimulator::kTransientAuraPlanting);
}

void cVQMViewInputControlFlora::RefuseOnWater(const float* point)
{
    cITRNTerrain* terrain = WL::spTerrain;
    // Dividing by 16 turns a position into a terrain vertex, rounded towards zero: 40.0 gives 2. A
    // refusal anywhere but on water makes no sound here.
    if (terrain && terrain->IsWaterVertex(uint32(int32(point[0] / 16.0f)), uint32(int32(point[2] / 16.0f))))
        PlayResultSound(kRefusedSound);
}

void cVQMViewInputControlFlora::PlayOutOfMoneySound()
{
    if (mbOutOfMoney)
        PlayResultSound(kRefusedSound);
}

bool cVQMViewInputControlFlora::OnMouseDownL(int32 x, int32 y, uint32)
{
    if (!GetView())
        return true;
    float point[3] = {};
    if (GetView()->PickTerrain(x, y, point, false))
    {
        if (CanAffordPlanting())
            PlantAt(point);
        // Set even when the plant could not be paid for, so that the next move over terrain counts
        // as part of a drag and can mark the tool out of money.
        mbButtonDown = true;
    }
    PlayOutOfMoneySound();
    return true;
}

bool cVQMViewInputControlFlora::OnMouseMove(int32 x, int32 y, uint32)
{
    float point[3] = {};
    if (GetView() && GetView()->PickTerrain(x, y, point, false))
    {
        if (!mbButtonDown)
            mbLocationOK =
                mpFlora && mpFlora->LocationIsOKForNewFlora(mFloraType, point[0], point[2], nullptr);
        else
        {
            if (CanAffordPlanting())
                PlantAt(point);
            else
                mbOutOfMoney = true;
            // The location is tested only while the button is up; during a drag it reads as not
            // OK.
            mbLocationOK = false;
        }
    }
    else
        mbLocationOK = false;
    PlayOutOfMoneySound();
    return true;
}

bool cVQMViewInputControlFlora::OnMouseUpL(int32, int32, uint32)
{
    mbButtonDown = false;
    if (GetView())
    {
        // The total must be read before it is reset below. A drag that was charged clears the
        // indicator, and one that cost nothing puts the price of a single plant back.
        if (mDragTotal > 0)
            GetView()->ClearCostIndicator(true);
        else
            GetView()->SetCostIndicator(FloraIndicatorAmount(mCostPerPlanting),
                                        FloraIndicatorAmount(mCostPerPlanting));
    }
    mbOutOfMoney = false;
    mDragTotal = 0;
    return true;
}
