#pragma once
// One file as the simulated printer assembled it.
#include <QByteArray>

namespace sim {

struct ReceivedFile {
  QByteArray method;  // "block", "ota", "file", "font_download", "update_firmware", "dfu",
                      // "env_vars", "dpl_font", the graphic commands' "<language>_image"
  QByteArray name;    // the name the start command gave, if any
  QByteArray tag;     // what else the start named (a DPL font's ID)
  QByteArray data;
  bool complete = false;  // its end was seen (end marker, short block, DFU body)
  int packets = 0;        // packets or chunks accepted
  int resends = 0;        // chunks received again at the same offset
  QByteArray kind;        // the stored-file kind ("bitmaps", ...) when it is kept as a file
  bool stored = false;    // handed to the printer's file store
};

}  // namespace sim
