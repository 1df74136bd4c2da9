#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Tool/VQMJunctionPreviewTransform.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMUI/Dialogs/VQMDialogs.h"

#include <list>
#include <memory>
#include <vector>

// Junctions placed whole at one origin cell: previewed or built by the
// junction tool, and offered to the player where a drag met another type.

namespace
{
using nVQMNetworks::cIntRule;

constexpr uint32 kIsolatedJunctionQueryGroup = 0x2A592FD1;
constexpr uint32 kIsolatedJunctionBuiltSound = 0xEA5EC59F;
constexpr uint32 kIsolatedJunctionSoundEvent = 1;
constexpr float kIsolatedJunctionCellWidth = 16.0f;
constexpr const char* kMissingJunctionQueryText = "## Intersection query string missing ##";

// The first rule that asks the player and fits at the cell, with its ID.
const cIntRule* FirstOfferableJunctionRule(int x, int z, cVQMNetworkTool& highway, uint32& ruleId)
{
    for (const auto& [id, rule] : cVQMNetworkTool::sIntersectionRules)
        if (rule.mConvertQueryID != 0 && rule.Test(x, z, &highway) == 0)
        {
            ruleId = id;
            return &rule;
        }
    return nullptr;
}

// Shows where the offered junction would stand; null without an effect.
cJXAutoRefCount<cIVQMVisualEffect> StartOfferedJunctionEffect(const cIntRule& rule, int x, int z)
{
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    if (rule.mPreviewEffect.Strlen() == 0 || rule.mPieces.empty() || !effects ||
        !effects->CreateVisualEffect(rule.mPreviewEffect.ToChar(),
                                     reinterpret_cast<cIVQMVisualEffect**>(effect.AsPPVoidParam())) ||
        !effect)
        return nullptr;
    const nVQMNetworks::cIntPiece& piece = rule.mPieces.front();
    const float wx = (float(x) + 0.5f) * kIsolatedJunctionCellWidth + piece.mX;
    const float wz = (float(z) + 0.5f) * kIsolatedJunctionCellWidth + piece.mZ;
    cITRNTerrain* terrain = WL::spTerrain;
    const float height = terrain ? terrain->GetAltitude(wx, wz) : 0.0f;
    effect->SetEffectTransform(nVQMNetworks::JunctionPreviewTransform(piece, wx, height, wz));
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    return effect;
}

bool PlayerAcceptsJunction(const cIntRule& rule)
{
    cJXString text;
    if (!VQMLoadString(text, kIsolatedJunctionQueryGroup, rule.mConvertQueryID, nullptr))
        text.FromChar(kMissingJunctionQueryText);
    return nVQMUI::GenericConfirmationDialog(cJXString(), text, nullptr, nullptr);
}
} // namespace

bool cVQMNetworkTool::InsertIsolatedHighwayIntersection(int x, int z, uint32 ruleId, bool forReal)
{
    mCellsToSolve.clear();
    mSolvedCells.clear();
    mWorldCache.Clear();
    mIntersections.clear();
    mBridges.clear();
    mTunnels.clear();
    mbPlaceForReal = forReal;
    const auto found = sIntersectionRules.find(ruleId);
    if (found == sIntersectionRules.end())
        return false;
    const cIntRule& rule = found->second;
    // The origin's type comes from the rule's data; one the tool does not know never fits.
    const int origin = rule.GetTypeAtOrigin();
    if (origin < 0 || origin >= kNetworkTypeCount)
    {
        mFailureReason = kFailedRuleSolving;
        return false;
    }
    const eNetworkType type = eNetworkType(origin);
    SetUpIsolatedIntersectionDrag(x, z, ruleId);
    if (!ComputeIsolatedIntersectionDemolition(rule, x, z))
        return false;
    int steps = mValidStepCount;
    CheckForReservedTiles(steps, type, true);
    if (steps < mValidStepCount)
    {
        mFailureReason = kFailedReservedTiles;
        return false;
    }
    CreateCellInfosForCurrentPlacementTiles(type);
    DoAdditionalDraws();
    if (rule.Test(x, z, this) != 0)
    {
        mFailureReason = kFailedRuleSolving;
        return false;
    }
    MarkHighwayIntersectionPieces(true);
    BuildSetOfCellsToBeSolved();
    if (SolveNetwork(type, false) <= 0)
    {
        mFailureReason = kFailedRuleSolving;
        return false;
    }
    if (const uint32 failure = SettleIsolatedIntersectionHeights(type))
    {
        mFailureReason = failure;
        return false;
    }
    if (mbPlaceForReal)
        ClearAndShapeGroundForPlacing();
    std::list<cIVQMNetworkOccupant*> pieces;
    InsertOccupantsForSolvedCells(mSolvedCells, &pieces, false);
    InsertHighwayIntersectionPieces(&pieces);
    cVQMNetworkConstructionCrew::MarkOccupantsUsable(pieces, true);
    return true;
}

