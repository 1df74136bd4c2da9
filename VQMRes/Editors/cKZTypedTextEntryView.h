#pragma once
#include "VQMRes/Editors/cKZElementEntryView.h"

class cJXString;

// The value editors of one line of text per element: each line shows the
// element's catalog value text (bools "true" or "false") and reads back with
// its kind's parser, narrowed to the element's width.
class cKZTypedTextEntryView : public cKZElementEntryView
{
public:
    enum class eParser
    {
        // JXConvertToUintPtrA: hexadecimal when the text says so.
        kUnsigned,
        // A signed decimal for a single value, as kUnsigned in an array.
        kSignedSingle,
        // A signed 64-bit decimal.
        kSigned64,
        kBool,
        kFloat,
    };
    struct tKind
    {
        uint32 classID;
        uint16 elementType;
        uint32 idBase;
        eParser parser;
    };

    static const tKind kSint64Text;
    static const tKind kUint32Text;
    static const tKind kSint32Text;
    static const tKind kBoolText;
    static const tKind kSint8Text;
    static const tKind kUint8Text;
    static const tKind kFloat32Text;

    explicit cKZTypedTextEntryView(const tKind& kind);

    // Blanks skipped; empty is false; a leading letter is true exactly when
    // it is "T" or "t"; anything else is true when its number is not zero.
    static bool convertToBool(const cJXString& text);

protected:
    ~cKZTypedTextEntryView() override = default;

    void BuildElementControl(uint32 index) override;
    void ReadElementControl(uint32 index) override;

private:
    void ShownText(uint32 index, cJXString& text) const;

    const eParser mParser;
};
