#pragma once
// DeviceInfo: the main window's device-information record.
#include <QString>
#include <cstdint>

namespace printer {

class DeviceInfo {
 public:
  DeviceInfo() { Reset(); }

  std::int32_t ReadStatus = 0;
  QString Text;
  std::int32_t ReadStatus2 = 0;
  QString Version;

  // 0, empty, 0 and "1.0.0.0".
  void Reset() {
    ReadStatus = 0;
    Text.clear();
    ReadStatus2 = 0;
    Version = QStringLiteral("1.0.0.0");
  }
};

}  // namespace printer
