#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

// The comma-separated fields of one "Properties" entry, taken from the
// front of the entry's text one at a time.
//
// A plain field is the text before the next comma, taken with the comma;
// without a comma it reads empty and the text stays. A quotable field may be
// a text between double quotes (then everything through the next comma goes);
// otherwise it reads as a plain field, and an empty one stands for all of
// the remaining text.
class cKZIngredientFields
{
public:
    explicit cKZIngredientFields(const cJXString& text) : mText(text) {}

    cJXString Plain();
    cJXString Quotable();
    // Skips the blanks at the front.
    void SkipBlanks();
    bool StartsWithQuote() const;
    const cJXString& Rest() const { return mText; }

    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

private:
    cJXString mText;
};
