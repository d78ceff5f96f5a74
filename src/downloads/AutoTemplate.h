#pragma once
// Label templates and automatic templates stored in the printer: the names
// the printer stores them under (".ZPL" or "_ZPL" before the extension on some
// models) against the names the lists show, the list reply, and the automatic
// template mode. Shared by the files page and the compact window's
// auto-template frame.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "catalog/FileFacts.h"

namespace downloads {

// How stored and shown names differ for the current model and protocol.
struct TemplateNameRule {
  bool listDropsDotZpl = false;         // the lists remove every ".ZPL" (any case)
  bool listDropsUnderscoreZpl = false;  // the lists remove every "_ZPL" (any case)
  QString insert;                       // put before the extension in commands: ".ZPL", "_ZPL" or nothing
};

// The rule of the model in protocol mode ProtocolMode: names kept as they are,
// or the ".ZPL" or "_ZPL" mark its profile gives.
TemplateNameRule TemplateNameRuleFor(const catalog::FileFacts& model, int protocolMode);

QString StoredTemplateName(const QString& shown, const TemplateNameRule& rule);
QString ShownTemplateName(const QString& stored, const TemplateNameRule& rule);

// getval "labels" / "autoform": the shown names of the pieces whose lower-case
// form holds ".prn" and that are fit for commands.
QStringList ParseTemplateList(const QString& reply, const TemplateNameRule& rule);

// The automatic template mode as the printer reports it.
bool AutoformOnFromKey(std::uint8_t value);
bool AutoformOnFromText(const QString& reply);  // exactly "on"
// The value that switches it: "1"/"0" for the binary key, "on"/"off" for the text key.
QString AutoformSwitchValue(bool on, bool keyProtocol);

}  // namespace downloads
