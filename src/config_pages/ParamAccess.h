#pragma once
// Parameter access shared by the window and the configuration pages: which
// protocol the connected printer speaks, its print resolution, and the read-all
// progress count. Everything here runs on an already open port.
#include <QString>
#include <atomic>

// Parameters read so far by the read-all flow; 0 while no read-all is counting.
extern std::atomic<int> ReadProgressCount;

// The resolution of the printer last asked, and the values derived from it.
extern QString PrinterDpiText;  // "203" until a printer answered
extern int PrinterDpi;
extern int DotsPerMm;          // 12 at 300 dpi, else 8
extern int MaxImageWidthDots;  // 1248 at 300 dpi, else 864

// Decides the parameter protocol of the current model, asking the printer for
// its firmware version only for the version-probe models, and stores it in
// ParamProtocolMode. An empty version reply answers 1 and leaves the mode as it
// was. Returns 1 (binary key protocol) or 2 (text protocol).
int DetectParamProtocol();

// The protocol a version text names: 1 when it holds "V20", 2 when it holds
// "V10" but not "V20", otherwise 1.
int ProtocolFromVersionText(const QString& version);

// The printer's resolution as decimal text: the binary key for the models of
// the key-resolution list while the binary protocol is in use, else the text
// query; "203" when the printer gives none.
QString ReadPrinterDpi();

// Stores a resolution text and derives the dots per millimetre and the widest
// image. False (values unchanged) when the text is not a whole number.
bool ApplyPrinterDpiText(const QString& dpiText);
