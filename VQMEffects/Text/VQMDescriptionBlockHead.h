#pragma once
#include "VQMEffects/Records/cIVQMEffectsCollection.h"
#include "VQMEffects/Records/cVQMOpenDescriptionT.h"
#include "VQMRes/Parser/KZResArguments.h"
#include "VQMRes/Parser/cParseError.h"

// The head line of a description block, "kind name [: base]".
namespace nVQMDescriptionBlockHead
{
// Throws "No name specified!" without a name.
void RequireName(const nKZRes::tArgumentList& arguments);
// The base's name, or null when the head names none; throws "Expecting ':'"
// when the word after the name is not ':'.
const cJXString* BaseName(const nKZRes::tArgumentList& arguments);

// Opens the block: its name, a description from defaults, then the base's
// copied over it by get from the collection; a base the collection does not
// know throws unknown (a format with one %s).
template <class tDescription, class tGet>
void Open(const nKZRes::tArgumentList& arguments, cVQMOpenDescriptionT<tDescription>& open,
          cIVQMEffectsCollection* collection, tGet get, const char* unknown,
          const tDescription& defaults = tDescription())
{
    RequireName(arguments);
    open.mName = arguments[1];
    open.mDescription = defaults;
    const cJXString* base = BaseName(arguments);
    if (base && collection && !(collection->*get)(base->ToChar(), &open.mDescription))
        throw nKZRes::cParseError(unknown, base->ToChar());
}
} // namespace nVQMDescriptionBlockHead
