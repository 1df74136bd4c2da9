#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// File types that choose the codec from the image rather than naming it;
// any other file type is a codec's index.
namespace nPictavoFileType
{
constexpr uint32 kByContent = 48;
constexpr uint32 kByExtension = 49;
constexpr uint32 kByExtensionThenContent = 50;
} // namespace nPictavoFileType
