/*
 * Builds one dynamic-particle description at a time in the parser's open record. The head line
 * starts it from defaults or a named base, four kinds of line overwrite parts of it, and closing
 * hands it to the collection and empties the name. The line readers reach the record through a
 * check that a block is open, so a line outside one throws before anything is written.
 */
#include "VQMEffects/Text/VQMDynamicParticleBlockCommands.h"

#include "VQMEffects/Records/cIVQMEffectsCollection.h"
#include "VQMEffects/Records/cVQMDynamicParticleDescription.h"
#include "VQMEffects/Text/VQMDescriptionBlockHead.h"
#include "VQMEffects/Text/VQMEffectLineArguments.h"
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMEffects/Text/cVQMEffectsParserBlock.h"
#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cParseError.h"

#include <vector>

using nKZRes::cParseError;
using nKZRes::tArgumentList;
using nKZRes::tIndexList;
using namespace nVQMEffectLine;

namespace
{
using tDynamicParticle = cVQMDynamicParticleDescription;

// The readers call this first, ahead of looking at their arguments, so a stray line is reported as
// such and not as a bad value.
tDynamicParticle& Particle(cVQMEffectsParser& parser)
{
    if (!parser.OpenDynamicParticle().IsOpen())
        throw cParseError("Not in dynamic particle block");
    return parser.OpenDynamicParticle().mDescription;
}

void OpenDynamicParticle(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    nVQMDescriptionBlockHead::Open(arguments, parser.OpenDynamicParticle(), parser.Collection(),
                                   &cIVQMEffectsCollection::GetDynamicParticleDescription,
                                   "Unknown particle definition: %s");
}

// The name is emptied after the collection has been given its characters. With no collection the
// description is not stored anywhere.
void CloseDynamicParticle(cVQMEffectsParser& parser)
{
    auto& open = parser.OpenDynamicParticle();
    if (cIVQMEffectsCollection* collection = parser.Collection())
        collection->AddDynamicParticleDescription(open.mName.ToChar(), open.mDescription);
    open.mName.FromChar("");
}

void ReadEffectBase(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDynamicParticle& particle = Particle(parser);
    particle.mEffectBase = arguments[size_t(Positional(arguments, 1)[0])];
}

// One name is the model; several are models to pick from.
void ReadModel(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDynamicParticle& particle = Particle(parser);
    const cVQMEffectsParser::tIDs& models = parser.IDs(cVQMEffectsParser::kModelIDs);
    // The IDs gather in a local list, so an unknown name halfway along the line throws with the
    // particle's models still unchanged.
    std::vector<uint32> ids;
    for (const int32 index : Positional(arguments, 0))
    {
        const cJXString& name = arguments[size_t(index)];
        const auto found = models.find(LowerName(name));
        if (found == models.end())
            throw cParseError("No such model: '%s'", name.ToChar());
        ids.push_back(found->second);
    }
    // A single model also clears the list, since one copied from a base would otherwise stay
    // beside it. Several models replace the list and leave mModelID as it was, and a line without
    // names changes neither.
    if (ids.size() == 1)
    {
        particle.mModelID = ids[0];
        particle.mModelIDList.clear();
    }
    else if (ids.size() > 1)
        particle.mModelIDList = std::move(ids);
}

void ReadMass(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDynamicParticle& particle = Particle(parser);
    particle.mMass = nKZRes::ParseFloat(arguments[size_t(Positional(arguments, 1)[0])]);
}

void ReadFriction(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDynamicParticle& particle = Particle(parser);
    // The order counts: forward first, then side, and both are required.
    const tIndexList values = Positional(arguments, 2);
    particle.mFrictionForward = nKZRes::ParseFloat(arguments[size_t(values[0])]);
    particle.mFrictionSide = nKZRes::ParseFloat(arguments[size_t(values[1])]);
    // The present value serves as the fallback, so leaving the switch out keeps what the base or
    // an earlier line gave.
    particle.mAngularFriction = TakeFloat(arguments, "angular", particle.mAngularFriction);
}

class cDynamicParticleBlock : public cVQMEffectsParserBlock
{
public:
    cDynamicParticleBlock()
        : cVQMEffectsParserBlock(&OpenDynamicParticle, &CloseDynamicParticle,
                                 {{"effectBase", &ReadEffectBase},
                                  {"model", &ReadModel},
                                  {"mass", &ReadMass},
                                  {"friction", &ReadFriction}})
    {
    }
};
} // namespace

void VQMRegisterDynamicParticleBlockCommands(cVQMEffectsParser& parser)
{
    parser.RegisterCommand("dynamicParticle", new cDynamicParticleBlock());
}
