#pragma once

// The Lua names the advisor scripts define.
namespace nsAdvisorScript
{
inline constexpr const char* kGameTable = "game";
inline constexpr const char* kAdvisorsTable = "advisors";
inline constexpr const char* kAdvicesTable = "advices";
inline constexpr const char* kHeadsTable = "advisor_heads";
} // namespace nsAdvisorScript
