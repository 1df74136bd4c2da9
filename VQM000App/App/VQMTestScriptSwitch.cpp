/*
 * Splits a test script switch's value into a path and arguments, and erases such switches from the
 * command line one at a time.
 */
#include "VQM000App/App/VQMTestScriptSwitch.h"

#include "HBFrame/Jaxell/Objects/cIHBCmdLine.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <algorithm>
#include <string>
#include <strings.h>

namespace
{
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsLeadCharacter(char c)
{
    return c == '-' || c == '/' || c == '\\';
}
} // namespace

void VQMSplitTestScriptValue(const cJXString& value, cJXString& path, cJXString& arguments)
{
    std::string text(value.Data(), value.Strlen());
    // This also turns apostrophes within the arguments into quotation marks.
    std::replace(text.begin(), text.end(), '\'', '"');
    std::string scriptPath;
    std::string rest = text;
    const size_t closing = text.size() > 1 && text[0] == '"' ? text.find('"', 1) : std::string::npos;
    if (closing != std::string::npos)
    {
        scriptPath = text.substr(1, closing - 1);
        rest = Trimmed(text.substr(closing + 1));
    }
    // Reached with no path when the text is unquoted or the quotation marks are empty: "" run.lua
    // 5 gives the path run.lua and the argument 5.
    if (scriptPath.empty())
    {
        const size_t blank = rest.find(' ');
        scriptPath = rest.substr(0, blank);
        rest = blank == std::string::npos ? std::string() : Trimmed(rest.substr(blank + 1));
    }
    path.FromChar(scriptPath.c_str());
    arguments.FromChar(rest.c_str());
}

bool VQMEraseValueSwitch(cIHBCmdLine& line, const char* name)
{
    // The colon is part of the match, so -name without a value is passed over; letter case is
    // ignored.
    const std::string prefix = std::string(name) + ":";
    // Starts after argument 0, by convention the program's name.
    for (int32 i = 1; i < line.argc(); ++i)
    {
        const char* argument = line.argv(i);
        if (argument && IsLeadCharacter(argument[0]) &&
            strncasecmp(argument + 1, prefix.c_str(), prefix.size()) == 0)
            return line.EraseArgument(i);
    }
    return false;
}
