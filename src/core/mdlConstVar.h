#pragma once
// TConstVar: the keyword texts of printer-parameter values and a few codes, so
// every part of the program writes "on", "cutter" or "STA" the same way.
#include <QString>

class TConstVar {
 public:
  const QString OnText = QStringLiteral("on"), OffText = QStringLiteral("off");
  const int Zero = 0, One = 1, Two = 2;
  const QString TearText = QStringLiteral("tear"), PeelText = QStringLiteral("peel"),
                CutterText = QStringLiteral("cutter"), RollCutterText = QStringLiteral("roll_cutter"),
                NoneText = QStringLiteral("none"), RecycleText = QStringLiteral("recycle");
  const QString OnText1 = QStringLiteral("on"), OffText1 = QStringLiteral("off");
  const QString OnText2 = QStringLiteral("on"), OffText2 = QStringLiteral("off");
  const QString OnText3 = QStringLiteral("on"), OffText3 = QStringLiteral("off");
  const QString StaText = QStringLiteral("STA"), ApText = QStringLiteral("AP");
  const QString YesText = QStringLiteral("YES"), NoText = QStringLiteral("NO");
  const QString OnText4 = QStringLiteral("on"), OffText4 = QStringLiteral("off");
  const QString SevenText = QStringLiteral("7"), ZeroText = QStringLiteral("0"), ThreeText = QStringLiteral("3");
  const int IgnoreCaseYes = 1, IgnoreCaseNo = 0;
  const QString OneText1 = QStringLiteral("1"), ZeroText1 = QStringLiteral("0"), OneText2 = QStringLiteral("1"),
                ZeroText2 = QStringLiteral("0");
  // States of the firmware download frame: distinct values.
  const int StateA = 1, StateB = 2, StateC = 3;
  // Status codes reported to the companion command library for port open/close.
  const int OpenStatusNone = 0, OpenStatusOpened = 1, OpenStatusFailed = 2, OpenStatusAlready = 3;
  const int CloseStatusNone = 0, CloseStatusClosed = 1, CloseStatusFailed = 2, CloseStatusNotOpen = 3;

  // "on"/"off" of the first pair map to the second pair; anything else is kept.
  QString MapOnOff(const QString& value) const {
    if (value == OnText1) return OnText2;
    if (value == OffText1) return OffText2;
    return value;
  }
};

extern TConstVar* ConstVar;
void CreateConstVar();
void FreeConstVar();
