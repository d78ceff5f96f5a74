// Placeholder binding: no library is ever bound, so every wrapper answers the
// "missing" value. The real binding replaces this file.
#include "core/CommandsDll.h"

TCommandsDll::~TCommandsDll() { Unload(); }
// The path is not looked at; false is the normal answer here, so callers must be able to carry on
// without the library.
bool TCommandsDll::Bind(const QString&) { return false; }
void TCommandsDll::Unload() {}
bool TCommandsDll::IsBound() const { return false; }
void TCommandsDll::CmdsInit() {}
void TCommandsDll::CmdsUnInit() {}
std::int32_t TCommandsDll::Cmn_GetHexadecimalStrNum(const QString&) { return 0; }
// Empty, not count zero bytes, so check the size before indexing.
QByteArray TCommandsDll::Cmn_HexadecimalStrToBytes(const QString&, int) { return {}; }
QString TCommandsDll::Cmn_BytesToStrByCharUntilZero(const QByteArray&, int) { return {}; }
void TCommandsDll::Cmds_SetPrinterDefName(const QString&) {}
void TCommandsDll::Cmds_SetPrinterBasName(const QString&) {}
void TCommandsDll::Cmds_SetToolType(const QString&) {}
void TCommandsDll::Cmds_SetOemCo(const QString&) {}
void TCommandsDll::Cmds_SetBaseDbgPath(const QString&) {}
void TCommandsDll::Cmds_SetLogFile(const QString&) {}
void TCommandsDll::Cmds_TrySetAppToReady() {}
bool TCommandsDll::Cmds_GetAppIsReady() { return false; }
void TCommandsDll::Cmds_TransformPrtName(const QString&, bool& ok, QString& mapped) {
  // Both outputs are reset, so a caller that reuses its variables does not see an earlier name.
  ok = false;
  mapped.clear();
}
void TCommandsDll::Cmds_SetIsDebug(bool) {}
// Unlike Cmds_TransformPrtName, this leaves the five texts as the caller passed them; only the
// false result says there is nothing to read.
bool TCommandsDll::Cmds_GetPrtFirmwareLastOutputInfo(const QString&, const QString&, std::array<QString, 5>&) {
  return false;
}
std::int32_t TCommandsDll::GetPermissionByNo(const QString&) { return 0; }
// The callbacks given to this group are dropped, not stored.
void TCommandsDll::Cmds_RegIoIsPortOpen(IoCbIsPortOpenFn) {}
void TCommandsDll::Cmds_RegIoOpenPort(IoCbOpenPortFn) {}
void TCommandsDll::Cmds_RegIoClosePort(IoCbClosePortFn) {}
void TCommandsDll::Cmds_RegIoWriteData(IoCbWriteDataFn) {}
void TCommandsDll::Cmds_RegIoReadData(IoCbReadDataFn) {}
void TCommandsDll::Cmds_RegCommunicationED(IoCbCommunicationEDFn) {}
std::int32_t TCommandsDll::Cmds_IsPortOpen() { return 0; }
// status keeps the caller's value, so set it before the call.
std::int32_t TCommandsDll::Cmds_OpenPort(std::int32_t&) { return 0; }
std::int32_t TCommandsDll::Cmds_ClosePort(std::int32_t&) { return 0; }
std::int32_t TCommandsDll::Cmds_WriteData(const QByteArray&) { return 0; }
// Neither the buffer nor the count is touched; a count from an earlier read is still there after
// the 0.
std::int32_t TCommandsDll::Cmds_ReadData(QByteArray&, std::int32_t&) { return 0; }
// All four outputs stay as passed in; false is the only sign that no download began.
bool TCommandsDll::Cmds_PrtDown_FontLib_font_download(const QString&, QString&, std::int32_t&, QByteArray&,
                                                      std::int32_t&) {
  return false;
}
bool TCommandsDll::Cmds_PrtDown_FontLib_font_download__Stop(const QString&) { return false; }
