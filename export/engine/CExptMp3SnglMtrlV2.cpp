/*
 * Runs an MP3 export on two threads joined by a bounded PCM queue: Start opens the file and
 * launches encProc, which checks the source format, opens a lame_enc stream and launches decProc.
 * decProc walks the selection, reads each playing in chunks of 576 source frames, converts them to
 * 16-bit stereo and queues them between marks. encProc pops the blocks in order, encodes the PCM,
 * adds silence after each playing, times the lyrics and counts finished dialogues. Finish then
 * closes the stream and the file and writes the tags, and Reap turns the worker's end into the
 * Finished state on the event thread.
 */
#include "export/engine/CExptMp3SnglMtrlV2.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "export/engine/LameEncLib.h"
#include "export/engine/internal/PcmConvert.h"
#include "foundation/base/AppFolders.h"
#include "foundation/dbglog/DbgLog.h"
#include "material/facade/IMtrlInfo.h"
#include "medialibs/include/AudioDllIntf.h"
#include "medialibs/include/AudioObjectsIntf.h"
#include "playback/DilgJoin.h"
#include "playback/audiodll/AudioDllWrapper.h"
#include "settings/LearnerSettingRanges.h"

namespace NmSoundExportMp3 {

namespace {

constexpr char kCls[] = "NmSoundExportMp3::CExptMp3SnglMtrlV2::";
// Unit of reading from the source and step of silence; the encoder may take fewer values per call
// (mChunkLimit).
constexpr int kChunkFrames = 576;
constexpr int kChunkValues = 2 * kChunkFrames;  // 16-bit stereo values given to beEncodeChunk
// Smallest MP3 output buffer; encProc grows it when beInitStream asks for more.
constexpr size_t kMp3BufBytes = 88200;
// The decoder can get at most this many blocks ahead of the encoder before Push waits.
constexpr size_t kQueueBlocks = 256;

std::string Fn(const char* name) { return std::string(kCls) + name; }

QString Tr(const char* text) { return QCoreApplication::translate("CExptMp3SnglMtrlV2", text); }

// err is an errno value the caller captured right after the failing call; strerror's text is in
// the local 8-bit encoding, hence fromLocal8Bit.
QString WriteErrorText(const QString& path, int err) {
  return Tr(QT_TRANSLATE_NOOP("CExptMp3SnglMtrlV2", "Cannot write the mp3 file:\n  %1\n%2"))
      .arg(path, QString::fromLocal8Bit(std::strerror(err)));
}

}  // namespace

CExptMp3SnglMtrlV2::CExptMp3SnglMtrlV2() : mQueue(kQueueBlocks) {}

// Stop has both threads ended before the provider is released, since encProc uses the provider
// until its last steps.
CExptMp3SnglMtrlV2::~CExptMp3SnglMtrlV2() {
  Stop();
  if (mProvider) mProvider->Release(1);
}

// Each step runs only when the earlier ones succeeded, so error holds the first failure: the
// encoder, then the sound library, then the provider, which is made only once per exporter.
int CExptMp3SnglMtrlV2::Initialize(const SExportChoices& choices) {
  if (IsExporting()) return -1;
  QString error;
  mLame = mLameGiven ? mLameGiven : LameEnc(&error);
  if (mLame && !NmDll::NmAudioDll::CAudioDllWrapper::IsLoaded())
    error = Tr(QT_TRANSLATE_NOOP("CExptMp3SnglMtrlV2", "The sound library is not loaded."));
  if (mLame && error.isEmpty() && !mProvider) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Export, 0, Fn("Initialize").c_str(),
                            "Create IAudioProvider\n");
    mProvider = NmDll::NmAudioDll::CAudioDllWrapper::Intf()->CreateAudioProvider();
    if (!mProvider)
      error = Tr(QT_TRANSLATE_NOOP("CExptMp3SnglMtrlV2", "The sound library cannot read sound files."));
  }
  // The state is reset even on failure, so a failed Initialize leaves Idle with kExportErr_Init
  // for GetError.
  std::lock_guard<std::mutex> guard(mLock);
  mState = kExport_Idle;
  mError = error.isEmpty() ? kExportErr_None : kExportErr_Init;
  mErrorText = error;
  if (mError != kExportErr_None) return -1;
  mChoices = choices;
  mMp3Buf.assign(kMp3BufBytes, 0);
  return 0;
}

