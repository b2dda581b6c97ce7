#pragma once
// Exports the dialogues of a material that lie in a learning scope into one MP3
// file. Each selected dialogue is heard repeatIndx + 1 times, each playing
// rounded up to whole chunks of 576 frames and followed by intervalIndx seconds
// of silence; with one playing and no interval, dialogues that the selection
// joins are read on without a seek. The file's ID3v2 tag carries the material's
// name and, for text materials, the dialogues' lines as lyrics (Mp3Lyrics.h).
//
// Threads: every public operation runs on the event thread. Start runs the
// encoding on a worker thread (encProc), which in turn runs the decoding on a
// second one; neither touches the material or any widget: SetMtrl copies what
// they need. The state and the exported count are read under the exporter's
// lock, so the event thread polls them (the dialog every 50 ms).
// Ownership: the exporter owns the sound library's provider, its buffers and
// both threads; the destructor stops a running export. The sound library
// (CAudioDllWrapper) and lame_enc (LameEnc()) must stay loaded meanwhile.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <vector>

#include "export/engine/CExportPcmQueue.h"
#include "export/engine/CPlayCtrlExportMp3.h"
#include "export/engine/ExportChoices.h"
#include "export/engine/Mp3Lyrics.h"
#include "foundation/thread/CWin32ThreadV2.h"
#include "medialibs/include/LameEncIntf.h"

namespace NmDll {
namespace NmAudioDll {
class IAudioProvider;
}
}  // namespace NmDll

namespace NmMtrlInfo {
class IMtrlInfo;
}

namespace NmSoundExportMp3 {

struct SLameEncFns;

// Why an export ended early or did not start; the text for the learner comes
// from GetErrorText().
enum EExportError {
  kExportErr_None = 0,
  kExportErr_Init = 1,     // Initialize: a library is not loaded, or an export runs
  kExportErr_Audio = 2,    // the material's sound cannot be opened or has a format not exported
  kExportErr_Encoder = 3,  // lame_enc refused the stream or failed on the data
  kExportErr_Write = 4,    // the MP3 file cannot be written (full disk, removed folder)
  kExportErr_Tag = 5,      // the information tag or the lyrics cannot be written into the file
};

enum EExportState { kExport_Idle = 0, kExport_Running = 1, kExport_StopRequested = 2, kExport_Finished = 3 };

class CExptMp3SnglMtrlV2 {
 public:
  CExptMp3SnglMtrlV2();
  ~CExptMp3SnglMtrlV2();
  CExptMp3SnglMtrlV2(const CExptMp3SnglMtrlV2&) = delete;
  CExptMp3SnglMtrlV2& operator=(const CExptMp3SnglMtrlV2&) = delete;

  // Encodes through fns (which must outlive the exporter) instead of the
  // process-wide lame_enc; before Initialize.
  void UseEncoder(const SLameEncFns* fns) { mLameGiven = fns; }
  // Keeps the choices and makes the provider (first time only) and the buffers;
  // state 0, no error. -1 with kExportErr_Init when the sound library or
  // lame_enc is not loaded, the provider cannot be made, or an export runs.
  int Initialize(const SExportChoices& choices);
  // Copies the open material's audio path, name, dialogue times, marks and
  // lines, and selects by the choices. Answers the selected count.
  int SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl);
  // Creates the file (truncated) and starts the worker: 0, or -1 when the file
  // cannot be created (traced; nothing started) or nothing is selected.
  int Start(const QString& path);
  // Asks the worker to stop and waits until it has closed the file.
  void Stop();
  bool IsExporting();  // state 1 or 2
  // Finished (3) only once the worker has ended, so Start may follow at once.
  // Finished with GetError() != 0 is a failed export: its file is incomplete.
  int GetState();
  int GetExportedCount();
  int GetError();
  // The failure for the learner (translated, context CExptMp3SnglMtrlV2); empty without one.
  QString GetErrorText();
  int GetSelectedCount() const { return mSelection.GetSelectedCount(); }
  int GetDilgCount() const { return mSelection.GetDilgCount(); }

 private:
  static void EncProcEntry(void* user);
  static void DecProcEntry(void* user);
  void encProc();
  void decProc();
  // Reads up to one chunk, filling it across short reads; bytes, below 1 at the end.
  int ReadChunk();
  // Queues bytes of mPcmBuf as 16-bit stereo; false once the queue is cancelled.
  bool PushPcm(int bytes);
  // Encodes values (16-bit, both channels) of pcm and writes the MP3 bytes.
  bool EncodeAndWrite(const int16_t* pcm, size_t values);
  bool EncodeSilence(int64_t frames);
  bool WriteMp3(uint32_t bytes);
  void SetState(int state);
  // Worker: the first failure is kept, later ones are consequences.
  void Fail(int error, const QString& text);
  // Event thread: once the worker has ended, joins it and sets the state finished.
  void Reap();
  void Finish(NmDll::NmLameEnc::HBeStream stream);

  // Event thread while idle.
  SExportChoices mChoices;
  CPlayCtrlExportMp3 mSelection;
  QByteArray mAudioPath8;
  QString mTitle;
  bool mHasLines = false;
  std::vector<QString> mLines;  // per dialogue: target line, native line
  QString mPath;
  QByteArray mPath8;  // as the file was opened: QFile::encodeName
  const SLameEncFns* mLame = nullptr;
  const SLameEncFns* mLameGiven = nullptr;
  NmDll::NmAudioDll::IAudioProvider* mProvider = nullptr;

  // Worker threads.
  std::FILE* mFile = nullptr;
  int mRate = 0, mChannels = 0, mBits = 0;
  int mChunkBytes = 0;     // 576 frames of the source
  size_t mChunkLimit = 0;  // 16-bit values the stream takes at a time
  std::vector<char> mPcmBuf;
  std::vector<uint8_t> mMp3Buf;
  NmDll::NmLameEnc::HBeStream mStream = nullptr;
  int64_t mFramesOut = 0;     // frames given to the encoder
  bool mWriteFailed = false;  // a write or the encoder failed: the file is incomplete
  std::vector<SLyricLine> mLyrics;
  CExportPcmQueue mQueue;
  NmThread::CWin32ThreadV2 mThread;
  NmThread::CWin32ThreadV2 mDecThread;

  std::mutex mLock;  // guards the five below
  int mState = kExport_Idle;
  bool mWorkerEnded = false;
  int mExported = 0;
  int mError = kExportErr_None;
  QString mErrorText;
};

}  // namespace NmSoundExportMp3
