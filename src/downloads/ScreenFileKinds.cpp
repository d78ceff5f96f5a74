/*
 * Turns a kind of screen file into the exact words each protocol needs. ScreenKindFor maps the
 * page's two selections to a kind; ScreenFileInfo or ScreenStartText then builds the start, and
 * ScreenFinishFor the closing command. The functions keep no state and do no port traffic, so the
 * flows can call them in whatever order suits them. Model differences come in as plain flags.
 */
#include "downloads/ScreenFileKinds.h"

#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"

namespace downloads {

namespace {

// Adds the quotes without checking the content, so it suits only fixed words such as those in
// ScreenStartText; values from the user go through other builders.
QByteArray Quoted(const QByteArray& word) { return '"' + word + '"'; }

QByteArray DoLine(const QByteArray& key) { return printer::BuildCommandLine(printer::CmdVerbDo, key); }

QByteArray DownloadLine(const QByteArray& kindWord, const QString& value) {
  return printer::BuildDoCmdArgValue(printer::CmdName_download, Quoted(kindWord), platform::ToAnsi(value));
}

// For "a.bin" of 1000 bytes this gives "a.bin,1000," with the closing comma and no line end.
QByteArray RawHeader(const QString& name, qint64 size) {
  return name.toLatin1() + ',' + QByteArray::number(size) + ',';
}

}  // namespace

// The download type decides first; the file type counts only when that is none of 1 to 3. So (1,
// 2) is a logo, while (0, 2) is labeller firmware.
ScreenKind ScreenKindFor(int downloadType, int fileType) {
  switch (downloadType) {
    case 1: return ScreenKind::Logo;
    case 2: return ScreenKind::RfidFirmware;
    case 3: return ScreenKind::Encryption;
    default: break;
  }
  if (fileType == 1) return ScreenKind::Resources;
  if (fileType == 2) return ScreenKind::Labeller;
  return ScreenKind::Firmware;
}

QString ScreenKindTextKey(ScreenKind kind) {
  switch (kind) {
    case ScreenKind::Firmware: return QStringLiteral("cmbDFUType_Item2");
    case ScreenKind::Resources: return QStringLiteral("cmbDFUType_Item3");
    case ScreenKind::Labeller: return QStringLiteral("cmbDFUType_Item5");
    // Logos, RFID firmware and the encryption setup share this key.
    default: return QStringLiteral("cmbDFUType_Item4");
  }
}

QString ScreenChooserFilter(int downloadType) {
  switch (downloadType) {
    // Qt matches files by the patterns inside the brackets; the part before them is only the label
    // shown.
    case 0: return QStringLiteral("*.img;*.bin (*.img *.bin)");
    case 1: return QStringLiteral("*.png (*.png)");
    case 2: return QStringLiteral("*.bin (*.bin)");
    default: return QStringLiteral("*.docx;*.bmp;*.jpg;*.gif;*.png (*.docx *.bmp *.jpg *.gif *.png)");
  }
}

QString ScreenFileInfo(ScreenKind kind, qint64 size, const QString& name, const QString& logoId) {
  // Leads every announcement: resources "r.img" of 2048 bytes become
  // "len:2048;type:lcd_resources;name:r.img;".
  const QString length = QStringLiteral("len:%1;").arg(size);
  switch (kind) {
    case ScreenKind::Firmware: return length + QStringLiteral("type:lcd_firmfile;name:") + name + u';';
    case ScreenKind::Resources: return length + QStringLiteral("type:lcd_resources;name:") + name + u';';
    case ScreenKind::Logo:
      return length + QStringLiteral("type:lcd_logo;name:") + name + QStringLiteral(";id:") + logoId + u';';
    case ScreenKind::RfidFirmware: return length + QStringLiteral("type:rfid_firmware;name:") + name + u';';
    // The name is fixed here, so the chosen file's own name is not sent.
    case ScreenKind::Encryption: return length + QStringLiteral("type:encryption;name:decryption_config;");
    case ScreenKind::Labeller: break;
  }
  return length;
}

ScreenTextStart ScreenStartText(ScreenKind kind, const QString& name, const QString& logoId, qint64 size,
                                bool logoByDownload) {
  switch (kind) {
    case ScreenKind::Firmware: return {DownloadLine("lcd_firmware", name), RawHeader(name, size)};
    case ScreenKind::Resources: return {DownloadLine("lcd_resources", name), RawHeader(name, size)};
    case ScreenKind::Labeller: return {DownloadLine("labeller_firmware", name), RawHeader(name, size)};
    case ScreenKind::Encryption: return {DownloadLine("encryption", QStringLiteral("decryption_config")), {}};
    case ScreenKind::RfidFirmware: return {DownloadLine("rfid_firmware", name), {}};
    case ScreenKind::Logo: break;
  }
  // Two forms of logo start: this one sends the size in a raw header after the line, the one below
  // carries it as the command's value and needs no header.
  if (logoByDownload) return {DownloadLine("lcd_logo_download", logoId), RawHeader(logoId, size)};
  const QByteArray id = printer::QuoteValue(platform::ToAnsi(logoId));
  // An id that cannot be quoted leaves nothing to send, so the whole start stays empty instead of
  // naming no logo.
  if (id.isEmpty()) return {};
  return {printer::BuildDoCmdArgValue(printer::CmdName_lcd_logo_download, id, QByteArray::number(size)), {}};
}

ScreenFinish ScreenFinishFor(ScreenKind kind, bool binary, const ScreenFinishRules& rules) {
  // The model's rules are not consulted in this branch; they change the text protocol alone.
  if (binary) {
    switch (kind) {
      case ScreenKind::Firmware: return {DoLine(printer::CmdName_lcd_update_lcd_firmfile), true};
      case ScreenKind::Resources:
      case ScreenKind::Labeller: return {DoLine(printer::CmdName_lcd_update_lcd_resources), true};
      case ScreenKind::Logo: return {DoLine(printer::CmdName_lcd_update_lcd_logo), true};
      case ScreenKind::RfidFirmware: return {DoLine(printer::CmdName_rfid_update_rfid_firmware), true};
      // The one case without a finishing command whose second stage still follows.
      case ScreenKind::Encryption: return {{}, true};
    }
  }
  switch (kind) {
    case ScreenKind::Firmware:
      // In the text protocol a kind left without its command also has no second stage, so the two
      // fields must change together.
      return rules.firmwareNoCommand ? ScreenFinish{{}, false}
                                     : ScreenFinish{DoLine(printer::CmdName_lcd_firmware), true};
    case ScreenKind::Resources:
      return rules.resourcesNoCommand ? ScreenFinish{{}, false}
                                      : ScreenFinish{DoLine(printer::CmdName_lcd_resources), true};
    // The command is sent, but no install reports are awaited after it.
    case ScreenKind::Labeller: return {DoLine(printer::CmdName_labeller_firmware), false};
    case ScreenKind::RfidFirmware:
      // RFID firmware is installed by its own command, as in the binary protocol.
      return rules.logoNoUpdate ? ScreenFinish{{}, false}
                                : ScreenFinish{DoLine(printer::CmdName_rfid_update_rfid_firmware), true};
    case ScreenKind::Logo:
    case ScreenKind::Encryption: break;
  }
  return rules.logoNoUpdate ? ScreenFinish{{}, false} : ScreenFinish{DoLine(printer::CmdName_update_lcd_logo), true};
}

// Copies the flags out of the profile, so ScreenFinishFor needs no model; a caller without one can
// pass default rules, which suppress no command.
ScreenFinishRules ScreenFinishRulesOf(const catalog::ModelProfile& model) {
  ScreenFinishRules rules;
  rules.firmwareNoCommand = model.Files().lcdFirmwareNoFinish;
  rules.resourcesNoCommand = model.Files().lcdResourcesNoFinish;
  rules.logoNoUpdate = model.Files().logoNoUpdate;
  return rules;
}

}  // namespace downloads
