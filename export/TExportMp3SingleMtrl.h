#pragma once
// The MP3 export dialog of the learning modes: the learner picks a learning
// scope, repeats and an interval; Start exports the open material's dialogues
// in that scope into the output folder, Stop ends the export early.
//
// Threads: event thread only. The export itself runs on the exporter's
// threads; the dialog polls it every 50 ms and never shares a widget with it.
// Ownership: Create returns a dialog the caller owns (a child of parent when
// given); the material stays the caller's and must stay open while the dialog
// lives. lame_enc is loaded by the first Create and stays loaded.

#include <QDialog>
#include <QString>
#include <QTimer>
#include <functional>

#include "export/engine/CExptMp3SnglMtrlV2.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace NmMtrlInfo {
class IMtrlInfo;
}

namespace NmSoundExportMp3 {

// What the learning mode hands the dialog: its mark key and its current
// scope, repeat count (1 to 5) and interval (seconds, 0 to 4).
struct SExportMp3Open {
  int markKey = 2;
  int cmpRltn = 0;
  int cmpNum = 0;
  int repeatTimes = 1;
  int intervalBtwnDilgs = 0;
};

class TExportMp3SingleMtrl : public QDialog {
  Q_OBJECT

 public:
  // Loads lame_enc when it is not loaded yet; when that fails shows its text in
  // the error box and answers null: the dialog does not open.
  static TExportMp3SingleMtrl* Create(NmMtrlInfo::IMtrlInfo* mtrl, const SExportMp3Open& open,
                                      QWidget* parent = nullptr);
  ~TExportMp3SingleMtrl() override;

  // The boxes the dialog shows: a question answered Yes (true) or No, and a
  // warning with an OK button. Message boxes unless replaced (tests).
  using FQuestion = std::function<bool(const QString& title, const QString& text)>;
  using FWarning = std::function<void(const QString& title, const QString& text)>;
  void SetBoxes(FQuestion question, FWarning warning);

  // The full path of the next export's file.
  QString OutPath() const { return mOutPath; }
  bool IsExporting() { return mExporter.IsExporting(); }

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void mBttnStart_clicked();
  void mBttnStop_clicked();
  void mProgressTimer_Tick();
  void mLabelOutDir_clicked(const QString& link);
  void mCombos_currentIndexChanged(int index);

 private:
  TExportMp3SingleMtrl(NmMtrlInfo::IMtrlInfo* mtrl, const SExportMp3Open& open, QWidget* parent);
  void UpdateFileName();
  bool RefuseWhileExporting();
  // A failed export: its error in the error box, then as after Stop.
  void ReportFailure();
  // After a stop or a failure: the bar reset, Start enabled, and the learner
  // asked whether to delete the unfinished file.
  void EndUnfinished();

  NmMtrlInfo::IMtrlInfo* mMtrl;
  int mMarkKey;
  QString mOutDir;
  QString mOutPath;
  CExptMp3SnglMtrlV2 mExporter;
  QTimer mProgressTimer;
  FQuestion mQuestion;
  FWarning mWarning;

  QComboBox* mCmbRltn;
  QComboBox* mCmbNum;
  QComboBox* mCmbRepeat;
  QComboBox* mCmbInterval;
  QLabel* mLabelOutDir;
  QLabel* mLabelFileName;
  QProgressBar* mProgress;
  QPushButton* mBttnStart;
  QPushButton* mBttnStop;
  QPushButton* mBttnExit;
};

}  // namespace NmSoundExportMp3
