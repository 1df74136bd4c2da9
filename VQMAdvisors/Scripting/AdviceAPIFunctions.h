#pragma once
#include "HBFrame/Script/HBLua5/HBLua5Types.h"

// The game functions of the advice scripts, as Lua C functions. None raises
// a Lua error: a call that lacks what it needs gives its empty result.
namespace nsAdviceAPI
{
// The city's history trends; their months are 30-day months.
int LUAExtension_trend_value(lua_State* L);
int LUAExtension_trend_slope(lua_State* L);
int LUAExtension_trend_count(lua_State* L);

int LUAExtension_camera_jump(lua_State* L);
int LUAExtension_camera_zoom(lua_State* L);

int LUAExtension_ordinance_is_on(lua_State* L);
int LUAExtension_ordinance_set_off(lua_State* L);
int LUAExtension_ordinance_set_on(lua_State* L);
int LUAExtension_ordinance_is_available(lua_State* L);
int LUAExtension_ordinance_name(lua_State* L);
int LUAExtension_ordinance_description(lua_State* L);
int LUAExtension_ordinance_enact_fee(lua_State* L);
int LUAExtension_ordinance_repeal_fee(lua_State* L);
int LUAExtension_ordinance_monthly_cost(lua_State* L);

int LUAExtension_difficulty_level(lua_State* L);
int LUAExtension_is_tutorial(lua_State* L);
int LUAExtension_combine_guids(lua_State* L);

// The advice whose script runs: its event, its fate and its owner.
int LUAExtension_advice_info(lua_State* L);
int LUAExtension_event_feedback(lua_State* L);
int LUAExtension_expire_advice(lua_State* L);
int LUAExtension_retire_advice(lua_State* L);
int LUAExtension_advice_subject(lua_State* L);
int LUAExtension_trigger_event(lua_State* L);
int LUAExtension_building_is_group(lua_State* L);
int LUAExtension_event_building_distance(lua_State* L);
int LUAExtension_event_disaster_distance(lua_State* L);
int LUAExtension_random_chance(lua_State* L);
int LUAExtension_nd_cancel(lua_State* L);

// The resident character that owns the advice.
int LUAExtension_myzell_distance_to_closest_building(lua_State* L);
int LUAExtension_myzell_distance_to_closest_landmark_or_reward(lua_State* L);
int LUAExtension_myzell_local_school_grade(lua_State* L);
int LUAExtension_myzell_local_hospital_grade(lua_State* L);
int LUAExtension_myzell_dispatch_tool(lua_State* L);

// Reward buildings and landmarks.
int LUAExtension_reward_instance_count(lua_State* L);
int LUAExtension_unlock_reward_building(lua_State* L);
int LUAExtension_get_reward_building_state(lua_State* L);

// The city view: tools, buttons and windows, as the player's clicks.
int LUAExtension_tool_plop_network(lua_State* L);
int LUAExtension_tool_plop_zone(lua_State* L);
int LUAExtension_tool_plop_building(lua_State* L);
int LUAExtension_tool_plop_flora(lua_State* L);
int LUAExtension_tool_button(lua_State* L);
int LUAExtension_window_budget(lua_State* L);
int LUAExtension_window_map(lua_State* L);
int LUAExtension_window_query(lua_State* L);
int LUAExtension_window_graph(lua_State* L);
} // namespace nsAdviceAPI
