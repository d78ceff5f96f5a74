// The printer's stored-file list replies, one reader per command language: no
// name a reader keeps can be turned into another command (every kept name is
// fit for a command line), and a comma list never yields a piece holding a comma.
#include <QString>

#include "FuzzCheck.h"
#include "downloads/StoredFileLists.h"

namespace {

void CheckNames(const downloads::StoredList& list) {
  for (const QString& name : list.names) FUZZ_CHECK(downloads::IsCommandSafeName(name));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the control-code CR of the DPL reader; the rest is the reply.
  const char cr = static_cast<char>(data[0]);
  const QString reply = QString::fromLatin1(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  CheckNames(downloads::ParseZplImageList(reply, true));
  CheckNames(downloads::ParseZplImageList(reply, false));
  CheckNames(downloads::ParseDplImageList(reply, cr));
  CheckNames(downloads::ParseTsplImageList(reply));
  CheckNames(downloads::ParseEplImageList(reply));
  CheckNames(downloads::ParseTextImageList(reply));
  for (const QString& piece : downloads::ParseCommaList(reply)) FUZZ_CHECK(!piece.contains(u','));
  return 0;
}
