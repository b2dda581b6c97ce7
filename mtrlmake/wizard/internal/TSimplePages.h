#pragma once
// The simple shared pages of the creation wizards: introduction, material
// name and conclusion.
// Threads: event thread only. The grouping belongs to the wizard.
#include <QWizardPage>

class QLabel;
class QLineEdit;

namespace NmMtrlMake {
namespace NmCommon {

class IRawStffsGrouping;

// Title "Introduction", a text and the first watermark.
class TIntroPage : public QWizardPage {
  Q_OBJECT
 public:
  TIntroPage(const QString& text, QWidget* parent = nullptr);
};

class TChangeMtrlNamePage : public QWizardPage {
  Q_OBJECT

 public:
  explicit TChangeMtrlNamePage(QWidget* parent = nullptr);
  void SetGrouping(IRawStffsGrouping* grouping) { mGrouping = grouping; }
  // A picture-subtitle material shows one subtitle row, "Subtitle file".
  void SetVobSub(bool vobSub) { mVobSub = vobSub; }
  void initializePage() override;
  // Complete while the name is a plain file name (IsMtrlFileName).
  bool isComplete() const override;
  bool validatePage() override;

  QLineEdit* NameEdit() const { return mLineName; }
  QLabel* WarningLabel() const { return mLabelWarn; }
  // "The material name must be a file name, without a folder.", shown while
  // the name is none.
  QLabel* NameErrorLabel() const { return mLabelNameErr; }

 public slots:
  void MtrlNameChanged(const QString& name);

 private:
  IRawStffsGrouping* mGrouping = nullptr;
  bool mVobSub = false;
  QLineEdit* mLineName;
  QLabel* mLabelNameErr;
  QLineEdit* mLineMedia;
  QLabel* mLabelTarget;
  QLineEdit* mLineTarget;
  QLabel* mLabelNative;
  QLineEdit* mLineNative;
  QLabel* mLabelWarn;
};

class TConclusionPage : public QWizardPage {
  Q_OBJECT
 public:
  explicit TConclusionPage(QWidget* parent = nullptr);
  void initializePage() override;

 private:
  QLabel* mLabel;
};

}  // namespace NmCommon
}  // namespace NmMtrlMake
