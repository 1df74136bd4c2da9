#pragma once
#include "HBFrame/Persist/cWLTokenSerialRecordIO_Text.h"

// A dry run of the text form's writer: every write is checked as the writer
// would check it, and nothing reaches the record. A record whose fields pass
// is then written for real, so a refused field leaves the record untouched.
class cWLTokenSerialRecordIO_TextCheck : public cWLTokenSerialRecordIO_Text
{
public:
    using cWLTokenSerialRecordIO_Text::cWLTokenSerialRecordIO_Text;

protected:
    bool WriteText(std::string_view) override { return true; }
};
