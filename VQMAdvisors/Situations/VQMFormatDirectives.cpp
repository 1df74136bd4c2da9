#include "VQMAdvisors/Situations/VQMFormatDirectives.h"

#include <cstring>

namespace VQMFormatDirectives
{
namespace
{
// Past the directive that begins after a '%'; null for one that is no plain
// int conversion.
const char* SkipIntegerDirective(const char* at)
{
    while (*at && std::strchr("-+ #0'", *at))
        ++at;
    while (*at >= '0' && *at <= '9')
        ++at;
    if (*at == '.')
        for (++at; *at >= '0' && *at <= '9'; ++at)
        {
        }
    return *at && std::strchr("dioxXuc", *at) ? at + 1 : nullptr;
}
} // namespace

bool HasOneIntegerDirective(const char* format)
{
    if (!format)
        return false;
    int directives = 0;
    for (const char* at = format; *at;)
    {
        if (*at != '%')
        {
            ++at;
            continue;
        }
        if (at[1] == '%')
        {
            at += 2;
            continue;
        }
        at = SkipIntegerDirective(at + 1);
        if (!at || ++directives > 1)
            return false;
    }
    return directives == 1;
}
} // namespace VQMFormatDirectives
