/*
 * Builds the result in one pass from left to right, so a percent sign inside an inserted string is
 * never taken for a marker.
 */
#include "VQMAdvisors/Residents/MyZellTextFormat.h"

#include <string>

cJXString MyZellTextFormat(const cIHBString& format, std::initializer_list<const cIHBString*> strings)
{
    const std::string text(format.Data(), format.Strlen());
    std::string out;
    auto next = strings.begin();
    for (size_t index = 0; index < text.size(); ++index)
    {
        const char marker = index + 1 < text.size() && text[index] == '%' ? text[index + 1] : '\0';
        if (marker == '%')
            out.push_back('%');
        else if (marker == 's')
        {
            // A null entry adds nothing but still uses up its marker: "%s-%s" with null and "B"
            // gives "-B".
            if (next != strings.end() && *next)
                out.append((*next)->Data(), (*next)->Strlen());
            if (next != strings.end())
                ++next;
        }
        else
        {
            out.push_back(text[index]);
            continue;
        }
        ++index;
    }
    cJXString result;
    result.FromChar(out.data(), uint32(out.size()));
    return result;
}
