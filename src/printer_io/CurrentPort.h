#pragma once
// The current port, the one the session's descriptor names: opening it (a
// failure reported to the session's error sink), closing it, writing one built
// command line, and discarding input that waits. Open, close and write keep
// their device status as the session's last status unless an option says not.
// A flow holds the port open with a Connection (Connection.h), which closes it
// on every path.
//
// Each routine works on the session it is handed. The routines known by name
// (OpenCurrentPort, CloseCurrentPort, ...) are thin wrappers over the current
// session: what sets them apart is spelled out in the options they pass.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "printer_io/Reply.h"

namespace printer {

class Session;

struct OpenOptions {
  bool report = true;         // a failure goes to the error sink ("_Err_OpenPort")
  bool statusInText = false;  // the failure text ends with ":" and the status
  bool fiveIsOpen = false;    // status 5 counts as open too
  bool closeFirst = false;    // closes first, its status ignored
};
struct PortOpening {
  bool open = false;
  std::int32_t status = 0;  // the device status of the open
  QString errorText;        // empty, or the failure text
};
PortOpening OpenPort(Session& session, const OpenOptions& options);

struct CloseOptions {
  bool keepStatus = true;       // the close status becomes the session's last status
  bool pauseOnNetwork = false;  // a network port closes a second later, so the printer has the last bytes
};
// How CloseCurrentPortEth closes.
inline constexpr CloseOptions CloseEth{.keepStatus = false, .pauseOnNetwork = true};
// The close status.
std::int32_t ClosePort(Session& session, const CloseOptions& options);

// Writes one built line with one device write: the write's status, or
// CmdRefusedUnsafeText when the line is empty (refused by its builder). Either
// becomes the session's last status.
Status WriteCommandLine(Session& session, const QByteArray& line);

struct DrainOptions {
  int chunk = 512;
  bool waitingReads = false;  // reads that wait the device's read wait for a first byte
  int minReads = 2;           // an empty read ends the drain once this many reads were made
};
// Discards waiting input without pauses of its own; bounded in bytes and time,
// so a printer that keeps talking cannot hold the caller. The last status is
// left as it was.
void DrainInput(const Session& session, const DrainOptions& options);

bool OpenCurrentPort();
bool OpenCurrentPort2();
bool OpenCurrentPort3();
// The failure is reported only when Report; ErrText is empty or the failure text.
bool OpenCurrentPortText(QString& errText, bool report);
// Closes and opens again, reporting nothing.
void ReopenCurrentPort();

void CloseCurrentPort();
std::int32_t CloseCurrentPortEth();

void DrainPortInput();

}  // namespace printer
