/*
 * Implements the imitation widget. It builds its layout and forwards the IPlaySoundDilg calls to
 * CImitateCycle. It also acts as the cycle's host, mapping the cycle's requests onto the two
 * FAudioDrawPlay panes, the count-down bar, the recorder and the widget's signals. iInitialize
 * takes a provider, an audio in and a volume-only audio out from the loaded sound library.
 * iOpenFile opens the material in the provider and hands the provider to the cycle; iCloseFile and
 * iTerminate undo these steps in reverse. Cycle timing comes from an IImitateTimer whose ticks
 * arrive at mImitateCtrlTimer_Tick, and button clicks become Press calls on the cycle.
 */
#include "playback/imitate/TPlaySoundImitateV2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "display/waveform/FAudioDraw.h"
#include "foundation/dbglog/DbgLog.h"
#include "medialibs/include/AudioDllIntf.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "playback/audiodll/AudioErrorBox.h"
#include "playback/imitate/FAudioDrawPlay.h"
#include "playback/imitate/internal/RecordingMixer.h"
#include "settings/ISetting.h"
#include "widgets/FColorProgressBar.h"
#include "widgets/TSoundVolume.h"

namespace NmPlaySound {

using NmDll::NmAudioDll::CAudioDllWrapper;

namespace {

constexpr char kClass[] = "NmPlaySound::TPlaySoundImitateV2::";

// Builds the full function name for log lines, for example
// "NmPlaySound::TPlaySoundImitateV2::iOpenFile".
std::string Func(const char* operation) { return std::string(kClass) + operation; }

// The cycle's timer on a single-shot QTimer whose timeout is connected to the tick.
class CQtImitateTimer : public IImitateTimer {
 public:
  // Does not own the timer; the QTimer is a child of the widget.
  explicit CQtImitateTimer(QTimer* timer) : m_Timer(timer) {}
  void Start(int ms) override { m_Timer->start(ms); }
  void Stop() override { m_Timer->stop(); }

