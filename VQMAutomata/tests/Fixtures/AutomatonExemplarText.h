/*
 * Builds exemplar text from property lines: Line, Groups and Named each return one finished line,
 * and Exemplar puts the header before them. Every line ends in a carriage return and line feed.
 */
#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstdio>
#include <string>
#include <vector>

// The text form of automaton exemplars, for tests that put them in a
// resource segment.
namespace nAutomatonExemplarText
{
inline std::string Hex(uint32 value)
{
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// One property line.
inline std::string Line(uint32 id, const std::string& type, const std::vector<uint32>& values)
{
    // The count precedes the values, so an empty list gives 0 and empty braces.
    std::string line = Hex(id) + ":{\"p\"}=" + type + ":" + std::to_string(values.size()) + ":{";
    for (size_t i = 0; i < values.size(); ++i)
        line += (i ? "," : "") + Hex(values[i]);
    return line + "}\r\n";
}

inline std::string Exemplar(uint32 type, const std::vector<std::string>& lines)
{
    std::string text = "EQZT1###\r\nParentCohort=Key:{0x00000000,0x00000000,0x00000000}\r\n";
    // The type line written below counts too: two lines passed in give 0x00000003. Each element
    // must therefore hold exactly one property.
    text += "PropCount=" + Hex(uint32(lines.size() + 1)) + "\r\n";
    text += "0x00000010:{\"type\"}=Uint32:0:{" + Hex(type) + "}\r\n";
    for (const std::string& line : lines)
        text += line;
    return text;
}

inline std::string Groups(const std::vector<uint32>& groups)
{
    return Line(0xAA1DD396, "Uint32", groups);
}

inline std::string Named(const std::string& name)
{
    return "0x00000020:{\"name\"}=String:0:{\"" + name + "\"}\r\n";
}
} // namespace nAutomatonExemplarText
