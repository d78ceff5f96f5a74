// Saved parameter files: a file is either loaded whole or refused with a reason
// naming a key; what loads writes back to a file that loads again to the same
// values, so a round trip never changes a setting it carried.
#include <QDir>
#include <QFile>
#include <QString>

#include "FuzzCheck.h"
#include "config_pages/ParamFileKeys.h"
#include "config_pages/ParameterFile.h"
#include "platform/IniFile.h"
#include "support/RunContext.h"

namespace {

QString Scratch(const char* name) { return QDir::tempPath() + QStringLiteral("/nv-fuzz-%1-").arg(getpid()) + name; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testenv::RunContext run;
  const QString path = Scratch("in.prt");
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  const QString model = platform::IniFile(path).ReadString(QString::fromLatin1(config::kParameterFileSection),
                                                           QStringLiteral("_PrintMode"), QString());
  // The selected model's name is the program's own and never holds what a file may not.
  if (!config::ParamTextProblem(model).isEmpty()) return 0;
  const config::ParameterFileRead read = config::ReadParameterFile(path, model);
  if (read.outcome == config::ParameterFileRead::Outcome::Bad) FUZZ_CHECK(!read.problem.isEmpty());
  if (read.outcome != config::ParameterFileRead::Outcome::Loaded) return 0;
  const QString again = Scratch("out.prt");
  QString error;
  FUZZ_CHECK(config::WriteParameterFile(again, read.data, &error));
  const config::ParameterFileRead back = config::ReadParameterFile(again, read.data.model);
  FUZZ_CHECK(back.outcome == config::ParameterFileRead::Outcome::Loaded);
  FUZZ_CHECK(back.data.model == read.data.model && back.data.inch == read.data.inch);
  // Every value read comes back; a choice the file lacked was left as it was
  // and is written as no choice.
  for (const config::ParamKey& key : config::ParameterFileKeys()) {
    if (read.data.values.contains(key.control))
      FUZZ_CHECK(back.data.values.value(key.control) == read.data.values.value(key.control));
    else
      FUZZ_CHECK(key.index && back.data.values.value(key.control) == QStringLiteral("-1"));
  }
  FUZZ_CHECK(back.data.values.size() == config::ParameterFileKeys().size());
  return 0;
}
