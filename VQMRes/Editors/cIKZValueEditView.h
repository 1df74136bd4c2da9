#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIHBVariant;
class cIHBWin;

// A value editor: a window that edits the value of one exemplar property.
// The hosting dialog places its window and reads the edited value back.
class cIKZValueEditView : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x06C5FF7B;

    virtual cIHBWin* AsIHBWin() = 0;
    virtual void SetPropertyID(uint32 id) = 0;
    virtual void GetPropertyID(uint32& id) = 0;
    // Copies the value; the controls are built from it when the editor initialises.
    virtual void SetValue(const cIHBVariant& value) = 0;
    // Parses the editor's controls and hands back the edited value.
    virtual void GetValue(cIHBVariant& value) = 0;
    virtual void SetAdditionalViewParameters(const cIHBString& parameters) = 0;
};
