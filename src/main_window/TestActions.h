#pragma once
// What each button of the test panel does: a plan per button, protocol mode
// and run mode (the commands it sends on the port its click opens, the service
// dialog it opens and how the port stands meanwhile, or the label folder it
// sends), and the runner that carries a plan out. Commands are sent without
// reading replies; the runner only counts whether each reached the printer.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

#include "main_window/PanelRun.h"
#include "main_window/PrinterPanelIo.h"

namespace mainwindow {

struct ActionStep {
  enum class Kind {
    Do,             // do NAME
    OpenDo,         // do NAME, the port opened first when it is not
    SetVal,         // setval NAME "VALUE"
    SetValLower,    // the same, the value lower-cased
    KeyByte,        // the binary key Key set to the byte Number
    ZoneByte,       // the zone byte alone, one raw write
    Pause,          // Number milliseconds, the window's events held back: a click in
                    // the middle would run a second action on the same port
    Confirm,        // asks before it goes on; a refusal ends the action
  };
  Kind kind = Kind::Do;
  QByteArray name;
  QByteArray value;
  std::uint16_t key = 0;
  int number = 0;

  bool operator==(const ActionStep&) const = default;
};

// How the port stands while a plan's dialog is open.
enum class DialogPort {
  NotOpened,    // the click opens no port for it
  KeptOpen,     // the port the click opened stays open under the dialog
  ClosedFirst,  // the click opens the port and closes it before the dialog
};

struct TestAction {
  QList<ActionStep> steps;  // on the port the click opens
  QString dialog;           // the dialog the click opens (its form name), or empty
  DialogPort dialogPort = DialogPort::NotOpened;
  QString labelFolder;      // a label folder of the program folder whose files go out
  bool reportsOutcome = false;  // a box tells whether the printer took the commands
  std::uint8_t zone = 1;        // the zone byte the key steps carry
};

struct TestActionContext {
  catalog::ProfilePtr model = std::make_shared<const catalog::ModelProfile>();
  int protocolMode = 0;
  PanelRun run;
};

// The plan of the button named Button; a button without an action of its own
// opens and closes the port and sends nothing.
TestAction PlanTestAction(const QString& button, const TestActionContext& context);

// Step 1 of every click: a binary-protocol model takes mode 1 without an
// exchange, a version-probe model asks the printer (the port opened and closed;
// a port that does not open leaves the mode), any other model takes mode 2.
// False when the port did not open or the line failed under the question: a
// box has said so, and the mode is left as it was.
bool SettleProtocolForClick(const catalog::ModelProfile& model);

// Whether the click goes on after a settling that failed: only a dialog that
// opens without the port does; anything else would meet the same port again.
bool GoesOnUnsettled(const TestAction& action);

// What the runner asks of the window.
struct TestActionUi {
  std::function<bool()> confirm;                             // a Confirm step
  std::function<void(const QString& dialog)> openDialog;     // the plan's dialog
};

enum class ActionResult {
  PortNotOpened,  // the open failed (and was reported): nothing happened
  Stopped,        // a confirmation was refused; the port is closed
  Done,           // every command reached the printer
  Failed,         // a command did not reach the printer
};

// Carries the plan out. The port the runner opens is closed on every way out.
ActionResult RunTestAction(const TestAction& action, const TestActionUi& ui);

// Sends every file of the folder (sorted by name, folders skipped) with one
// write each; a missing folder sends nothing.
ActionResult SendLabelFolder(const QString& folder);

}  // namespace mainwindow