// Each line joins the target and native texts with a newline and leaves out an empty one; a
// dialogue with both texts empty still gets an empty string, so mLines stays indexed by dialogue
// number.
int CExptMp3SnglMtrlV2::SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl) {
  mSelection.SetMtrl(mtrl, mChoices);
  mAudioPath8 = QFile::encodeName(mtrl->GetAudioFilePath());
  mTitle = mtrl->GetMtrlName();
  NmMtrlInfo::IMtrlInfoFixed* fixed = mtrl->GetFixed();
  // Only text dialogues get lyrics; otherwise mLines stays empty and kDilgBegin marks add none.
  mHasLines = fixed->GetDilgType() == NmMtrlInfo::kDilgType_Txt;
  mLines.clear();
  if (mHasLines) {
    for (int i = 0; i < fixed->GetDilgCount(); ++i) {
      QStringList parts;
      for (const QString& line : {fixed->getDilgOrigTxt(i), fixed->getDilgTranTxt(i)})
        if (!line.isEmpty()) parts << line;
      mLines.push_back(parts.join(QLatin1Char('\n')));
    }
  }
  return mSelection.GetSelectedCount();
}

int CExptMp3SnglMtrlV2::Start(const QString& path) {
  const std::string fn = Fn("Start");
  NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Export, 0, fn.c_str(), "Start exporting.\n");
  // The file is created here, before any thread, so a failure to create it is answered by Start's
  // result rather than reported later by the worker.
  if (!mProvider || IsExporting() || mSelection.GetSelectedCount() == 0) return -1;
  NmApp::CheckCreateDir(QFileInfo(path).absolutePath());
  mPath8 = QFile::encodeName(path);
  mFile = std::fopen(mPath8.constData(), "wb");
  if (!mFile) {
    NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0, fn.c_str(),
                            "Cannot create the mp3 file.\n");
    return -1;
  }
  mPath = path;
  // Clears the cancel and any blocks left by the last run; no thread uses the queue at this point,
  // as Reset requires.
  mQueue.Reset();
  {
    // Set under the lock before the thread starts, so a poll never sees Running together with the
    // last run's count or error.
    std::lock_guard<std::mutex> guard(mLock);
    mExported = 0;
    mError = kExportErr_None;
    mErrorText.clear();
    mWorkerEnded = false;
    mState = kExport_Running;
  }
  // If the thread cannot start, the created file is closed but left on disk, and the state goes
  // back to Idle.
  if (mThread.Start(&CExptMp3SnglMtrlV2::EncProcEntry, this) != 0) {
    std::fclose(mFile);
    mFile = nullptr;
    SetState(kExport_Idle);
    return -1;
  }
  return 0;
}

// A running export is marked as stopping; if no export ran, the state is unchanged and Reap finds
// nothing to do.
void CExptMp3SnglMtrlV2::Stop() {
  {
    std::lock_guard<std::mutex> guard(mLock);
    if (mState == kExport_Running) mState = kExport_StopRequested;
  }
  // encProc leaves its loop only through the queue, a failure or the kEnd mark, so without Cancel
  // it would run on to the end of the selection.
  mQueue.Cancel();
  mThread.Stop();
  Reap();
}

// Does nothing until encProc's last statement has set mWorkerEnded; clearing the flag under the
// lock lets only one caller join and set Finished, whether the state was Running or StopRequested.
void CExptMp3SnglMtrlV2::Reap() {
  {
    std::lock_guard<std::mutex> guard(mLock);
    if (!mWorkerEnded) return;
    mWorkerEnded = false;
  }
  // The worker's function has returned or is about to: this wait is short.
  mThread.Stop();
  SetState(kExport_Finished);
}

// Like GetState, reaps first so a worker that has ended shows as Finished, not as still exporting.
bool CExptMp3SnglMtrlV2::IsExporting() {
  Reap();
  std::lock_guard<std::mutex> guard(mLock);
  return mState == kExport_Running || mState == kExport_StopRequested;
}

int CExptMp3SnglMtrlV2::GetState() {
  Reap();
  std::lock_guard<std::mutex> guard(mLock);
  return mState;
}

int CExptMp3SnglMtrlV2::GetError() {
  std::lock_guard<std::mutex> guard(mLock);
  return mError;
}

QString CExptMp3SnglMtrlV2::GetErrorText() {
  std::lock_guard<std::mutex> guard(mLock);
  return mErrorText;
}

void CExptMp3SnglMtrlV2::Fail(int error, const QString& text) {
  std::lock_guard<std::mutex> guard(mLock);
  if (mError != kExportErr_None) return;
  mError = error;
  mErrorText = text;
}

