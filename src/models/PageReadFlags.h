#pragma once
// Which configuration pages were read from the printer since the last read-all
// started. Made by the models layer at start, owned by the application
// context; GUI thread only.
namespace models {

struct PageReadFlags {
  int CommonReadFlag = 0, DplReadFlag = 0;

  void Reset() {
    CommonReadFlag = 0;
    DplReadFlag = 0;
  }
};

}  // namespace models
