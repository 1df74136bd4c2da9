// The advice scripts' functions over the city itself: history trends, the
// camera, ordinances, difficulty and the tutorial.
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMAdvisors/Advice/cIVQMAdviceSubject.h"
#include "VQMAdvisors/Scripting/AdviceAPIFunctions.h"
#include "VQMAdvisors/Scripting/AdviceText.h"
#include "VQMAdvisors/Scripting/cAdviceCallArguments.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMOpenRegionalCity.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Ordinances/cIVQMOrdinance.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nsAdviceAPI
{
namespace
{
// 64 bits wide, so that multiplying it by any int32 number of months cannot overflow.
constexpr int64 kDaysPerMonth = 30;
// atan of the slope, scaled so that a vertical trend gives 100.
constexpr float kSlopeScale = 63.66183f;

// The key, today and the day `months` 30-day months back (less `shorten`
// days), clamped to the day numbers that exist. False without a clock or a
// warehouse or without two numbers at the top of the stack.
struct cTrendQuery
{
    cIVQMHistoryWarehouse* warehouse = nullptr;
    uint32 key = 0;
    cHBDate today;
    cHBDate start;

    // Expects the key second from the top and the months on top. Callers must not use the
    // warehouse or the dates after false, since the warehouse may be null and the dates are not
    // set.
    bool Read(const cAdviceCallArguments& args, int64 shorten)
    {
        cIVQMSimulator* simulator = WL::spSimulator;
        warehouse = WL::spHistoryWarehouse;
        int32 months = 0;
        if (!simulator || !warehouse || args.Count() < 2 || !args.ReadID(-2, key) ||
            !args.ReadInt32(-1, months))
            return false;
        const cIHBDate* date = simulator->GetSimDate();
        // Falls back on the simulator's plain day number when it has no date object.
        const int64 day = date ? int64(date->DayNumber()) : int64(simulator->GetSimDateNumber());
        // On day 1000, two months give day 940, or 941 with a shorten of 1. On day 20, one month
        // would give -10 and is raised to 0, which keeps the cast to uint32 below from wrapping
        // round.
        const int64 first = std::clamp<int64>(day - (int64(months) * kDaysPerMonth - shorten), 0,
                                              std::numeric_limits<uint32>::max());
        today.Set(uint32(day));
        start.Set(uint32(first));
        return true;
    }
};

cIVQMCameraControl* CameraControl()
{
    cIVQM3DRender* renderer = WL::spRenderer;
    return renderer ? renderer->GetCameraControl() : nullptr;
}

// Where the subject is: its location on the ground, else its occupant's
// position.
bool SubjectTarget(cIVQMAdviceSubject& subject, cQ3DVector3& target)
{
    // A subject with a location depends on the terrain: without one the search fails here and does
    // not go on to the occupant.
    if (subject.HasLocation())
    {
        cITRNTerrain* terrain = WL::spTerrain;
        if (!terrain)
            return false;
        // The location counts in cells, so a cell width of 16 would turn location 4 into 64.
        const float width = terrain->CellWidth();
        target.x = subject.GetLocationX() * width;
        target.z = subject.GetLocationZ() * width;
        // The altitude is looked up at x and z, so both must be set before y.
        target.y = terrain->GetAltitude(target.x, target.z);
        return true;
    }
    cJXAutoRefCount<cIVQMOccupant> occupant;
    cIHBUnknown* object = subject.GetObjectA();
    if (!object || !object->QueryInterface(cIVQMOccupant::kIID, occupant.AsPPVoidParam()))
        return false;
    float position[3] = {};
    occupant->GetPosition(position);
    target.SetValues(position[0], position[1], position[2]);
    return true;
}

// The ordinance simulator and the ID at the top of the stack.
cIVQMOrdinanceSimulator* OrdinanceCall(const cAdviceCallArguments& args, uint32& id)
{
    cIVQMOrdinanceSimulator* ordinances = WL::spOrdinanceSim;
    // Null stands for either failure, a missing simulator or an unreadable ID, so callers may use
    // id only with a non-null result.
    return ordinances && args.ReadID(-1, id) ? ordinances : nullptr;
}

// Null when the simulator or the ID is missing, or when the simulator gives no ordinance for the
// ID; callers test for it.
cIVQMOrdinance* Ordinance(const cAdviceCallArguments& args)
{
    uint32 id = 0;
    cIVQMOrdinanceSimulator* ordinances = OrdinanceCall(args, id);
    return ordinances ? ordinances->GetOrdinanceByID(id) : nullptr;
}

// Shared body of the fee and cost functions, which differ only in the method they pass. The amount
// becomes a double, Lua's number type, which is exact up to 2 to the power of 53.
int OrdinanceAmount(lua_State* L, int64 (cIVQMOrdinance::*amount)())
{
    const cAdviceCallArguments args(L);
    if (!args.IsValid())
        return 0;
    cIVQMOrdinance* ordinance = Ordinance(args);
    // An unknown ordinance gives 0, the same as one whose amount is zero.
    return args.Number(ordinance ? double((ordinance->*amount)()) : 0.0);
}

// Shared body of the yes or no questions, which the simulator answers by ID. Without a simulator
// or an ID the answer is false, not nil.
int OrdinanceTest(lua_State* L, bool (cIVQMOrdinanceSimulator::*test)(uint32))
{
    const cAdviceCallArguments args(L);
    if (!args.IsValid())
        return 0;
    uint32 id = 0;
    cIVQMOrdinanceSimulator* ordinances = OrdinanceCall(args, id);
    return args.Truth(ordinances && (ordinances->*test)(id));
}

// Passes the switch straight to the simulator without first asking whether the ordinance is
// available, so a script that cares has to call ordinance_is_available itself.
int OrdinanceSwitch(lua_State* L, bool on)
{
    const cAdviceCallArguments args(L);
    uint32 id = 0;
    if (cIVQMOrdinanceSimulator* ordinances = args.IsValid() ? OrdinanceCall(args, id) : nullptr)
        ordinances->SetOrdinanceOn(id, on);
    return 0;
}

int OrdinanceText(lua_State* L, cJXString (cIVQMOrdinance::*text)())
{
    const cAdviceCallArguments args(L);
    if (!args.IsValid())
        return 0;
    cIVQMOrdinance* ordinance = Ordinance(args);
    // The text comes back as a temporary string that lives until the end of this statement, so the
    // pointer from ToChar() holds during the String() call. It must not be stored in a variable
    // first.
    return ordinance ? args.String((ordinance->*text)().ToChar()) : args.Nil();
}
} // namespace

// The recorded value at the start day alone: 3 months reads the point 90 days back, and 0 months
// reads today. An incomplete query gives 0.
int LUAExtension_trend_value(lua_State* L)
{
    const cAdviceCallArguments args(L);
    cTrendQuery query;
    if (!args.IsValid())
        return 0;
    float value = 0;
    if (query.Read(args, 0))
        query.warehouse->GetPoint(query.key, query.start, value);
    return args.Number(value);
}

int LUAExtension_trend_slope(lua_State* L)
{
    const cAdviceCallArguments args(L);
    cTrendQuery query;
    if (!args.IsValid())
        return 0;
    float slope = 0, intercept = 0;
    // A failed trend resets the slope, so that nothing written during the failed call reaches the
    // script.
    if (!query.Read(args, 0) ||
        !query.warehouse->GetTrend(query.key, query.start, query.today, slope, intercept))
        slope = 0;
    // The angle keeps the sign of the trend: a slope of 1 gives about 50, a slope of -1 about -50
    // and a flat trend 0.
    return args.Number(double(std::atan(slope) * kSlopeScale));
}

int LUAExtension_trend_count(lua_State* L)
{
    const cAdviceCallArguments args(L);
    cTrendQuery query;
    if (!args.IsValid())
        return 0;
    // For one month on day 100 the shortened start is day 71, and days 71 to 100 make 30 with both
    // ends counted; a start on day 70 would make 31.
    float count = 0;
    // The period includes today: 30 days a month in all.
    if (query.Read(args, 1))
        query.warehouse->GetCount(query.key, query.start, query.today, count);
    return args.Number(count);
}

int LUAExtension_camera_jump(lua_State* L)
{
    const cAdviceCallArguments args(L);
    cIVQMAdviceSubject* subject = args.Subject(-1);
    cIVQMCameraControl* camera = CameraControl();
    cQ3DVector3 target;
    // One message serves all failures, so the box also appears when the camera is missing or the
    // subject has no position. The target is filled in only by the last test, which makes it valid
    // in the else branch.
    if (!subject || !camera || !SubjectTarget(*subject, target))
        cAdviceCallArguments::ShowMessageBox("game.LUAExtension_camera_jump()",
                                             "The subject for camera jump is unknown...");
    else
        camera->SetViewTargetPosition(target);
    return 0;
}

int LUAExtension_camera_zoom(lua_State* L)
{
    const cAdviceCallArguments args(L);
    cIVQMCameraControl* camera = CameraControl();
    // Infinities and NaN are refused before they reach the camera. The zoom's range is not checked
    // here.
    if (!args.IsNumber(-1) || !camera || !std::isfinite(args.NumberAt(-1)))
        cAdviceCallArguments::ShowMessageBox("game.LUAExtension_camera_zoom()",
                                             "'zoom_level' was not specified or valid range of zooms.");
    else
        camera->SetZoom(nHBLua5Numbers::NarrowToFloat(args.NumberAt(-1)));
    return 0;
}

int LUAExtension_ordinance_is_on(lua_State* L)
{
    return OrdinanceTest(L, &cIVQMOrdinanceSimulator::IsOrdinanceOn);
}

int LUAExtension_ordinance_set_off(lua_State* L)
{
    return OrdinanceSwitch(L, false);
}

int LUAExtension_ordinance_set_on(lua_State* L)
{
    return OrdinanceSwitch(L, true);
}

int LUAExtension_ordinance_is_available(lua_State* L)
{
    return OrdinanceTest(L, &cIVQMOrdinanceSimulator::IsOrdinanceAvailable);
}

int LUAExtension_ordinance_name(lua_State* L)
{
    return OrdinanceText(L, &cIVQMOrdinance::GetName);
}

int LUAExtension_ordinance_description(lua_State* L)
{
    return OrdinanceText(L, &cIVQMOrdinance::GetDescription);
}

// Hands over the simulator's income figure without changing its sign, so the script sees it as
// income even though the function is named for a fee. The repeal fee and the monthly cost do the
// same.
int LUAExtension_ordinance_enact_fee(lua_State* L)
{
    return OrdinanceAmount(L, &cIVQMOrdinance::GetEnactmentIncome);
}

int LUAExtension_ordinance_repeal_fee(lua_State* L)
{
    return OrdinanceAmount(L, &cIVQMOrdinance::GetRetracmentIncome);
}

int LUAExtension_ordinance_monthly_cost(lua_State* L)
{
    return OrdinanceAmount(L, &cIVQMOrdinance::GetMonthlyAdjustedIncome);
}

int LUAExtension_difficulty_level(lua_State* L)
{
    const cAdviceCallArguments args(L);
    if (!args.IsValid())
        return 0;
    const cIVQMCity* city = WL::spCity;
    // Without a city the level is 3, just past the valid 0 to 2, so the last line turns it into
    // -1. A negative level becomes a huge unsigned number and ends up as -1 too.
    const uint32 level = city ? uint32(city->GetDifficultyLevel()) : 3;
    return args.Number(level <= 2 ? double(level) : -1.0);
}

// With a number, asks whether that tutorial is the open city's; without one, whether the city is
// any tutorial at all. The answer is 1 or 0 rather than a boolean, and in Lua 0 counts as true, so
// scripts must compare it.
int LUAExtension_is_tutorial(lua_State* L)
{
    const cAdviceCallArguments args(L);
    if (!args.IsValid())
        return 0;
    const cJXAutoRefCount<cIVQMRegionalCity> regional = VQMOpenRegionalCity();
    if (!WL::spCity || !regional)
        return args.Number(0);
    const int32 tutorial = regional->GetTutorialGUID();
    int32 asked = -1;
    // A number no tutorial can have names none.
    if (args.IsNumber(1) && !args.ReadInt32(1, asked))
        return args.Number(0);
    // -1 marks no tutorial on both sides, so a script that passes -1 gets the same answer as one
    // that passes nothing.
    if (asked != -1)
        return args.Number(tutorial == asked ? 1 : 0);
    return args.Number(tutorial != -1 ? 1 : 0);
}

// Joins the last two arguments, the lower one first, through gCombineGUIDs. A missing or
// unreadable ID gives -1.
int LUAExtension_combine_guids(lua_State* L)
{
    const cAdviceCallArguments args(L);
    if (!args.IsValid())
        return 0;
    uint32 a = 0, b = 0;
    if (args.Count() < 2 || !args.ReadID(-2, a) || !args.ReadID(-1, b))
        return args.Number(-1);
    return args.Number(gCombineGUIDs(int32(a), int32(b)));
}
} // namespace nsAdviceAPI
