#pragma once
// Input widgets of the creation wizards: one file (TFileInputWidget) or a list
// of files (TFilesInputWidget), chosen with a file dialog, typed or pasted
// (the one-file line takes a typed path on Enter or when it loses the focus,
// and files copied in a file manager at once; the list takes pasted paths) or dropped from a file
// manager (local files only; one file on the line, any number on the list).
// Whatever way a file comes in, CheckFile decides and a refusal shows its
// reason in the widget's message label. The dialog opens in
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
#include <functional>

class QLabel;
class QMimeData;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace NmSetting {
class ISettingMtrlMake;
}

namespace NmMtrlMake {
namespace NmCommon {

// The local paths a drag or the clipboard carries, with native separators:
// its urls when every one is a local file or folder, else the lines of its
// text that are paths (typed "~/" expands to the home folder, "file:" urls
// become paths). Empty when anything else is in it.
QStringList LocalPathsOf(const QMimeData* mime);
// A typed or pasted path, trimmed, as LocalPathsOf reads one line; empty
// when the text is no path.
QString PathFromText(const QString& text);

// Calls commit when line loses the focus or Enter is pressed in it; Enter
// stays with the line (it does not also press the wizard's default button).
void CommitOnEnter(QLineEdit* line, std::function<void()> commit);

// Makes target take local paths dropped onto it, and those pasted into it
// with the paste key as paste says, and hands them to take. A drag that
// carries anything but local paths, more than maxCount of them (0: any
// number), or arrives while the target is disabled or canTake says no, is
// not accepted; a paste that is not taken is left to the target. Owned by
// target.
class TPathDropTarget : public QObject {
  Q_OBJECT

 public:
  enum EPaste {
    kPaste_None,
    kPaste_Paths,     // files copied in a file manager, or paths as text
    kPaste_FileUrls,  // files copied in a file manager only; text is the target's
  };
  TPathDropTarget(QWidget* target, int maxCount, std::function<void(const QStringList&)> take,
                  EPaste paste = kPaste_None);
  void SetCanTake(std::function<bool()> canTake) { mCanTake = std::move(canTake); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Takes(const QStringList& paths) const;

  QWidget* mTarget;
  int mMaxCount;
  std::function<void(const QStringList&)> mTake;
  std::function<bool()> mCanTake;
  EPaste mPaste;
};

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
  // The one check of this field for a file chosen, typed or dropped: empty
  // when taken, otherwise the reason (context TFileInputWidget, or the media
  // check's). The file must exist and be no folder; the audio variants then
  // check it with the decoder.
  QString CheckFile(const QString& path) const;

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
  QLineEdit* LineEdit() const { return mLineFile; }

 public slots:
  void BrowseClicked();
  // Takes the typed path when the line was edited: an empty line empties the
  // field, a refused path puts the field's file back.
  void CommitTyped();

 private:
  QString mFile;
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
