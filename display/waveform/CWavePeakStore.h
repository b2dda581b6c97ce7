#pragma once
// The waveform peaks of a whole audio file, kept between runs: the first
// channel's minimum and maximum of every millisecond's frames (cell m holds
// frames trunc(m rate / 1000) up to trunc((m + 1) rate / 1000)), decoded in
// chunks of 4 seconds (whose seeks are exact), built once in the background
// and stored in a peak file per audio file. The file is keyed by the audio
// file's path, size and modification time; a file whose key, format or
// checksum does not match is rebuilt, never trusted. Files are written whole
// and atomically.
//
// A column read from the peaks spans the cells between the cell bounds
// nearest to its first and its end frame. Since B and S are whole
// milliseconds, a column's bounds either fall on cell bounds (whenever
// B x rate / 1000 and S x rate / 1000 are whole frames) or lie one frame
// before one; a cell keeps its last frame apart, so both give the direct
// read's peaks exactly. Other bounds are taken to the nearest cell bound.
//
// Threads: CWavePeakStore is written by its builder's thread and read by the
// event thread (each chunk is published once, whole). CWavePeakJob and the
// registry run on the event thread; the builder thread only decodes.
// Ownership: jobs are shared by the editors showing the same audio file; the
// last one to let go stops the builder.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace NmDll::NmAudioDll {
class IAudioProvider;
}

namespace NmDisplayAudio::NmComm {

struct SWavePeakFormat {
  int rate = 0;
  int channels = 1;
  int bytesPerSample = 2;
  int64_t totalFrames = 0;
};

// The audio file a peak file belongs to.
struct SWavePeakKey {
  QString path;  // absolute
  qint64 size = -1;
  qint64 mtimeMs = -1;
  // The key of the file as it is now; size -1 when it does not exist.
  static SWavePeakKey OfFile(const QString& path);
  bool operator==(const SWavePeakKey& o) const {
    return path == o.path && size == o.size && mtimeMs == o.mtimeMs;
  }
};

class CWavePeakStore {
 public:
  static constexpr int kCellMs = 1;
  static constexpr int kChunkSeconds = 4;
  // A cell: the minimum and maximum of its frames but the last (min > max
  // when it has one frame), and its last frame's sample.
  struct SPeak {
    int16_t min, max, last;
  };

  explicit CWavePeakStore(const SWavePeakFormat& format);

  const SWavePeakFormat& Format() const { return m_Format; }
  int64_t ChunkFrames() const { return int64_t{m_Format.rate} * kChunkSeconds; }
  int ChunkCount() const { return m_ChunkCount; }
  int CellsPerChunk() const { return m_CellsPerChunk; }
  bool ChunkReady(int chunk) const;
  int ReadyChunks() const { return m_ReadyCount.load(std::memory_order_acquire); }
  bool Complete() const { return ReadyChunks() == m_ChunkCount; }
  // The first frame of cell m (m in ms from the start).
  int64_t CellStart(int64_t m) const { return m * m_Format.rate / 1000; }
  // The cell that holds frame f.
  int64_t CellOf(int64_t f) const;
  // The cell whose first frame lies nearest to frame f (the later on a tie).
  int64_t NearestCellBound(int64_t f) const;

  // Builder: the chunk's cells (fewer than a full chunk's where the audio
  // ends), published at once; a chunk is set once.
  void SetChunk(int chunk, const std::vector<SPeak>& cells);

  // Minimum and maximum of the first channel over frames [first, end), exact
  // when each bound lies on a cell bound or one frame before it, else from
  // the cells between the nearest cell bounds. False when first lies at or beyond the end of the
  // audio; *missing set when a chunk on the way is not built yet (its frames
  // are left out), with the first such chunk in *missingChunk.
  bool Peaks(int64_t firstFrame, int64_t endFrame, int& minimum, int& maximum, bool* missing,
             int* missingChunk) const;

  // The peak file: a header (magic, version, key, format, cell and chunk
  // sizes), every chunk's cell count, the cells, and a checksum of it all.
  QByteArray Serialize(const SWavePeakKey& key) const;
  // A complete store from a peak file's bytes, or null when they do not
  // belong to key or are damaged.
  static std::unique_ptr<CWavePeakStore> Deserialize(const QByteArray& bytes, const SWavePeakKey& key);

 private:
  SWavePeakFormat m_Format;
  int m_ChunkCount = 0;
  int m_CellsPerChunk = 0;
  std::vector<SPeak> m_Cells;     // m_CellsPerChunk per chunk
  std::vector<int> m_ChunkCells;  // cells set per chunk
  std::unique_ptr<std::atomic<bool>[]> m_Ready;
  std::atomic<int> m_ReadyCount{0};
};

// The peaks of one audio file for the editors showing it: loaded from the
// peak file when that is valid, else built by a thread that decodes the file
// from its start (chunks asked for by a strip first) and writes the peak file
// when it is complete.
class CWavePeakJob {
 public:
  using ProviderFactory = std::function<NmDll::NmAudioDll::IAudioProvider*()>;

  // The job of the audio file (local 8-bit path) for a strip whose provider
  // has it open with this format: shared while any editor holds it. folder:
  // where peak files live (ends with a separator; created when missing).
  static std::shared_ptr<CWavePeakJob> Acquire(const QByteArray& path8, const SWavePeakFormat& format,
                                               const QString& folder, ProviderFactory factory);
  // The peak file of an audio file in folder.
  static QString PeakFilePath(const QString& folder, const QString& audioPath);

  ~CWavePeakJob();
  CWavePeakJob(const CWavePeakJob&) = delete;
  CWavePeakJob& operator=(const CWavePeakJob&) = delete;

  const CWavePeakStore& Store() const { return *m_Store; }
  // True when the peaks came from a valid peak file.
  bool Loaded() const { return m_Loaded; }
  // 0..100.
  int Progress() const;
  // Asks the builder to decode this chunk next.
  void Request(int chunk);
  // Waits until the builder has finished (tests and benchmarks); true when
  // the store is complete.
  bool WaitDone();
  // True once the builder has stopped (the store complete, or the audio
  // could not be opened).
  bool Done() const { return m_Done.load(); }
  // True once the builder wrote the peak file.
  bool Saved() const { return m_Saved.load(); }

 private:
  CWavePeakJob(const QByteArray& path8, const SWavePeakFormat& format, const QString& filePath);
  void Start(ProviderFactory factory);
  void Run(NmDll::NmAudioDll::IAudioProvider* provider);
  int NextChunk(int sequential);
  bool DecodeChunk(NmDll::NmAudioDll::IAudioProvider& provider, int chunk, bool seek);

  QByteArray m_Path8;
  SWavePeakKey m_Key;
  QString m_FilePath;
  std::unique_ptr<CWavePeakStore> m_Store;
  bool m_Loaded = false;
  std::thread m_Thread;
  std::mutex m_Lock;  // m_Requests, m_Stop
  std::condition_variable m_Wake;
  std::vector<int> m_Requests;
  bool m_Stop = false;
  std::atomic<bool> m_Done{false};
  std::atomic<bool> m_Saved{false};
};

}  // namespace NmDisplayAudio::NmComm
