#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

// An imported character's portrait: a 36 x 41 cut of the face picture its
// family exported, with the corners rounded off in magenta.
namespace nsMyZellPortrait
{
constexpr int32 kWidth = 36;
constexpr int32 kHeight = 41;
// Every channel within this of the top-left pixel: an empty picture.
constexpr int kBlankTolerance = 10;

// Large enough to cut a portrait from, and not one plain colour.
bool IsUsableFace(const cIHBBuffer& face);
// Null when no buffer can be had.
cJXAutoRefCount<cIHBBuffer> CutPortrait(cIHBBuffer* face);
} // namespace nsMyZellPortrait
