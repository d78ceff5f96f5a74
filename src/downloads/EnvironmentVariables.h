#pragma once
// The printer's environment variables: the lines of "env.txt" in the program
// folder and the typed variable, packed into a fixed 65536-byte block behind
// its CRC-32 and handed over through the printer's DFU entry (do "dfu", a
// 76-byte head of type 5, then the block). Both CRCs are the standard CRC-32
// (register from FFFFFFFF), not the chunks' variant.
#include <QByteArray>
#include <QObject>
#include <QString>

#include "downloads/DownloadEnv.h"
#include "downloads/Steps.h"
#include "downloads/TransferPort.h"

namespace downloads {

inline constexpr int kEnvVarBlockSize = 65536;
inline constexpr int kEnvVarTextRoom = kEnvVarBlockSize - 4;
inline constexpr int kEnvVarHeadSize = 76;
inline constexpr std::uint8_t kEnvVarBlockType = 5;

// LoadEnvVarFile: the block of the lines of "env.txt" in Folder, each ended
// by a NUL, and EnvText (ANSI) after them. A NUL always separates the file's
// last variable from the typed one; a text that does not fit the block is
// refused. False with ErrText set when the file is missing or unreadable or
// the text is too long.
bool LoadEnvVarFile(const QString& folder, const QString& envText, QByteArray* block, QString* errText,
                    const TextLookup& texts);

// EnvVarHead: the block's CRC, its length and its type, zeros after.
QByteArray BuildEnvVarHead(const QByteArray& block);

// btnEnvVarClick's exchange, on the GUI thread with a StepTimer: the port
// opened when closed, do "dfu", the head (its answer byte admits the block),
// the block, then up to five reads a second apart for the printer's result
// byte (0: taken).
class EnvVarDownload : public QObject {
  Q_OBJECT
 public:
  EnvVarDownload(ITransferPort& port, QString folder, const DownloadEnv& env, QObject* parent = nullptr);
  ~EnvVarDownload() override;

  void btnEnvVarClick(const QString& editText);
  bool Running() const { return timer_.Running(); }

 signals:
  void Started();
  // Succeeded: the printer answered the block with its result 0.
  void Finished(bool succeeded);

 private:
  Steps Exchange(QString editText);
  // The line failed under the hand-over: Key's error box, and the port closed.
  void EndOnFailedLine(const char* key);
  QString Text(const char* key) const { return texts_(QString::fromLatin1(key)); }

  ITransferPort& port_;
  QString folder_;
  TextLookup texts_;
  std::shared_ptr<core::Prompts> prompts_;
  bool succeeded_ = false;
  bool portOpen_ = false;  // the exchange has opened the port and not closed it yet
  StepTimer timer_;
};

}  // namespace downloads