int CExptMp3SnglMtrlV2::GetExportedCount() {
  std::lock_guard<std::mutex> guard(mLock);
  return mExported;
}

void CExptMp3SnglMtrlV2::SetState(int state) {
  std::lock_guard<std::mutex> guard(mLock);
  mState = state;
}

// Thread entry: the exporter arrives as the user pointer.
void CExptMp3SnglMtrlV2::EncProcEntry(void* user) { static_cast<CExptMp3SnglMtrlV2*>(user)->encProc(); }

void CExptMp3SnglMtrlV2::DecProcEntry(void* user) { static_cast<CExptMp3SnglMtrlV2*>(user)->decProc(); }

// Per-run state is reset first because the object is reused between exports; mChunkLimit starts at
// a whole chunk and may shrink once the stream is open.
void CExptMp3SnglMtrlV2::encProc() {
  const std::string fn = Fn("encProc");
  const char* f = fn.c_str();
  auto& log = NmDbg::DbgLog();
  mLyrics.clear();
  mFramesOut = 0;
  mWriteFailed = false;
  mStream = nullptr;
  mChunkLimit = kChunkValues;
  bool formatOk = false;
  // Accepted sources have 1 or 2 channels of 8 or 16 bits at 4000 to 96000 Hz; the first check
  // that fails is logged, and any failure gives one kExportErr_Audio showing all three values.
  if (mProvider->OpenFile(mAudioPath8.constData()) != 0) {
    log.LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0, f, "Cannot open the audio file.\n");
    Fail(kExportErr_Audio,
         Tr(QT_TRANSLATE_NOOP("CExptMp3SnglMtrlV2", "Cannot open the sound of the material:\n  %1"))
             .arg(QFile::decodeName(mAudioPath8)));
  } else {
    const int rc = mProvider->GetWaveFmt(&mRate, &mChannels, &mBits);
    if (rc < 0)
      log.LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0, f, "GetWaveFmt error: %d \n", rc);
    else if (mChannels != 1 && mChannels != 2)
      log.LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0, f, "Chnl count:%d  \n", mChannels);
    else if (mBits != 8 && mBits != 16)
      log.LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0, f, "BitsPerSmpl: %d\n", mBits);
    else if (mRate < 4000 || mRate > 96000)
      log.LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0, f, "Smpl rate: %d\n", mRate);
    else
      formatOk = true;
    if (!formatOk)
      Fail(kExportErr_Audio,
           Tr(QT_TRANSLATE_NOOP("CExptMp3SnglMtrlV2",
                                "The sound of the material cannot be exported: %1 Hz, %2 channels, %3 bits."))
               .arg(mRate)
               .arg(mChannels)
               .arg(mBits));
  }
  if (formatOk) {
    if (mChannels != 2 || mBits != 16)
      log.LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Export, 0, f, "Chnl count:%d  BitsPerSmpl: %d\n", mChannels,
                  mBits);
    // Bytes of one source chunk: 16-bit stereo gives 576 × 2 × 2 = 2304, 8-bit mono gives 576 × 1
    // × 1 = 576.
    mChunkBytes = kChunkFrames * ((mBits + 7) / 8) * mChannels;
    mPcmBuf.assign(static_cast<size_t>(mChunkBytes), 0);
    const NmDll::NmLameEnc::SLameConfig config = ExportLameConfig(mRate);
    uint32_t samples = 0, bufferSize = 0;
    const int rc = mLame->beInitStream(&config, &samples, &bufferSize, &mStream);
    // samples is used as the count of 16-bit values the stream takes per call; fewer than 2 cannot
    // hold one stereo frame, so that counts as a refusal.
    if (rc != 0 || samples < 2) {
      log.LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0, f, "ERRORR in beInitStream.\n");
      if (mStream) mLame->beCloseStream(mStream);
      mStream = nullptr;
      Fail(kExportErr_Encoder,
           Tr(QT_TRANSLATE_NOOP("CExptMp3SnglMtrlV2", "The MP3 encoder refused the sound (%1 Hz; code %2)."))
               .arg(mRate)
               .arg(rc));
    }
    // Clearing bit 0 keeps whole stereo frames per call: samples 1153 gives 1152 values, and
    // samples 600 gives 600 values (300 frames) because that is below the 1152 of a chunk.
    if (mStream) {
      mMp3Buf.resize(std::max<size_t>(kMp3BufBytes, bufferSize));
      // A stream that resamples may take less than a chunk at a time.
      mChunkLimit = std::min<size_t>(kChunkValues, samples & ~1u);
    }
  }
  // Without a stream nothing is decoded, but Finish still closes the file that Start created.
  if (mStream) {
    // If the decoder thread cannot start, nothing is encoded and Finish still runs.
    if (mDecThread.Start(&CExptMp3SnglMtrlV2::DecProcEntry, this) == 0) {
      // Silence after each playing, in frames at the source rate: an interval of 2 s at 44100 Hz
      // is 88200 frames.
      const int64_t intervalFrames =
          static_cast<int64_t>(NmSetting::IntervalSecondsOfIndex(mChoices.intervalIndx)) * mRate;
      SPcmBlock block;
      // Ends on an encoder or write failure, a cancelled queue, or the kEnd mark.
      while (!mWriteFailed && mQueue.Pop(&block) && block.kind != SPcmBlock::kEnd) {
        switch (block.kind) {
          case SPcmBlock::kPcm:
            EncodeAndWrite(block.pcm.data(), block.pcm.size());
            break;
          case SPcmBlock::kDilgBegin:
            // Marks for dialogues beyond mLines are ignored, and so are all marks when the
            // material has no text lines.
            if (mHasLines && block.dilg < static_cast<int>(mLines.size())) {
              // The queue keeps order, so mFramesOut when the mark arrives is where the dialogue's
              // PCM begins: 88200 frames at 44100 Hz with leadMs 250 give 2000 + 250 = 2250 ms; a
              // negative lead going before 0 is clamped to 0.
              const int64_t ms = std::max<int64_t>(0, mFramesOut * 1000 / mRate + block.leadMs);
              mLyrics.push_back({static_cast<int>(ms), mLines[static_cast<size_t>(block.dilg)]});
            }
            break;
          case SPcmBlock::kPlayEnd:
            // Every playing, including the last one of each dialogue, is followed by the
            // interval's silence.
            EncodeSilence(intervalFrames);
            break;
          // Counted only after the dialogue's PCM has been encoded, so GetExportedCount trails the
          // decoder by what is still in the queue.
          case SPcmBlock::kDilgDone: {
            std::lock_guard<std::mutex> guard(mLock);
            ++mExported;
            break;
          }
          case SPcmBlock::kEnd:
            break;
        }
      }
      // Cancel comes first so a decoder blocked in Push can return when the loop ended early.
      mQueue.Cancel();
      mDecThread.Stop();
    }
  }
  // Runs on every path, with or without a stream, so the file Start opened is closed here.
  Finish(mStream);
  mProvider->CloseFile();
  // mWorkerEnded is the last thing set, so Reap's join waits only for this function to return.
  std::lock_guard<std::mutex> guard(mLock);
  mWorkerEnded = true;
}

