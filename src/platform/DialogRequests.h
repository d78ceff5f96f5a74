#pragma once
// What a message box, question, input box or file chooser is asked to show:
// the requests of the dialog facade (platform/Dialogs.h), as plain data that
// logic may fill in without showing anything.
#include <QString>

namespace platform {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageRequest {
  QString title;
  QString text;
  MsgIcon icon = MsgIcon::Information;
  MsgButtons buttons = MsgButtons::Ok;
  MsgResult defaultButton = MsgResult::Ok;
  bool topmost = false;
};

// The resizable message form for long texts. Mode 0: sized, OK; 1: designed
// size, OK; 3: sized, OK and Cancel. Height and width 0 mean the designed size.
struct MessageFormRequest {
  QString text;
  int mode = 1;
  int height = 0;
  int width = 0;
};

struct InputRequest {
  QString title;
  QString prompt;
  QString defaultText;
};

struct FileRequest {
  enum class Kind { Open, OpenMany, Save, Folder };
  Kind kind = Kind::Open;
  QString title;
  QString filter;  // Qt filter text, e.g. "Firmware (*.bin *.zip);;All files (*)"
  QString initialDir;
  QString defaultName;
};

}  // namespace platform
