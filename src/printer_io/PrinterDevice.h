#pragma once
// PrinterDevice: the device object through which the newer printer features talk to
// the printer (Bluetooth, Ethernet and Wi-Fi switches, display language, paper
// width, firmware updates, RFID and variable tests, reset and format). It keeps
// its own copy of the device handle and port descriptor, remembers whether it
// opened the port itself, shows the standard port error boxes, builds text
// command lines from its own command words and picks the text or binary key
// protocol by UseKeyProtocol(). One instance is owned by the application
// context (the models layer makes it); the GUI thread and the download workers
// use it in turn.
#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>

#include "printer_io/PortAccess.h"

class PrinterDevice {
 public:
  PrinterDevice();

  const std::array<std::uint32_t, 256> Crc32Table;  // reflected CRC-32, polynomial EDB88320
  std::atomic<std::int32_t> Handle{0};              // copy of PrinterHandle, refreshed by its owners
  std::atomic<bool> PrinterCreated{false};
  const std::int32_t NoHandleResult = NoPrinterHandleResult;  // PortOpen while Handle is 0
  std::atomic<std::int32_t> PortIsOpen{0};   // -1 after this object opened the port, 0 after it closed it
  std::atomic<std::int32_t> LastResult{0};   // last open/close status, or of the last DoCmd
  QString PortName = QStringLiteral("USB");  // kept equal to CurrentPortString by the port choice
  std::atomic<std::int32_t> PortKind{0};     // 1 USB, 2 COM, 3 LPT, 4 NET

  const QByteArray CmdPrefix;
  const QByteArray CmdLineEnd;
  const QByteArray QueryVerb = QByteArrayLiteral("getval ");
  const QByteArray ActionVerb = QByteArrayLiteral("do ");

  // Command words, each with its double quotes.
  const QByteArray Word_dfu = QByteArrayLiteral("\"dfu\"");
  const QByteArray Word_ota = QByteArrayLiteral("\"ota\"");
  const QByteArray Word_reset_printer = QByteArrayLiteral("\"reset_printer\"");
  const QByteArray Word_fs_fatfs_format_disk = QByteArrayLiteral("\"fs_fatfs_format_disk\"");
  const QByteArray Word_bt_enter_ota = QByteArrayLiteral("\"bt_enter_ota\"");
  const QByteArray Word_bt_para_reset = QByteArrayLiteral("\"bt_para_reset\"");
  const QByteArray Word_font_download_quick = QByteArrayLiteral("\"font_download_quick\"");
  const QByteArray Word_rfid_calibrate = QByteArrayLiteral("\"rfid_calibrate\"");
  const QByteArray Word_bt_switch = QByteArrayLiteral("\"bt_switch\"");
  const QByteArray Word_bt_svcmask = QByteArrayLiteral("\"bt_svcmask\"");
  const QByteArray Word_bt_get_version = QByteArrayLiteral("\"bt_get_version\"");
  const QByteArray Word_printer = QByteArrayLiteral("\"printer\"");
  const QByteArray Word_model = QByteArrayLiteral("\"model\"");
  const QByteArray Word_pack_length = QByteArrayLiteral("\"pack_length\"");
  const QByteArray Word_paper_width = QByteArrayLiteral("\"paper_width\"");
  const QByteArray Word_ethernet_switch = QByteArrayLiteral("\"ethernet_switch\"");
  const QByteArray Word_eth_switch = QByteArrayLiteral("\"eth_switch\"");
  const QByteArray Word_wlan_switch = QByteArrayLiteral("\"wlan_switch\"");
  const QByteArray Word_wlan_key_require = QByteArrayLiteral("\"wlan_key_require\"");
  const QByteArray Word_use_capacity = QByteArrayLiteral("\"use_capacity\"");
  const QByteArray Word_V00 = QByteArrayLiteral("\"V00\"");
  const QByteArray Word_V01 = QByteArrayLiteral("\"V01\"");
  const QByteArray Word_V02 = QByteArrayLiteral("\"V02\"");
  const QByteArray Word_V03 = QByteArrayLiteral("\"V03\"");
  const QByteArray Word_V04 = QByteArrayLiteral("\"V04\"");
  const QByteArray Word_display_language = QByteArrayLiteral("\"display_language\"");
  const QByteArray Word_rfid_wr = QByteArrayLiteral("\"rfid_wr\"");
  const QByteArray Word_rfid_read_power = QByteArrayLiteral("\"rfid_read_power\"");
  const QByteArray Word_rfid_write_power = QByteArrayLiteral("\"rfid_write_power\"");
  const QByteArray Word_rfid_pos_offset = QByteArrayLiteral("\"rfid_pos_offset\"");

