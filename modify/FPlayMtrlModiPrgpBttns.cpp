/*
 * Builds the paragraph editor's tool-button row from the kDefs table, reports each click as the
 * button's CModiPrgpEdit id through sigBttnClicked, and enables buttons from the state last given
 * to SetState. The constructor makes one QToolButton for each entry with a non-negative id and
 * keys it by id in mBttns. SetState stores the play state and the selection kind and reruns
 * Update. Update asks CModiPrgpEdit::SelBttns which selection-dependent actions the selected kind
 * allows.
 */
#include "modify/FPlayMtrlModiPrgpBttns.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QToolButton>
#include <initializer_list>

#include "foundation/base/AppFolders.h"
#include "modify/calc/CModiPrgpEdit.h"
#include "uibase/HotkeyTable.h"
#include "widgets/ButtonIcon.h"

namespace NmPlayMtrlModi::NmChpt {

namespace {

using P = CModiPrgpEdit;

// One button of the row; an entry with a negative id only marks a gap. hotkeys holds hotkey table
// ids shown in the tooltip, and an empty list gives a plain tooltip.
struct SBttnDef {
  int id;
  const char* text;
  const char* image;
  const char* context;
  const char* tip;
  std::initializer_list<int> hotkeys;
};

// Left to right; a group ends before each nullptr entry.
const SBttnDef kDefs[] = {
    {P::kBttn_Auto,
     "Au",
     "modi_prgp_autoprgp.png",
     "TPlayOper",
     QT_TRANSLATE_NOOP("TPlayOper", "Automatically paragraphing. "),
     {}},
    {P::kBttn_Add,
     "New",
     "modi_prgp_add.png",
     "TPlayOper",
     QT_TRANSLATE_NOOP("TPlayOper", "Add a new paragraph. "),
     {}},
    {P::kBttn_Del,
     "Del",
     "modi_prgp_del.png",
     "TPlayOper",
     QT_TRANSLATE_NOOP("TPlayOper", "Delete current paragraph. "),
     {}},
    {-1, nullptr, nullptr, nullptr, nullptr, {}},
    {P::kBttn_First,
     "St",
     "modi_prgp_first.png",
     "TPlayOper",
     QT_TRANSLATE_NOOP("TPlayOper", "Seek to the first paragraph delimiter.  "),
     {44}},
    {P::kBttn_Last,
     "E",
     "modi_prgp_last.png",
     "TPlayOper",
     QT_TRANSLATE_NOOP("TPlayOper", "Seek to the last paragraph delimiter.   "),
     {45}},
    {P::kBttn_Prev,
     "B",
     "ctrl_prevprgp.png",
     "TPlayOper",
     QT_TRANSLATE_NOOP("TPlayOper", "Seek to the previous paragraph delimiter.  "),
     {46}},
    {P::kBttn_Next,
     "F",
     "ctrl_nextprgp.png",
     "TPlayOper",
     QT_TRANSLATE_NOOP("TPlayOper", "Seek to the next paragraph delimiter.  "),
     {47}},
    {-1, nullptr, nullptr, nullptr, nullptr, {}},
    {P::kBttn_Play2s,
     "]2[",
     "modi_prgp_play2s.png",
     "FPlayMtrlModiPrgp",
     QT_TRANSLATE_NOOP("FPlayMtrlModiPrgp", "Play 2s before and after the delimiter.  "),
     {48}},
    {P::kBttn_Play5s,
     "]5[",
     "modi_prgp_play5s.png",
     "FPlayMtrlModiPrgp",
     QT_TRANSLATE_NOOP("FPlayMtrlModiPrgp", "Play 5s before and after the delimiter.  "),
     {49}},
    {P::kBttn_Play10s,
     "]10[",
     "modi_prgp_play10s.png",
     "FPlayMtrlModiPrgp",
     QT_TRANSLATE_NOOP("FPlayMtrlModiPrgp", "Play 10s before and after the delimiter.  "),
     {50}},
    {P::kBttn_Play2End,
     "Pl",
     "modi_prgp_play2end.png",
     "TPlayOper",
     QT_TRANSLATE_NOOP("TPlayOper", "Play to end from current paragraph delimiter.  "),
     {10}},
    {-1, nullptr, nullptr, nullptr, nullptr, {}},
    {P::kBttn_Pause,
     "Pa",
     "ctrl_pause.png",
     "QtAppBase",
     QT_TRANSLATE_NOOP("QtAppBase", "Pause learning.  "),
     {11, 12}},
    {P::kBttn_Stop,
     "St",
     "ctrl_stop.png",
     "TPlayOper",
     QT_TRANSLATE_NOOP("TPlayOper", "Stop learning.  "),
     {13}},
    {-1, nullptr, nullptr, nullptr, nullptr, {}},
    {P::kBttn_DlmtDecr,
     "B_D",
     "modi_prgp_decr.png",
     "FPlayMtrlModiPrgp",
     QT_TRANSLATE_NOOP("FPlayMtrlModiPrgp", "Decrease delimiter time by 500ms.  "),
     {51}},
    {P::kBttn_DlmtIncr,
     "B_I",
     "modi_prgp_incr.png",
     "FPlayMtrlModiPrgp",
     QT_TRANSLATE_NOOP("FPlayMtrlModiPrgp", "Increase delimiter time by 500ms.  "),
     {52}},
};

// The pause tooltip offers Resume only while paused (state 4) and Pause otherwise; both carry the
// same two hotkeys as the pause entry in kDefs.
QString PauseTip(bool paused) {
  return NmApp::CHotkeyTable::ToolTip(paused ? QCoreApplication::translate("QtAppBase", "Resume learning.  ")
                                             : QCoreApplication::translate("QtAppBase", "Pause learning.  "),
                                      {11, 12});
}

}  // namespace

FPlayMtrlModiPrgpBttns::FPlayMtrlModiPrgpBttns(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  const QString images = NmApp::DataFolder() + "images/";
  for (const SBttnDef& d : kDefs) {
    // A gap marker adds 10 px of spacing between groups and creates no button and no map entry.
    if (d.id < 0) {
      layout->addSpacing(10);
      continue;
    }
    auto* b = new QToolButton(this);
    b->setText(QString::fromLatin1(d.text));
    b->setIcon(UIBase::ButtonIcon(images + QString::fromLatin1(d.image)));
    b->setIconSize(QSize(24, 24));
    b->setMaximumSize(28, 24);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setFocusPolicy(Qt::NoFocus);
    // Translated at runtime with the entry's own context, the same context given to
    // QT_TRANSLATE_NOOP, so the lookup finds the extracted string.
    const QString tip = QCoreApplication::translate(d.context, d.tip);
    b->setToolTip(d.hotkeys.size() ? NmApp::CHotkeyTable::ToolTip(tip, d.hotkeys) : tip);
    const int id = d.id;
    // id is captured by value, so each button keeps reporting its own id after the loop moves on.
    connect(b, &QToolButton::clicked, this, [this, id] { emit sigBttnClicked(id); });
    layout->addWidget(b);
    // A repeated id would overwrite the earlier pointer, and that button would then escape Update.
    mBttns[id] = b;
  }
  layout->addStretch(1);
  // m_PlayState is still 0 here, so every button starts disabled.
  Update();
}

QToolButton* FPlayMtrlModiPrgpBttns::Button(int id) const {
  const auto it = mBttns.find(id);
  return it == mBttns.end() ? nullptr : it->second;
}

void FPlayMtrlModiPrgpBttns::SetState(int playState, int selType) {
  m_PlayState = playState;
  m_SelType = selType;
  Update();
}

// open holds for states 2 to 4. Automatic paragraphing and the four seeks need only that. Add,
// delete, the plays and the delimiter moves also need their SelBttns flag. Example: state 2 with
// sel.play false leaves the seeks enabled and the four plays disabled.
void FPlayMtrlModiPrgpBttns::Update() {
  const bool open = m_PlayState >= 2;
  const CModiPrgpEdit::SSelBttns sel = CModiPrgpEdit::SelBttns(m_SelType);
  for (const auto& [id, b] : mBttns) {
    bool on = open;
    switch (id) {
      case P::kBttn_Add:
        on = open && sel.add;
        break;
      case P::kBttn_Del:
        on = open && sel.del;
        break;
      case P::kBttn_Play2s:
      case P::kBttn_Play5s:
      case P::kBttn_Play10s:
      case P::kBttn_Play2End:
        on = open && sel.play;
        break;
      case P::kBttn_DlmtDecr:
      case P::kBttn_DlmtIncr:
        on = open && sel.dlmt;
        break;
      case P::kBttn_Pause:
      case P::kBttn_Stop:
        // Pause and Stop ignore the selection and are enabled only while playing (3) or paused
        // (4).
        on = m_PlayState == 3 || m_PlayState == 4;
        break;
      default:
        break;
    }
    b->setEnabled(on);
  }
  // The pause tooltip is rebuilt on each Update so that it reads Resume exactly while paused.
  mBttns[P::kBttn_Pause]->setToolTip(PauseTip(m_PlayState == 4));
}

}  // namespace NmPlayMtrlModi::NmChpt
