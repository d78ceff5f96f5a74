#pragma once
// What the per-model rules decide for the window's controls, without widgets:
// an ordered list of steps, each either a setting of one control (by its
// objectName) or a call of a builder at its place in the order. One routine
// of the window applies it (ui/ControlPlanApply.h); tests read it.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

namespace mainwindow {

// A control's settings; an empty field leaves that property as it is.
struct ControlSetting {
  std::optional<bool> visible;  // for a tab page: whether its tab shows
  std::optional<bool> enabled;
  std::optional<bool> readOnly;
  std::optional<QString> caption;  // for a tab page: its tab's text
  std::optional<QStringList> items;
  std::optional<int> selection;  // -1: no item selected
  std::optional<int> left, top, width, height;
  std::optional<int> fontSize;

  // Fields set in Later override these.
  void Merge(const ControlSetting& later);
  bool operator==(const ControlSetting&) const = default;
};

// The routines the rules call at their places.
enum class Builder {
  Page2Rows,               // page 2's rows (the plan of Page2RowPlan.h)
  LayoutTestButtons,
  DefaultSettings,         // the per-model defaults, while the production line button shows
  RangeTips,
  PrintSpeedList,
  FontMemoryItem,          // the font memory choice of the files panel
  FirmwareSelectLabel,     // the OTA frame's file label
  SecretTypeClick,         // the Wi-Fi page's security choice handler
  IntelligentVarLanguage,  // the ten variable frames' captions
  ShowOtherAPage,
  UpdateFileTypeControls,  // the files panel's controls for the chosen file kind
  ArrangeToolButtons,
  ProtocolChange,          // the common page's command-language handler
};

struct ControlStep {
  QString control;  // empty for a call
  ControlSetting setting;
  std::optional<Builder> call;
};

class ControlPlan {
 public:
  // A new step for Name; set its fields on the reference.
  ControlSetting& Set(const char* name) { return Set(QString::fromLatin1(name)); }
  ControlSetting& Set(const QString& name);
  void Show(std::initializer_list<const char*> names, bool visible);
  void Enable(std::initializer_list<const char*> names, bool enabled);
  void Caption(const char* name, const QString& caption);
  void Items(const char* name, const QStringList& items, std::optional<int> selection = std::nullopt);
  void Call(Builder builder);
  void Append(const ControlPlan& other);

  const std::vector<ControlStep>& Steps() const { return steps_; }
  // The setting Name ends with (empty when no step names it).
  ControlSetting FinalOf(const QString& name) const;
  std::vector<Builder> Calls() const;

 private:
  std::vector<ControlStep> steps_;
};

// What the rules hand to the window beside the controls.
struct RuleSeams {
  bool codePageReadable = true;
  bool codePageWritable = true;
  bool secondCommonTab = false;  // tabComSet2 shows
  bool printerList2 = false;
  bool loadDefaults = false;     // the per-model defaults may be loaded by this apply
  bool operator==(const RuleSeams&) const = default;
};

}  // namespace mainwindow
