#pragma once
// The wizard that makes one picture-subtitle material from a media file and a
// VobSub file: introduction, input, audio stream, languages, name, output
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

namespace NmVobSub {

class TVobSubSelLangIndxPage;

class TVobSubInputPage : public QWizardPage {
  Q_OBJECT

 public:
  TVobSubInputPage(NmCommon::C1SubGrouping* grouping, QWidget* parent = nullptr);
  void SetSetting(NmSetting::ISettingMtrlMake* setting);
  bool validatePage() override;

  NmCommon::TFileInputWidget* SubInput() const { return mInputSub; }
  NmCommon::TFileInputAudioWidget* MediaInput() const { return mInputMedia; }

 public slots:
  void Inputs_ChangeDialogDefDir(QString dir);

 private:
  NmCommon::C1SubGrouping* mGrouping;
  NmCommon::TFileInputWidget* mInputSub;
  NmCommon::TFileInputAudioWidget* mInputMedia;
};

class TVobSubWizard : public NmCommon::TWizardSingleBase {
  Q_OBJECT

 public:
  explicit TVobSubWizard(QWidget* parent = nullptr);
  NmCommon::IRawStffsGrouping* Grouping() override { return &mGrouping; }
  void SetSetting(NmSetting::ISettingMtrlMake* setting) override;
  TVobSubInputPage* InputPage() const { return mInputPage; }
  TVobSubSelLangIndxPage* LangPage() const { return mLangPage; }

 private:
  NmCommon::C1SubGrouping mGrouping;
  TVobSubInputPage* mInputPage;
  TVobSubSelLangIndxPage* mLangPage;
};

}  // namespace NmVobSub
}  // namespace NmMtrlMake
