#pragma once
// The language page of the VobSub and DVD wizards: two TSelVobSubLangIndx
// widgets pick the target and the native language of the grouping's VobSub
// file, each showing the chosen language's pictures one by one. The last entry
// of each combo box, "None", stands for no subtitles on that side; its index is
// the number of languages.
// Threads: event thread only. Ownership: each widget owns its VobSub loader
// (ended with its destroy operation); the grouping belongs to the wizard.
#include <QWizardPage>

class QComboBox;
class QLabel;
class QPushButton;

namespace NmDll {
namespace NmVobSubDll {
class IVobSubLoader;
}
}  // namespace NmDll

namespace NmMtrlMake {
namespace NmCommon {
class C1SubGrouping;
}

namespace NmVobSub {

class TSelVobSubLangIndx : public QWidget {
  Q_OBJECT

 public:
  explicit TSelVobSubLangIndx(const QString& title, QWidget* parent = nullptr);
  ~TSelVobSubLangIndx() override;

  // Creates the loader when there is none; false when the library gives none.
  bool CreateLoader();
  // Loads the pair (path without its suffix) and lists its languages and
  // "None", the first selected. False (and the loader's error box) on failure.
  bool Load(const QString& pathWithoutSuffix);
  void CloseLoader();

  // The combo box's index (-1 when nothing is listed).
  int LangIndx() const;
  // A language of the file is chosen (neither nothing nor "None").
  bool HasLang() const { return LangIndx() >= 0 && LangIndx() < mLangCount; }
  int LangCount() const { return mLangCount; }
  int DilgIndx() const { return mDilgIndx; }
  QComboBox* LangBox() const { return mBoxLang; }
  QLabel* ImageLabel() const { return mLabelImage; }
  QPushButton* PrevButton() const { return mBttnPrev; }
  QPushButton* NextButton() const { return mBttnNext; }

 signals:
  void sigLangChanged();

 public slots:
  void mBoxLang_currentIndexChanged(int index);
  void mBttnPrev_clicked();
  void mBttnNext_clicked();

 private:
  void ShowImage(int dilgIndx);
  void ClearImage();

  NmDll::NmVobSubDll::IVobSubLoader* mLoader = nullptr;
  QString mPath;  // the loaded pair, without its suffix
  bool mLoaded = false;
  int mLangCount = 0;
  int mDilgCount = 0;
  int mDilgIndx = -1;
  QComboBox* mBoxLang;
  QLabel* mLabelImage;
  QPushButton* mBttnPrev;
  QPushButton* mBttnNext;
};

class TVobSubSelLangIndxPage : public QWizardPage {
  Q_OBJECT

 public:
  explicit TVobSubSelLangIndxPage(QWidget* parent = nullptr);
  void SetGrouping(NmCommon::C1SubGrouping* grouping) { mGrouping = grouping; }

  void initializePage() override;
  bool isComplete() const override;
  bool validatePage() override;

  TSelVobSubLangIndx* TargetWidget() const { return mSelTarget; }
  TSelVobSubLangIndx* NativeWidget() const { return mSelNative; }
  // "Select a target or a native language.", shown while both are "None".
  QLabel* NoLangLabel() const { return mLabelNoLang; }

 private:
  void LangChanged();

  NmCommon::C1SubGrouping* mGrouping = nullptr;
  TSelVobSubLangIndx* mSelTarget;
  TSelVobSubLangIndx* mSelNative;
  QLabel* mLabelNoLang;
};

}  // namespace NmVobSub
}  // namespace NmMtrlMake
