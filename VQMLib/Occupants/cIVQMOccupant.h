#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMRect.h"

#include <set>

class cIKZPropertyHolder;
class cIVQM3DPlaceableObject;

// Anything placed in the city: buildings, props, flora, network pieces,
// automata. Saved occupant lists are object references asked for this
// interface.
class cIVQMOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x26BB767E;

    // Occupant types; the text filters know the named ones by keyword.
    static constexpr uint32 kTypeNetwork = 0xC772BF98;
    static constexpr uint32 kTypePowerPole = 0x2890D4DE;
    static constexpr uint32 kTypePowerLine = 0x0990B2EA;
    static constexpr uint32 kTypeBuilding = 0x278128A0;
    static constexpr uint32 kTypeFlora = 0x74758926;
    static constexpr uint32 kTypeProp = 0xA823821E;
    static constexpr uint32 kTypeVehicle = 0xC7CC75F1;
    static constexpr uint32 kTypePedestrian = 0x496E5783;
    static constexpr uint32 kTypeAircraft = 0x480E6151;
    static constexpr uint32 kTypeWatercraft = 0x897F7EC2;
    static constexpr uint32 kTypePylon = 0xA9B6D7DE;
    static constexpr uint32 kTypeFire = 0x69D25C5F;
    static constexpr uint32 kTypeAutomaton = 0x49D57875;
    static constexpr uint32 kTypeConstruction = 0x096E763C;
    static constexpr uint32 kTypeFoundation = 0x68FD0C69;
    static constexpr uint32 kTypeLotBaseTexture = 0x497F6D9D;
    static constexpr uint32 kTypeLotRetainingWall = 0x895D1169;
    static constexpr uint32 kTypeLandfill = 0x6A11BD2B;
    static constexpr uint32 kTypeToxicSpill = 0xABF98CB4;
    static constexpr uint32 kTypePipeToBuildingConnection = 0x2A183167;
    static constexpr uint32 kTypeSubwayToStationConnection = 0x8A13918A;
    // A bare occupant's type, until a family sets its own.
    static constexpr uint32 kTypeOccupant = 0x74758925;

    // Occupant flags (one byte).
    static constexpr uint32 kFlagFiled = 0x01;      // in the occupant manager
    static constexpr uint32 kFlagShown = 0x02;      // models in the renderer; not saved
    static constexpr uint32 kFlagVisible = 0x04;    // set after construction
    static constexpr uint32 kFlagFlora = 0x08;      // every flora occupant
    static constexpr uint32 kFlagAuxiliary = 0x10;  // previews and helper objects
    static constexpr uint32 kFlagAnimated = 0x20;   // on the animation tick; not saved
    static constexpr uint32 kFlagBlownUp = 0x40;    // its lot exploded
    static constexpr uint32 kFlagFlipped = 0x80;    // flipped network lot prop
    static constexpr uint32 kSavedFlagsMask = 0xDD; // what a saved record keeps

    // Removal-lock kinds, as bits; the player's bulldozer honours kind 2.
    static constexpr int kRemovalLock1 = 1;
    static constexpr int kRemovalLock2 = 2;

    // Messages on message server 2. Void1 and the object slot carry the
    // occupant, Data2 its visible flag, Data3 its type, Data4 the extra word.
    static constexpr uint32 kMsgCreated = 0x99EF1140;
    static constexpr uint32 kMsgDestroyed = 0x99EF1141;
    static constexpr uint32 kMsgInserted = 0x99EF1142;
    static constexpr uint32 kMsgRemoved = 0x99EF1143;
    static constexpr uint32 kMsgShown = 0x99EF1144;
    static constexpr uint32 kMsgChanged = 0x99EF1145;
    static constexpr uint32 kMsgMoved = 0x99EF1146;
    static constexpr uint32 kMsgGroupAdded = 0xEBFF18A3; // Data4: the group
    // Data2 the old highlight kind, Data3 the new one; no Data4.
    static constexpr uint32 kMsgHighlight = 0xE6E85114;

    // The occupant's groups: an array of uint32 in its property holder.
    static constexpr uint32 kOccupantGroupsProperty = 0xAA1DD396;

    // First byte of an occupant-manager box that holds no cells.
    static constexpr uint8 kNoManagerBox = 255;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool IsInitialized() const = 0;

    // The occupant's own holder; never null, no reference added.
    virtual cIKZPropertyHolder* AsPropertyHolder() = 0;
    virtual uint32 GetType() const = 0;

    virtual void GetPosition(float pos[3]) = 0;
    virtual void SetPosition(const float pos[3]) = 0;
    // World-space box in metres (x, y, z).
    virtual void GetBoundingBox(float min[3], float max[3]) = 0;
    // The 16 m city cells the box covers, both corners inclusive; an edge on
    // a cell border does not reach into the next cell.
    virtual void GetBoundingCityCells(VQMRect<int>& cells) = 0;

    virtual void SetRemovalFlags(int kinds) = 0;
    virtual void UnsetRemovalFlags(int kinds) = 0;
    // Kind 1 wins when both bits are given.
    virtual bool CanRemove(int kinds) = 0;

    virtual void PostOccupantMessage(uint32 type, uint32 extra) = 0;

    virtual int GetHighlight() const = 0;
    virtual void SetHighlight(int kind, bool asChange) = 0;
    virtual void SetVisibility(bool visible, bool notify) = 0;

    // The renderer link, without a reference added.
    virtual cIVQM3DPlaceableObject* GetPlaceableObject() const = 0;
    virtual cIVQM3DPlaceableObject* GetOrCreatePlaceableObject() = 0;
    virtual void SetPlaceableObject(cIVQM3DPlaceableObject* link) = 0;

    virtual bool IsOccupantGroup(uint32 group) const = 0;
    virtual void AddOccupantGroup(uint32 group) = 0;
    // The non-zero groups; false when there are none.
    virtual bool GetOccupantGroups(std::set<uint32>& groups) const = 0;

    // The world cells x1, z1, x2, z2 the manager last filed the occupant
    // under; false when it holds none.
    virtual bool GetOccupantManagerBBox(uint8 box[4]) const = 0;
    virtual void SetOccupantManagerBBox(const uint8 box[4]) = 0;

    virtual bool GetLotTag(uint32& tag) const = 0;
    virtual void SetLotTag(uint32 tag) = 0;

    // SetFlag and ClearFlag call SetAllFlags only when the flags change, so
    // families that react to flags override SetAllFlags.
    virtual void SetFlag(uint32 bits) = 0;
    virtual void SetAllFlags(uint32 flags) = 0;
    virtual void ClearFlag(uint32 bits) = 0;
    // True when every bit given is set (so 0 gives true).
    virtual bool IsFlagSet(uint32 bits) = 0;
    virtual uint32 GetFlags() = 0;
};
