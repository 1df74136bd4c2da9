#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "VQMRes/Editors/cIKZValueFormatter.h"
#include "VQMRes/Editors/cKZStandardTypeEntryView.h"

#include <vector>

// The value editor of a general response curve: (input, output) points,
// stored in turn as a float array, shown as text and as a scatter graph,
// edited one point at a time through an input and an output field.
class cKZGeneralResponseCurveEntryView
    : public cJXAddedFaces<cKZGeneralResponseCurveEntryView, cKZStandardTypeEntryView, cIKZValueFormatter>
{
public:
    static constexpr uint32 kCLSID = 0xE8DDA013;
    static constexpr uint32 kAddUpdateID = 0x26C10A3B;
    static constexpr uint32 kDeleteID = 0x26C10A3C;
    static constexpr uint32 kInputFieldID = 0x26C10A3E;
    static constexpr uint32 kOutputFieldID = 0x26C10A3F;
    static constexpr uint32 kValueTextID = 0x26C10A3A;
    static constexpr uint32 kGraphID = 0x26C10A3D;
    static constexpr uint32 kPreviousID = 0x26C10A40;
    static constexpr uint32 kNextID = 0x26C10A41;
    // Inputs closer than this are the same input.
    static constexpr float kSameInput = 0.00001f;

    struct ResponseCurveData
    {
        float input = 0.0f;
        float output = 0.0f;
    };
    using tPoints = std::vector<ResponseCurveData>;

    // What the graph shows of the points: both axes' ends and tick spacing.
    struct sRanges
    {
        float inputFrom = 0.0f, inputTo = 1.0f, inputTick = 0.2f;
        float outputFrom = 0.0f, outputTo = 1.0f, outputTick = 0.2f;
    };

    static tPoints PointsOf(const cIHBVariant& value);
    // Replaces the output of an equal input, else inserts the point before
    // the first greater input.
    static void AddOrUpdate(tPoints& points, const ResponseCurveData& point);
    // The index of the first point of an equal input, or -1.
    static int32 FindInput(const tPoints& points, float input);
    static sRanges RangesOf(const tPoints& points);

    void GetValue(cIHBVariant& value) override;
    bool GetPropertyValueString(uint32 propertyID, const cIHBVariant& value, cIHBString& text) override;
    bool HBOnCommand(uint32 command, uint64 parameter) override;
    bool HBPaint() override;

    bool DoButtonPress(uint32 id);
    void UpdateCurveDisplay();
    void SetCurrentPoint(float input, float output);

    const tPoints& GetPoints() const { return mPoints; }

protected:
    ~cKZGeneralResponseCurveEntryView() override = default;
    void BuildControls() override;

private:
    void AddGraph(int32 top);
    void StorePoints();
    float FieldNumber(uint32 id);
    void DeletePoint();
    void Step(int32 direction);

    tPoints mPoints;
};
