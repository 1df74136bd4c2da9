/*
 * Fills in the neighbour's name in one pass over the format, from left to right, so a "%s" within
 * the name itself is never replaced.
 */
#include "VQMSim/Neighbors/VQMNeighborRequestText.h"

namespace
{
// The format names the neighbour twice, as the texts are written.
constexpr int kNameSlots = 2;
} // namespace

std::string VQMNeighborRequestText(const std::string& format, const std::string& name)
{
    std::string text;
    text.reserve(format.size() + kNameSlots * name.size());
    int namesLeft = kNameSlots;
    for (size_t i = 0; i < format.size(); ++i)
    {
        // Past the end this reads as '\0', so a closing '%' is copied as it stands.
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (format[i] == '%' && next == 's' && namesLeft > 0)
        {
            text += name;
            --namesLeft;
            ++i;
        }
        else if (format[i] == '%' && next == '%')
        {
            text += '%';
            ++i;
        }
        else
            text += format[i];
    }
    return text;
}
