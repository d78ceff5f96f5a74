#pragma once
// The input limits the configuration pages share: the density range (the
// common page narrows it for the chosen command language), the arm-blow time
// range and the longest automatic template name. Made by the program layer at
// start, owned by the application context; GUI thread only.
namespace program {

struct ParamLimits {
  int DensityMax = 30, DensityMin = 0;
  int ArmBlowTimeMax = 5000, ArmBlowTimeMin = 0;
  int MaxAutoTmpNameLen = 31;
};

}  // namespace program
