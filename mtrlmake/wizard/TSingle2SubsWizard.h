#pragma once
// The wizard that makes one text material from a media file and one or two
// text subtitle files: introduction, input, audio stream, name, output
// library, conversion, conclusion.
// Threads: event thread only.
#include <QWizardPage>

#include "mtrlmake/CSingleGrouping.h"
#include "mtrlmake/wizard/TWizardBase.h"

namespace NmMtrlMake {
namespace NmCommon {
class TFileInputWidget;
class TFileInputAudioWidget;
}  // namespace NmCommon

namespace NmSingle2Subs {

class TSingle2SubsInputPage : public QWizardPage {
  Q_OBJECT

 public:
  TSingle2SubsInputPage(NmCommon::CSingle2SubsGrouping* grouping, QWidget* parent = nullptr);
  void SetSetting(NmSetting::ISettingMtrlMake* setting);
  bool validatePage() override;

  NmCommon::TFileInputWidget* TargetInput() const { return mInputTarget; }
  NmCommon::TFileInputWidget* NativeInput() const { return mInputNative; }
  NmCommon::TFileInputAudioWidget* MediaInput() const { return mInputMedia; }

 public slots:
  void TitleFileListChanged();
  void Inputs_ChangeDialogDefDir(QString dir);

 private:
  NmCommon::CSingle2SubsGrouping* mGrouping;
  NmCommon::TFileInputWidget* mInputTarget;
  NmCommon::TFileInputWidget* mInputNative;
  NmCommon::TFileInputAudioWidget* mInputMedia;
  bool mSameSubFile = false;
};

class TSingle2SubsWizard : public NmCommon::TWizardSingleBase {
  Q_OBJECT

 public:
  explicit TSingle2SubsWizard(QWidget* parent = nullptr);
  NmCommon::IRawStffsGrouping* Grouping() override { return &mGrouping; }
  void SetSetting(NmSetting::ISettingMtrlMake* setting) override;
  TSingle2SubsInputPage* InputPage() const { return mInputPage; }

 private:
  NmCommon::CSingle2SubsGrouping mGrouping;
  TSingle2SubsInputPage* mInputPage;
};

}  // namespace NmSingle2Subs
}  // namespace NmMtrlMake
