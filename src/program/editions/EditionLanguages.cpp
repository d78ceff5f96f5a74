/*
 * Turns language codes into the comma-joined display names an edition offers. LangNamesFor maps
 * each code to a text key and asks the context's callback for the name. In debug mode a plan
 * derived from the row's DebugRemarks decides which names get a remark and which languages are
 * added at the end. BaseLangNames takes the same path with five fixed codes and no remarks.
 */
#include "program/editions/EditionLanguages.h"

#include <QHash>

namespace program {

namespace {

// Appended to a language name in debug mode.
const QHash<QString, QString>& Remarks() {
  static const QHash<QString, QString> remarks = {
      {QStringLiteral("CN"), QStringLiteral("(备注:简体中文)")}, {QStringLiteral("TW"), QStringLiteral("(备注:繁体中文)")},
      {QStringLiteral("EN"), QStringLiteral("(备注:English)")},  {QStringLiteral("ES"), QStringLiteral("(备注:西班牙语)")},
      {QStringLiteral("RU"), QStringLiteral("(备注:俄语)")},     {QStringLiteral("JP"), QStringLiteral("(备注:日语)")},
      {QStringLiteral("FR"), QStringLiteral("(备注:法语)")},     {QStringLiteral("PL"), QStringLiteral("(备注:波兰语)")},
  };
  return remarks;
}

struct RemarkPlan {
  QStringList marked;    // codes whose names get a remark; "*" for all
  QStringList appended;  // codes appended with their remarks
};

RemarkPlan PlanFor(DebugRemarks remarks) {
  const QString all = QStringLiteral("*");
  // With no default label, compilers can warn when a new DebugRemarks value has no case here.
  switch (remarks) {
    case DebugRemarks::None: return {};
    case DebugRemarks::RuOnly: return {{QStringLiteral("RU")}, {}};
    case DebugRemarks::EsRu: return {{QStringLiteral("ES"), QStringLiteral("RU")}, {}};
    case DebugRemarks::RuPl: return {{QStringLiteral("RU"), QStringLiteral("PL")}, {}};
    case DebugRemarks::All: return {{all}, {}};
    case DebugRemarks::AllPlusJpFr: return {{all}, {QStringLiteral("JP"), QStringLiteral("FR")}};
    case DebugRemarks::AllPlusFr: return {{all}, {QStringLiteral("FR")}};
    case DebugRemarks::AllPlusJpFrRu:
      return {{all}, {QStringLiteral("JP"), QStringLiteral("FR"), QStringLiteral("RU")}};
  }
  return {};
}

}  // namespace

QString LangWordKey(const QString& code) {
  // The keys can't be composed from the code: FR, PL and KO end in "Fy", "Bl" and "HY". An
  // unlisted code gives an empty key.
  static const QHash<QString, QString> keys = {
      {QStringLiteral("CN"), QStringLiteral("Lang_Word_CN")}, {QStringLiteral("TW"), QStringLiteral("Lang_Word_TW")},
      {QStringLiteral("EN"), QStringLiteral("Lang_Word_EN")}, {QStringLiteral("ES"), QStringLiteral("Lang_Word_ES")},
      {QStringLiteral("RU"), QStringLiteral("Lang_Word_RU")}, {QStringLiteral("JP"), QStringLiteral("Lang_Word_JP")},
      {QStringLiteral("FR"), QStringLiteral("Lang_Word_Fy")}, {QStringLiteral("PL"), QStringLiteral("Lang_Word_Bl")},
      {QStringLiteral("KO"), QStringLiteral("Lang_Word_HY")}, {QStringLiteral("PT"), QStringLiteral("Lang_Word_PT")},
  };
  return keys.value(code);
}

QString LangNamesFor(const QStringList& codes, const EditionContext& context, DebugRemarks remarks) {
  // Outside debug mode the plan is empty, so nothing is marked or appended, whatever the row says.
  const RemarkPlan plan = context.debugMode ? PlanFor(remarks) : RemarkPlan{};
  // Calling an empty std::function throws, so a context without a callback gives empty names
  // instead.
  auto name = [&](const QString& code) { return context.langText ? context.langText(LangWordKey(code)) : QString(); };
  QStringList names;
  for (const QString& code : codes) {
    const bool marked = plan.marked.contains(QStringLiteral("*")) || plan.marked.contains(code);
    // A name that comes back empty still takes its place, which keeps the entries aligned with the
    // codes. KO and PT have no remark, so "*" leaves their names as they are.
    names << name(code) + (marked ? Remarks().value(code) : QString());
  }
  // Codes "CN,EN" with AllPlusFr give three entries: CN, EN and FR, each with its remark. A code
  // already listed would appear twice, as nothing is checked here.
  for (const QString& code : plan.appended) names << name(code) + Remarks().value(code);
  return names.join(u',');
}

QString BaseLangNames(const EditionContext& context) {
  return LangNamesFor(QStringList{QStringLiteral("CN"), QStringLiteral("TW"), QStringLiteral("EN"),
                                  QStringLiteral("ES"), QStringLiteral("PL")},
                      context, DebugRemarks::None);
}

}  // namespace program
