/*
 * Ties effect text to stored resources. An effectsResource block, when the parser is saving, makes
 * a resource, points the parser at that resource's collection so the lines inside fill it, and
 * writes it out at the end of the block. When not saving, the block only marks itself open and its
 * lines go where they went before. A loadResource line goes the other way and adds a stored
 * resource to the current collection.
 */
#include "VQMEffects/Text/VQMEffectsResourceCommands.h"

#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMEffects/Records/cIVQMEffectsCollection.h"
#include "VQMEffects/Records/cIVQMEffectsResource.h"
#include "VQMEffects/Text/VQMEffectLineArguments.h"
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMEffects/Text/cVQMEffectsParserBlock.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cParseError.h"

using nKZRes::cParseError;
using nKZRes::tArgumentList;
using nKZRes::tIndexList;

namespace
{
// Type and group are fixed, so the instance alone tells effect resources apart.
cHBPersistResourceKey EffectsResourceKey(uint32 instance)
{
    return {cVQMEffectsParser::kResourceType, cVQMEffectsParser::kResourceGroup, instance};
}

// A new resource of the key whose collection the block's lines fill.
void OpenNewResource(cVQMEffectsParser& parser, const cHBPersistResourceKey& key, const cJXString& name)
{
    parser.SetResourceKey(key);
    // Cleared before the attempt, so that a resource that could not be made leaves null and the
    // closing handler saves nothing.
    parser.SetResource(nullptr);
    cIHBPersistResourceManager* resources = WL::spRM;
    cIVQMEffectsResource* made = nullptr;
    if (!resources ||
        !resources->GetNewResource(key, cIVQMEffectsResource::kIID, reinterpret_cast<void**>(&made), 0,
                                   nullptr) ||
        !made)
        return;
    parser.SetResource(made);
    // Gives up the reference from GetNewResource. The calls on made after this rely on the parser
    // holding one of its own.
    made->Release();
    made->SetName(name.ToChar());
    cIVQMEffectsCollection* collection = nullptr;
    if (made->QueryInterface(cIVQMEffectsCollection::kIID, reinterpret_cast<void**>(&collection)) &&
        collection)
    {
        parser.SetCollection(collection);
        // Same pattern: the local reference goes once the parser has been given the collection.
        collection->Release();
    }
}

void OpenEffectsResource(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    nVQMEffectLine::RequireArgumentCount(arguments, 3);
    if (parser.InResourceBlock())
        throw cParseError("Can't nest resource blocks");
    const uint32 instance = nKZRes::ParseUint(arguments[1]);
    if (parser.SavingResources())
        OpenNewResource(parser, EffectsResourceKey(instance), arguments[2]);
    // Set last, so a head line that throws does not leave the parser marked as inside a block.
    parser.SetInResourceBlock(true);
}

void SaveResource(const cHBPersistResourceKey& key)
{
    cIHBPersistResourceManager* resources = WL::spRM;
    cIHBPersistDBSegment* segment = nullptr;
    if (!resources || !resources->FindDBSegment(key.group, &segment) || !segment)
        throw cParseError("couldn't find segment for effect group 0x%08x\n", key.group);
    const bool saved = resources->Save(key, *segment);
    // Released before the result is tested, so the segment is let go on a failed save as well.
    segment->Release();
    if (!saved)
        throw cParseError("couldn't save effects resource key 0x%08x\n", key.instance);
}

void CloseEffectsResource(cVQMEffectsParser& parser)
{
    // Cleared before the save, which can throw; otherwise the next block would be refused as
    // nested.
    parser.SetInResourceBlock(false);
    if (!parser.SavingResources() || !parser.Resource())
        return;
    // The lines after the block go to the manager's collection again, also
    // when the save fails.
    parser.RestoreManagerCollection();
    SaveResource(parser.ResourceKey());
    parser.SetResource(nullptr);
}

void LoadResource(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    const tIndexList positional = nVQMEffectLine::Positional(arguments, 1);
    const uint32 instance = nKZRes::ParseUint(arguments[positional[0]]);
    cIHBPersistResourceManager* resources = WL::spRM;
    // With no resource manager the line does nothing, though a malformed instance number has
    // already thrown by then.
    if (!resources)
        return;
    cIVQMEffectsResource* resource = nullptr;
    if (!resources->GetResource(EffectsResourceKey(instance), cIVQMEffectsResource::kIID,
                                reinterpret_cast<void**>(&resource), 0, nullptr) ||
        !resource)
        throw cParseError("Effects resource 0x%08x not found\n", instance);
    // Without a collection the resource is fetched and released again, so a missing one is still
    // reported.
    if (parser.Collection())
        resource->AddToCollection(parser.Collection());
    resource->Release();
}
} // namespace

void VQMRegisterEffectsResourceCommands(cVQMEffectsParser& parser)
{
    parser.RegisterCommand("effectsResource",
                           new cVQMEffectsParserBlock(&OpenEffectsResource, &CloseEffectsResource));
    parser.RegisterCommand("loadResource", new cVQMEffectsParserLine(&LoadResource));
}
