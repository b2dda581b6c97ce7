/*
 * Declares the input page, the grouping page and the wizard that owns the CGroup2SubsGrouping both
 * pages point to; the input page fills it and the grouping page reads, renames and groups it.
 * Accessors hand out the pages' widgets and the wizard's pages.
 */
#pragma once
// The wizard that makes a group of text materials from three file lists whose
// files match by base name: introduction, input, grouping, output library,
// conversion, conclusion.
// Threads: event thread only.
#include <QWizardPage>

#include "mtrlmake/CGroup2SubsGrouping.h"
#include "mtrlmake/wizard/TWizardBase.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace NmMtrlMake {
namespace NmCommon {
class TFilesInputWidget;
class TFilesInputAudioWidget;
}  // namespace NmCommon

namespace NmGroup2Subs {

class TGroup2SubsInputPage : public QWizardPage {
  Q_OBJECT

 public:
  TGroup2SubsInputPage(NmCommon::CGroup2SubsGrouping* grouping, QWidget* parent = nullptr);
  void SetSetting(NmSetting::ISettingMtrlMake* setting);
  bool validatePage() override;

  NmCommon::TFilesInputWidget* TargetInput() const { return mInputTarget; }
  NmCommon::TFilesInputWidget* NativeInput() const { return mInputNative; }
  NmCommon::TFilesInputAudioWidget* MediaInput() const { return mInputMedia; }

 public slots:
  void TitleFileListChanged();
  void Inputs_ChangeDialogDefDir(QString dir);

 private:
  // Not owned; the wizard's grouping, which receives the lists in validatePage.
  NmCommon::CGroup2SubsGrouping* mGrouping;
  NmCommon::TFilesInputWidget* mInputTarget;
  NmCommon::TFilesInputWidget* mInputNative;
  NmCommon::TFilesInputAudioWidget* mInputMedia;
  // Whether the last duplicate check found a file in both subtitle lists; validatePage refuses
  // while this is true.
  bool mSameFile = false;
};

class TGroup2SubsGroupingPage : public QWizardPage {
  Q_OBJECT

 public:
  TGroup2SubsGroupingPage(NmCommon::CGroup2SubsGrouping* grouping, QWidget* parent = nullptr);
  void initializePage() override;
  // Complete while every material that will be made has a plain file name.
  bool isComplete() const override;
  bool validatePage() override;

  QListWidget* List() const { return mList; }
  QLabel* RedLabel() const { return mLabelRed; }
  QLabel* BlueLabel() const { return mLabelBlue; }
  QLineEdit* NameEdit() const { return mLineName; }
  QLabel* NameErrorLabel() const { return mLabelNameErr; }

 public slots:
  void mList_currentRowChanged(int row);
  void mLineName_textEdited(const QString& name);

 private:
  // Not owned; the same grouping the input page fills.
  NmCommon::CGroup2SubsGrouping* mGrouping;
  QListWidget* mList;
  QLabel* mLabelRed;
  QLabel* mLabelBlue;
  QLineEdit* mLineName;
  QLabel* mLabelNameErr;
  // Read-only views of the current candidate's three paths.
  QLineEdit* mLineTarget;
  QLineEdit* mLineNative;
  QLineEdit* mLineMedia;
};

class TGroup2SubsWizard : public NmCommon::TWizardGroupBase {
  Q_OBJECT

 public:
  explicit TGroup2SubsWizard(QWidget* parent = nullptr);
  // Points to the member grouping, the one both pages and the convert page use.
  NmCommon::IRawStffsGrouping* Grouping() override { return &mGrouping; }
  void SetSetting(NmSetting::ISettingMtrlMake* setting) override;
  TGroup2SubsInputPage* InputPage() const { return mInputPage; }
  TGroup2SubsGroupingPage* GroupingPage() const { return mGroupingPage; }

 private:
  // Owned here; the pages and the convert page keep only its address.
  NmCommon::CGroup2SubsGrouping mGrouping;
  TGroup2SubsInputPage* mInputPage;
  TGroup2SubsGroupingPage* mGroupingPage;
};

}  // namespace NmGroup2Subs
}  // namespace NmMtrlMake
