#pragma once
// What the download frames share before a download starts: the transfer slot
// free, the file read and held against the free space the printer reported,
// the space text of the frames' labels, and the busy cursor of a button.
#include <QByteArray>
#include <QString>
#include <optional>

#include "printer_io/Reply.h"

class QWidget;

namespace downloads {

class TransferState;

// False, after the "msgTransferRunning" box, while another transfer holds the port.
bool RefuseBusyTransfer(const TransferState& transfer);
// Reads the file at Path into File when it fits the free space read last.
// Otherwise false after the box: "_Err_FileNotExist" for a file that cannot
// be read, "_E_MRS" (titled "_MSG_Title_Warn", error icon) for one too large.
bool LoadFittingFile(const QString& path, const TransferState& transfer, QByteArray& file);

// On the open port: getval "use_capacity", then "remain_capacity", whatever
// the model and protocol (StorageCapacity.h; the free amount becomes the size
// limit). Both with thousands separators filled into "SpaceInfo" ({0} free,
// {1} used); nothing when either amount is missing. A number that cannot be
// formatted shows "Lang_Word_BreakDown", the reason and its stamp (bare, as
// "20200525_181507"), and the text goes on with what came back. A line that
// fails under a question gives nothing, its status in Status when given.
std::optional<QString> ReadCapacityText(const QString& usedStamp, const QString& freeStamp,
                                        printer::Status* status = nullptr);

// The wait cursor on a widget for the life of the scope.
class BusyCursor {
 public:
  explicit BusyCursor(QWidget* widget);
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  QWidget* widget_;
};

}  // namespace downloads

namespace downloads {

// Reads Count answer bytes (two reads 100 ms apart), again 50 ms after each
// miss, until they begin with "OK" (Count 2: are exactly "OK") or WithinMs
// has passed. On the open port. Heard, when given, tells whether any answer came.
bool AwaitOk(int count, int withinMs, bool* heard = nullptr);

}  // namespace downloads
