/*
 * Keeps the current command language and DPL control-code set behind one mutex, and translates key
 * codes, text replies and language names into each other. The getters return copies made under the
 * lock. The setters release the lock before they emit, because a slot that calls a getter on the
 * same thread would otherwise block forever on the non-recursive mutex.
 */
#include "program/CommandLanguage.h"

namespace program {

namespace {

// By code: the names of the three-model group (code 0 and 5 and up left out)
// and of every other model (codes 6 and up left out).
constexpr std::array<std::string_view, 5> kGroupTwoCodes = {"", "tspl", "zpl", "epl", "dpl"};
constexpr std::array<std::string_view, 6> kOtherCodes = {"auto", "zpl", "epl", "dpl", "tspl", "cpcl"};

constexpr std::array<std::string_view, 6> kPplNames = {"tspl", "zpl", "epl", "dpl", "cpcl", "auto"};

QString FromView(std::string_view view) { return QString::fromLatin1(view.data(), qsizetype(view.size())); }

// The cast makes the byte's value the code point, whether or not char is signed.
QString CharText(char c) { return QString(QChar(static_cast<uchar>(c))); }

}  // namespace

const DplControlSetRow* FindDplControlSet(const QString& name) {
  for (const DplControlSetRow& row : kDplControlSets)
    if (name == FromView(row.name)) return &row;
  return nullptr;
}

// Code 1 gives "tspl" in the group and "zpl" elsewhere. Code 0 gives "auto" elsewhere but meets
// the group's empty first entry, which, like a code past the end of either table, returns nothing.
std::optional<QString> PplFromKeyCode(std::uint8_t code, bool keyGroupTwo) {
  const std::string_view name = keyGroupTwo ? (code < kGroupTwoCodes.size() ? kGroupTwoCodes[code] : "")
                                            : (code < kOtherCodes.size() ? kOtherCodes[code] : "");
  if (name.empty()) return std::nullopt;
  return FromView(name);
}

QString PplFromReply(const QString& reply) {
  const QString ppl = reply.toLower();
  return ppl == u"tsc" ? QStringLiteral("tspl") : ppl;
}

QString PplKeyFromText(const QString& text) {
  for (std::string_view name : kPplNames)
    if (text == FromView(name)) return u'p' + text;
  return {};
}

QString CommandLanguage::Ppl() const {
  std::lock_guard lock(mutex_);
  return ppl_;
}

QString CommandLanguage::ControlSet() const {
  std::lock_guard lock(mutex_);
  return controlSet_;
}

DplControlBytes CommandLanguage::ControlBytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

DplControlChars CommandLanguage::ControlChars() const {
  std::lock_guard lock(mutex_);
  return chars_;
}

bool CommandLanguage::Store(const QString& ppl) {
  std::lock_guard lock(mutex_);
  // Comparing and storing under one lock gives the caller a reliable answer on whether to emit
  // PplChanged.
  if (ppl_ == ppl) return false;
  ppl_ = ppl;
  return true;
}

void CommandLanguage::TakeReadPpl(const QString& ppl) {
  const bool changed = Store(ppl);
  emit PplRead(ppl);
  if (changed) emit PplChanged(ppl);
}

void CommandLanguage::TakeWrittenPpl(const QString& ppl) {
  if (Store(ppl)) emit PplChanged(ppl);
}

void CommandLanguage::SetControlSet(const QString& name) {
  {
    std::lock_guard lock(mutex_);
    controlSet_ = name;
    if (const DplControlSetRow* row = FindDplControlSet(name)) {
      bytes_ = row->bytes;
      chars_ = {CharText(row->sohChar), CharText(row->stxChar), CharText(row->crChar), CharText(row->escChar),
                CharText(row->countByChar)};
    }
  }
  // Emitted for a repeated or unknown name too, unlike PplChanged, which needs a real change.
  emit ControlSetChanged(name);
}

}  // namespace program
