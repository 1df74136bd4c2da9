#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <string>
#include <vector>

class cIKZPropertyHolder;
struct cHBPersistResourceKey;

// Property reads shared by the readers of network type data.
namespace nVQMNetworkData
{
// A list of small numbers stored as 32-bit or as 8-bit elements; false and
// the list untouched when the property is absent or of another width.
bool ReadUint32List(const cIKZPropertyHolder& holder, uint32 id, std::vector<uint32>& out);

// The property's value, or the fallback when it is absent.
template <class T> void ReadOr(const cIKZPropertyHolder& holder, uint32 id, T& value, T fallback)
{
    if (!cKZPropertyHelp::GetPropertyValue(&holder, id, value))
        value = fallback;
}

// Copies values from the start of source into out; the rest keep theirs.
template <class T, class tSource> void FillFromStart(std::vector<T>& out, const std::vector<tSource>& source)
{
    for (size_t i = 0; i < out.size() && i < source.size(); ++i)
        out[i] = T(source[i]);
}

// An outline of exactly four (x, z) points; empty for any other count.
std::vector<float> ReadOutline(const cIKZPropertyHolder& holder, uint32 id);
// Appends the four points of an outline turned by 90, 180 and 270 degrees
// about the origin; an outline without its four points is left as it is.
void AppendTurnedCopies(std::vector<float>& outline);

// The bytes of a package resource; false when it is missing or unreadable.
bool ReadResourceBytes(const cHBPersistResourceKey& key, std::string& out);
} // namespace nVQMNetworkData