void cVQMNetworkTool::SetUpIsolatedIntersectionDrag(int x, int z, uint32 ruleId)
{
    tIntersection intersection;
    intersection.mRuleId = ruleId;
    intersection.mX = x;
    intersection.mZ = z;
    mIntersections.assign(1, intersection);
    mDraggedSteps.assign(1, tDraggedStep{0, 0, tDraggedStep::kRegular});
    mDraggedCells.assign(1, tCell{uint32(x), uint32(z)});
    mStraightStepCount = mValidStepCount = 1;
    mStraightDirection = 0;
}

bool cVQMNetworkTool::ComputeIsolatedIntersectionDemolition(const nVQMNetworks::cIntRule& rule, int x, int z)
{
    std::vector<VQMPoint<int>> cells;
    cells.reserve(rule.mOwnedCells.size());
    for (const VQMPoint<int>& offset : rule.mOwnedCells)
        cells.push_back({x + offset.x, z + offset.z});
    // The junction tool shows no highlights: the occupants found are dropped.
    tOccupantSet inTheWay;
    return ComputeDemolitionRegion(cells, inTheWay);
}

void cVQMNetworkTool::ClearAndShapeGroundForPlacing()
{
    StartPlacing();
    DestroyHilightedOccupants();
    std::vector<uint32> changed;
    UpdateTerrainHeights(changed);
    MarkPositionChangedExistingOccupantsAsNewlySolved();
    MarkTerrainChangedExistingOccupantsAsNewlySolved(changed);
}

// 0, or the failure code of the heights that could not be settled.
uint32 cVQMNetworkTool::SettleIsolatedIntersectionHeights(eNetworkType type)
{
    for (int attempt = 0; attempt < 3; ++attempt)
        if (SmoothenNetwork(attempt) && CanTilesBeSupportedOnTerrain(type))
            return kNoFailure;
    if (!SmoothenNetwork(3))
        return kFailedSmoothing;
    if (!CanTilesBeSupportedOnTerrain(mNetworkType))
        return kFailedTerrainSupport;
    return kNoFailure;
}

bool cVQMNetworkTool::QueryUserForPotentialIntersections()
{
    mWorldCache.Clear();
    // Offering builds with another tool, yet the list is copied so that
    // nothing the offer does can change it under the walk.
    const std::vector<tPotentialIntersection> candidates = mPotentialIntersections;
    bool built = false;
    for (const tPotentialIntersection& candidate : candidates)
        built = OfferIsolatedIntersection(candidate.mX, candidate.mZ) || built;
    return built;
}

bool cVQMNetworkTool::OfferIsolatedIntersection(int x, int z)
{
    cIVQMNetworkManager* networks = WL::NetworkManager();
    cJXAutoRefCount<cIVQMNetworkTool> held;
    // A new tool arrives with the reference this holder releases.
    if (networks)
        *held.AsPPVoidParam() = networks->GetNetworkTool(cIVQMNetworkManager::kHighway, true);
    auto* highway = dynamic_cast<cVQMNetworkTool*>(held.operator->());
    if (!highway)
        return false;
    highway->Init();
    bool built = false;
    uint32 ruleId = 0;
    if (const cIntRule* rule = FirstOfferableJunctionRule(x, z, *highway, ruleId))
        built = highway->OfferIntersectionRule(ruleId, *rule, x, z);
    highway->Shutdown();
    return built;
}

bool cVQMNetworkTool::OfferIntersectionRule(uint32 ruleId, const nVQMNetworks::cIntRule& rule, int x, int z)
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    if (!InsertIsolatedHighwayIntersection(x, z, ruleId, false) || !budget)
        return false;
    const int64 cost = GetCostOfSolution();
    if (budget->GetTotalFunds() < cost)
        return false;
    cJXAutoRefCount<cIVQMVisualEffect> effect = StartOfferedJunctionEffect(rule, x, z);
    bool built = false;
    // Paid before building, so a refused payment builds nothing; a junction
    // that cannot be built after all is refunded.
    if (PlayerAcceptsJunction(rule) && budget->WithdrawFunds(cost))
    {
        built = InsertIsolatedHighwayIntersection(x, z, ruleId, true);
        if (!built)
            budget->DepositFunds(cost);
        else if (cIHBSndSys* sound = WL::spSS)
            sound->PostEvent(kIsolatedJunctionSoundEvent, kIsolatedJunctionBuiltSound, 0, 0, 0);
    }
    if (effect)
        effect->Stop(cIVQMVisualEffect::kTransitionSoft);
    return built;
}
