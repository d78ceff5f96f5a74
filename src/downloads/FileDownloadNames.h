#pragma once
// The names and sizes the main window's file download announces: the stored
// name of each file kind in either protocol, the binary protocol's
// "file_info" announcement and the text protocol's block size by firmware
// version. Every name passes printer::IsCommandSafeName before it is sent.
#include <QByteArray>
#include <QString>
#include <functional>

#include "catalog/FileFacts.h"

namespace downloads {

// The printer's keywords of the file kinds (without their quotes).
namespace filekind {
inline const QByteArray bitmaps = "bitmaps";
inline const QByteArray labels = "labels";
inline const QByteArray autoform = "autoform";
inline const QByteArray fonts = "fonts";
inline const QByteArray application = "application";
inline const QByteArray csvFile = "csv_file";
inline const QByteArray rfidFirmware = "rfid_firmware";
}  // namespace filekind

// What the names depend on beside the file.
struct NameRules {
  int protocolMode = 2;
  // Templates: the model's file facts turn the PPL style off.
  bool templatePplStyleOff = false;
  // Templates in mode 1: the model is in TemplateNameKeepModels.
  bool templateNameKept = false;
  QString pplText = QStringLiteral("ZPL");  // cmbPPL's text
  bool fontMemoryR = false;                  // fonts go into memory R, not E (cmbFontID's choice)
};

struct DownloadNames {
  QString announced;  // mode 1: the name of "file_info"
  QString stored;     // the text protocol's name after "download" and the kind
};

// The two names of a file of Kind chosen at Path (only its file name counts).
DownloadNames NamesForKind(const QByteArray& kind, const QString& path, const NameRules& rules);

// "len:" size ";" and, except for "application", "type:" kind ";name:" the
// upper-case name ";".
QString FileInfoText(const QByteArray& kind, qint64 size, const QString& announcedName);

// GetDownloadPacketSize: 64512 for a firmware version of the model's group
// at or above its threshold, else 1024. The version's first "V" is removed
// (except for family B, whose versions are plain numbers) and its three
// dot-separated parts read as one decimal number; a version that is not three
// numbers, or a threshold version without a usable beta number, gives 1024.
// BetaReply is asked only at a threshold.
int GetDownloadPacketSize(const QString& versionText, const catalog::FileFacts& model,
                          const std::function<QString()>& betaReply);

inline constexpr int kSmallPacketSize = 1024;
inline constexpr int kLargePacketSize = 64512;

}  // namespace downloads
