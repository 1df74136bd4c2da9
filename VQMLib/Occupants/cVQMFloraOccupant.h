#pragma once
#include "VQMLib/Occupants/cIVQMFloraOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"

#include <cstddef>

// One tree or plant. Its size comes from its flora type's shared data, which
// the flora simulator keeps and which is fetched again after a load.
class cVQMFloraOccupant : public cIVQMFloraOccupant, public cVQMOccupant
{
public:
    static constexpr uint32 kCLSID = 0xA9C05C85;
    static constexpr uint16 kRecordVersion = 3;
    static constexpr uint32 kNoLot = 0xFFFFFFFF;

    cVQMFloraOccupant();

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Counts by hand: its identity and count build on its base cVQMOccupant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIVQMOccupant* AsOccupant() override;
    uint32 GetFloraType() const override;
    void SetFloraType(uint32 type) override;
    uint32 GetBirthDate() const override;
    void SetBirthDate(uint32 date) override;
    uint32 GetLastSeedingDate() const override;
    void SetLastSeedingDate(uint32 date) override;
    int GetState() const override;
    void SetState(int state) override;
    uint32 GetOrientation() const override;
    void SetOrientation(uint32 orientation) override;
    void SetStaticFloraData(cVQMStaticFloraData* data) override;

    // Version 3, the occupant record, then the plant's own fields. The
    // shared data is not saved.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    void GetPosition(float pos[3]) override;
    void SetPosition(const float pos[3]) override;
    // Around the plant's foot, sized by its type's data (1 m each way
    // without it).
    void GetBoundingBox(float min[3], float max[3]) override;
    bool GetLotTag(uint32& tag) const override;
    void SetLotTag(uint32 tag) override;

protected:
    ~cVQMFloraOccupant() override;

private:
    uint32 mFloraType = 0;
    uint32 mLotTag = kNoLot;
    float mPosition[3] = {};
    uint32 mBirthDate = 0;
    uint32 mLastSeedingDate = 0;
    cVQMStaticFloraData* mpStaticData = nullptr;
    int8 mState = 0;
    uint8 mOrientation = 0;
};

cIHBUnknown* ZADID_CreatecVQMFloraOccupant();
