#pragma once
// Input widgets of the creation wizards: one file (TFileInputWidget) or a list
// of files (TFilesInputWidget), chosen with a file dialog. The dialog opens in
// the default folder when set, else (no file yet) in the material-making
// setting RawStffDir, else in the folder of the widget's (first) file. After a
// choice the folder of the first chosen file becomes the default folder, is
// stored into RawStffDir and is emitted with sigChangeDialogDefDir; the input
// pages hand it to all their widgets.
//
// The audio variants check every chosen file with the audio decoder and refuse
// a file that does not open or has no decodable track, with the reason in the
// widget's message label.
// Threads: event thread only. The setting is not owned.
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace NmSetting {
class ISettingMtrlMake;
}

namespace NmMtrlMake {
namespace NmCommon {

class TInputWidgetBase : public QWidget {
  Q_OBJECT

 public:
  explicit TInputWidgetBase(QWidget* parent = nullptr);
  void SetSetting(NmSetting::ISettingMtrlMake* setting) { mSetting = setting; }
  // The dialog's filters; "Any files (*)" is always offered.
  void SetFilters(const QStringList& filters);
  // Checks chosen files with the audio decoder.
  void SetMediaCheck(bool on) { mMediaCheck = on; }
  QString DefDir() const { return mDefDir; }
  QLabel* MessageLabel() const { return mLabelMsg; }

  // Empty when the decoder opens path and finds a decodable audio track,
  // otherwise the reason (context TMtrlMakeFileInput).
  static QString CheckMediaFile(const QString& path);

 public slots:
  void ChangeDialogDefDir(QString dir) { mDefDir = dir; }

 signals:
  void sigContainChanged();
  void sigChangeDialogDefDir(QString dir);

 protected:
  // The folder the file dialog opens in; firstFile is the widget's (first) file.
  QString DialogDir(const QString& firstFile) const;
  QString FilterText() const { return mFilters.join(";;"); }
  // Drops the files the check refuses (their reason goes to the message label).
  QStringList Accept(const QStringList& chosen);
  // The first chosen file's folder becomes the default folder everywhere.
  void NoteChosenDir(const QString& firstFile);

  QLabel* mLabelMsg;

 private:
  NmSetting::ISettingMtrlMake* mSetting = nullptr;
  QStringList mFilters;
  QString mDefDir;
  bool mMediaCheck = false;
};

class TFileInputWidget : public TInputWidgetBase {
  Q_OBJECT

 public:
  explicit TFileInputWidget(const QString& title, QWidget* parent = nullptr);
  QString File() const;
  // Takes the file as if chosen in the dialog; false when it is refused.
  bool SetFile(const QString& path);
  QPushButton* BrowseButton() const { return mBttnBrowse; }

 public slots:
  void BrowseClicked();

 private:
  QLineEdit* mLineFile;
  QPushButton* mBttnBrowse;
};

class TFilesInputWidget : public TInputWidgetBase {
  Q_OBJECT

 public:
  explicit TFilesInputWidget(const QString& title, QWidget* parent = nullptr);
  QStringList Files() const;
  // Appends files as if chosen in the dialog; the number taken.
  int AddFiles(const QStringList& paths);
  QListWidget* List() const { return mList; }

 public slots:
  void mBttnAdd_clicked();
  void mBttnRemove_clicked();
  void mBttnRemoveAll_clicked();
  void mList_itemSelectionChanged();

 private:
  QListWidget* mList;
  QPushButton* mBttnAdd;
  QPushButton* mBttnRemove;
  QPushButton* mBttnRemoveAll;
};

class TFileInputAudioWidget : public TFileInputWidget {
  Q_OBJECT
 public:
  explicit TFileInputAudioWidget(const QString& title, QWidget* parent = nullptr);
};

class TFilesInputAudioWidget : public TFilesInputWidget {
  Q_OBJECT
 public:
  explicit TFilesInputAudioWidget(const QString& title, QWidget* parent = nullptr);
};

// The dialog filters of the subtitle inputs.
QStringList SubtitleFilters();

}  // namespace NmCommon
}  // namespace NmMtrlMake
