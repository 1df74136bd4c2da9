#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMPoint.h"

#include <vector>

class cIVQMOccupant;

// The ground textures of a lot, or of a single cell: one texture per city
// cell, each with its own turn, mirroring, tint, opacity, combine mode and
// frame.
class cIVQMLotBaseTextureOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x097F6D98;

    // One textured cell.
    struct LotBaseTextureSpecification
    {
        static constexpr uint8 kNoCombine = 255;
        static constexpr uint8 kRandomFrame = 255;

        // Instance ID of zoom 0; zooms 1 to 4 follow it.
        uint32 texture = 0;
        uint8 x = 0;
        uint8 z = 0;
        // Quarter turns 0 to 3; another value leaves the texture as it lies.
        uint8 orientation = 0;
        // Non-zero: mirrored in u.
        uint8 mirror = 0;
        uint8 red = 255;
        uint8 green = 255;
        uint8 blue = 255;
        uint8 alpha = 255;
        // The texture-combiner operation that tints the texture.
        uint8 combineMode = kNoCombine;
        // The frame of a multi-frame texture.
        uint8 frame = 0;
        uint8 unused[2] = {};
    };

    virtual cIVQMOccupant* AsOccupant() = 0;
    // 0 when created, 1 for a landfill cell, 2 for a lot's textures.
    virtual int GetUsage() const = 0;
    virtual void SetUsage(int usage) = 0;
    // The cells in list order and, when asked, whether each is opaque; the
    // number of entries.
    virtual uint32 GetCellCoverage(std::vector<VQMPoint<int>>& cells, std::vector<bool>* opaque) = 0;
    // Whether some entry covers the cell; opaque tells whether one of them
    // is fully opaque.
    virtual bool IsCellCovered(int x, int z, bool* opaque) = 0;
    // Takes a new list; a list of the same cells updates the models in
    // place. Cells outside the city are left out; an empty list changes
    // nothing. changed receives whether the bounds moved.
    virtual bool SetTextureSpecification(const LotBaseTextureSpecification* entries, uint32 count,
                                         bool* changed) = 0;
    // Follows the ground: recomputes the bounds and, when forced or when
    // they moved and that is asked for, moves the occupant and its models.
    virtual bool UpdateVertexAltitudes(bool ifChanged, bool always, bool* changed) = 0;
    virtual bool LoadModels(bool applyVisibility) = 0;
    virtual bool UnloadModels() = 0;

protected:
    ~cIVQMLotBaseTextureOccupant() override = default;
};
