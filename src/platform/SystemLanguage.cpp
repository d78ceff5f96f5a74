/*
 * Turns a locale name into a numeric language id through a fixed table, trying language and
 * country first and then the language alone. The name is the override when one is set and
 * otherwise Qt's system locale, and it is resolved again on every request, so a changed override
 * counts from the next call. The override is the only state that changes, and a mutex guards it.
 */
#include "platform/SystemLanguage.h"

#include <QHash>
#include <QLocale>
#include <mutex>

namespace platform {
namespace {

constexpr int kUsEnglish = 1033;

struct LocaleRow {
  const char* name;  // "ll_CC", or "ll" for the language's main id
  int langId;
};

// Windows language ids of the locales users run under.
constexpr LocaleRow kLocales[] = {
    {"en", 1033},    {"en_US", 1033}, {"en_GB", 2057}, {"en_AU", 3081}, {"en_CA", 4105}, {"en_NZ", 5129},
    {"en_IE", 6153}, {"en_ZA", 7177}, {"en_JM", 8201}, {"en_BZ", 10249}, {"en_TT", 11273}, {"en_ZW", 12297},
    {"en_PH", 13321}, {"en_IN", 16393}, {"en_MY", 17417}, {"en_SG", 18441},
    {"zh", 2052},    {"zh_CN", 2052}, {"zh_TW", 1028}, {"zh_HK", 3076}, {"zh_SG", 4100}, {"zh_MO", 5124},
    {"es", 3082},    {"es_ES", 3082}, {"es_MX", 2058}, {"es_GT", 4106}, {"es_CR", 5130}, {"es_PA", 6154},
    {"es_DO", 7178}, {"es_VE", 8202}, {"es_CO", 9226}, {"es_PE", 10250}, {"es_AR", 11274}, {"es_EC", 12298},
    {"es_CL", 13322}, {"es_UY", 14346}, {"es_PY", 15370}, {"es_BO", 16394}, {"es_SV", 17418}, {"es_HN", 18442},
    {"es_NI", 19466}, {"es_PR", 20490}, {"es_US", 21514},
    {"pt", 1046},    {"pt_BR", 1046}, {"pt_PT", 2070},
    {"fr", 1036},    {"fr_FR", 1036}, {"fr_BE", 2060}, {"fr_CA", 3084}, {"fr_CH", 4108}, {"fr_LU", 5132},
    {"fr_MC", 6156},
    {"de", 1031},    {"de_DE", 1031}, {"de_CH", 2055}, {"de_AT", 3079}, {"de_LU", 4103}, {"de_LI", 5127},
    {"it", 1040},    {"it_IT", 1040}, {"it_CH", 2064}, {"nl", 1043},    {"nl_NL", 1043}, {"nl_BE", 2067},
    {"ru", 1049},    {"ru_RU", 1049}, {"ja", 1041},    {"ja_JP", 1041}, {"ko", 1042},    {"ko_KR", 1042},
    {"pl", 1045},    {"pl_PL", 1045}, {"uk", 1058},    {"uk_UA", 1058}, {"be", 1059},    {"be_BY", 1059},
    {"hy", 1067},    {"hy_AM", 1067}, {"cs", 1029},    {"cs_CZ", 1029}, {"sk", 1051},    {"sk_SK", 1051},
    {"hu", 1038},    {"hu_HU", 1038}, {"ro", 1048},    {"ro_RO", 1048}, {"bg", 1026},    {"bg_BG", 1026},
    {"el", 1032},    {"el_GR", 1032}, {"tr", 1055},    {"tr_TR", 1055}, {"sv", 1053},    {"sv_SE", 1053},
    {"fi", 1035},    {"fi_FI", 1035}, {"da", 1030},    {"da_DK", 1030}, {"nb", 1044},    {"nb_NO", 1044},
    {"ar", 1025},    {"ar_SA", 1025}, {"he", 1037},    {"he_IL", 1037}, {"th", 1054},    {"th_TH", 1054},
    {"vi", 1066},    {"vi_VN", 1066}, {"id", 1057},    {"id_ID", 1057}, {"ms", 1086},    {"ms_MY", 1086},
};

const QHash<QString, int>& LocaleTable() {
  // C++ runs this initialiser once even when several threads arrive together, and the table is
  // const afterwards, so lookups need no lock.
  static const QHash<QString, int> table = [] {
    QHash<QString, int> t;
    for (const LocaleRow& row : kLocales) t.insert(QString::fromLatin1(row.name), row.langId);
    return t;
  }();
  return table;
}

std::mutex g_mutex;
QString g_override;

}  // namespace

int LangIdForLocaleName(const QString& localeName) {
  // "zh_CN.UTF-8@pinyin" and "zh-CN" name the same locale as "zh_CN".
  QString name = localeName.section(u'.', 0, 0).section(u'@', 0, 0);
  // The table's keys are spelled with an underscore, so "pt-PT" has to become "pt_PT" to give
  // 2070; unchanged it would miss both lookups.
  name.replace(u'-', u'_');
  const QHash<QString, int>& table = LocaleTable();
  if (const auto it = table.constFind(name); it != table.cend()) return *it;
  // "fr_DZ" has no row, so "fr" is tried and gives 1036. "C" has no underscore, is looked up twice
  // as it stands and ends at 1033.
  if (const auto it = table.constFind(name.section(u'_', 0, 0)); it != table.cend()) return *it;
  return kUsEnglish;
}

int SystemDefaultLangId() {
  QString name;
  {
    std::lock_guard lock(g_mutex);
    // Copied under the lock so that the locale query and the table search run without it.
    name = g_override;
  }
  if (name.isEmpty()) name = QLocale::system().name();
  return LangIdForLocaleName(name);
}

void SetSystemLocaleOverride(const QString& localeName) {
  std::lock_guard lock(g_mutex);
  g_override = localeName;
}

}  // namespace platform
