// Hex command text typed by the user: a text is either turned whole into the
// bytes it writes, or refused with no bytes at all (its caller tells the
// refusal; the parse shows no box either way). What is accepted writes the same
// bytes again when written back as hex, and a refused text stays refused
// whatever follows it.
#include <QString>

#include "FuzzCheck.h"
#include "core/Checksums.h"
#include "core/HexText.h"
#include "platform/Dialogs.h"
#include "support/RunContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testenv::RunContext run;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scoped(dialogs);
  const std::optional<QByteArray> bytes = core::ParseHexCommandText(text);
  if (!bytes) {
    FUZZ_CHECK(dialogs.Requests().empty());
    FUZZ_CHECK(!core::ParseHexCommandText(text + QStringLiteral(" 41")));
    return 0;
  }
  FUZZ_CHECK(dialogs.Messages().empty());
  FUZZ_CHECK(core::ParseHexCommandText(core::BytesToHexSpaced(*bytes)) == *bytes);
  FUZZ_CHECK(core::ParseHexCommandText(text + QStringLiteral("\r\n0x41,42")) == *bytes + "AB");
  FUZZ_CHECK(dialogs.Messages().empty());
  return 0;
}
