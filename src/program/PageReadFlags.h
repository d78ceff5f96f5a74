#pragma once
// Which configuration pages were read from the printer since the last read-all
// started. Made by the program layer at start, owned by the application
// context; GUI thread only.
namespace program {

struct PageReadFlags {
  int CommonReadFlag = 0, DplReadFlag = 0;

  void Reset() {
    CommonReadFlag = 0;
    DplReadFlag = 0;
  }
};

}  // namespace program
