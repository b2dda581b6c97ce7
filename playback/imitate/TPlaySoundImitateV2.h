#pragma once
// The imitation player: the dialogue's waveform ("Raw Wave") and the learner's
// recording ("Rec Wave"), each with its player and time scale; the state text,
// five count-down cells, the buttons "Play Raw", "Record", "Play Rec" and
// "Rec Setting", and the playback and recording volumes. It runs the imitation
// cycle (CImitateCycle) for the imitation frame, which drives it through
// IPlaySoundDilg: iPlay plays a dialogue's cycle and ends with sigPlayEnded
// once the mode's RepeatTimes cycles ran; the first button press after an
// iPlay emits sigCtrlBttnClicked (the learner took over; the frame stops its
// own progression) and the cycle then stops after the phase asked for.
//
// Sound library objects (made on iInitialize from the loaded library, gone on
// iTerminate): a provider that decodes the material, an audio in for the
// recording (22050 Hz mono 16-bit, buffers of 4096 bytes; one that did not
// open is opened again when a recording starts), an audio out used only for
// the one playback volume, and the receiver that takes the recorded PCM into
// the recording's display and player. iTerminate (the mode is left) closes
// them all and both players, so no sound device stays open.
// Volume: the library has one playback volume; iSetVolume and iGetVolume (the
// frame's control) and the widget's own playback control set and show it, and
// the widget's control reports a change with sigVolumeChanged.
// Failures of the cycle are told in the state text; one that halts a cycle
// the frame runs emits sigPlayFailed.
//
// Threads: event thread only, except CSoundRecReceiver::Receive, which the
// library calls on its delivery thread and which only appends to the
// recording's stores. Ownership: the widget owns everything above; the
// play-control settings are the frame's. Destroying an initialized widget
// terminates it (the sound library must still be loaded then).

#include <QWidget>
#include <atomic>
#include <memory>

#include "medialibs/include/AudioObjectsIntf.h"
#include "playback/CImitateCycle.h"
#include "playback/IPlaySoundLrn.h"

class QLabel;
class QPushButton;
class QTimer;

namespace UIBase {
class FColorProgressBar;
class TSoundVolume;
}  // namespace UIBase

namespace NmPlaySound {

class FAudioDrawPlay;

class TPlaySoundImitateV2 : public QWidget, public IPlaySoundDilg, private IImitateHost {
  Q_OBJECT
 public:
  // Takes the recorded PCM into the recording's display and player.
  class CSoundRecReceiver : public NmDll::NmAudioIn::IReceiver {
   public:
    explicit CSoundRecReceiver(FAudioDrawPlay* target) : m_Target(target) {}
    void Receive(const char* data, int bytes) override;
    // Bytes received since the last ResetCount.
    int64_t Bytes() const { return m_Bytes; }
    void ResetCount() { m_Bytes = 0; }

   private:
    FAudioDrawPlay* m_Target;
    std::atomic<int64_t> m_Bytes{0};
  };

  static constexpr int kRecRate = 22050;

  // timer: the cycle's single-shot timer; null = mImitateCtrlTimer. A test
  // timer fires by calling mImitateCtrlTimer_Tick.
  explicit TPlaySoundImitateV2(QWidget* parent = nullptr, std::unique_ptr<IImitateTimer> timer = nullptr);
  ~TPlaySoundImitateV2() override;

  int iInitialize() override;
  int iTerminate() override;
  int iSetVolume(int volume) override;
  int iGetVolume() override;
  int iOpenFile(const QString& path) override;
  int iCloseFile() override;
  int iPlay(int beginMs, int endMs) override;
  int iSeek(int beginMs, int endMs) override;
  int iSetPos(int beginMs, int endMs) override;
  int iStop() override;
  int iPause() override;
  int iResume() override;
  int iSetPlayCtrl(NmSettingPlayCtrl::ISettingPlayCtrlDilg* ctrl) override;

  bool IsInitialized() const { return m_Initialized; }
  bool IsOpened() const { return m_Opened; }
  const CImitateCycle& Cycle() const { return m_Cycle; }
  QString StateText() const;
  FAudioDrawPlay* RawWave() const { return mRawWave; }
  FAudioDrawPlay* RecWave() const { return mRecWave; }
  UIBase::FColorProgressBar* CountDown() const { return mCountDown; }
  QPushButton* PlayRawButton() const { return mBttnPlayAgain; }
  QPushButton* RecordButton() const { return mBttnImitAgain; }
  QPushButton* PlayRecButton() const { return mBttnLstnMyAgain; }
  QPushButton* RecSettingButton() const { return mBttnRecSetting; }
  UIBase::TSoundVolume* SoundVolume() const { return mSoundVolume; }
  UIBase::TSoundVolume* RecVolume() const { return mRecVolume; }
  // The recorder's receiver; null while not initialized.
  CSoundRecReceiver* Receiver() const { return m_Receiver.get(); }

 signals:
  void sigPlayEnded();
  void sigCtrlBttnClicked();
  void sigPlayFailed();
  void sigVolumeChanged(int volume);

 public slots:
  void mImitateCtrlTimer_Tick();

 private slots:
  void mBttnPlayAgain_clicked();
  void mBttnImitAgain_clicked();
  void mBttnLstnMyAgain_clicked();
  void mBttnRecSetting_clicked();
  void mSoundVolume_sigVolumeChanged(int aVolume);
  void mRecVolume_sigVolumeChanged(int aVolume);

 private:
  // IImitateHost
  void SetStateText(const QString& text) override;
  void RawReset(int lengthMs) override;
  void RawAddData(const char* data, int bytes) override;
  void RawDrawAll() override;
  void RawPlay() override;
  bool RawHeardTo(int ms) override;
  void RawStop() override;
  void BarReset() override;
  void BarStepUp() override;
  void BarStepDown() override;
  void RecClear() override;
  void RecReset(int lengthMs) override;
  int RecStart(int lengthMs) override;
  void RecStop() override;
  int64_t RecBytes() override;
  void RecPlay(int lengthMs) override;
  bool RecHeardTo(int ms) override;
  void RecStopPlay() override;
  void EnablePlayRec(bool enable) override;
  void PlayEnded() override;
  void CtrlBttnClicked() override;
  void PlayFailed() override;
  // Opens the audio in for the recording format; its result.
  int OpenAudioIn();

  FAudioDrawPlay* mRawWave;
  FAudioDrawPlay* mRecWave;
  QLabel* mLabelState;
  UIBase::FColorProgressBar* mCountDown;
  QPushButton* mBttnPlayAgain;
  QPushButton* mBttnImitAgain;
  QPushButton* mBttnLstnMyAgain;
  QPushButton* mBttnRecSetting;
  UIBase::TSoundVolume* mSoundVolume;
  UIBase::TSoundVolume* mRecVolume;
  QTimer* mImitateCtrlTimer;
  std::unique_ptr<IImitateTimer> m_Timer;
  CImitateCycle m_Cycle;

  NmDll::NmAudioDll::IAudioProvider* m_Provider = nullptr;
  NmDll::NmAudioDll::IAudioIn* m_AudioIn = nullptr;
  NmDll::NmAudioDll::IAudioOut* m_VolumeOut = nullptr;
  std::unique_ptr<CSoundRecReceiver> m_Receiver;
  bool m_AudioInOpen = false;
  bool m_Recording = false;
  bool m_Initialized = false;
  bool m_Opened = false;
};

}  // namespace NmPlaySound
