#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "VQMRes/Editors/cIKZValueFormatter.h"
#include "VQMRes/Editors/cKZStandardTypeEntryView.h"

#include <map>
#include <vector>

// The value editor of a happiness curve: bar values 0 to 255 mapped to
// weights 0 to 30, shown as text and as a line graph, edited through a
// bar value and a weight field. Each element of the value packs one point:
// the bar value in the high 16 bits, the weight times 100 in the low.
class cKZHappinessCurveEntryView
    : public cJXAddedFaces<cKZHappinessCurveEntryView, cKZStandardTypeEntryView, cIKZValueFormatter>
{
public:
    static constexpr uint32 kCLSID = 0x071E971B;
    static constexpr uint32 kAddID = 0x26C10A3B;
    static constexpr uint32 kDeleteID = 0x26C10A3C;
    static constexpr uint32 kBarValueFieldID = 0x26C10A3E;
    static constexpr uint32 kWeightFieldID = 0x26C10A3F;
    static constexpr uint32 kValueTextID = 0x26C10A3A;
    static constexpr uint32 kGraphID = 0x26C10A3D;
    static constexpr float kMaxWeight = 30.0f;
    static constexpr uint16 kMaxBarValue = 255;

    using tPoints = std::map<int16, float>;

    // The points a value holds; a later element of a bar value wins.
    static tPoints PointsOf(const cIHBVariant& value);
    // The elements of the points, in ascending bar value.
    static std::vector<uint32> ElementsOf(const tPoints& points);
    // The graph's value at a bar value: between two points on the line
    // joining them, outside the points the nearest end's weight.
    static float CurveAt(const tPoints& points, int32 barValue);

    void GetValue(cIHBVariant& value) override;
    bool GetPropertyValueString(uint32 propertyID, const cIHBVariant& value, cIHBString& text) override;
    bool HBOnCommand(uint32 command, uint64 parameter) override;
    bool HBPaint() override;

    bool doButtonPress(uint32 id);
    void updateCurveDisplay();
    // False, and nothing changed, for a bar value above 255 or a weight
    // outside 0 to 30; otherwise adds the point or replaces its weight.
    bool addPoint(int16 barValue, float weight);
    bool deletePoint(int16 barValue);

    const tPoints& GetPoints() const { return mPoints; }

protected:
    ~cKZHappinessCurveEntryView() override = default;
    void BuildControls() override;

private:
    void AddGraph(int32 top);
    void StoreElements();
    int16 FieldBarValue();

    tPoints mPoints;
};
