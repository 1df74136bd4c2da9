#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMPropRequester;

// The city's prop developer: fills the optional prop slots of lots and
// network lots for its requesters, switches props with the time, the date,
// the power and the view's triggers, and shows or hides signs and labels.
class cIVQMPropDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE9A1F4B6;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Components asking for optional props; the developer keeps a
    // reference to each until it is removed. A requester may be added
    // twice; removing takes its first entry.
    virtual bool AddPropRequester(cIVQMPropRequester* requester) = 0;
    virtual bool RemovePropRequester(cIVQMPropRequester* requester) = 0;
    // Rebalances the optional props of every whole 8 x 8 tract at once.
    virtual void UpdateAllOptionalProps() = 0;

    // The player's switch for signposts and text labels.
    virtual void ShowSignsAndLabels(bool show) = 0;
    virtual void ToggleSignsAndLabels() = 0;
    virtual bool AreSignsAndLabelsVisible() const = 0;
};
