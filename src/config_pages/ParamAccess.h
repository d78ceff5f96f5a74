#pragma once
// What is done around a page read or write, shared by the main window and the
// configuration pages: the protocol detection from the firmware version, the
// resolution query and the values derived from it, the firmware version text,
// the drains, the read-all progress count, and a guard that closes the current
// port on every way out of a flow. The key-protocol rule itself is
// UseKeyProtocol() of the printer layer.
#include <QString>
#include <atomic>
#include <optional>

// Parameters read so far by the read-all flow; 0 while no read-all is counting.
extern std::atomic<int> ReadProgressCount;

// The resolution of the printer last asked and the values derived from it.
// Written on the GUI thread only; other threads read them through
// CurrentResolution().
extern QString PrinterDpiText;  // "203" until a printer answered
extern int PrinterDpi;
extern int DotsPerMm;          // 12 at 300 dpi, else 8 (also at 600)
extern int MaxImageWidthDots;  // 1248 at 300 dpi, else 864

struct PrinterResolution {
  QString dpiText = QStringLiteral("203");
  int dpi = 203;
  int dotsPerMm = 8;          // 12 at 300 dpi, else 8 (also at 600)
  int maxImageWidthDots = 864;  // 1248 at 300 dpi, else 864
};
PrinterResolution CurrentResolution();
void SetCurrentResolution(const PrinterResolution& resolution);
// Nothing when the text is not a whole number.
std::optional<PrinterResolution> ResolutionFromText(const QString& dpiText);
// Stores a resolution text and the values derived from it. False (values
// unchanged) when the text is not a whole number.
bool ApplyPrinterDpiText(const QString& dpiText);

// The protocol a version text names: 1 when it holds "V20", 2 when it holds
// "V10" but not "V20", otherwise 1.
int ProtocolFromVersionText(const QString& version);

// Asks a version-probe model for its firmware and sets the session's protocol mode: 1
// for "V20" (or no known marker), 2 for "V10"; key-only models get 1, others 2.
// A probe model that does not answer keeps the mode and gets 1 back.
int DetectParamProtocol();
// The resolution as decimal text on the open port: the binary key for the
// models of KeyResolutionModels while the binary protocol is in use, else the
// text query; "203" when the printer gives none.
QString ReadPrinterDpi();
// Reads the resolution, keeps it (on the GUI thread) and shows it on the page
// that displays it. False with the conversion error when the printer's text is
// not a whole number; the values known before stay.
bool GetDPI(QString* error);
// Before a page is read or written, the port open: drain, detect, resolution.
bool PrepareParamAccess(QString* error);
// The firmware version; Ok is false when nothing came (or the open failed).
void ReadPrinterFwVersion(bool openPort, bool& ok, bool showMsg, QString& version);
// Discards one pending reply after the final reset of a write.
void DrainPrinterReadBuffer();

// The text of the platform's conversion error for a text that is no whole number.
QString NotWholeNumberText(const QString& text);

// Opens the current port with the standard error box and closes it when the
// scope ends, also on exceptions.
class ScopedCurrentPort {
 public:
  enum class Closing { Plain, EthPause };
  explicit ScopedCurrentPort(Closing closing = Closing::Plain);
  ~ScopedCurrentPort();
  ScopedCurrentPort(const ScopedCurrentPort&) = delete;
  ScopedCurrentPort& operator=(const ScopedCurrentPort&) = delete;

  bool IsOpen() const { return open_; }
  // Closes now (the destructor then does nothing).
  void Close();

 private:
  Closing closing_;
  bool open_ = false;
};
