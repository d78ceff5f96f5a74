#pragma once
// What is done around a page read or write, shared by the main window and the
// configuration pages: the protocol detection from the firmware version, the
// resolution query, the firmware version text and the drains. A flow holds
// the current port with a printer::Connection. The key-protocol rule
// itself is UseKeyProtocol() of the printer layer; the resolution the query
// finds is kept in config::KnownResolution (PrinterResolution.h).
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "catalog/ModelProfile.h"
#include "printer_io/Reply.h"

namespace catalog {
class SelectedModel;
}
namespace config {
class KnownResolution;
struct ConfigHooks;
}

// The protocol a version text names: 1 when it holds "V20", 2 when it holds
// "V10" but not "V20", otherwise 1.
int ProtocolFromVersionText(const QString& version);

// What the parameter access is handed: the model's profile, the zone byte, the
// resolution it keeps what it reads in and the page that shows it.
struct ParamAccessEnv {
  catalog::ProfilePtr profile = std::make_shared<const catalog::ModelProfile>();
  std::uint8_t zone = 1;
  config::KnownResolution* resolution = nullptr;          // nullptr: the resolution read is kept nowhere
  std::function<void(const QString& dpiText)> showDpi;  // may be empty
};

// The parameter access of a selection: its profile, the run's zone byte, the
// resolution the program keeps and the page the hooks name to show it (looked
// up when it is shown).
ParamAccessEnv ParamAccessOf(const catalog::SelectedModel& selected, int paramZone,
                             config::KnownResolution& resolution, const config::ConfigHooks& hooks);

// Asks a version-probe model for its firmware and sets the session's protocol mode: 1
// for "V20" (or no known marker), 2 for "V10"; key-only models get 1, others 2.
// A probe model that does not answer keeps the mode and gets 1 back. A question
// the line fails (the connection dropped, the port gone) is no answer: the
// failure goes to the session's error sink, the mode stays and none is given back.
std::optional<int> DetectParamProtocol(const catalog::ModelProfile& model);
// The same for the callers that take the mode from the answer (a click, a
// panel opening): a probe model that does not answer gets the key protocol.
std::optional<int> TakeParamProtocol(const catalog::ModelProfile& model);
// The resolution as decimal text on the open port: the binary key for the
// models that give it so while the binary protocol is in use, else the text
// query; "203" when the printer gives none or a text that is no whole number.
// With how the question went: a status the line failed under means the text
// is the fallback, not the printer's.
printer::Reply<QString> AskPrinterDpi(const catalog::ModelProfile& model, std::uint8_t zone);
// What a resolution read came to: whether the printer's text was taken, and
// the status of a question the line failed under (for the caller to say).
struct DpiRead {
  bool taken = false;
  printer::Status line;
  explicit operator bool() const { return taken; }
};
// Reads the resolution, keeps it in the env's resolution (on the GUI thread)
// and shows it on the page that displays it; DpiText receives it. Not taken,
// with the conversion error, when the printer's text is not a whole number,
// and without one when the line failed under the question; the values known
// before stay.
DpiRead GetDPI(const ParamAccessEnv& env, QString* error, QString* dpiText = nullptr);
// What the preparation of a page's read or write came to.
enum class AccessPrepared {
  Ready,
  NotAsked,            // the protocol or resolution question failed on the line (reported once)
  ResolutionNotWhole,  // the printer's resolution is no whole number (the error says so)
};
// Before a page is read or written, the port open: drain, detect, resolution.
AccessPrepared PrepareParamAccess(const ParamAccessEnv& env, QString* error);
// The firmware version; Ok is false when nothing came (or the open failed).
void ReadPrinterFwVersion(const catalog::ModelProfile& model, bool openPort, bool& ok, bool showMsg, QString& version);
// Discards one pending reply after the final reset of a write.
void DrainPrinterReadBuffer();

// The text of the platform's conversion error for a text that is no whole number.
QString NotWholeNumberText(const QString& text);
