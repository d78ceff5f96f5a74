#pragma once
// What the calibration and small test dialogs do at the printer. Each opens
// the current port itself (a failure reported by the open routine) and closes
// it again, except the code-page steps, which run on the device object's port
// between the test's start and stop. None touches a widget: the slow ones run
// on a window's job thread.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <optional>

namespace core {
struct CurrentLanguage;
}

namespace service {

// Unsendable: a text the setval line cannot carry inside its quotes (a double
// quote, CR, LF or NUL); nothing was sent and the port was not opened.
enum class SendOutcome { NotOpened, Written, WriteFailed, Unsendable };

// setval "calibration_paper_len" and "calibration_gap_len", the texts as
// typed; the second not after a first the line did not take.
SendOutcome SendAdvancedCalibration(const QString& paperLength, const QString& gapLength);
// setval "pressure_calibration" "X,Y,Z" of checked values.
SendOutcome SendPressureCalibration(const QString& x, const QString& y, const QString& z);

struct ArmModeOutcome {
  bool unsendable = false;  // the blow time cannot go out (as SendOutcome::Unsendable)
  bool opened = false;
  std::optional<bool> armModeWritten;  // nullopt: the caption is not an arm mode, nothing sent
  bool blowTimeWritten = false;
};
// setval "arm_mode" with the caption's value (when it is one), then
// "blow_time" unless the arm mode did not go out.
ArmModeOutcome SendArmMode(const core::CurrentLanguage& language, const QString& armModeCaption,
                           const QString& blowTime);

// One step of the code-page test on the open device port, for the caption of
// a code-page list item: in the text protocol setval "code_page" with the
// caption's value piece (CodePageStepValue); in the binary key protocol the
// list value as the 16-bit key 0x0142 between "unlock_para" (factory zone
// only) and "save_param_zone"; then do "configguration_page". NothingSent for
// a text-protocol caption with neither; WriteFailed when a write failed, after
// which nothing more was sent.
enum class CodePageStep { Sent, NothingSent, WriteFailed };
CodePageStep RunCodePageStep(std::uint8_t zone, const QString& caption, const QString& listValue);

// do "disp_configuration" and the reply text; nullopt when the port did not
// open or the line failed under the question (said once).
std::optional<QString> ReadConfigurationText();

enum class KeyDownload { NotOpened, TooLarge, Unreadable, WriteFailed, Refused, Taken };
// do "rsa_key_download" followed at once by the key packet; the printer
// answers "OK" within 2000 ms. The file is read and checked before the port opens.
KeyDownload DownloadKeyFile(const QString& path);

struct BadDotsReply {
  bool opened = false;
  QString text;  // empty when nothing came (or the wait was cancelled)
};
// getval "bad_dots" on the drained port, waiting up to three minutes unless Cancel is set.
BadDotsReply ReadBadDots(const std::atomic<bool>* cancel);

}  // namespace service