  // --- port, on Handle (task lock as PrtLibOpenPort / PrtLibClosePort) ---
  std::int32_t PortOpen(const QString& port);
  std::int32_t PortClose();
  // Opens PortName unless this object has it open; the box "_Err_OpenPort" on
  // failure when ShowMsg. ErrText is empty or the failure text.
  bool OpenIfClosed(bool showMsg);
  bool OpenIfClosedText(QString& errText, bool showMsg);
  // Closes the port this object opened; the box "Lang_Word_ClosePortFail" on failure.
  void CloseIfOpen(bool showMsg);
  void CloseIfOpenText(QString& errText, bool showMsg);

  // --- raw input and output on Handle ---
  // With LogIt, a debug-log line with the bytes in hex follows the write.
  std::int32_t WriteData(const void* buf, std::int32_t len, bool logIt);
  std::int32_t ReadData(void* buf, std::int32_t len, std::int32_t& read);
  std::int32_t ReadDataEOF(void* buf, std::int32_t a, std::int32_t b, std::uint8_t c, std::uint8_t d,
                           std::int32_t& read);
  // Discards waiting input (bounded in bytes and time); IntervalMs is accepted and unused.
  void DrainInput(int intervalMs);
  // NET 250 ms, LPT 300 ms, else 20 ms for the tag "DL" and 50 ms otherwise, by PortName.
  void WaitBeforeReply(const QString& tag);

  // --- command lines ---
  // The getval line, the pause by port kind and one read of the whole reply;
  // Text holds the reply's non-zero bytes, empty when the read failed.
  void GetVal(const QByteArray& name, std::int32_t& readCount, QString& text);
  void GetVal(const QString& name, std::int32_t& readCount, QString& text);  // name in the ANSI code page
  // 0 when written, -1 otherwise (also when name or value would break the line).
  int SetVal(const QByteArray& name, const QByteArray& value);
  bool DoCmd(const QByteArray& name, bool logIt);
  void BuildOtaNotifyCmd(QByteArray& cmd) const;
  void BuildPackLengthQuery(QByteArray& cmd) const;
  // The variable key V<nn> (at least two digits) with its quotes.
  void VarKeyName(int index, QString& name) const;

  // --- actions ---
  bool DoDfu(bool logIt);
  void DoBtEnterOta(bool openClose);
  void DoBtParamReset(bool openClose);
  void DoFormatDisk(bool openClose);
  void DoResetPrinter(bool openClose);

  // --- parameter accessors: getters 1 or -1, setters 1 or 0 (see PrinterDeviceParams.cpp) ---
  int GetBtSvcmask(bool openClose, QString& value);
  int GetBtVersion(bool openClose, QString& value);
  int GetPaperWidth(bool openClose, QString& value);
  int GetEthSwitch(bool openClose, QString& value);
  int GetWlanKeyRequire(bool openClose, QString& value);
  int GetWlanSwitch(bool openClose, QString& value);
  int GetBtSwitch(bool openClose, QString& value);
  int GetBtSimplePairing(bool openClose, QString& value);
  int SetBtSvcmask(bool openClose, const QString& value);
  int SetDisplayLanguage(bool openClose, const QString& value);
  int SetEthSwitch(bool openClose, const QString& value);
  int SetWlanKeyRequire(bool openClose, const QString& value);
  int SetWlanSwitch(bool openClose, const QString& value);
  int SetBtSwitch(bool openClose, const QString& value);
  int SetBtSimplePairing(bool openClose, const QString& value);

  // CRC-32 continued from Seed: Seed 0 gives the common CRC-32, and feeding one
  // block's result as the next block's Seed continues over the joined data.
  std::uint32_t Crc32(std::uint32_t seed, const void* buf, std::uint32_t len) const;

 private:
  struct GetterRow;
  struct SetterRow;
  int GetParam(const GetterRow& row, bool openClose, QString& value);
  int SetParam(const SetterRow& row, bool openClose, const QString& value);
  const QByteArray& EthSwitchWord() const;
  void DoWithPort(const QByteArray& word, bool openClose);
};
