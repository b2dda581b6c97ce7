#pragma once
// The pages of the DVD wizard that drive the DVD ripper: the disc page finds a
// disc (automatically, or the folder or ISO image the learner browses to), the
// angle page lists the disc's title sets, program chains and angles and selects
// one, the ripping page rips it into temporary files. The conclusion page
// offers to delete those files.
//
// All of them work through the wizard's CDvdRipDriver. The ripping pages tell
// the wizard its stage with sigChangeWizardStage (disc page 1, angle page 2 on
// entry and 0 after a successful selection, ripping page 3); the wizard drains
// the ripper's callback while the stage is not 0 and hands progress and the
// finished code to the ripping page.
// Threads: event thread only. Ownership: the rip driver (with the ripper and
// the grouping) belongs to the wizard and outlives the pages.
#include <QTreeWidgetItem>
#include <QWizardPage>

#include "mtrlmake/wizard/internal/TSimplePages.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace NmMtrlMake {
class CDvdRipDriver;
struct SDvdAngleRef;

namespace NmDVD {

enum EWizardStage { kStage_None = 0, kStage_Disc = 1, kStage_Angle = 2, kStage_Ripping = 3 };

class TDVDInputPage : public QWizardPage {
  Q_OBJECT

 public:
  TDVDInputPage(CDvdRipDriver* driver, QWidget* parent = nullptr);
  void initializePage() override;
  bool isComplete() const override { return mFound; }

  // Searches the folder, ISO image or device at path, or (empty) the mounted
  // volumes and optical drives; later entries of the page search it again.
  // A folder or image browsed to, typed into "Vts Path" or dropped onto the
  // page comes here.
  void SearchPath(const QString& path);

  QLineEdit* VtsPathEdit() const { return mLineVtsPath; }
  QLineEdit* DiscNameEdit() const { return mLineDiscName; }
  QLabel* MessageLabel() const { return mLabelMsg; }
  QPushButton* SearchButton() const { return mBttnSearchDVD; }
  QPushButton* BrowseButton() const { return mBttnBrowse; }

 signals:
  void sigChangeWizardStage(int stage);

 public slots:
  void mBttnSearchDVD_clicked();
  void mBttnBrowseFolder_clicked();
  void mBttnBrowseImage_clicked();
  // Searches the path typed into "Vts Path" when the line was edited.
  void mLineVtsPath_editingFinished();

 private:
  CDvdRipDriver* mDriver;
  QString mSearchPath;
  bool mFound = false;
  QLabel* mLabelMsg;
  QLineEdit* mLineVtsPath;
  QLineEdit* mLineDiscName;
  QPushButton* mBttnSearchDVD;
  QPushButton* mBttnBrowse;
};

// A node of the angle tree: level 0 title set, 1 program chain, 2 angle; its
// index within its parent; the ripper's object for the node.
class TDVDTreeItem : public QTreeWidgetItem {
 public:
  TDVDTreeItem(int level, int index, void* node, const QString& text);
  int Level() const { return mLevel; }
  int Index() const { return mIndex; }
  void* Node() const { return mNode; }

 private:
  int mLevel;
  int mIndex;
  void* mNode;
};

class TDVDSelAnglePage : public QWizardPage {
  Q_OBJECT

 public:
  TDVDSelAnglePage(CDvdRipDriver* driver, QWidget* parent = nullptr);
  void initializePage() override;
  bool isComplete() const override;
  bool validatePage() override;

  QTreeWidget* AngleTree() const { return mDVDTree; }
  QTreeWidget* StreamTree() const { return mStreamTree; }
  QLabel* LengthLabel() const { return mLabelLength; }
  QLabel* MessageLabel() const { return mLabelMsg; }
  // The selected angle item, or null.
  TDVDTreeItem* SelectedAngle() const;
  bool SelectedRef(SDvdAngleRef& ref) const;

 signals:
  void sigChangeWizardStage(int stage);

 public slots:
  void mDVDTree_itemSelectionChanged();

 private:
  CDvdRipDriver* mDriver;
  int mAudioCount = 0;
  int mSubCount = 0;
  QTreeWidget* mDVDTree;
  QTreeWidget* mStreamTree;
  QLabel* mLabelLength;
  QLabel* mLabelMsg;
};

class TDVDRippingPage : public QWizardPage {
  Q_OBJECT

 public:
  static constexpr long long kMinFreeMb = 2000;

  TDVDRippingPage(CDvdRipDriver* driver, QWidget* parent = nullptr);
  void initializePage() override;
  bool isComplete() const override { return mComplete; }
  bool IsRipping() const { return mRipping; }

  // Takes the folder as if chosen in the folder dialog.
  void SetRippingDir(const QString& dir);
  // Takes a folder browsed to, typed into the directory line or dropped onto
  // it when the check allows it; false, with the reason in the message label,
  // when refused.
  bool ChooseRippingDir(const QString& dir);
  // Empty when dir is an existing folder given by its full path, otherwise
  // the reason (context TDVDRippingPage).
  static QString CheckRippingDir(const QString& dir);
  // The wizard's drain hands these over.
  void SetProgress(int percent);
  void RipFinished(int code);

  QLineEdit* DirEdit() const { return mLineDir; }
  QLineEdit* NameEdit() const { return mLineName; }
  QPushButton* BrowseButton() const { return mBttnBrowse; }
  QPushButton* StartButton() const { return mBttnStart; }
  QPushButton* StopButton() const { return mBttnStop; }
  QProgressBar* ProgressBar() const { return mProgressBar; }
  QLabel* MessageLabel() const { return mLabelMsg; }

 signals:
  void sigChangeWizardStage(int stage);
  void sigIsRippingChanged(bool ripping);

 public slots:
  void mBttnBrowseRippingDir_clicked();
  void mLineDir_editingFinished();
  void mBttnStart_clicked();
  void mBttnStop_clicked();

 private:
  void CheckDiskSpace();
  void SetIdle(bool startEnabled);
  void SetComplete(bool complete);
  void SetRipping(bool ripping);

  CDvdRipDriver* mDriver;
  bool mComplete = false;
  bool mRipping = false;
  QString mRippingDir;
  QLineEdit* mLineDir;
  QLineEdit* mLineName;
  QPushButton* mBttnBrowse;
  QPushButton* mBttnStart;
  QPushButton* mBttnStop;
  QProgressBar* mProgressBar;
  QLabel* mLabelMsg;
};

class TDVDConclusionPage : public NmCommon::TConclusionPage {
  Q_OBJECT

 public:
  TDVDConclusionPage(CDvdRipDriver* driver, QWidget* parent = nullptr);
  // The wizard is going (and the page with it): deletes the temporary files
  // when the box is ticked, and lets go of the driver.
  void WizardEnding();

  QCheckBox* DelTmpFilesBox() const { return mCheckDelTmpFiles; }
  QPushButton* DelTmpFilesButton() const { return mBttnDelTmpFiles; }

 public slots:
  void mCheckDelTmpFiles_click();
  void mBttnDelTmpFiles_click();

 private:
  CDvdRipDriver* mDriver;
  bool mDelTmpFiles = true;
  QLabel* mLabelKeep;
  QCheckBox* mCheckDelTmpFiles;
  QPushButton* mBttnDelTmpFiles;
};

// Texts of the ripper's codes as the pages show them.
QString RipperCodeText(int code);

}  // namespace NmDVD
}  // namespace NmMtrlMake
