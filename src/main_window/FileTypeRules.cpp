// The files panel's file kinds and template buttons for the model. Every
// branch sets every button group and the kind choice, so a model never finds
// controls an earlier model disabled.
#include "main_window/ControlRules.h"

namespace mainwindow {

namespace {

constexpr std::initializer_list<const char*> kImageButtons = {"btnGetAllImage", "btnPrintImage", "btnDelCurImage",
                                                              "btnDelAllImage"};
constexpr std::initializer_list<const char*> kTemplateButtons = {"btnGetAllTmp", "btnPrintTmp", "btnDelCurTmp",
                                                                 "btnDelAllTmp"};
constexpr std::initializer_list<const char*> kAutoTemplateButtons = {"btnGetAutoTmp", "btnPrintAutoTmp",
                                                                     "btnDeleteAutoTmp", "btnSwitchAutoform"};
constexpr int kImageKind = 0, kTemplateKind = 1;

}  // namespace

ControlPlan FileTypePlan(const RuleInput& in) {
  ControlPlan p;
  QStringList kinds{in.Text("cmbFileType_1"), in.Text("cmbFileType_2")};
  bool images = true, templates = true, autoTemplates = true, choosable = true;
  std::optional<int> kind;  // none: the image kind is selected afresh
  if (in.model->Files().noAutoTemplates) {
    autoTemplates = false;
  } else if (in.Pages().noCommonPage) {
    autoTemplates = images = choosable = false;
    kind = kTemplateKind;
  } else if (in.model->Files().imageOnlyFiles) {
    kinds = QStringList{in.Text("cmbFileType_1")};
    templates = autoTemplates = false;
  } else {
    kinds << in.Text("cmbFileType_3");
  }
  p.Items("cmbFileType", kinds, kind.value_or(kImageKind));
  p.Set("cmbFileType").enabled = choosable;
  p.Enable(kImageButtons, images);
  p.Enable(kTemplateButtons, templates);
  p.Enable(kAutoTemplateButtons, autoTemplates);
  p.Caption("txtFilePath", QString());
  p.Call(Builder::UpdateFileTypeControls);
  return p;
}

}  // namespace mainwindow
