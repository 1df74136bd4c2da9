/*
 * Registers the "particles" command as a parser block. Opening it puts a fresh or copied
 * description into the state the parser holds, each line inside then runs a handler from the look
 * or motion functions on that state, and closing it hands the result to the collection. The
 * handlers share nothing but that state, so what the opener sets up is what they build on.
 */
#include "VQMEffects/Text/VQMParticleBlockCommands.h"

#include "VQMEffects/Records/cIVQMEffectsCollection.h"
#include "VQMEffects/Text/VQMParticleLookCommands.h"
#include "VQMEffects/Text/VQMParticleMotionCommands.h"
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMEffects/Text/cVQMEffectsParserBlock.h"
#include "VQMRes/Parser/cParseError.h"

#include <vector>

using nKZRes::cParseError;
using nKZRes::tArgumentList;

namespace
{
void OpenParticles(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    // Argument 0 is the command word, so the name sits at 1, the ':' at 2 and the base at 3.
    if (arguments.size() < 2)
        throw cParseError("No name specified!");
    cVQMParticleBlockState& block = parser.ParticleBlock();
    block.mName = arguments[1];
    // Start from defaults, so nothing of an earlier block leaks into this one.
    block.mDescription = cVQMParticlesDescription();
    if (arguments.size() >= 3 && !(arguments[2].Strlen() == 1 && arguments[2].ToChar()[0] == ':'))
        throw cParseError("Expecting ':'");
    // Without a collection the base is not looked up, and its name passes unchecked.
    cIVQMEffectsCollection* collection = parser.Collection();
    if (arguments.size() >= 4 && collection &&
        !collection->GetParticleDescription(arguments[3].ToChar(), &block.mDescription))
        throw cParseError("Unknown particle definition: %s", arguments[3].ToChar());
    // New tractor points continue after the inherited ones: if the base's last point ends at 2.5,
    // the next one starts at 2.5.
    const auto& points = block.mDescription.mTractorPoints;
    block.mTractorTime = points.empty() ? 0.0f : points.back().mEndTime;
    block.mTractorTimeScale = 1.0f;
}

void CloseParticles(cVQMEffectsParser& parser)
{
    cVQMParticleBlockState& block = parser.ParticleBlock();
    // Without a collection the finished description is not handed on.
    if (cIVQMEffectsCollection* collection = parser.Collection())
        collection->AddParticleDescription(block.mName.ToChar(), block.mDescription);
    block.mName = "";
}

std::vector<cVQMEffectsParserBlock::cLine> ParticleLines()
{
    namespace nL = nVQMParticleLooks;
    namespace nM = nVQMParticleMotion;
    // The "255" and "colour" spellings share handlers with the plain ones, so a handler can tell
    // them apart only by its arguments.
    return {{"zoom", &nL::Zoom},
            {"color", &nL::Color},
            {"alpha", &nL::Alpha},
            {"size", &nL::Size},
            {"aspect", &nL::Aspect},
            {"rotate", &nL::Rotate},
            {"source", &nM::Source},
            {"emit", &nM::Emit},
            {"force", &nM::Force},
            {"warp", &nM::Warp},
            {"randomWalk", &nM::RandomWalk},
            {"stretch", &nL::Stretch},
            {"life", &nL::Life},
            {"rate", &nM::Rate},
            {"inject", &nM::Inject},
            {"maintain", &nM::Maintain},
            {"texture", &nL::Texture},
            {"model", &nL::Model},
            {"align", &nL::Align},
            {"collide", &nL::Collide},
            {"terrainRepel", &nL::TerrainRepel},
            {"effectBase", &nL::EffectBase},
            {"timedEffect", &nL::TimedEffect},
            {"color255", &nL::Color},
            {"colour", &nL::Color},
            {"colour255", &nL::Color},
            {"alpha255", &nL::Alpha}};
}
} // namespace

void VQMRegisterParticleBlockCommands(cVQMEffectsParser& parser)
{
    parser.RegisterCommand("particles",
                           new cVQMEffectsParserBlock(&OpenParticles, &CloseParticles, ParticleLines()));
}
