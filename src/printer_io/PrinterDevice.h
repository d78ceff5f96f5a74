#pragma once
// PrinterDevice: the device object through which the newer printer features talk to
// the printer (Bluetooth, Ethernet and Wi-Fi switches, display language, paper
// width, firmware updates, RFID and variable tests, reset and format). It works
// on the session's device handle and current port like every other path of
// this layer, remembers whether it opened the port itself, reports its port
// failures to the session's error sink, takes its command words from
// CommandNames.h and picks the text or binary key protocol by UseKeyProtocol().
// One instance is owned by the application context (the program layer makes
// it); the GUI thread and the download workers use it in turn.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>

#include "printer_io/Reply.h"

namespace printer {

class PrinterDevice {
 public:
  std::atomic<bool> PrinterCreated{false};
  std::atomic<std::int32_t> PortIsOpen{0};  // -1 after this object opened the port, 0 after it closed it
  std::atomic<std::int32_t> LastResult{0};  // last open/close status, or of the last DoCmd
  std::atomic<std::int32_t> PortKind{0};    // 1 USB, 2 COM, 3 LPT, 4 NET

  // --- port: the current port, under the task lock as every open and close ---
  std::int32_t PortOpen(const QString& port);
  std::int32_t PortClose();
  // Opens the current port unless this object has it open; a failure is
  // reported ("_Err_OpenPort") when Report. ErrText is empty or the failure text.
  bool OpenIfClosed(bool report);
  bool OpenIfClosedText(QString& errText, bool report);
  // Closes the port this object opened; a failure is reported ("Lang_Word_ClosePortFail") when Report.
  void CloseIfOpen(bool report);
  void CloseIfOpenText(QString& errText, bool report);

  // --- raw input and output; none of them touches the session's last status ---
  // With LogIt, a debug-log line with the bytes in hex follows the write.
  std::int32_t WriteData(const void* buf, std::int32_t len, bool logIt);
  std::int32_t ReadData(void* buf, std::int32_t len, std::int32_t& read);
  std::int32_t ReadDataEOF(void* buf, std::int32_t a, std::int32_t b, std::uint8_t c, std::uint8_t d,
                           std::int32_t& read);
  // Discards waiting input in 128-byte waiting reads until the first empty one
  // (bounded in bytes and time); IntervalMs is accepted and unused.
  void DrainInput(int intervalMs);
  // The wait before a reply of the current port (ReplyWait.h).
  void WaitBeforeReply(const QString& tag);

  // --- command lines ---
  // The getval line, the wait before the reply and one read of the whole reply;
  // Text holds the reply's non-zero bytes, empty when the read failed.
  void GetVal(const QByteArray& name, std::int32_t& readCount, QString& text);
  void GetVal(const QString& name, std::int32_t& readCount, QString& text);  // name in the ANSI code page
  // GetVal's exchange with how it went: Ok when the line was written and read
  // (the printer silent or not); otherwise the status of what failed (the
  // write, the read, a reply given up, a line that would break) and what text
  // came is no answer. Received is GetVal's read count.
  Reply<QString> AskVal(const QByteArray& name);
  // 0 when written, -1 otherwise (also when name or value would break the line).
  int SetVal(const QByteArray& name, const QByteArray& value);
  // SetVal with the status of its write (CmdRefusedUnsafeText for a line that would break).
  Status WriteSetVal(const QByteArray& name, const QByteArray& value);
  bool DoCmd(const QByteArray& name, bool logIt);
  // The variable key V<nn> (at least two digits) with its quotes.
  void VarKeyName(int index, QString& name) const;

  // --- actions ---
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
  int SetEthSwitch(bool openClose, const QString& value);

 private:
  struct GetterRow;
  int GetParam(const GetterRow& row, bool openClose, QString& value);
  static const QByteArray& EthSwitchWord();
  void DoWithPort(const QByteArray& word, bool openClose);
};

}  // namespace printer
