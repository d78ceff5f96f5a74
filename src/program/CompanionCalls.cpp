/*
 * Connects the companion library to the printer layer's port functions and runs one debug exchange
 * through the library. The probe opens, writes, reads and closes in that order, relying on the
 * port callbacks handed over by the first function.
 */
#include "program/CompanionCalls.h"

#include <QByteArray>
#include <QString>

#include "core/CommandsLibrary.h"
#include "core/ProgramEnvironment.h"
#include "printer_io/PortCallbacks.h"

namespace program {

void RegisterIoCallbacks(core::CommandsLibrary& cmds) {
  cmds.Cmds_RegCommunicationED(printer::IoCbCommunicationED);
  cmds.Cmds_RegIoIsPortOpen(printer::IoCbIsPortOpen);
  cmds.Cmds_RegIoOpenPort(printer::IoCbOpenPort);
  cmds.Cmds_RegIoClosePort(printer::IoCbClosePort);
  cmds.Cmds_RegIoWriteData(printer::IoCbWriteData);
  cmds.Cmds_RegIoReadData(printer::IoCbReadData);
}

void DebugProbeVersion(core::CommandsLibrary& cmds) {
  // Outside debug mode the probe ends before the port is touched.
  if (!core::EnvironmentDebugMode()) return;
  cmds.Cmds_IsPortOpen();
  std::int32_t status = 0;
  cmds.Cmds_OpenPort(status);
  const QString hex = QStringLiteral("1b 1c 26 20 56 31 20 67 65 74 76 61 6c 20 22 76 65 72 73 69 6f 6e 22 0d 0a");
  const QByteArray line = cmds.Cmn_HexadecimalStrToBytes(hex, cmds.Cmn_GetHexadecimalStrNum(hex));
  cmds.Cmds_WriteData(line);
  constexpr int kReplyBytes = 9;
  // Sized and zero-filled up front, so the buffer holds nine defined bytes before the read.
  QByteArray reply(kReplyBytes, '\0');
  std::int32_t read = 0;
  cmds.Cmds_ReadData(reply, read);
  cmds.Cmn_BytesToStrByCharUntilZero(reply, read);  // the reply is not kept
  // The wrappers never throw, so the port is always closed here.
  cmds.Cmds_ClosePort(status);
}

}  // namespace program
