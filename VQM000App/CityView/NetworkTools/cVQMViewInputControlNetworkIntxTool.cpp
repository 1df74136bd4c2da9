#include "VQM000App/CityView/NetworkTools/cVQMViewInputControlNetworkIntxTool.h"

#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Rules/cIntRule.h"
#include "VQMNetworks/Tool/VQMJunctionPreviewTransform.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
using nVQMNetworks::cIntRule;

// Nearest first: the cursor cell, then its four neighbours.
constexpr int kJunctionSearchOffsets[5][2] = {{0, 0}, {1, 0}, {0, -1}, {-1, 0}, {0, 1}};
constexpr float kJunctionPreviewLift = 0.5f;
constexpr const char* kMissingPlaceText = "## Intersection placement string missing ##";

const cIntRule* FindJunctionRule(uint32 id)
{
    const auto& rules = cVQMNetworkTool::sIntersectionRules;
    const auto found = rules.find(id);
    return found != rules.end() ? &found->second : nullptr;
}

int CellOf(float metres)
{
    return int(std::floor(metres / cVQMViewInputControlNetworkIntxTool::kRuleCellWidth));
}

} // namespace

cVQMViewInputControlNetworkIntxTool::cVQMViewInputControlNetworkIntxTool(uint32 ruleID) : mRuleID(ruleID) {}

cVQMViewInputControlNetworkIntxTool::~cVQMViewInputControlNetworkIntxTool() = default;

bool cVQMViewInputControlNetworkIntxTool::Init()
{
    if (mbControlInitialized)
        return true;
    SetCursorID(kCursorID);
    const bool result = cVQMViewInputControl::Init();
    mCellCursor.Init();
    mbControlInitialized = true;
    return result;
}

bool cVQMViewInputControlNetworkIntxTool::Shutdown()
{
    if (mbControlInitialized)
    {
        mbControlInitialized = false;
        ClearCursorFeedback();
        mCellCursor.Shutdown();
        DropPreviewEffect();
    }
    return cVQMViewInputControl::Shutdown();
}

void cVQMViewInputControlNetworkIntxTool::ClearCursorFeedback()
{
    if (cIVQMView3DWin* view = GetView())
    {
        view->ClearCursorText(kCursorTextID);
        view->ClearCostIndicator(false);
    }
}

bool cVQMViewInputControlNetworkIntxTool::OnKeyDown(uint32 key, uint32 flags)
{
    if (!IsOnTop())
        return false;
    if (key == kEscapeKey)
    {
        EndInput();
        return true;
    }
    if (key != kTabKey && key != kEndKey && key != kHomeKey)
        return false;
    if (const cIntRule* rule = FindJunctionRule(mRuleID))
    {
        if (key == kTabKey)
            mRuleID = (flags & kShiftFlag) ? rule->mPrevType : rule->mNextType;
        else
            mRuleID = key == kEndKey ? rule->mNextRotation : rule->mPrevRotation;
    }
    // Search again at once, where the cursor is, even without a move.
    int32 x = 0;
    int32 y = 0;
    cIHBWinMgr* manager = WindowManager();
    cIVQMView3DWin* view = GetView();
    if (manager && view)
        manager->GetCursorRelativePosition(view->AsIHBWin(), x, y);
    mCellCursor.ForceMoved();
    OnMouseMove(x, y, 0);
    return true;
}

bool cVQMViewInputControlNetworkIntxTool::OnMouseMove(int32 x, int32 y, uint32)
{
    if (!mbControlInitialized)
        return false;
    bool moved = false;
    const bool hit = mCellCursor.Pick(GetView(), x, y, moved);
    if (!hit || AmCapturing())
    {
        DropPreviewEffect();
        mCellCursor.StopOutline();
        mCellCursor.HideGrid();
        // Queued input needs no flush: the canvas keeps none here.
        return false;
    }
    if (moved)
        mCellCursor.ShowAt(1);
    const float* point = mCellCursor.LastCursorPoint();
    mOriginX = CellOf(point[0]);
    mOriginZ = CellOf(point[2]);
    Search();
    return false;
}

