/*
 * Converts the selected audio stream of a file to Ogg Vorbis on a worker thread. SetInputFile,
 * SetOutputFile and the setters prepare a CAudioSource and an output path; Start switches the
 * source to planar float output, opens a COggWriter and launches Run, which moves frames from the
 * source into the writer until end, error or a stop request. The stop flag, finished flag and
 * progress are atomics shared by Run and the caller's thread. Join, reached from Stop, Reset,
 * Start and the destructor, ends the thread and drops the writer.
 */
#include "medialibs/zendrof/CFFmpegConverter.h"

#include <unistd.h>

#include <algorithm>

#include "medialibs/zendrof/ZdAudioSource.h"
#include "medialibs/zendrof/ZdLog.h"
#include "medialibs/zendrof/ZdOggWriter.h"

namespace NmZendrof {

using namespace NmDll::NmFFmpeg;

CFFmpegConverter::CFFmpegConverter() = default;

// Joining here keeps the thread from outliving the object it reads.
CFFmpegConverter::~CFFmpegConverter() { Join(); }

void CFFmpegConverter::Join() {
  // Run checks the flag before each block, so the join waits for at most one more block.
  m_Stop = true;
  if (m_Thread.joinable()) m_Thread.join();
  m_Writer.reset();
}

void CFFmpegConverter::SetCallback(IFFmpegCallback* callback) {
  if (Running()) {
    Log(m_Callback, 4, "NmZendrof::CFFmpegConverter::SetCallback", "ignored while converting\n");
    return;
  }
  m_Callback = callback;
  if (m_Source) m_Source->SetCallback(callback);
}

void CFFmpegConverter::SetSampleRate(int rate) { m_Rate = std::max(rate, 0); }

void CFFmpegConverter::SetChannels(int channels) { m_Channels = std::clamp(channels, 0, 2); }

void CFFmpegConverter::SetQuality(double quality) { m_Quality = std::clamp(quality, -0.1, 1.0); }

void CFFmpegConverter::Reset() {
  Join();
  m_Source.reset();
  m_InPath.clear();
  m_OutPath.clear();
  m_SourceUsed = false;
  m_Finished = false;
  m_Progress = 0.0;
}

int CFFmpegConverter::SetInputFile(const char* path) {
  static const char* const kFunc = "NmZendrof::CFFmpegConverter::SetInputFile";
  if (Running()) return -1;
  m_Source.reset();
  m_InPath.clear();
  if (!path || !*path) return kFFmpegErrOpenInput;
  auto source = std::make_unique<CAudioSource>(m_Callback);
  int rc = source->Open(path);
  if (rc != 0) return rc;
  // Unlike the provider, a file without a decodable audio stream is refused here.
  const int first = source->FirstDecodable();
  if (first < 0) {
    Log(m_Callback, 4, kFunc, "no decodable audio stream in %s\n", path);
    return kFFmpegErrNoDecoder;
  }
  rc = source->SelectStream(first);
  if (rc != 0) return rc;
  m_Source = std::move(source);
  m_InPath = path;
  // A new source has not been read yet, so Start need not rewind it.
  m_SourceUsed = false;
  return 0;
}

int CFFmpegConverter::SetOutputFile(const char* path) {
  if (Running()) return -1;
  m_OutPath.clear();
  if (!path || !*path) return kFFmpegErrCreateFile;
  std::string folder(path);
  const size_t slash = folder.find_last_of('/');
  // The folder that must be writable: "/a/b.ogg" gives "/a", "/b.ogg" gives "/" because of the
  // max, and "b.ogg" gives ".".
  folder = slash == std::string::npos ? "." : folder.substr(0, std::max<size_t>(slash, 1));
  if (access(folder.c_str(), W_OK) != 0) {
    Log(m_Callback, 4, "NmZendrof::CFFmpegConverter::SetOutputFile", "cannot write into %s\n",
        folder.c_str());
    return kFFmpegErrCreateFile;
  }
  m_OutPath = path;
  return 0;
}

int CFFmpegConverter::SelectAudioStream(int index) {
  if (Running()) return -1;
  if (!m_Source) return kFFmpegErrNoInputStream;
  m_SourceUsed = false;
  return m_Source->SelectStream(index);
}

int CFFmpegConverter::Start() {
  static const char* const kFunc = "NmZendrof::CFFmpegConverter::Start";
  if (Running()) return -1;
  // A run that has finished but was never joined is joined here before a new thread can be
  // assigned.
  Join();
  if (!m_Source || !m_Source->HasStream()) return kFFmpegErrNoInputStream;
  if (m_OutPath.empty()) return kFFmpegErrCreateFile;
  int rc = m_Source->SetOutput(m_Rate, m_Channels, AV_SAMPLE_FMT_FLTP);
  // A second Start on the same source rewinds it, since the previous run read it to its end or its
  // stop point.
  if (rc == 0 && m_SourceUsed) rc = m_Source->Seek(0);
  if (rc != 0) return rc;
  m_SourceUsed = true;
  m_Writer = std::make_unique<COggWriter>(m_Callback);
  rc = m_Writer->Open(m_OutPath.c_str(), m_Source->OutRate(), m_Source->OutChannels(), m_Quality);
  if (rc != 0) {
    m_Writer.reset();
    return rc;
  }
  Log(m_Callback, 2, kFunc, "%s -> %s: %d Hz, %d channels, quality %.2f\n", m_InPath.c_str(),
      m_OutPath.c_str(), m_Source->OutRate(), m_Source->OutChannels(), m_Quality);
  m_Stop = false;
  m_Finished = false;
  m_Progress = 0.0;
  // Run reads source, writer and callback without a lock; SetCallback, SetInputFile, SetOutputFile
  // and SelectAudioStream refuse while Running, and Reset joins first.
  m_Thread = std::thread(&CFFmpegConverter::Run, this);
  return 0;
}

void CFFmpegConverter::Run() {
  // Duration is in output samples and is 0 when unknown; then no progress is reported until the
  // end.
  const int64_t duration = m_Source->Duration();
  const int frameSize = m_Writer->FrameSize();
  int64_t written = 0;
  double reported = -1.0;
  int code = 0;
  while (true) {
    if (m_Stop) {
      code = kFFmpegStopped;
      break;
    }
    const int n = m_Source->Read(m_Writer->Planes(), frameSize);
    if (n < 0) {
      code = n;
      break;
    }
    if (n == 0) break;
    code = m_Writer->Write(n);
    if (code != 0) break;
    written += n;
    if (duration > 0) {
      m_Progress = static_cast<double>(written) / static_cast<double>(duration);
      // Reports at most once per 0.2 percent of the duration, about 500 calls for a whole file.
      if (m_Progress - reported >= 0.002) {
        reported = m_Progress;
        if (m_Callback) m_Callback->Progress(reported);
      }
    }
  }
  // The writer is finished after a stop or error too, so partial output is closed; its own error
  // only counts when nothing failed before.
  const int rf = m_Writer->Finish();
  if (code == 0) code = rf;
  // Without a known duration a successful run reports 1.0 at the end.
  if (code == 0 && duration <= 0) m_Progress = 1.0;
  if (m_Callback && code == 0) m_Callback->Progress(m_Progress);
  Log(m_Callback, code == 0 || code == kFFmpegStopped ? 2 : 4, "NmZendrof::CFFmpegConverter::Run",
      "finished with 0x%X after %.3f s of audio\n", static_cast<unsigned>(code),
      static_cast<double>(written) / m_Source->OutRate());
  if (m_Callback) m_Callback->Finished(code);
  // Set after the Finished callback, so IsFinished turns true only once that callback has
  // returned.
  m_Finished = true;
}

void CFFmpegConverter::Stop() { Join(); }

double CFFmpegConverter::GetProgress() { return m_Progress; }

bool CFFmpegConverter::IsFinished() { return m_Finished; }

void CFFmpegConverter::Destroy() { delete this; }

}  // namespace NmZendrof
