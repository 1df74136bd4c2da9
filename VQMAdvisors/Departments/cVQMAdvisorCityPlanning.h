#pragma once
#include "VQMAdvisors/System/cVQMAdvisorBase.h"

#include <map>

// The advisor for growth, demand, zoning, the region and landmarks. It
// publishes the city's and the region's demand figures and keeps a running
// count of the city's buildings, parks and landmarks from the occupant
// messages, which it saves with the city.
class cVQMAdvisorCityPlanning : public cVQMAdvisorBase
{
public:
    static constexpr uint32 kCLSID = 0x2A5F877D;
    static constexpr uint16 kPlanningRecordVersion = 3;
    // The first version that saves the landmark counts.
    static constexpr uint16 kFirstVersionWithLandmarks = 3;

    ~cVQMAdvisorCityPlanning() override;

    bool QueryInterface(uint32 iid, void** out) override;
    bool Init(int32 tableIndex) override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    // Versions 1 to 3; a refused record leaves the advisor as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    void update_variables() override;

    void update_occupant_variables();
    // 0 for a landmark never built.
    int32 GetLandmarkCount(int32 id) const;
    // Also true once every building of the landmark is gone.
    bool HasLandmark(int32 id) const;

    int32 GetBuildingCount() const { return mBuildingCount; }
    int32 GetParkCount() const { return mParkCount; }
    int32 GetRecreationCount() const { return mRecreationCount; }

private:
    void subscribe(bool on);
    void count_occupant(void* occupant, int32 change);
    void count_landmark(cIHBUnknown* occupant, int32 change);
    void publish_population();
    void publish_demand();
    void publish_zones_and_neighbours();
    void publish_extrapolations();

    int32 mBuildingCount = 0;
    int32 mParkCount = 0;
    int32 mRecreationCount = 0;
    std::map<int32, int32> mLandmarkCounts;
    bool mbSubscribed = false;
};

cIHBUnknown* ZADID_CreatecVQMAdvisorCityPlanning();
