/*
 * Routes document creation through one replaceable function pointer, which starts at the built-in
 * maker and is never null.
 */
#include "HBFrame/HBWWW/HTMLDocumentMaker.h"

#include "HBFrame/HBWWW/cHTMLDocument.h"

namespace
{
cIHTMLDocument* MakeHTMLDocument()
{
    return new cHTMLDocument;
}

HTMLDocumentMaker::tMake sHTMLDocumentMake = &MakeHTMLDocument;
} // namespace

cIHTMLDocument* HTMLDocumentMaker::Make()
{
    return sHTMLDocumentMake();
}

void HTMLDocumentMaker::Set(tMake make)
{
    sHTMLDocumentMake = make ? make : &MakeHTMLDocument;
}
