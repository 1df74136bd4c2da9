#pragma once

class cIHBBuffer;

// An element waiting for an image the document loads for it.
class cHTMLImageRequester
{
public:
    virtual ~cHTMLImageRequester() = default;
    // Takes a reference to the image; true when the page must be laid out
    // again.
    virtual bool SetBitmap(cIHBBuffer* bitmap) = 0;
};