 private:
  QTimer* m_Timer;
};

}  // namespace

// Runs on the library's delivery thread. m_Bytes is atomic so RecBytes can read it on the event
// thread.
void TPlaySoundImitateV2::CSoundRecReceiver::Receive(const char* data, int bytes) {
  m_Target->AddData(data, bytes);
  // Every call is passed to the pane, but only positive sizes are counted.
  if (bytes > 0) m_Bytes += bytes;
}

// The header declares mImitateCtrlTimer, then m_Timer, then m_Cycle, and they are built in that
// order. The default CQtImitateTimer needs the QTimer to exist, and the cycle keeps a reference to
// *m_Timer, so reordering those members would hand over an unbuilt object.
TPlaySoundImitateV2::TPlaySoundImitateV2(QWidget* parent, std::unique_ptr<IImitateTimer> timer)
    : QWidget(parent),
      mRawWave(new FAudioDrawPlay(this)),
      mRecWave(new FAudioDrawPlay(this)),
      mLabelState(new QLabel(tr("Stopped"), this)),
      mCountDown(new UIBase::FColorProgressBar(this, CImitateCycle::kCells)),
      mBttnPlayAgain(new QPushButton(tr("Play Raw"), this)),
      mBttnImitAgain(new QPushButton(tr("Record"), this)),
      mBttnLstnMyAgain(new QPushButton(tr("Play Rec"), this)),
      mBttnRecSetting(new QPushButton(tr("Rec Setting"), this)),
      mSoundVolume(new UIBase::TSoundVolume(this, UIBase::TSoundVolume::kKind_Sound, true)),
      mRecVolume(new UIBase::TSoundVolume(this, UIBase::TSoundVolume::kKind_Micro, true)),
      mImitateCtrlTimer(new QTimer(this)),
      m_Timer(timer ? std::move(timer) : std::make_unique<CQtImitateTimer>(mImitateCtrlTimer)),
      m_Cycle(*this, *m_Timer) {
  // Single-shot: the cycle arms each step itself through IImitateTimer::Start.
  mImitateCtrlTimer->setSingleShot(true);
  connect(mImitateCtrlTimer, &QTimer::timeout, this, &TPlaySoundImitateV2::mImitateCtrlTimer_Tick);

  auto* waves = new QGridLayout;
  waves->addWidget(new QLabel(tr("Raw Wave"), this), 0, 0);
  waves->addWidget(mRawWave, 1, 0);
  waves->addWidget(new QLabel(tr("Rec Wave"), this), 2, 0);
  waves->addWidget(mRecWave, 3, 0);
  waves->setRowStretch(1, 1);
  waves->setRowStretch(3, 1);

  auto* volumes = new QHBoxLayout;
  volumes->addWidget(mSoundVolume);
  volumes->addWidget(mRecVolume);

  auto* side = new QVBoxLayout;
  side->addWidget(mLabelState);
  side->addWidget(mCountDown);
  for (QPushButton* b : {mBttnPlayAgain, mBttnImitAgain, mBttnLstnMyAgain, mBttnRecSetting}) {
    // A click does not move keyboard focus onto the button.
    b->setFocusPolicy(Qt::NoFocus);
    side->addWidget(b);
  }
  side->addLayout(volumes, 1);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(waves, 1);
  layout->addLayout(side);

  // Stays disabled until the cycle calls EnablePlayRec, i.e. until there is a recording to play.
  mBttnLstnMyAgain->setEnabled(false);
  connect(mBttnPlayAgain, &QPushButton::clicked, this, &TPlaySoundImitateV2::mBttnPlayAgain_clicked);
  connect(mBttnImitAgain, &QPushButton::clicked, this, &TPlaySoundImitateV2::mBttnImitAgain_clicked);
  connect(mBttnLstnMyAgain, &QPushButton::clicked, this, &TPlaySoundImitateV2::mBttnLstnMyAgain_clicked);
  connect(mBttnRecSetting, &QPushButton::clicked, this, &TPlaySoundImitateV2::mBttnRecSetting_clicked);
  connect(mSoundVolume, &UIBase::TSoundVolume::sigVolumeChanged, this,
          &TPlaySoundImitateV2::mSoundVolume_sigVolumeChanged);
  connect(mRecVolume, &UIBase::TSoundVolume::sigVolumeChanged, this,
          &TPlaySoundImitateV2::mRecVolume_sigVolumeChanged);
}

TPlaySoundImitateV2::~TPlaySoundImitateV2() {
  // Only an initialized widget has library objects to give back.
  if (m_Initialized) iTerminate();
}

QString TPlaySoundImitateV2::StateText() const { return mLabelState->text(); }

int TPlaySoundImitateV2::iInitialize() {
  // A repeat call makes no second set of library objects.
  if (m_Initialized) return 0;
  const auto* intf = CAudioDllWrapper::Intf();
  if (!intf) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Player, 0, Func("iInitialize").c_str(),
                            "the sound library is not loaded\n");
    return -1;
  }
  m_Provider = intf->CreateAudioProvider();
  // The provider may be missing; iOpenFile then refuses to open anything.
  if (m_Provider) m_Provider->Init();
  m_AudioIn = intf->CreateAudioIn();
  // A failed open is only logged; RecStart tries again when a recording begins.
  OpenAudioIn();
  m_Receiver = std::make_unique<CSoundRecReceiver>(mRecWave);
  mCountDown->Reset();
  mRecWave->SetFormat(kRecRate, 1, 16);
  mBttnLstnMyAgain->setEnabled(false);
  m_VolumeOut = intf->CreateAudioOut();
  if (m_VolumeOut) {
    m_VolumeOut->Init();
    const int volume = m_VolumeOut->GetVolume();
    // Only a positive reading is copied to the control.
    if (volume > 0) mSoundVolume->SetVolume(volume);
  }
  int recVolume = 0;
  // The control takes the recording level only when the library reports success (0).
  if (m_AudioIn && m_AudioIn->GetRecVolume(&recVolume) == 0) mRecVolume->SetVolume(recVolume);
  m_Initialized = true;
  m_Opened = false;
  return 0;
}

int TPlaySoundImitateV2::OpenAudioIn() {
  if (!m_AudioIn) return -1;
  const int rc = m_AudioIn->Open(-1, 1, kRecRate, 16, 4096, 3);
  // Kept so that RecStart knows whether to reopen the device.
  m_AudioInOpen = rc == 0;
  if (rc != 0)
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Player, 0, Func("OpenAudioIn").c_str(),
                            "the recorder did not open: 0x%08X\n", rc);
  return rc;
}

