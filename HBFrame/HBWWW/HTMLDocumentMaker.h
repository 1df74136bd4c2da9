#pragma once
#include "HBFrame/HBWWW/cIHTMLDocument.h"

// Where HTML windows get their documents. Tests put in a maker of their
// own; null puts the real document back.
namespace HTMLDocumentMaker
{
// A new document with no reference yet.
using tMake = cIHTMLDocument* (*)();

cIHTMLDocument* Make();
void Set(tMake make);
} // namespace HTMLDocumentMaker
