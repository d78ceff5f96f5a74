#pragma once
// The printer panel's exchanges: the firmware version with the protocol it
// reveals, the information read (serial number, cutter count, mileage), the
// state read and the serial-number write. What each model asks is a plan made
// from its profile; the flows carry the plans out on the current port and
// leave the showing to the window.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "catalog/ModelProfile.h"
#include "main_window/PanelRun.h"
#include "main_window/PrinterCounters.h"

namespace mainwindow {

// One getval query: its key and whether it takes the short-poll reader.
struct ValueQuery {
  QByteArray key;
  bool shortPoll = false;
};

// The version query of a model and the protocol mode it gives: 1 or 2, or 0
// when the version text decides (ProtocolFromVersionText).
struct VersionPlan {
  ValueQuery query;
  int mode = 2;
};
VersionPlan VersionPlanFor(const catalog::ModelProfile& model);

enum class SerialRead { Key, None, Text };

// What the information read asks after the version, in protocol mode Mode.
struct InfoPlan {
  SerialRead serial = SerialRead::Text;
  std::optional<ValueQuery> cutCount;  // none: the model has no cutter counter
  bool cutCountCommaRule = false;
  ValueQuery mileage;
  MileageCount mileageCount = MileageCount::Inches;
};
InfoPlan InfoPlanFor(int mode, const catalog::ModelProfile& model);

// On the open port: asks the version, sets the session's protocol mode and
// answers the version text (empty when none came). A question the line fails
// (the connection dropped, a write refused, the port gone, a reply given up)
// is no answer: the failure goes to the session's error sink, the mode stays
// and none is given back.
std::optional<QString> DetectProtocolAndVersion(const catalog::ModelProfile& model);

// The questions of the information read after the version, in their order.
enum class InfoQuestion { SerialNo, CutCount, Mileage };

struct PrinterInfo {
  QString version;
  std::optional<QString> serialNo;  // read (the text path also gives an empty text)
  std::optional<QString> cutCount;  // a count that came
  std::optional<QString> mileage;   // in metres, when a mileage came
  // The question the line failed under (reported): the read ended there.
  std::optional<InfoQuestion> lineFailedAt;

  // Whether the read got past Question's exchange, an answer or silence.
  bool Answered(InfoQuestion question) const { return !lineFailedAt || question < *lineFailedAt; }
};
// On the open port: the version and protocol, then the serial number and the
// counters (the key protocol's serial number in the run's zone). An empty
// cutter count ends the read before the mileage. A question the line fails
// (reported) ends it too: none, with nothing more asked, when it is the
// version's; else what came before it, with the question named.
std::optional<PrinterInfo> ReadPrinterInfo(const catalog::ModelProfile& model, const PanelRun& run);

// Opens the current port (a failure reported), discards pending input, asks
// the five state bytes and closes the port. Nothing when the port did not
// open or the line failed under the question (said once); else the text keys
// of the states reported (StateKeys), none for a printer that stayed silent.
std::optional<QStringList> ReadPrinterState(const catalog::ModelProfile& model);

enum class SerialWrite {
  NothingToWrite,  // the text is blank: no port was opened
  PortNotOpened,   // the open failed and was reported
  NotAsked,        // the protocol question failed on the line and was reported
  Written,         // every command reached the printer
  Failed,          // a command did not reach the printer
  // Refused before anything was sent, as the printer would not keep the text as typed:
  NotInCodePage,  // a character the ANSI code page lacks (it would arrive as "?")
  TooLong,        // more bytes than the key protocol's field holds
  Unsendable,     // a double quote, which would break the text protocol's line
};
// Writes Text as the printer's serial number: the protocol detected again
// (and kept for the next exchange), unlock (factory mode, when the model or
// the binary key protocol asks), the value, save, reset; the port is closed
// on every way out.
SerialWrite WriteSerialNumber(const QString& text, const catalog::ModelProfile& model, const PanelRun& run);

}  // namespace mainwindow
