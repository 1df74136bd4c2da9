#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

class cIHBFont;

// One font style line, "face, size, styles, colour": the face names, the
// pixel size, the style bits and the settings its '|'-separated style items
// give, and the colour field. Colours are native values of the screen.
class cVQMFontStyleSpecification
{
public:
    static constexpr uint32 kMaxStyleItems = 12;

    explicit cVQMFontStyleSpecification(const cJXString& specification);

    // Gives the font the settings the style items chose, in a fixed order;
    // without colour items the text is black on no background.
    void ApplySettings(cIHBFont& font) const;

    cJXString mFace;
    uint32 mSize = 0;
    int mStyle = 0;
    uint32 mColour = 0;

    int mAntialiasing = 0; // 0: not set
    bool mbColoursGiven = false;
    uint32 mTextColour = 0;
    uint32 mBackgroundColour = 0;
    float mGamma = 0.0f;     // 0: not set
    float mSharpness = 0.0f; // 0: not set
    float mXScale = 1.0f;
    float mYScale = 1.0f;
    float mAdvanceScale = 1.0f;
    int32 mCharSpacing = 0;
    int32 mLineSpacing = 0;

private:
    void ApplyStyleItems(const cJXString& items);
    void ApplyKeyword(const cJXString& keyword);
    void ApplySetting(const cJXString& key, const cJXString& value);
};
