/*
 * Sets up the power line tool, prices a planned line and words the failure of one that ends in a
 * zone. The first Init in the process also fills the shared pole table from the network ini; every
 * Init that does its work then looks for spacing, sight height and costs in the tuning exemplar.
 * The price is worked out on demand from the tool's current pole and wire cell counts.
 */
#include "VQMNetworks/PowerLines/cVQMPowerLineTool.h"

#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

std::array<uint32, cVQMPowerLineTool::kDirectionMasks> cVQMPowerLineTool::sPowerPoleForDirectionsFlag = {};
bool cVQMPowerLineTool::sbInited = false;

namespace
{
constexpr uint32 kPowerLineToolMaxPoleSpacing = 20;
constexpr float kPowerLineToolLineOfSightHeight = 7.0f;

cJXAutoRefCount<cIKZResExemplar> PowerLineTuningExemplar()
{
    return VQMLoadExemplar(
        {cIKZResExemplar::kType, cVQMPowerLineTool::kTuningGroup, cVQMPowerLineTool::kTuningInstance});
}
} // namespace

cVQMPowerLineTool::cVQMPowerLineTool() : cVQMNetworkTool(cIVQMNetworkManager::kPowerLine) {}

cVQMPowerLineTool::~cVQMPowerLineTool()
{
    // Does nothing when the tool was already shut down, since the flag is then clear.
    Shutdown();
}

bool cVQMPowerLineTool::Init()
{
    if (mbPowerInitialized)
        return true;
    if (!sbInited)
        StaticInit();
    mbPowerInitialized = true;
    cVQMNetworkTool::Init();
    // Without a tuning exemplar these two defaults stand, and the costs keep the values they had,
    // 0 in a new tool.
    mMaxPoleSpacing = kPowerLineToolMaxPoleSpacing;
    mLineOfSightHeight = kPowerLineToolLineOfSightHeight;
    if (const cJXAutoRefCount<cIKZResExemplar> tuning = PowerLineTuningExemplar())
    {
        const cIKZPropertyHolder* holder = tuning->AsIKZPropertyHolder();
        cKZPropertyHelp::GetPropertyValue(holder, kMaxPoleSpacingProperty, mMaxPoleSpacing);
        cKZPropertyHelp::GetPropertyValue(holder, kLineOfSightHeightProperty, mLineOfSightHeight);
        cKZPropertyHelp::GetPropertyValue(holder, kCostPerPoleProperty, mCostPerPole);
        cKZPropertyHelp::GetPropertyValue(holder, kCostPerWireCellProperty, mCostPerWireCell);
    }
    // Planned poles refer to wire cells by index into mLineInfos, so both lists are emptied
    // together.
    ReleasePoleInfos();
    mLineInfos.clear();
    return true;
}

bool cVQMPowerLineTool::Shutdown()
{
    if (!mbPowerInitialized)
        return true;
    // Lets a later Init run in full again; sbInited stays set, so the pole table is not read a
    // second time.
    mbPowerInitialized = false;
    return cVQMNetworkTool::Shutdown();
}

bool cVQMPowerLineTool::StaticInit()
{
    if (sbInited)
        return true;
    // Set whether or not the ini is found, so a missing file is not looked for again and the table
    // stays at 0.
    sbInited = true;
    cVQMNetworkTool::StaticInit();
    ReadPowerPoleInfos();
    return true;
}

void cVQMPowerLineTool::ReadPowerPoleInfos()
{
    cIHBFile* file = nullptr;
    if (!VQMGetResourceAsFile(cHBPersistResourceKey{0, kNetworkIniGroup, kNetworkIniInstance}, &file, false))
        return;
    cJXIniFile ini(file);
    file->Release();
    ReadPowerPoleInfos(ini);
}

void cVQMPowerLineTool::ReadPowerPoleInfos(cJXIniFile& ini)
{
    ini.EnumEntries(cJXString(kPowerPolesSection), &AddPowerPoleInfo, nullptr);
}

void cVQMPowerLineTool::AddPowerPoleInfo(const cJXString& key, const cJXString& value, void*)
{
    const uintptr_t mask = JXConvertToUintPtrA(key.ToChar());
    // The key is the directions mask itself: key 5, bits 0 and 2, fills slot 5. Masks of 16 and up
    // are ignored, and a repeated key overwrites the earlier entry.
    if (mask < sPowerPoleForDirectionsFlag.size())
        sPowerPoleForDirectionsFlag[mask] = uint32(JXConvertToUintPtrA(value.ToChar()));
}

// Summed wide and kept within what the 32-bit result can hold, so that a
// large tuning cannot wrap the price round to a negative one.
int32 cVQMPowerLineTool::GetCostOfSolution()
{
    // A single pole joins nothing, so it is free.
    if (mPoleCount < 2)
        return 0;
    const float wireCost = float(mWireCellCount) * mCostPerWireCell;
    // Only the wire share is cut to whole units: 3 poles at 50 and 3 wire cells at 2.25 give 150 +
    // 6 = 156.
    const double cost = double(int64(mPoleCount) * int64(mCostPerPole)) + std::trunc(double(wireCost));
    // Written as a negation so that a NaN from the tuning also ends as 0 and never reaches the
    // integer conversion.
    if (!(cost > 0))
        return 0;
    return int32(std::min(cost, double(std::numeric_limits<int32>::max())));
}

uint32 cVQMPowerLineTool::CursorId()
{
    return kCursorId;
}

uint32 cVQMPowerLineTool::DirectionalCursorBase()
{
    return kDirectionalCursorBase;
}

bool cVQMPowerLineTool::GetFailureReasonString(int code, cJXString& text)
{
    if (code != 0)
        return cVQMNetworkTool::GetFailureReasonString(code, text);
    if (mAnchorPoints.empty() || !WL::spZoneManager)
        return false;
    // Only the last anchor is tested; a line that merely starts in or crosses a zone gets no text
    // here.
    const VQMPoint<uint32>& last = mAnchorPoints.back();
    if (WL::spZoneManager->GetZoneType(int(last.x), int(last.z)) <= 0)
        return false;
    return VQMLoadString(text, kFailureStringGroup, kEndsInZoneStringInstance, nullptr);
}