int TPlaySoundImitateV2::iTerminate() {
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Trace, NmDbg::kCat_Player, 0, Func("iTerminate").c_str(), "+++\n");
  // The +++ and --- trace lines stay paired even on this early return.
  if (!m_Initialized) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Trace, NmDbg::kCat_Player, 0, Func("iTerminate").c_str(), "---\n");
    return -1;
  }
  // Closing the file stops the cycle before its provider goes. Both panes' players are closed
  // before the library objects are released.
  if (m_Opened) iCloseFile();
  m_Cycle.Stop();
  mRawWave->Close();
  mRecWave->Close();
  if (m_Provider) {
    m_Provider->Uninit();
    m_Provider->Release(1);
    m_Provider = nullptr;
  }
  if (m_VolumeOut) {
    m_VolumeOut->Uninit();
    m_VolumeOut->Release(1);
    m_VolumeOut = nullptr;
  }
  if (m_AudioIn) {
    m_AudioIn->Close();
    m_AudioIn->Release(1);
    m_AudioIn = nullptr;
  }
  m_AudioInOpen = false;
  m_Recording = false;
  // The receiver is destroyed only after the audio in it was handed to is closed and released.
  m_Receiver.reset();
  m_Initialized = false;
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Trace, NmDbg::kCat_Player, 0, Func("iTerminate").c_str(), "---\n");
  return 0;
}

int TPlaySoundImitateV2::iSetVolume(int volume) {
  if (!m_VolumeOut) return -1;
  m_VolumeOut->SetVolume(volume);
  // The control shows the volume read back from the library, not the one asked for.
  mSoundVolume->SetVolume(m_VolumeOut->GetVolume());
  return 0;
}

int TPlaySoundImitateV2::iGetVolume() { return m_VolumeOut ? m_VolumeOut->GetVolume() : -1; }

// Accepted and ignored; the cycle keeps its own range.
int TPlaySoundImitateV2::iSetPos(int, int) { return 0; }

int TPlaySoundImitateV2::iOpenFile(const QString& path) {
  if (!m_Initialized || !m_Provider) return -1;
  // Opening a second file first closes the first, which also stops the cycle.
  if (m_Opened) iCloseFile();
  const int rc = m_Provider->OpenFile(path.toLocal8Bit().constData());
  if (rc != 0) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Player, 0, Func("iOpenFile").c_str(), "0x%08X: %s\n",
                            rc, path.toLocal8Bit().constData());
    // The learner sees the library's error before -1 is returned.
    NmDll::NmAudioDll::ShowAudioErrorBox(rc, path);
    return -1;
  }
  int rate = 0, channels = 0, bits = 0;
  m_Provider->GetWaveFmt(&rate, &channels, &bits);
  // The raw pane's player opens in the material's own format; its result is ignored, and the
  // display works regardless.
  mRawWave->SetFormat(rate, channels, bits);
  // The cycle gets the provider only after the file opened.
  m_Cycle.SetProvider(m_Provider);
  m_Opened = true;
  return 0;
}

int TPlaySoundImitateV2::iCloseFile() {
  if (!m_Opened) return -1;
  // The cycle stops before its provider is closed and then taken from it.
  iStop();
  m_Provider->CloseFile();
  m_Cycle.SetProvider(nullptr);
  m_Opened = false;
  return 0;
}

// These five calls only forward to the cycle and return its result.
int TPlaySoundImitateV2::iPlay(int beginMs, int endMs) { return m_Cycle.Play(beginMs, endMs); }
int TPlaySoundImitateV2::iSeek(int beginMs, int endMs) { return m_Cycle.Seek(beginMs, endMs); }
int TPlaySoundImitateV2::iStop() { return m_Cycle.Stop(); }
int TPlaySoundImitateV2::iPause() { return m_Cycle.Pause(); }
int TPlaySoundImitateV2::iResume() { return m_Cycle.Resume(); }

int TPlaySoundImitateV2::iSetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlDilg* ctrl) {
  m_Cycle.SetPlayCtrl(ctrl);
  return 0;
}

// Both the real QTimer and a test timer deliver ticks here.
void TPlaySoundImitateV2::mImitateCtrlTimer_Tick() { m_Cycle.Tick(); }

void TPlaySoundImitateV2::mBttnPlayAgain_clicked() { m_Cycle.PressPlayRaw(); }
void TPlaySoundImitateV2::mBttnImitAgain_clicked() { m_Cycle.PressRecord(); }
void TPlaySoundImitateV2::mBttnLstnMyAgain_clicked() { m_Cycle.PressPlayRec(); }
// Uses the declared default mixer program; failure is already reported to the user inside the
// call.
void TPlaySoundImitateV2::mBttnRecSetting_clicked() { OpenRecordingMixer(); }

