#pragma once
// The files the printer installs in two stages and what each sends: screen
// firmware and resources, labeller firmware, screen logos, RFID firmware and
// the encryption setup. Each kind has its start (the binary protocol's
// "file_info" announcement, the text protocol's do line with the raw
// "name,size," header some kinds add), its finishing command after the last
// piece, and whether the printer then reports its install (the second stage).
#include <QByteArray>
#include <QString>

#include "catalog/ModelProfile.h"

namespace downloads {

enum class ScreenKind { Firmware = 0, Resources = 1, Logo = 2, Labeller = 3, RfidFirmware = 4, Encryption = 5 };

// The kind of the download type (ComboBox1) and file type (cmbDFUType).
ScreenKind ScreenKindFor(int downloadType, int fileType);
// The language key that names the kind in the finished-at-once box.
QString ScreenKindTextKey(ScreenKind kind);
// The chooser's filter per download type. Logos offer only PNG files: the
// start converts nothing else.
QString ScreenChooserFilter(int downloadType);

// The binary protocol's announcement (the caller lower-cases it): "len:N;"
// and the kind's fields; the labeller firmware's is the length alone.
QString ScreenFileInfo(ScreenKind kind, qint64 size, const QString& name, const QString& logoId);

// The text protocol's start: the do line, then the raw header written
// without CR LF (empty when the kind has none).
struct ScreenTextStart {
  QByteArray line;
  QByteArray rawHeader;
};
// logoByDownload: the model is in LogoDownloadCmdModels. The line is empty
// when a name or id would break it.
ScreenTextStart ScreenStartText(ScreenKind kind, const QString& name, const QString& logoId, qint64 size,
                                bool logoByDownload);

// What follows the last piece.
struct ScreenFinish {
  QByteArray line;           // the finishing command; empty: none
  bool secondStage = true;   // the printer's install reports follow
};
// The model's choices that change the text protocol's finish.
struct ScreenFinishRules {
  bool firmwareNoCommand = false;   // the screen firmware's first stage ends without a command
  bool resourcesNoCommand = false;  // the resources' first stage ends without a command
  bool logoNoUpdate = false;        // LogoNoUpdateModels
};
ScreenFinish ScreenFinishFor(ScreenKind kind, bool binary, const ScreenFinishRules& rules);
// The rules of Model.
ScreenFinishRules ScreenFinishRulesOf(const catalog::ModelProfile& model);

}  // namespace downloads