// Flushes the stream's last bytes and closes the file; only when nothing has failed does it write
// the info tag (or VBR header) and then the lyrics through the path. A later failure never
// replaces an earlier error, because Fail keeps the first.
void CExptMp3SnglMtrlV2::Finish(NmDll::NmLameEnc::HBeStream stream) {
  const std::string fn = Fn("encProc");
  auto& log = NmDbg::DbgLog();
  uint32_t bytes = 0;
  if (stream && !mWriteFailed) {
    const int rc = mLame->beDeinitStream(stream, mMp3Buf.data(), &bytes);
    if (rc == 0) {
      WriteMp3(bytes);
    } else {
      log.LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0, fn.c_str(), "beDeinitStream failed.\n");
      mWriteFailed = true;
      Fail(kExportErr_Encoder,
           Tr(QT_TRANSLATE_NOOP("CExptMp3SnglMtrlV2", "The MP3 encoder failed (code %1).")).arg(rc));
    }
  }
  // The file is closed before the tags, which are written through the path and not through this
  // handle.
  if (std::fclose(mFile) != 0 && !mWriteFailed) {
    const int err = errno;
    mWriteFailed = true;
    Fail(kExportErr_Write, WriteErrorText(mPath, err));
  }
  mFile = nullptr;
  if (mWriteFailed)
    log.LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0, fn.c_str(), "Cannot write the mp3 file.\n");
  // Without a stream there is nothing to close and no tag to write.
  if (!stream) return;
  mStream = nullptr;
  // After a failure the stream is closed without a tag and the incomplete file is left as it is.
  if (mWriteFailed) {
    mLame->beCloseStream(stream);
    return;
  }
  // The tag goes through the same path the file was created with.
  int rc = 0;
  // beWriteInfoTag may be absent, since Load accepts its lack; in that case beWriteVBRHeader is
  // used and the stream is closed here.
  if (mLame->beWriteInfoTag) {
    rc = mLame->beWriteInfoTag(stream, mPath8.constData());
  } else {
    rc = mLame->beWriteVBRHeader(stream, mPath8.constData());
    mLame->beCloseStream(stream);
  }
  if (rc != 0) {
    log.LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0, fn.c_str(), "Cannot write the info tag: %d\n", rc);
    Fail(kExportErr_Tag,
         Tr(QT_TRANSLATE_NOOP("CExptMp3SnglMtrlV2", "Cannot write the tag of the mp3 file:\n  %1"))
             .arg(mPath));
    return;
  }
  // Written after the info tag, with the material's name as title, even when mLyrics is empty.
  if (!WriteMp3Lyrics(mPath, mTitle, mLyrics)) {
    log.LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0, fn.c_str(), "Cannot write the mp3 tag.\n");
    Fail(kExportErr_Tag,
         Tr(QT_TRANSLATE_NOOP("CExptMp3SnglMtrlV2", "Cannot write the tag of the mp3 file:\n  %1"))
             .arg(mPath));
  }
}