cVQMNetworkTool* cVQMViewInputControlNetworkIntxTool::HighwayTool()
{
    cIVQMNetworkManager* networks = WL::NetworkManager();
    cIVQMNetworkTool* tool =
        networks ? networks->GetNetworkTool(cIVQMNetworkManager::kHighway, false) : nullptr;
    return dynamic_cast<cVQMNetworkTool*>(tool);
}

void cVQMViewInputControlNetworkIntxTool::Search()
{
    mbValid = false;
    mpBestRule = nullptr;
    cJXString failure;
    bool found = false;
    if (cVQMNetworkTool* tool = HighwayTool())
    {
        tool->Init();
        const uint32 startRule = mRuleID;
        for (const auto& offset : kJunctionSearchOffsets)
            if ((found = SearchAtOffset(*tool, offset[0], offset[1], startRule, failure)))
                break;
        tool->Shutdown();
    }
    mbFound = found;
    mbValid = found;
    ShowSearchResult(failure);
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    if (budget && budget->GetTotalFunds() < mCost)
        mbValid = false;
    UpdatePreviewEffect();
}

bool cVQMViewInputControlNetworkIntxTool::SearchAtOffset(cVQMNetworkTool& tool, int dx, int dz,
                                                         uint32 startRule, cJXString& failure)
{
    mRuleID = startRule;
    // A ring that does not lead back to its start still ends: it can visit
    // no more rules than there are.
    size_t steps = cVQMNetworkTool::sIntersectionRules.size();
    const cIntRule* rule = FindJunctionRule(mRuleID);
    while (rule && steps-- > 0)
    {
        const int x = mOriginX + dx - rule->mHandleOffsetX;
        const int z = mOriginZ + dz - rule->mHandleOffsetZ;
        if (TryRule(tool, *rule, x, z, failure))
        {
            mOriginX = x;
            mOriginZ = z;
            return true;
        }
        mRuleID = rule->mNextRotation;
        if (mRuleID == startRule)
            break;
        rule = FindJunctionRule(mRuleID);
    }
    mRuleID = startRule;
    return false;
}

bool cVQMViewInputControlNetworkIntxTool::TryRule(cVQMNetworkTool& tool, const cIntRule& rule, int x, int z,
                                                  cJXString& failure)
{
    cIVQMCity* city = WL::spCity;
    if (!city || !rule.IsWithinBounds(x, z, uint32(city->CellCountX()), uint32(city->CellCountZ())))
        return false;
    tool.Reset();
    rule.DoAutoComplete(x, z, &tool);
    const bool ok = tool.InsertIsolatedHighwayIntersection(x, z, mRuleID, false);
    if (ok)
    {
        mCost = tool.GetCostOfSolution();
        mpBestRule = &rule;
    }
    else if (mpBestRule == &rule && tool.GetFailureState())
        tool.GetFailureReasonString(failure);
    if (!mpBestRule)
        mpBestRule = &rule;
    tool.Reset();
    return ok;
}

void cVQMViewInputControlNetworkIntxTool::ShowSearchResult(const cJXString& failure)
{
    cIVQMView3DWin* view = GetView();
    if (mbValid)
    {
        if (!VQMLoadString(mCursorText, kPlaceTextGroup, mpBestRule->mPlaceQueryID, nullptr))
            mCursorText.FromChar(kMissingPlaceText);
        SetCursor(kPlaceCursorID);
        if (view)
        {
            view->SetCursorText(kCursorTextID, 0, nullptr, &mCursorText, cIVQMView3DWin::kCursorTextNoIcon);
            view->SetCostIndicator(uint32(std::clamp<int64>(mCost, 0, INT32_MAX)));
        }
        return;
    }
    if (view)
    {
        view->ClearCostIndicator(false);
        if (failure.Strlen() > 0)
        {
            mCursorText = failure;
            view->SetCursorText(kCursorTextID, 0, nullptr, &mCursorText, cIVQMView3DWin::kCursorTextNoIcon);
        }
        else
            view->ClearCursorText(kCursorTextID);
    }
    SetCursor(kCursorID);
}

