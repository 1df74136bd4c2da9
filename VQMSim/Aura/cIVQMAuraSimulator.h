#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

template <class T> class cIVQMSimGrid;
template <class T> struct VQMPoint;

// How the residents feel about their mayor: the aura grid behind the mayor
// rating, and the park, landmark and transient maps that growth reads.
class cIVQMAuraSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC773E880;

    // Short-lived aura at a position. "None" is the first kind's old name.
    enum TransientAuraEffect : uint32
    {
        kTransientAuraNone = 0,
        kTransientAuraFire = 0,
        kTransientAuraPlanting = 1,
        kTransientAuraLotPlaced = 2,
        kTransientAuraNetworkPiece = 3,
        kTransientAuraKindCount = 4,
    };
    // Which staff strikes to end.
    enum eStrikeBuster : uint32
    {
        kBustAllStrikes = 0,
        kBustPoliceStrike = 1,
        kBustFireStrike = 2,
        kBustHealthStrike = 3,
        kBustSchoolStrike = 4,
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The aura of the tract that holds the cell; 0 outside the city.
    virtual int32 GetAuraValue(int cellX, int cellZ) = 0;
    // A radius effect at a world position: radius in metres, magnitude at
    // the centre, nothing at the edge.
    virtual void AddTransientEffect(float x, float z, float radius, float magnitude) = 0;
    // The tuned effect of the kind.
    virtual void AddTransientEffect(float x, float z, TransientAuraEffect kind) = 0;
    // The population-weighted average aura, -127 to 127.
    virtual int32 GetMayorRating() = 0;
    // The best and worst tract's value, its centre cell in the point.
    virtual int32 GetMaxMayorRating(VQMPoint<int>& cell) const = 0;
    virtual int32 GetMinMayorRating(VQMPoint<int>& cell) const = 0;
    virtual void BustStrike(eStrikeBuster kind) = 0;

    // Not counted; null before the simulator has them.
    virtual cIVQMSimGrid<int8>* GetAuraGrid() = 0;
    virtual cIVQMSimGrid<int8>* GetTransientAuraGrid() = 0;
    virtual cIVQMSimGrid<int16>* GetParkMap() const = 0;
    virtual cIVQMSimGrid<int16>* GetLandmarkMap() const = 0;
};
