#include "platform/TextCodec.h"

#include <iconv.h>

#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

namespace platform {
namespace {

std::mutex g_nameMutex;
QByteArray g_ansiName = "WINDOWS-1252";

QByteArray IconvName(CodePage cp) {
  switch (cp) {
    case CodePage::Ansi: return AnsiCodePageName();
    case CodePage::Cp866: return "CP866";
    case CodePage::Cp855: return "CP855";
    case CodePage::Cp1251: return "WINDOWS-1251";
    case CodePage::Cp932: return "CP932";
    case CodePage::Cp936: return "CP936";
    case CodePage::Utf8: return "UTF-8";
  }
  return "UTF-8";
}

// Code pages that give every ASCII character its own byte and read every byte
// below 0x80 as that character, as a known name says (SHIFT_JIS, for one,
// does not: its 0x5C is the yen sign); others go through a converter always.
bool AsciiCompatible(const QByteArray& iconvName) {
  static constexpr const char* kPrefixes[] = {"WINDOWS-125", "CP125", "ISO-8859-", "ISO8859-"};
  static constexpr const char* kNames[] = {"UTF-8", "CP437", "CP850", "CP852", "CP855", "CP866",
                                           "CP932", "CP936", "CP949", "CP950", "GBK",   "GB18030"};
  const QByteArray name = iconvName.toUpper();
  return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                     [&name](const char* p) { return name.startsWith(p); }) ||
         std::any_of(std::begin(kNames), std::end(kNames), [&name](const char* n) { return name == n; });
}

bool IsAscii(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool IsAscii(const QByteArray& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

// One converter per (from, to) pair and thread (iconv_t is not thread-safe);
// the converters are closed when their thread ends.
struct ThreadConverters {
  std::map<std::string, iconv_t> byPair;
  ~ThreadConverters() {
    for (auto& [pair, cd] : byPair)
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

iconv_t Converter(const QByteArray& to, const QByteArray& from) {
  thread_local ThreadConverters converters;
  const std::string key = to.toStdString() + '|' + from.toStdString();
  auto it = converters.byPair.find(key);
  if (it != converters.byPair.end()) {
    iconv(it->second, nullptr, nullptr, nullptr, nullptr);  // reset shift state
    return it->second;
  }
  iconv_t cd = iconv_open(to.constData(), from.constData());
  converters.byPair.emplace(key, cd);
  return cd;
}

using Substitute = std::function<QByteArray(const char* badUnit)>;

// Converts with iconv; an input unit (`unit` bytes) that cannot be converted is
// replaced by what `substitute` gives for it and skipped.
QByteArray Convert(const QByteArray& input, const QByteArray& to, const QByteArray& from, int unit,
                   const Substitute& substitute) {
  iconv_t cd = Converter(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  QByteArray out;
  out.reserve(input.size() * 2 + 8);
  char* in = const_cast<char*>(input.constData());
  size_t inLeft = static_cast<size_t>(input.size());
  char buffer[4096];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: substitute and skip one unit.
    out.append(substitute(in));
    const size_t skip = std::min<size_t>(static_cast<size_t>(unit), inLeft);
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  char* outPtr = buffer;
  size_t outLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);  // flush any shift sequence
  out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
  return out;
}

}  // namespace

QByteArray AnsiCodePageName() {
  std::lock_guard lock(g_nameMutex);
  return g_ansiName;
}

void SetAnsiCodePageName(const QByteArray& iconvName) {
  iconv_t probe = iconv_open("UTF-32LE", iconvName.constData());
  if (probe == reinterpret_cast<iconv_t>(-1)) return;  // unknown names keep the current page
  iconv_close(probe);
  std::lock_guard lock(g_nameMutex);
  g_ansiName = iconvName;
}

// True when the code page gives the byte no character; Decode keeps such a
// byte as the character of the same code, and Encode turns it back.
static bool UndefinedByte(const QByteArray& codePage, unsigned char byte) {
  bool undefined = false;
  Convert(QByteArray(1, static_cast<char>(byte)), "UTF-32LE", codePage, 1, [&undefined](const char*) {
    undefined = true;
    return QByteArray();
  });
  return undefined;
}

// ASCII text, the most of what goes to a printer, needs no converter: opening
// the first one in a process loads the system's conversion modules.
QByteArray Encode(const QString& text, CodePage cp) {
  if (cp == CodePage::Utf8) return text.toUtf8();
  const QByteArray name = IconvName(cp);
  if (IsAscii(text) && AsciiCompatible(name)) return text.toLatin1();
  const QList<uint> ucs4 = text.toUcs4();
  const QByteArray input(reinterpret_cast<const char*>(ucs4.constData()), ucs4.size() * 4);
  return Convert(input, name, "UTF-32LE", 4, [&name](const char* bad) {
    std::uint32_t code = 0;
    std::memcpy(&code, bad, sizeof code);  // UTF-32LE on a little-endian host
    if (code < 0x100 && UndefinedByte(name, static_cast<unsigned char>(code)))
      return QByteArray(1, static_cast<char>(code));
    return QByteArray("?");
  });
}

QString Decode(const QByteArray& bytes, CodePage cp) {
  if (cp == CodePage::Utf8) return QString::fromUtf8(bytes);
  const QByteArray name = IconvName(cp);
  if (IsAscii(bytes) && AsciiCompatible(name)) return QString::fromLatin1(bytes);
  // A byte the code page leaves undefined keeps its value as the character code,
  // so replies that pass through text lose nothing.
  const QByteArray utf32 = Convert(bytes, "UTF-32LE", name, 1, [](const char* bad) {
    return QByteArray(1, *bad) + QByteArray(3, '\0');
  });
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(utf32.constData()), utf32.size() / 4);
}

}  // namespace platform
