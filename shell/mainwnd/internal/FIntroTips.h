#pragma once
// The intro tips: five pages that introduce the program, shown after start-up
// while the global setting asks for it. The main window reads IsNeverShow()
// after the dialog ends. Threads: event thread only.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace UIMain {

class FIntroTips : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kPageCount = 5;

  FIntroTips(QWidget* parent, Qt::WindowFlags flags);

  // Whether "Never show this window when start up." is ticked.
  bool IsNeverShow() const;
  int CurPage() const { return m_CurPage; }

 public slots:
  void mBttnPrevTips_clicked();
  void mBttnNextTips_clicked();
  void mBttnQuickHelp_clicked();
  void WWWLink_clicked(const QString& url);

 private:
  void ShowPage(int page);

  int m_CurPage = 0;
  QLabel* m_LabelTitle;
  QLabel* m_LabelText;
  QCheckBox* m_CheckNeverShow;
  QPushButton* m_BttnQuickHelp;
  QPushButton* m_BttnPrev;
  QPushButton* m_BttnNext;
  QPushButton* m_BttnCancel;
};

}  // namespace UIMain
