#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The tokens of the HTML reader: the first four are fixed, the tags follow
// from 4 up (a tag with an end tag takes its number and the next one).
enum eHTMLToken : uint32
{
    kHTMLTokenNone = 0,
    kHTMLTokenEndOfDocument = 1,
    kHTMLTokenDocType = 2,
    kHTMLTokenText = 3,
    kHTMLTokenFirstTag = 4,
    kHTMLTokenLastTag = 162,
};
