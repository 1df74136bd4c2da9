#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQM000App/City/cIVQMDispatchManager.h"

class cIHBString;
class cIVQMOccupant;

// A camera-facing marker standing where a service or a resident is sent: its
// sign shows the kind of dispatch and its state, optionally a call number
// and, for a resident, the resident's picture.
class cIVQMPylonOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC9B6D7D6;
    static constexpr uint32 kClassID = 0x49B6D69B;

    // How the player's tools show the pylon: 0 hidden from them, 1 normal,
    // 3 hovered; it is also the sign's atlas column.
    using tUIState = int32;
    using tDispatchType = cIVQMDispatchManager::tDispatchType;
    using tDispatchState = cIVQMDispatchManager::tDispatchState;

    virtual cIVQMOccupant* AsOccupant() = 0;
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // The state setters rebuild the sign and restart its blinking only when
    // the value changes.
    virtual void SetUIState(tUIState state) = 0;
    virtual tUIState GetUIState() const = 0;
    // The resident's picture: an image instance, or without one a file in
    // the residents' folder.
    virtual void SetBitmapInfo(int32 bitmapID, const cIHBString& path) = 0;
    virtual void SetDispatchType(tDispatchType type) = 0;
    virtual tDispatchType GetDispatchType() const = 0;
    virtual void SetDispatchState(tDispatchState state) = 0;
    virtual tDispatchState GetDispatchState() const = 0;
    // 0 shows no number.
    virtual void SetCallNumber(uint16 number) = 0;
    virtual uint16 GetCallNumber() const = 0;
    virtual void SetDragState(bool dragged) = 0;
    virtual bool GetDragState() const = 0;
    // Both hold a reference; the getters add none.
    virtual void SetSourceOccupant(cIVQMOccupant* occupant) = 0;
    virtual cIVQMOccupant* GetSourceOccupant() const = 0;
    virtual void SetPylonOwner(cIHBUnknown* owner) = 0;
    virtual cIHBUnknown* GetPylonOwner() const = 0;

protected:
    ~cIVQMPylonOccupant() override = default;
};
