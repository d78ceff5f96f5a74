#pragma once
// A private world for one test: temporary XDG folders (user data, config, cache,
// runtime), a temporary program folder and a temporary marker folder, all
// removed afterwards. Files can be placed in the program folder.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testenv {

class TestEnv {
 public:
  TestEnv();
  ~TestEnv();
  TestEnv(const TestEnv&) = delete;
  TestEnv& operator=(const TestEnv&) = delete;

  QString Root() const { return root_.path() + u'/'; }
  QString ProgramDir() const { return Root() + QStringLiteral("program/"); }
  QString MarkerDir() const { return Root() + QStringLiteral("marker/"); }
  // Writes a file under the program folder (relative path), creating folders.
  QString WriteProgramFile(const QString& relative, const QByteArray& content) const;
  // Copies shipped files of resources/ into the program folder; a file the
  // test placed there already stays.
  void CopyShippedFiles(const QStringList& names) const;
  static QString WriteFile(const QString& path, const QByteArray& content);
  static QByteArray ReadFile(const QString& path);

 private:
  QTemporaryDir root_;
  QByteArray savedEnv_[4];
};

// Copies of the shipped resources folder beside the test program.
QString SourceResourcesDir();

}  // namespace testenv