// Loops because Read may return fewer bytes than asked and stops at the first result below 1, so
// the last chunk of a file may be partial; for example, reads of 1000 and 1304 bytes fill a
// 2304-byte chunk.
int CExptMp3SnglMtrlV2::ReadChunk() {
  int got = 0;
  while (got < mChunkBytes) {
    const int n = mProvider->Read(mPcmBuf.data() + got, mChunkBytes - got);
    if (n < 1) break;
    got += n;
  }
  return got > 0 ? got : 0;
}

// Converts into the block's own vector, so mPcmBuf can be refilled while the block waits in the
// queue.
bool CExptMp3SnglMtrlV2::PushPcm(int bytes) {
  SPcmBlock block;
  block.kind = SPcmBlock::kPcm;
  ConvertToS16Stereo(mPcmBuf.data(), bytes, mChannels, mBits, &block.pcm);
  return mQueue.Push(std::move(block));
}

// Walks the selection one item at a time: seek sets the read position and remainMs, every chunk
// adds to elapsed, and a playing ends once elapsed reaches remainMs. After the last playing, the
// next item either seeks or, for a join, extends remainMs and reads on. Any failed Push, which
// means a cancel, ends the walk.
void CExptMp3SnglMtrlV2::decProc() {
  const std::string fn = Fn("encProc");
  const char* f = fn.c_str();
  auto& log = NmDbg::DbgLog();
  auto mark = [this](SPcmBlock::EKind kind, int dilg, int leadMs = 0) {
    SPcmBlock block;
    block.kind = kind;
    block.dilg = dilg;
    block.leadMs = leadMs;
    return mQueue.Push(std::move(block));
  };
  // For 44100 Hz 16-bit stereo this is 44100 × 2 × 2 = 176400 bytes per second.
  const int64_t bytesPerSec = static_cast<int64_t>(mRate) * ((mBits + 7) / 8) * mChannels;
  const int playings = NmSetting::RepeatTimesOfIndex(mChoices.repeatIndx);
  // Only when this holds do kOper_Join items skip the seek; otherwise they are played like
  // kOper_Seek.
  const bool joins = NmPlayCtrl::ExportReadsJoinsOn(mChoices.repeatIndx, mChoices.intervalIndx);
  SExportItem item = mSelection.FirstItem();
  int playBeginMs = 0, remainMs = 0, played = 0, done = 0;
  int64_t elapsed = 0;
  auto seek = [&] {
    playBeginMs = item.beginMs;
    remainMs = item.endMs - item.beginMs;
    elapsed = 0;
    mProvider->SetPos(item.beginMs / 1000.0);
  };
  // With an empty selection no marks are pushed and kEnd follows at once, so the encoder writes no
  // audio frames.
  bool go = item.oper != kOper_End && mark(SPcmBlock::kDilgBegin, item.dilg);
  if (go) seek();
  while (go && !mDecThread.IsStopRequested()) {
    const int n = ReadChunk();
    if (n < 1) {
      // The audio ended inside the dialogue: what was read is its sound.
      go = mark(SPcmBlock::kPlayEnd, item.dilg) && mark(SPcmBlock::kDilgDone, item.dilg);
      break;
    }
    if (!PushPcm(n)) break;
    // elapsed grows by a whole chunk per read, even for a short read, so a playing ends at the
    // first chunk boundary at or past remainMs.
    elapsed += mChunkBytes;
    // At 176400 bytes per second with remainMs 1000, 76 chunks give 992 ms and go on, while 77
    // chunks give 1005 ms and end the playing.
    if (elapsed * 1000 / bytesPerSec < remainMs) continue;
    if (!mark(SPcmBlock::kPlayEnd, item.dilg)) break;
    // played counts the finished playings of the current item; another playing seeks back to the
    // dialogue's begin.
    if (++played < playings) {
      seek();
      continue;
    }
    if (!mark(SPcmBlock::kDilgDone, item.dilg)) break;
    ++done;
    const int prevEnd = item.endMs;
    item = mSelection.NextItem();
    log.LogFunc(NmDbg::kLvl_Fine, NmDbg::kCat_Export, 0, f, "Export dialogue No.%d %3d\n", item.dilg, done);
    if (item.oper == kOper_End) {
      log.LogFunc(NmDbg::kLvl_Info, NmDbg::kCat_Export, 0, f, "Mtrl end reached\n");
      break;
    }
    played = 0;
    // A joined dialogue is read on from the current position, and its mark carries the distance to
    // its begin: reading began at 10000 ms with 2016 ms elapsed, and a next begin of 12100 gives
    // leadMs 84.
    if (item.oper == kOper_Join && joins) {
      const int64_t readMs = playBeginMs + elapsed * 1000 / bytesPerSec;
      if (!mark(SPcmBlock::kDilgBegin, item.dilg, static_cast<int>(item.beginMs - readMs))) break;
      // remainMs and elapsed both count from the last seek, so adding the span from the previous
      // end to this end moves the stop point to this dialogue's end.
      remainMs += item.endMs - prevEnd;
      continue;
    }
    if (!mark(SPcmBlock::kDilgBegin, item.dilg)) break;
    seek();
  }
  // Pushed on every exit so the encoder's loop ends; after a cancel this Push fails, and the
  // encoder is already leaving.
  mark(SPcmBlock::kEnd, -1);
}

