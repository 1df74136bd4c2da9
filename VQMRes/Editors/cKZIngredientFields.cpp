/*
 * Cuts fields off the front of mText, so each call depends on the calls before it and callers must
 * ask for fields in their order in the entry.
 */
#include "VQMRes/Editors/cKZIngredientFields.h"

namespace
{
constexpr uint64 kNotFound = ~uint64(0);
} // namespace

void cKZIngredientFields::SkipBlanks()
{
    uint32 blanks = 0;
    while (blanks < mText.Strlen() && IsBlank(mText.Data()[blanks]))
        ++blanks;
    mText.Erase(0, blanks);
}

bool cKZIngredientFields::StartsWithQuote() const
{
    return mText.Strlen() > 0 && mText.Data()[0] == '"';
}

cJXString cKZIngredientFields::Plain()
{
    const uint64 comma = mText.Find(",", 0, true);
    if (comma == kNotFound || comma >= mText.Strlen())
        return cJXString();
    cJXString field = mText.Left(comma);
    mText.Erase(0, uint32(comma + 1));
    return field;
}

cJXString cKZIngredientFields::Quotable()
{
    SkipBlanks();
    if (StartsWithQuote())
    {
        const uint64 closing = mText.Find("\"", 1, true);
        const bool closed = closing != kNotFound && closing < mText.Strlen();
        const uint64 end = closed ? closing : mText.Strlen();
        cJXString field = mText.Mid(1, end - 1);
        // Searching from the closing quote keeps commas inside the quotes from ending the field.
        // An unclosed quote takes all the remaining text.
        const uint64 comma = closed ? mText.Find(",", closing, true) : kNotFound;
        if (comma == kNotFound || comma >= mText.Strlen())
            mText = cJXString();
        else
            mText.Erase(0, uint32(comma + 1));
        return field;
    }
    // When Plain gives nothing, the remaining text is returned but stays in mText.
    cJXString field = Plain();
    return field.Strlen() > 0 ? field : mText;
}
