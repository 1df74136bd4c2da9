#pragma once
#include "VQMRes/Parser/KZResArguments.h"

class cVQMEffectsParser;

// The lines of a "particles" block that say how its particles look and
// live: curves over their lives, texture or model, alignment, collisions,
// and the effects they launch.
namespace nVQMParticleLooks
{
void Zoom(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Color(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Alpha(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Size(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Aspect(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Rotate(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Stretch(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Life(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Texture(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Model(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Align(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void Collide(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void TerrainRepel(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void EffectBase(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
void TimedEffect(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);
} // namespace nVQMParticleLooks
