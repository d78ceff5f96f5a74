#pragma once
// Page 2's rows as data: the control, the read/write flag, the key and the
// text key, the path each way (by key, by text or not at all, decided by the
// row's model groups), the conversion, and whether a failed read is reported
// and counts against the page.
#include <QByteArray>
#include <cstdint>
#include <vector>

#include "config_pages/MediaPage.h"
#include "config_pages/PageIo.h"

namespace config {

enum class MediaPath { None, Key, Text };

enum class MediaValue {
  List,        // a combo through its value list
  Number,      // an edit holding the number
  Length,      // an edit in the display unit, dots at the printer
  PrePaper,    // a length shown with the millimetres rounded half up
  ItemText,    // the item whose text is the number (sent as that number)
  Threshold,   // the item with the reply's text (sent as its text)
  Text,        // the reply as it is (read only)
  ClientCode,  // a 32-byte text field through the client-code list
  Offset,      // the offsets' own lines (MediaOffsets.cpp)
};

struct MediaRow {
  const char* label = nullptr;  // the caption of a reported failure
  const char* flag = nullptr;   // nullptr: written whenever its path holds
  std::uint16_t key = 0;
  int size = 1;
  bool isSigned = false;
  QByteArray textKey = {};
  TextReader reader = TextReader::GetVal;
  MediaPath (*readPath)(const PageEnv& env) = nullptr;
  MediaPath (*writePath)(const PageEnv& env) = nullptr;  // nullptr: never written
  MediaValue value = MediaValue::Number;
  ComboField MediaPageState::*combo = nullptr;  // the control, one of the two
  EditField MediaPageState::*edit = nullptr;
  valuelists::ValueList MediaPageEnv::*list = nullptr;
  bool sharesSlot = false;   // counted with the row before it
  bool reports = false;      // a failed read adds the label's line
  bool failsPage = false;    // a failed read makes the page's result false
  bool keyFailOnly = false;  // only a failed key read is reported
};

// In the reader's order.
const std::vector<MediaRow>& MediaRows();
// In the writer's order.
const std::vector<const MediaRow*>& MediaWriteOrder();

// The offsets (rows 19 and 20).
enum class OffsetLine { None, NoCommonKey, KeyDots, Dots, Raw, DemoStar, ColumnDots, TextRaw };
OffsetLine OffsetLineFor(bool vertical, const PageEnv& env);
void ReadOffset(EditField& edit, bool vertical, const PageEnv& env);
void WriteOffset(const EditField& edit, bool vertical, const QString& label, const PageEnv& env, WritePlan& plan);

}  // namespace config
