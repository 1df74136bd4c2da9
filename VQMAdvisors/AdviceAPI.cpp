#include "VQMAdvisors/AdviceAPI.h"

#include "VQMLib/Lua/KZLuaHelp.h"

namespace nsAdviceAPI
{
namespace
{
// Waits for: the advice scripts' game functions (`nsAdviceAPI`)
constexpr tLuaExtension kExtensions[] = {
    {"print", &KZLuaHelp::LUAExtension_print, true},
    {"_dofile_from_resource", &KZLuaHelp::LUAExtension_dofile_from_resource, true},
};
} // namespace

std::span<const tLuaExtension> gLUAExtensions()
{
    return kExtensions;
}
} // namespace nsAdviceAPI
