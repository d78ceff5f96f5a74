#pragma once
// The Bluetooth module's functions beyond the Bluetooth page: three switches
// ("enable"/"disable"), the 4-character service mask, the module version, its
// update mode and parameter reset, all through the device object's text
// commands. A row exists only for a model whose profile has it. Failures show
// their box; the device object's port is closed on every path.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <array>
#include <optional>

#include "catalog/InterfaceFacts.h"
#include "service/ServiceEnv.h"

namespace printer {
class PrinterDevice;
}

namespace service {

enum class BtRow { SimplePairing, MultiConn, RandomAddr, Svcmask, Version };

struct BtRowInfo {
  BtRow row;
  bool catalog::InterfaceFacts::*shown;  // the model's fact that gives the row
  const QByteArray* name;  // the text key
  const char* label;       // the row's label and value control
  const char* control;
};

// In reading and writing order.
const std::array<BtRowInfo, 5>& BtRows();
bool BtRowShown(const BtRowInfo& info, const catalog::ModelProfile& model);

// The values the printer gave, by row, in order up to the first row that gave
// nothing or whose question the line failed (said once, the port closed
// first); nothing at all when the port did not open.
struct BtReading {
  QMap<BtRow, QString> values;
  bool lineFailed = false;  // the rows from the first one not in Values were not answered
};
std::optional<BtReading> ReadBtFunctions(const catalog::ModelProfile& model, printer::PrinterDevice& device);

// A shown mask row needs exactly four characters (trimmed).
bool BtSvcmaskValid(const QString& mask);

// MaskInvalid: a shown mask that is not four characters, or that the code page
// or the command line cannot carry; its box tells which, and nothing is sent.
enum class BtWrite { Written, MaskInvalid, NotOpened, WriteFailed };
// The switches given and, when its row is shown, the mask; then the printer restarts.
BtWrite WriteBtFunctions(const ServiceEnv& env, printer::PrinterDevice& device,
                         const QMap<BtRow, QString>& values);

void EnterBtUpdateMode(const ServiceEnv& env, printer::PrinterDevice& device);
void ResetBtParameters(const ServiceEnv& env, printer::PrinterDevice& device);

// The service-mask dialog: read and write the mask alone. The read is empty
// when the printer gave no mask, nothing when the port did not open or the
// line failed under the question (said once).
std::optional<QString> ReadBtSvcmask(printer::PrinterDevice& device);
bool WriteBtSvcmask(const ServiceEnv& env, printer::PrinterDevice& device, const QString& mask);

}  // namespace service