void TPlaySoundImitateV2::mSoundVolume_sigVolumeChanged(int aVolume) {
  // Changes from the widget's own control go to the library and are announced to the frame.
  if (m_VolumeOut) m_VolumeOut->SetVolume(aVolume);
  emit sigVolumeChanged(aVolume);
}

void TPlaySoundImitateV2::mRecVolume_sigVolumeChanged(int aVolume) {
  // Changes go to the library only; no signal is emitted.
  if (m_AudioIn) m_AudioIn->SetRecVolume(aVolume);
}

// The cycle's host.

void TPlaySoundImitateV2::SetStateText(const QString& text) { mLabelState->setText(text); }
void TPlaySoundImitateV2::RawReset(int lengthMs) { mRawWave->Reset(lengthMs); }
void TPlaySoundImitateV2::RawAddData(const char* data, int bytes) { mRawWave->AddData(data, bytes); }

void TPlaySoundImitateV2::RawDrawAll() {
  // Draws everything decoded so far, then finishes the drawing.
  mRawWave->DrawAll(true);
  mRawWave->FinishDraw();
}

void TPlaySoundImitateV2::RawPlay() { mRawWave->Play(); }
bool TPlaySoundImitateV2::RawHeardTo(int ms) { return mRawWave->HeardTo(ms); }
void TPlaySoundImitateV2::RawStop() { mRawWave->Stop(); }
void TPlaySoundImitateV2::BarReset() { mCountDown->Reset(); }
void TPlaySoundImitateV2::BarStepUp() { mCountDown->StepUp(); }
void TPlaySoundImitateV2::BarStepDown() { mCountDown->StepDown(); }
void TPlaySoundImitateV2::RecClear() { mRecWave->Clear(); }
void TPlaySoundImitateV2::RecReset(int lengthMs) {
  mRecWave->Reset(lengthMs);
  // Restarts the byte count so that RecBytes covers only the new recording.
  if (m_Receiver) m_Receiver->ResetCount();
}

int TPlaySoundImitateV2::RecStart(int lengthMs) {
  if (!m_AudioIn || !m_Receiver) return -1;
  if (!m_AudioInOpen) {
    // A microphone may have come since the mode was entered.
    if (const int rc = OpenAudioIn(); rc != 0) return rc;
  }
  // Drawing starts before the device so the pane shows data as it arrives.
  mRecWave->DrawAll(false);
  // Milliseconds become frames at 22050 Hz in 64 bits: 3000 ms gives 66150 frames, and 100000 ms
  // makes 2,205,000,000 before the division, beyond an int.
  m_AudioIn->SetRecFrames(static_cast<int>(int64_t{lengthMs} * kRecRate / 1000));
  const int rc = m_AudioIn->StartRec(m_Receiver.get());
  // Set only on success, so RecStop calls StopRec only for a recording that started.
  m_Recording = rc == 0;
  return rc;
}

void TPlaySoundImitateV2::RecStop() {
  if (m_Recording) {
    m_AudioIn->StopRec();
    m_Recording = false;
  }
  // The drawing is finished even when no recording ran.
  mRecWave->FinishDraw();
}

// Zero while not initialized.
int64_t TPlaySoundImitateV2::RecBytes() { return m_Receiver ? m_Receiver->Bytes() : 0; }

// Plays only the first lengthMs of the recording, counted in frames.
void TPlaySoundImitateV2::RecPlay(int lengthMs) { mRecWave->Play(lengthMs); }
bool TPlaySoundImitateV2::RecHeardTo(int ms) { return mRecWave->HeardTo(ms); }
void TPlaySoundImitateV2::RecStopPlay() { mRecWave->Stop(); }
void TPlaySoundImitateV2::EnablePlayRec(bool enable) { mBttnLstnMyAgain->setEnabled(enable); }
void TPlaySoundImitateV2::PlayEnded() { emit sigPlayEnded(); }
void TPlaySoundImitateV2::CtrlBttnClicked() { emit sigCtrlBttnClicked(); }
void TPlaySoundImitateV2::PlayFailed() { emit sigPlayFailed(); }

}  // namespace NmPlaySound