// Splits the values into calls of at most mChunkLimit values and writes each call's MP3 bytes at
// once; mFramesOut counts stereo frames (values / 2) for lyric timing. For example, 1152 values
// with a limit of 600 make calls of 600 and 552.
bool CExptMp3SnglMtrlV2::EncodeAndWrite(const int16_t* pcm, size_t values) {
  for (size_t at = 0; at < values && !mWriteFailed; at += mChunkLimit) {
    const uint32_t n = static_cast<uint32_t>(std::min<size_t>(mChunkLimit, values - at));
    uint32_t bytes = 0;
    if (const int rc = mLame->beEncodeChunk(mStream, n, pcm + at, mMp3Buf.data(), &bytes); rc != 0) {
      NmDbg::DbgLog().LogFunc(NmDbg::kLvl_Err, NmDbg::kCat_Export, 0, Fn("encProc").c_str(),
                              "beEncodeChunk failed.\n");
      mWriteFailed = true;
      Fail(kExportErr_Encoder,
           Tr(QT_TRANSLATE_NOOP("CExptMp3SnglMtrlV2", "The MP3 encoder failed (code %1).")).arg(rc));
      return false;
    }
    mFramesOut += n / 2;
    if (!WriteMp3(bytes)) return false;
  }
  return !mWriteFailed;
}

// Feeds zeros in steps of 576 frames, the last step shorter: 1000 frames become 576 + 424, which
// is 1152 then 848 values; zero or negative frames encode nothing.
bool CExptMp3SnglMtrlV2::EncodeSilence(int64_t frames) {
  const std::vector<int16_t> zeros(kChunkValues, 0);
  for (int64_t left = frames; left > 0; left -= kChunkFrames)
    if (!EncodeAndWrite(zeros.data(), static_cast<size_t>(std::min<int64_t>(left, kChunkFrames) * 2)))
      return false;
  return true;
}

// A call that produced no bytes writes nothing; errno is saved before Fail's other calls can
// change it.
bool CExptMp3SnglMtrlV2::WriteMp3(uint32_t bytes) {
  if (bytes > 0 && std::fwrite(mMp3Buf.data(), 1, bytes, mFile) != bytes) {
    const int err = errno;
    mWriteFailed = true;
    Fail(kExportErr_Write, WriteErrorText(mPath, err));
  }
  return !mWriteFailed;
}

}  // namespace NmSoundExportMp3
