/*
 * Holds the list that binds the names advice scripts call to the C++ functions that answer them,
 * and hands it out as a read-only view. Nothing is registered here: the code that takes the view
 * learns from each row whether the name belongs in the game table or among the globals. The
 * functions are declared in AdviceAPIFunctions.h, apart from the resource loader and print, which
 * come from KZLuaHelp. A new script function needs a declaration, a body and a row here; with the
 * row left out it still compiles but is absent from the view.
 */
#include "VQMAdvisors/Scripting/AdviceAPI.h"

#include "VQMAdvisors/Scripting/AdviceAPIFunctions.h"
#include "VQMLib/Lua/KZLuaHelp.h"

namespace nsAdviceAPI
{
namespace
{
// One table rather than registrars in several files: the order of static
// registrars across files is unspecified, and a linker drops an object
// file that only a registrar refers to.
constexpr cLUAExtensionEntry kExtensions[] = {
    {"advice_info", &LUAExtension_advice_info, false},
    {"trend_value", &LUAExtension_trend_value, false},
    {"trend_slope", &LUAExtension_trend_slope, false},
    {"trend_count", &LUAExtension_trend_count, false},
    {"camera_jump", &LUAExtension_camera_jump, false},
    {"camera_zoom", &LUAExtension_camera_zoom, false},
    {"ordinance_is_on", &LUAExtension_ordinance_is_on, false},
    {"ordinance_set_off", &LUAExtension_ordinance_set_off, false},
    {"ordinance_set_on", &LUAExtension_ordinance_set_on, false},
    {"ordinance_is_available", &LUAExtension_ordinance_is_available, false},
    {"ordinance_name", &LUAExtension_ordinance_name, false},
    {"ordinance_description", &LUAExtension_ordinance_description, false},
    {"ordinance_enact_fee", &LUAExtension_ordinance_enact_fee, false},
    {"ordinance_repeal_fee", &LUAExtension_ordinance_repeal_fee, false},
    {"ordinance_monthly_cost", &LUAExtension_ordinance_monthly_cost, false},
    {"difficulty_level", &LUAExtension_difficulty_level, false},
    {"event_feedback", &LUAExtension_event_feedback, false},
    {"expire_advice", &LUAExtension_expire_advice, false},
    {"retire_advice", &LUAExtension_retire_advice, false},
    {"advice_subject", &LUAExtension_advice_subject, false},
    {"trigger_event", &LUAExtension_trigger_event, false},
    {"building_is_group", &LUAExtension_building_is_group, false},
    {"event_building_distance", &LUAExtension_event_building_distance, false},
    {"myzell_distance_to_closest_building", &LUAExtension_myzell_distance_to_closest_building, false},
    {"myzell_distance_to_closest_landmark_or_reward",
     &LUAExtension_myzell_distance_to_closest_landmark_or_reward, false},
    {"myzell_local_school_grade", &LUAExtension_myzell_local_school_grade, false},
    {"myzell_local_hospital_grade", &LUAExtension_myzell_local_hospital_grade, false},
    {"myzell_dispatch_tool", &LUAExtension_myzell_dispatch_tool, false},
    {"event_disaster_distance", &LUAExtension_event_disaster_distance, false},
    {"random_chance", &LUAExtension_random_chance, false},
    {"nd_cancel", &LUAExtension_nd_cancel, false},
    {"reward_instance_count", &LUAExtension_reward_instance_count, false},
    {"unlock_reward_building", &LUAExtension_unlock_reward_building, false},
    {"get_reward_building_state", &LUAExtension_get_reward_building_state, false},
    {"is_tutorial", &LUAExtension_is_tutorial, false},
    {"_combine_guids", &LUAExtension_combine_guids, true},
    {"_dofile_from_resource", &KZLuaHelp::LUAExtension_dofile_from_resource, true},
    {"print", &KZLuaHelp::LUAExtension_print, true},
    // The city view's tools and windows.
    {"tool_plop_network", &LUAExtension_tool_plop_network, false},
    {"tool_plop_zone", &LUAExtension_tool_plop_zone, false},
    {"tool_plop_building", &LUAExtension_tool_plop_building, false},
    {"tool_plop_flora", &LUAExtension_tool_plop_flora, false},
    {"tool_button", &LUAExtension_tool_button, false},
    {"window_budget", &LUAExtension_window_budget, false},
    {"window_map", &LUAExtension_window_map, false},
    {"window_query", &LUAExtension_window_query, false},
    {"window_graph", &LUAExtension_window_graph, false},
};
} // namespace

// The strings are what scripts are written against, so a C++ function can be renamed freely, while
// changing a string breaks the scripts that use it. The two need not match: _combine_guids runs
// LUAExtension_combine_guids.
std::span<const cLUAExtensionEntry> gLUAExtensions()
{
    // The span takes its length from the array type, so rows can be added without a count to
    // update. It only points at the table, which has static storage, so it stays valid for the
    // whole run and is cheap to copy.
    return kExtensions;
}
} // namespace nsAdviceAPI
