#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Occupants/cIVQMLotBaseTextureOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"

#include <cstddef>
#include <vector>

class cIVQMOccupantFilter;
class cJXRandom;

// The ground textures of a lot or a cell. The lot developer fills it; it
// turns each entry into a cell texture model while it is shown.
class cVQMLotBaseTextureOccupant
    : public cJXAddedFaces<cVQMLotBaseTextureOccupant, cVQMOccupant, cIVQMLotBaseTextureOccupant>
{
public:
    static constexpr uint32 kCLSID = 0xC97F987C;
    static constexpr uint16 kRecordVersion = 2;
    using Specification = LotBaseTextureSpecification;

    cVQMLotBaseTextureOccupant();

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    cIVQMOccupant* AsOccupant() override;
    int GetUsage() const override;
    void SetUsage(int usage) override;
    uint32 GetCellCoverage(std::vector<VQMPoint<int>>& cells, std::vector<bool>* opaque) override;
    bool IsCellCovered(int x, int z, bool* opaque) override;
    bool SetTextureSpecification(const Specification* entries, uint32 count, bool* changed) override;
    bool UpdateVertexAltitudes(bool ifChanged, bool always, bool* changed) override;
    bool LoadModels(bool applyVisibility) override;
    bool UnloadModels() override;

    bool Shutdown() override;
    // Version 2, the occupant record, bounds, usage and the entries.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    // The centre of the bounds; the position follows the cells alone.
    void GetPosition(float pos[3]) override;
    void SetPosition(const float pos[3]) override;
    void GetBoundingBox(float min[3], float max[3]) override;
    // Showing makes the models, for every view.
    void SetAllFlags(uint32 flags) override;

    const std::vector<Specification>& GetSpecifications() const { return mSpecifications; }

    // The class generator that draws random frames; tests seed it.
    static cJXRandom& Random();
    // Forgets the frame counts learnt from the texture factory.
    static void FlushFrameCounts();

protected:
    ~cVQMLotBaseTextureOccupant() override = default;

private:
    static uint32 GetFrameCount(uint32 texture);
    static void PickFrames(std::vector<Specification>& entries);
    static std::vector<Specification> CellsInCity(const Specification* entries, uint32 count);
    // Copies the entries over those of the same cells; false when a cell
    // has no match, leaving the list as it was.
    bool UpdateInPlace(const std::vector<Specification>& entries);
    void ReplaceSpecifications(std::vector<Specification> entries);
    void CalculateBoundingBox(bool* changed);
    void UpdateExistingModels(bool change);
    // The city view's current filter; null when it shows everything.
    static cJXAutoRefCount<cIVQMOccupantFilter> CurrentViewFilter();

    cQ3DVector3 mBoundsMin;
    cQ3DVector3 mBoundsMax;
    int8 mUsage = 0;
    std::vector<Specification> mSpecifications;
};

cIHBUnknown* ZADID_CreatecVQMLotBaseTextureOccupant();
