#pragma once
#include "VQMRes/Parser/KZResArguments.h"

class cVQMEffectsParser;

// The lines of a "particles" block that say where and when particles are
// born and what moves them.
namespace nVQMParticleMotion
{
void Source(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Emit(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Rate(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Inject(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Maintain(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Force(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Warp(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void RandomWalk(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
} // namespace nVQMParticleMotion
