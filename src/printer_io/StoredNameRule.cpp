#include "printer_io/StoredNameRule.h"

#include <QByteArray>
#include <string_view>

#include "platform/TextCodec.h"

namespace printer {

namespace {

constexpr std::string_view kReserved = "\",;*?^~|";

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

NameFault CommandNameFault(const QString& name) {
  if (name.isEmpty()) return NameFault::Empty;
  for (const QChar c : name)
    if (IsControl(c.unicode()) || c.unicode() > 0xFF) return NameFault::Charset;
  const QByteArray bytes = platform::ToAnsi(name);
  if (platform::FromAnsi(bytes) != name) return NameFault::Charset;
  // The bytes are checked, not the characters: a code page of two-byte
  // characters could carry a reserved byte inside one.
  for (const char b : bytes) {
    if (kReserved.find(b) != std::string_view::npos) return NameFault::Reserved;
    if (const auto u = static_cast<unsigned char>(b); u < 0x20 || u == 0x7F) return NameFault::Charset;
  }
  return NameFault::None;
}

const char* NameFaultTextKey(NameFault fault) {
  switch (fault) {
    case NameFault::None: return nullptr;
    case NameFault::Charset: return "msgASCIIFileName";
    case NameFault::Empty:
    case NameFault::Reserved: break;
  }
  return "msgFileNameUnsafe";
}

const char* RefusedNameKey(const QStringList& names) {
  for (const QString& name : names)
    if (const NameFault fault = CommandNameFault(name); fault != NameFault::None) return NameFaultTextKey(fault);
  return nullptr;
}

}  // namespace printer
