#pragma once
// The button row of the paragraph editor: automatic paragraphing, add and
// delete, the four seeks, the plays around the delimiter, pause and stop, and
// the 500 ms moves of the delimiter. Which buttons are enabled follows the
// editor's play state and the kind of the selected delimiter; a click is
// reported with the button's id (CModiPrgpEdit::EBttn).
// Threads: event thread only.

#include <QWidget>
#include <map>

class QToolButton;

namespace NmPlayMtrlModi::NmChpt {

class FPlayMtrlModiPrgpBttns : public QWidget {
  Q_OBJECT
 public:
  explicit FPlayMtrlModiPrgpBttns(QWidget* parent = nullptr);

  // Play states of the editor (0 closed, 1 no audio, 2 stopped, 3 playing,
  // 4 paused) and the selected delimiter's kind.
  void SetState(int playState, int selType);
  int PlayState() const { return m_PlayState; }
  QToolButton* Button(int id) const;

 signals:
  void sigBttnClicked(int a_Bttn);

 private:
  void Update();

  std::map<int, QToolButton*> mBttns;
  int m_PlayState = 0;
  int m_SelType = 0;
};

}  // namespace NmPlayMtrlModi::NmChpt
