#pragma once
#include "VQM000App/CityView/QueryTips/cVQMQueryLotHeadlines.h"

class cIHBString;
class cIVQMAirportDeveloper;
class cIVQMFireProtectionSimulator;
class cIVQMLot;
class cIVQMLotManager;
class cIVQMOccupant;
class cIVQMPlumbingSimulator;
class cIVQMPoliceSimulator;
class cIVQMPollutionSimulator;
class cIVQMPowerSimulator;
class cIVQMResidentialSimulator;
class cIVQMSeaportDeveloper;
class cIVQMTrafficSimulator;

// The standard query's tip of a building: its name, a background and meter
// chosen by the first of its occupant groups that the tips know, a text
// naming its kind, and its lot's headlines.
class cVQMQueryBuildingTip
{
public:
    static constexpr uint32 kOccupantGroupsProperty = 0xAA1DD396;
    static constexpr uint32 kDefaultBackground = 0x14416200;
    static constexpr float kDefaultMeter = 0.5f;

    // What the tip reads of the city; null ones are absent.
    struct Sources
    {
        cIVQMLotManager* lots = nullptr;
        cIVQMPoliceSimulator* police = nullptr;
        cIVQMFireProtectionSimulator* fire = nullptr;
        cIVQMResidentialSimulator* residential = nullptr;
        cIVQMPowerSimulator* power = nullptr;
        cIVQMPlumbingSimulator* plumbing = nullptr;
        cIVQMPollutionSimulator* pollution = nullptr;
        cIVQMAirportDeveloper* airports = nullptr;
        cIVQMSeaportDeveloper* seaports = nullptr;
        cIVQMTrafficSimulator* traffic = nullptr;
        cVQMQueryLotHeadlines::Sources headlines;
    };

    // Background and meter images are instances of the tool images' group,
    // the text one of the tool texts'; 0 for none.
    struct Look
    {
        uint32 background = 0;
        uint32 meterIcon = 0;
        float meterValue = kDefaultMeter;
        uint32 textInstance = 0;
    };

    static Sources CitySources();

    explicit cVQMQueryBuildingTip(const Sources& sources);

    // Without an occupant-groups property there is no background, so the
    // tip shows as cursor text.
    Look ChooseLook(cIVQMOccupant* building) const;
    // Title, text and look with the lot's headlines.
    void Build(cIVQMOccupant* building, cIHBString& title, cIHBString& text, Look& look) const;
    // The building's lot's headlines, top three, after the text.
    void AppendHeadlines(cIVQMOccupant* building, cIHBString& text) const;

    // The player's or the exemplar's name of a building; false for other
    // occupants.
    static bool GetOccupantName(cIVQMOccupant* occupant, cIHBString& name);

    // Full up to 80 % of capacity, then falling to empty at capacity.
    static float UsageMeter(uint32 used, uint32 capacity);
    // The jail's share of the city's jailed fraction against its capacity.
    static float JailMeter(float jailedFraction, int32 capacity);
    // Transit use against capacity; nothing when the switch did not answer.
    static float TransitMeter(bool answered, int32 used, int32 capacity);

private:
    cIVQMLot* LotOf(cIVQMOccupant* building) const;
    bool ChooseByGroup(uint32 group, cIVQMOccupant* building, const std::vector<uint32>& groups,
                       Look& look) const;
    uint32 DeveloperText(uint32 group, cIVQMOccupant* building) const;
    void ChooseUtilityMeter(cIVQMOccupant* building, const std::vector<uint32>& groups, Look& look) const;
    void ChooseTransportMeter(cIVQMOccupant* building, const std::vector<uint32>& groups, Look& look) const;
    float PortMeter(bool airport, cIVQMOccupant* building) const;
    float TransitSwitchMeter(cIVQMOccupant* building) const;
    float SchoolOrHospitalMeter(bool hospital, cIVQMOccupant* building) const;

    Sources mSources;
};
