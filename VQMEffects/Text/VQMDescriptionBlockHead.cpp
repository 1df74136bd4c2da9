/*
 * Checks a head line by position: word 1 is the name, word 2 a lone ':' and word 3 the base, so
 * "decal a : b" gives b and "decal a :" gives null.
 */
#include "VQMEffects/Text/VQMDescriptionBlockHead.h"

namespace nVQMDescriptionBlockHead
{
void RequireName(const nKZRes::tArgumentList& arguments)
{
    if (arguments.size() < 2)
        throw nKZRes::cParseError("No name specified!");
}

const cJXString* BaseName(const nKZRes::tArgumentList& arguments)
{
    if (arguments.size() >= 3 && !(arguments[2].Strlen() == 1 && arguments[2].Data()[0] == ':'))
        throw nKZRes::cParseError("Expecting ':'");
    return arguments.size() >= 4 ? &arguments[3] : nullptr;
}
} // namespace nVQMDescriptionBlockHead
