#pragma once
// Binding of the optional companion command library. Every wrapper answers 0,
// false or empty when the library or the entry point is missing, silently.
// Input texts are cut to fit their buffers; outputs are read up to the terminator.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "core/PrtCommandsApi.h"

namespace core {

// Numbered permissions the library answers.
inline const QString kPermissionFirmwareCheck = QStringLiteral("9901000001");
inline const QString kPermissionLegacyDialect = QStringLiteral("0486557253");

class CommandsLibrary {
 public:
  CommandsLibrary();
  ~CommandsLibrary();
  CommandsLibrary(const CommandsLibrary&) = delete;
  CommandsLibrary& operator=(const CommandsLibrary&) = delete;

  // Loads the library at an absolute path and looks up every entry point;
  // false when the path is relative, the file is missing or cannot be loaded.
  bool Bind(const QString& libraryPath);
  void Unload();
  bool IsBound() const;

  void CmdsInit();
  void CmdsUnInit();
  std::int32_t Cmn_GetHexadecimalStrNum(const QString& text);
  // Count bytes (zero-filled beyond what the library writes).
  QByteArray Cmn_HexadecimalStrToBytes(const QString& text, int count);
  // The first Count bytes (at most the bytes given) as text up to the first zero byte.
  QString Cmn_BytesToStrByCharUntilZero(const QByteArray& bytes, int count);
  void Cmds_SetPrinterDefName(const QString& name);
  void Cmds_SetPrinterBasName(const QString& name);
  void Cmds_SetToolType(const QString& text);
  void Cmds_SetOemCo(const QString& text);
  void Cmds_SetBaseDbgPath(const QString& path);
  void Cmds_SetLogFile(const QString& path);
  void Cmds_TrySetAppToReady();
  bool Cmds_GetAppIsReady();
  // ok is false and mapped empty without the library.
  void Cmds_TransformPrtName(const QString& name, bool& ok, QString& mapped);
  void Cmds_SetIsDebug(bool debug);
  // outputs[0] the newest version, outputs[1] its download link.
  bool Cmds_GetPrtFirmwareLastOutputInfo(const QString& serviceUrl, const QString& printerName,
                                         std::array<QString, 5>& outputs);
  // The library's answer for a numbered permission ("9901000001", "0486557253"); 0 without it.
  std::int32_t GetPermissionByNo(const QString& number);
  void Cmds_RegIoIsPortOpen(IoCbIsPortOpenFn callback);
  void Cmds_RegIoOpenPort(IoCbOpenPortFn callback);
  void Cmds_RegIoClosePort(IoCbClosePortFn callback);
  void Cmds_RegIoWriteData(IoCbWriteDataFn callback);
  void Cmds_RegIoReadData(IoCbReadDataFn callback);
  void Cmds_RegCommunicationED(IoCbCommunicationEDFn callback);
  std::int32_t Cmds_IsPortOpen();
  std::int32_t Cmds_OpenPort(std::int32_t& status);
  std::int32_t Cmds_ClosePort(std::int32_t& status);
  std::int32_t Cmds_WriteData(const QByteArray& data);
  // Reads into the caller's buffer (its size is the length asked for); read is
  // kept within the buffer.
  std::int32_t Cmds_ReadData(QByteArray& buffer, std::int32_t& read);
  // Starts the type-2 font-library download; identity receives the download's
  // identity text, bytes the 255-byte buffer the library fills (len bytes of it).
  bool Cmds_PrtDown_FontLib_font_download(const QString& fileName, QString& identity, std::int32_t& num,
                                          QByteArray& bytes, std::int32_t& len);
  bool Cmds_PrtDown_FontLib_font_download__Stop(const QString& identity);

 private:
  struct Entries;
  template <typename Fn>
  Fn Entry(int index) const;
  std::unique_ptr<Entries> entries_;
};

}  // namespace core
