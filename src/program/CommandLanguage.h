#pragma once
// The printer's command language as the program last learned it, and the DPL
// control-code set in force with the bytes and characters that follow from it.
//
// The language ("ppl") is the one the printer emulates, in lower case: "auto",
// "zpl", "epl", "dpl", "tspl" or "cpcl"; empty until first read. The control-
// code set names which characters open the parts of a DPL command. The pages,
// the downloads and the command console read both here and follow their
// changes through the signals. Owned by the application context
// (core::Context().Get<program::CommandLanguage>()); changed on the GUI thread,
// read by workers too, so every access takes the lock.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

namespace program {

// The bytes the DPL image and font commands put in front of their parts.
struct DplControlBytes {
  char soh = 0;
  char stx = 0;
  char cr = 0;
};

// The characters the command console inserts; empty until a set is known.
struct DplControlChars {
  QString soh, stx, cr, esc, countBy;
};

// One control-code set: its name (the text protocol's value), its number (the
// binary key protocol's value), its command bytes and its console characters.
struct DplControlSetRow {
  std::string_view name;
  std::uint8_t number;
  DplControlBytes bytes;
  char sohChar, stxChar, crChar, escChar, countByChar;
};

inline constexpr std::array<DplControlSetRow, 3> kDplControlSets = {{
    {"standard", 0, {0x01, 0x02, 0x0D}, 0x01, 0x02, 0x0D, 0x1B, '^'},
    {"alternate", 1, {'^', '~', 0x0D}, '^', '~', 0x0D, 0x1B, '@'},
    {"alternate-2", 2, {'^', '~', '|'}, '^', '~', '|', 0x1B, '@'},
}};

// The row of a set name (exact, case-sensitive); null for any other name.
const DplControlSetRow* FindDplControlSet(const QString& name);

// The language a one-byte code of the binary key stands for. The three-model
// key-protocol group numbers the languages from 1 (tspl, zpl, epl, dpl); every
// other model from 0 (auto, zpl, epl, dpl, tspl, cpcl). Nothing for a code
// its table leaves out: the language then stays as it was.
std::optional<QString> PplFromKeyCode(std::uint8_t code, bool keyGroupTwo);
// A text reply as the language name: lower case, "tsc" read as "tspl".
QString PplFromReply(const QString& reply);
// The files page's key of a language name ("tspl" gives "ptspl"); empty for
// any other text (exact, case-sensitive).
QString PplKeyFromText(const QString& text);

class CommandLanguage : public QObject {
  Q_OBJECT
 public:
  QString Ppl() const;
  QString ControlSet() const;
  DplControlBytes ControlBytes() const;
  DplControlChars ControlChars() const;

  // A language read from the printer: kept, then PplRead (also when it did not
  // change) and PplChanged when it did.
  void TakeReadPpl(const QString& ppl);
  // A language the printer took from a write: kept; PplChanged when it changed.
  void TakeWrittenPpl(const QString& ppl);
  // The set in force by name; a known name also sets its bytes and characters,
  // another keeps those as they were.
  void SetControlSet(const QString& name);

  // Announcements of the flows (CommandLanguageIo.h), on the GUI thread.
  void AnnounceWritten(bool taken) { emit PplWritten(Ppl(), taken); }
  void AnnounceFilesPage(bool languageRead) { emit FilesPageRefresh(languageRead); }

 signals:
  void PplChanged(const QString& ppl);
  // The printer was asked: the common page selects the language and its ranges.
  void PplRead(const QString& ppl);
  // A language write is under way and the port is still open: the files page
  // follows it before the printer restarts. Taken tells whether the printer
  // took the language written; Ppl is the one in force either way.
  void PplWritten(const QString& ppl, bool taken);
  void ControlSetChanged(const QString& name);
  // The files page's language choices are due (GetPPl); LanguageRead tells
  // whether the language was read for the model.
  void FilesPageRefresh(bool languageRead);

 private:
  // True when the language changed.
  bool Store(const QString& ppl);

  mutable std::mutex mutex_;
  QString ppl_;
  QString controlSet_;
  DplControlBytes bytes_;
  DplControlChars chars_;
};

}  // namespace program