void cVQMViewInputControlNetworkIntxTool::UpdatePreviewEffect()
{
    const cIntRule* rule = mpBestRule;
    if (!rule || rule->mPieces.empty() || rule->mPreviewEffect.Strlen() == 0)
        return;
    // A junction that found no place is shown where the cursor would put it.
    int originX = mOriginX;
    int originZ = mOriginZ;
    if (!mbFound)
    {
        originX -= rule->mHandleOffsetX;
        originZ -= rule->mHandleOffsetZ;
    }
    const nVQMNetworks::cIntPiece& piece = rule->mPieces.front();
    const float x = (float(originX) + 0.5f) * kRuleCellWidth + piece.mX;
    const float z = (float(originZ) + 0.5f) * kRuleCellWidth + piece.mZ;
    cIVQMCity* city = WL::spCity;
    if (!city || x < 0 || z < 0 || x > float(city->CellCountX()) * kRuleCellWidth ||
        z > float(city->CellCountZ()) * kRuleCellWidth)
    {
        DropPreviewEffect();
        return;
    }
    std::string name = rule->mPreviewEffect.ToChar();
    if (!mbValid)
        name += "_red";
    SetPreviewEffect(name);
    if (!mpPreviewEffect)
        return;
    cITRNTerrain* terrain = WL::spTerrain;
    const float height = terrain ? terrain->GetAltitude(x, z) : 0.0f;
    mpPreviewEffect->SetEffectTransform(
        nVQMNetworks::JunctionPreviewTransform(piece, x, height + kJunctionPreviewLift, z));
}

void cVQMViewInputControlNetworkIntxTool::SetPreviewEffect(const std::string& name)
{
    if (name == mPreviewEffectName)
        return;
    DropPreviewEffect();
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    cIVQMVisualEffect* effect = nullptr;
    if (!effects || !effects->CreateVisualEffect(name.c_str(), &effect) || !effect)
        return;
    *mpPreviewEffect.AsPPVoidParam() = effect;
    mPreviewEffectName = name;
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
}

void cVQMViewInputControlNetworkIntxTool::DropPreviewEffect()
{
    if (mpPreviewEffect)
        mpPreviewEffect->Stop(cIVQMVisualEffect::kTransitionSoft);
    mpPreviewEffect = nullptr;
    mPreviewEffectName.clear();
}

bool cVQMViewInputControlNetworkIntxTool::OnMouseDownL(int32, int32, uint32)
{
    SetCapture();
    mCellCursor.StopOutline();
    if (mbValid && PlaceFoundJunction())
        PlayResultSound(int32(kPlaceSound));
    else
    {
        // Nothing was built, so the release sounds the refusal too.
        mbValid = false;
        PlayResultSound(int32(kRefusedSound));
    }
    return false;
}

bool cVQMViewInputControlNetworkIntxTool::PlaceFoundJunction()
{
    cVQMNetworkTool* tool = HighwayTool();
    const cIntRule* rule = FindJunctionRule(mRuleID);
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    const int64 cost = std::max<int64>(mCost, 0);
    // Paid before building, so a refused payment builds nothing.
    if (!tool || !rule || !budget || !budget->WithdrawFunds(cost))
        return false;
    tool->Init();
    tool->Reset();
    rule->DoAutoComplete(mOriginX, mOriginZ, tool);
    const bool placed = tool->InsertIsolatedHighwayIntersection(mOriginX, mOriginZ, mRuleID, true);
    tool->Reset();
    tool->Shutdown();
    if (!placed)
        budget->DepositFunds(cost);
    return placed;
}

bool cVQMViewInputControlNetworkIntxTool::OnMouseUpL(int32, int32, uint32)
{
    ReleaseCapture();
    mCellCursor.StartOutline();
    if (!mbValid)
        PlayResultSound(int32(kRefusedReleaseSound));
    mbValid = false;
    return false;
}

bool cVQMViewInputControlNetworkIntxTool::OnMouseExit()
{
    ReleaseCapture();
    mCellCursor.StopOutline();
    DropPreviewEffect();
    mCellCursor.HideGrid();
    ClearCursorFeedback();
    return true;
}
