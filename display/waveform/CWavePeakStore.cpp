/*
 * Builds, queries and stores millisecond peaks of whole audio files. CWavePeakStore fills its
 * cells chunk by chunk, publishing each chunk once through a release store that readers check with
 * acquire, and converts the cells to and from checksummed peak-file bytes. CWavePeakJob loads a
 * matching peak file in its constructor. Otherwise it starts a thread whose Run decodes chunks in
 * NextChunk's order (requests first) through DecodeChunk into SetChunk, and writes the file once
 * every chunk is set. A registry of weak pointers lets editors share one live job per file.
 */
#include "display/waveform/CWavePeakStore.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

#include "display/waveform/CWaveFrames.h"
#include "foundation/base/AppFolders.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/fileio/AtomicFile.h"
#include "medialibs/include/AudioObjectsIntf.h"

namespace NmDisplayAudio::NmComm {

namespace {

constexpr char kMagic[8] = {'V', 'P', 'P', 'E', 'A', 'K', 'S', '\n'};
constexpr uint32_t kVersion = 1;

// A checksum of whole 8-byte words and the tail, fast enough for tens of
// megabytes at every open.
uint64_t Checksum(const char* data, size_t size) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, data + i, 8);
    h = (h ^ w) * 0x100000001B3ull;
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ static_cast<uint8_t>(data[i])) * 0x100000001B3ull;
  return h;
}

template <typename T>
void Put(QByteArray& out, T v) {
  // Appends v's raw bytes in the machine's byte order; Get reads them back the same way.
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads T at pos when it fits.
template <typename T>
bool Get(const QByteArray& in, qsizetype& pos, T& v) {
  if (pos < 0 || in.size() - pos < static_cast<qsizetype>(sizeof v)) return false;
  std::memcpy(&v, in.constData() + pos, sizeof v);
  pos += sizeof v;
  return true;
}

void Log(int level, const char* func, const char* fmt, const QString& text) {
  NmDbg::DbgLog().LogFunc(level, NmDbg::kCat_WaveEdit, 0, func, fmt, text.toLocal8Bit().constData());
}

}  // namespace

// A missing path, or a path that names a directory, keeps size and mtime at -1.
SWavePeakKey SWavePeakKey::OfFile(const QString& path) {
  SWavePeakKey key;
  const QFileInfo info(path);
  key.path = info.absoluteFilePath();
  if (info.exists() && info.isFile()) {
    key.size = info.size();
    key.mtimeMs = info.lastModified().toMSecsSinceEpoch();
  }
  return key;
}

CWavePeakStore::CWavePeakStore(const SWavePeakFormat& format) : m_Format(format) {
  m_Format.channels = std::max(1, m_Format.channels);
  m_Format.totalFrames = std::max<int64_t>(0, m_Format.totalFrames);
  const int64_t chunkFrames = ChunkFrames();
  // Below 1000 Hz a millisecond may hold no frame: such audio gets no peaks.
  if (chunkFrames > 0 && m_Format.rate >= 1000) {
    // Chunks round up: 10 s at 44100 Hz is 441000 frames over 176400-frame chunks, which gives 3
    // chunks, the last holding 2 s.
    m_ChunkCount = static_cast<int>((m_Format.totalFrames + chunkFrames - 1) / chunkFrames);
    m_CellsPerChunk = kChunkSeconds * 1000 / kCellMs;
  }
  m_Cells.resize(static_cast<size_t>(m_ChunkCount) * m_CellsPerChunk);
  m_ChunkCells.assign(static_cast<size_t>(m_ChunkCount), 0);
  m_Ready.reset(new std::atomic<bool>[static_cast<size_t>(std::max(1, m_ChunkCount))]);
  for (int i = 0; i < m_ChunkCount; ++i) m_Ready[static_cast<size_t>(i)].store(false);
}

int64_t CWavePeakStore::CellOf(int64_t f) const {
  if (m_Format.rate <= 0) return 0;
  // The estimate can be one cell off because CellStart truncates, and the loops settle it. At
  // 44100 Hz cells start at frames 0, 44, 88 and 132, so frame 44 gives estimate 0, and the second
  // loop moves it to cell 1.
  int64_t m = f * 1000 / m_Format.rate;
  while (m > 0 && CellStart(m) > f) --m;
  while (CellStart(m + 1) <= f) ++m;
  return m;
}

int64_t CWavePeakStore::NearestCellBound(int64_t f) const {
  const int64_t m = CellOf(f);
  // At 44100 Hz frame 65 lies in cell 1 (frames 44 to 87) with distances 21 and 23, which gives 1;
  // frame 67 has distances 23 and 21, which gives 2.
  return f - CellStart(m) > CellStart(m + 1) - f ? m + 1 : m;
}

bool CWavePeakStore::ChunkReady(int chunk) const {
  // The acquire load pairs with SetChunk's release store, so a caller that sees true also sees
  // that chunk's cells and cell count.
  return chunk >= 0 && chunk < m_ChunkCount &&
         m_Ready[static_cast<size_t>(chunk)].load(std::memory_order_acquire);
}

void CWavePeakStore::SetChunk(int chunk, const std::vector<SPeak>& cells) {
  // A chunk already published is never rewritten, since the event thread may be reading it without
  // a lock.
  if (chunk < 0 || chunk >= m_ChunkCount || ChunkReady(chunk)) return;
  const size_t n = std::min(cells.size(), static_cast<size_t>(m_CellsPerChunk));
  std::copy(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(n),
            m_Cells.begin() + static_cast<std::ptrdiff_t>(chunk) * m_CellsPerChunk);
  m_ChunkCells[static_cast<size_t>(chunk)] = static_cast<int>(n);
  m_Ready[static_cast<size_t>(chunk)].store(true, std::memory_order_release);
  m_ReadyCount.fetch_add(1, std::memory_order_acq_rel);
}

bool CWavePeakStore::Peaks(int64_t firstFrame, int64_t endFrame, int& minimum, int& maximum, bool* missing,
                           int* missingChunk) const {
  if (m_Format.rate <= 0 || firstFrame < 0 || endFrame <= firstFrame || firstFrame >= m_Format.totalFrames)
    return false;
  // The bounds go to the nearest cell bounds; a bound one frame before a
  // cell bound takes in the last frame of the cell before, or leaves out the
  // last frame of the cell it ends.
  const int64_t firstCell = NearestCellBound(firstFrame);
  const int64_t endCell = std::max(firstCell + 1, NearestCellBound(endFrame));
  // At 44100 Hz, frames [43, 87) go to cells [1, 2). Frame 43 lies one before CellStart(1) = 44,
  // so cell 0's last sample is added. Frame 87 lies one before CellStart(2) = 88, so cell 1's last
  // sample is left out. This leaves exactly frames 43 to 86.
  const bool lastOfBefore = firstCell > 0 && CellStart(firstCell) - firstFrame == 1;
  const bool dropLast = CellStart(endCell) - endFrame == 1 && endCell - firstCell >= 1;
  bool any = false;
  const auto fold = [&](int lo, int hi) {
    // A cell of one frame has min above max, so only its last sample counts.
    if (lo > hi) return;
    minimum = any ? std::min(minimum, lo) : lo;
    maximum = any ? std::max(maximum, hi) : hi;
    any = true;
  };
  for (int64_t cell = lastOfBefore ? firstCell - 1 : firstCell; cell < endCell;) {
    const int chunk = static_cast<int>(cell / m_CellsPerChunk);
    if (chunk >= m_ChunkCount) break;
    const int64_t chunkFirst = int64_t{chunk} * m_CellsPerChunk;
    const int64_t chunkEnd = std::min(endCell, chunkFirst + m_CellsPerChunk);
    // A chunk not yet built is skipped whole, and only the first missing chunk is reported, so the
    // caller can Request that one.
    if (!ChunkReady(chunk)) {
      if (missing && !*missing && missingChunk) *missingChunk = chunk;
      if (missing) *missing = true;
      cell = chunkEnd;
      continue;
    }
    const int cells = m_ChunkCells[static_cast<size_t>(chunk)];
    const SPeak* base = m_Cells.data() + static_cast<size_t>(chunkFirst);
    for (; cell < chunkEnd; ++cell) {
      const int64_t c = cell - chunkFirst;
      if (c >= cells) return any || (missing && *missing);  // the end of what could be decoded
      const SPeak& p = base[c];
      // A cell before firstCell is visited only for lastOfBefore and gives just its last sample.
      if (cell < firstCell) {
        fold(p.last, p.last);
      } else {
        fold(p.min, p.max);
        // The final cell's last sample is skipped when dropLast holds, since that frame is
        // endFrame itself.
        if (!(dropLast && cell == endCell - 1)) fold(p.last, p.last);
      }
    }
  }
  // True also when only missing chunks were met, so the caller sees the gap through *missing
  // rather than as the end of the audio.
  return any || (missing && *missing);
}

QByteArray CWavePeakStore::Serialize(const SWavePeakKey& key) const {
  QByteArray out;
  const QByteArray path = key.path.toUtf8();
  out.reserve(static_cast<qsizetype>(128 + path.size() + m_ChunkCells.size() * 4 + m_Cells.size() * 4));
  out.append(kMagic, sizeof kMagic);
  Put<uint32_t>(out, kVersion);
  Put<uint32_t>(out, static_cast<uint32_t>(path.size()));
  out.append(path);
  Put<int64_t>(out, key.size);
  Put<int64_t>(out, key.mtimeMs);
  Put<int32_t>(out, m_Format.rate);
  Put<int32_t>(out, m_Format.channels);
  Put<int32_t>(out, m_Format.bytesPerSample);
  Put<int64_t>(out, m_Format.totalFrames);
  Put<int32_t>(out, kCellMs);
  Put<int32_t>(out, kChunkSeconds);
  Put<int32_t>(out, m_ChunkCount);
  for (int n : m_ChunkCells) Put<int32_t>(out, n);
  out.append(reinterpret_cast<const char*>(m_Cells.data()),
             static_cast<qsizetype>(m_Cells.size() * sizeof(SPeak)));
  Put<uint64_t>(out, Checksum(out.constData(), static_cast<size_t>(out.size())));
  return out;
}

std::unique_ptr<CWavePeakStore> CWavePeakStore::Deserialize(const QByteArray& bytes,
                                                            const SWavePeakKey& key) {
  if (bytes.size() < static_cast<qsizetype>(sizeof kMagic + 8)) return nullptr;
  const qsizetype body = bytes.size() - 8;
  uint64_t sum = 0;
  std::memcpy(&sum, bytes.constData() + body, 8);
  if (std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0) return nullptr;
  qsizetype pos = sizeof kMagic;
  uint32_t version = 0, pathSize = 0;
  if (!Get(bytes, pos, version) || version != kVersion || !Get(bytes, pos, pathSize)) return nullptr;
  if (pathSize > static_cast<uint32_t>(body - pos)) return nullptr;
  const QByteArray path = bytes.mid(pos, pathSize);
  pos += pathSize;
  SWavePeakKey stored;
  stored.path = QString::fromUtf8(path);
  SWavePeakFormat f;
  int32_t rate = 0, channels = 0, bps = 0, cellFrames = 0, chunkSeconds = 0, chunkCount = 0;
  if (!Get(bytes, pos, stored.size) || !Get(bytes, pos, stored.mtimeMs) || !Get(bytes, pos, rate) ||
      !Get(bytes, pos, channels) || !Get(bytes, pos, bps) || !Get(bytes, pos, f.totalFrames) ||
      !Get(bytes, pos, cellFrames) || !Get(bytes, pos, chunkSeconds) || !Get(bytes, pos, chunkCount))
    return nullptr;
  // A file written for another audio path, size or modification time, with other cell or chunk
  // sizes, or with an implausible format, is rejected.
  if (!(stored == key) || cellFrames != kCellMs || chunkSeconds != kChunkSeconds || rate <= 0 ||
      rate > 1000000 || channels <= 0 || channels > 64 || (bps != 1 && bps != 2) || f.totalFrames < 0)
    return nullptr;
  f.rate = rate;
  f.channels = channels;
  f.bytesPerSample = bps;
  // A fresh store built from the stored format recomputes the chunk and cell counts, which the
  // stored count and the byte length must match.
  auto store = std::make_unique<CWavePeakStore>(f);
  if (chunkCount != store->m_ChunkCount) return nullptr;
  const qsizetype need =
      static_cast<qsizetype>(store->m_ChunkCells.size() * 4 + store->m_Cells.size() * sizeof(SPeak));
  if (body - pos != need) return nullptr;
  if (Checksum(bytes.constData(), static_cast<size_t>(body)) != sum) return nullptr;
  for (int& n : store->m_ChunkCells) {
    int32_t v = 0;
    Get(bytes, pos, v);
    // A count above a chunk's cells would let Peaks read cells of the next chunk.
    if (v < 0 || v > store->m_CellsPerChunk) return nullptr;
    n = v;
  }
  std::memcpy(store->m_Cells.data(), bytes.constData() + pos, store->m_Cells.size() * sizeof(SPeak));
  // A loaded store is complete: every chunk is marked ready, including those cut short by an early
  // end of the audio.
  for (int i = 0; i < store->m_ChunkCount; ++i) store->m_Ready[static_cast<size_t>(i)].store(true);
  store->m_ReadyCount.store(store->m_ChunkCount);
  return store;
}

// The jobs alive, by peak file (event thread only).
static std::map<QString, std::weak_ptr<CWavePeakJob>>& Jobs() {
  // Keyed by peak-file path, or by absolute audio path when there is no peak folder; weak pointers
  // let a job die with its last editor.
  static std::map<QString, std::weak_ptr<CWavePeakJob>> jobs;
  return jobs;
}

QString CWavePeakJob::PeakFilePath(const QString& folder, const QString& audioPath) {
  // The name is the hex SHA-1 of the absolute audio path, so different relative paths to one file
  // share a peak file; folder must end with a separator.
  const QByteArray id =
      QCryptographicHash::hash(QFileInfo(audioPath).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1)
          .toHex();
  return folder + QString::fromLatin1(id) + ".peaks";
}

std::shared_ptr<CWavePeakJob> CWavePeakJob::Acquire(const QByteArray& path8, const SWavePeakFormat& format,
                                                    const QString& folder, ProviderFactory factory) {
  const QString audioPath = QFile::decodeName(path8);
  // An empty folder gives no peak file, so the job neither loads nor saves and builds in memory
  // only.
  const QString filePath = folder.isEmpty() ? QString() : PeakFilePath(folder, audioPath);
  const QString id = filePath.isEmpty() ? QFileInfo(audioPath).absoluteFilePath() : filePath;
  auto& jobs = Jobs();
  for (auto it = jobs.begin(); it != jobs.end();) it = it->second.expired() ? jobs.erase(it) : std::next(it);
  if (auto it = jobs.find(id); it != jobs.end()) {
    // A job is shared only while the audio file's current size and modification time match the
    // job's key and the format agrees; total frames are not compared.
    auto job = it->second.lock();
    // The same file as it is now, in the same format: share it.
    if (job && job->m_Key == SWavePeakKey::OfFile(audioPath) && job->m_Store->Format().rate == format.rate &&
        job->m_Store->Format().channels == std::max(1, format.channels) &&
        job->m_Store->Format().bytesPerSample == format.bytesPerSample)
      return job;
  }
  std::shared_ptr<CWavePeakJob> job(new CWavePeakJob(path8, format, filePath));
  if (!job->m_Loaded) job->Start(std::move(factory));
  jobs[id] = job;
  return job;
}

CWavePeakJob::CWavePeakJob(const QByteArray& path8, const SWavePeakFormat& format, const QString& filePath)
    : m_Path8(path8), m_Key(SWavePeakKey::OfFile(QFile::decodeName(path8))), m_FilePath(filePath) {
  if (!m_FilePath.isEmpty() && m_Key.size >= 0) {
    QFile file(m_FilePath);
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = file.readAll();
      file.close();
      auto stored = CWavePeakStore::Deserialize(bytes, m_Key);
      const auto& f = stored ? stored->Format() : format;
      // Besides Deserialize's own checks, the stored format must match the one the provider
      // reports, length included, or the file counts as stale.
      if (stored && f.rate == format.rate && f.channels == std::max(1, format.channels) &&
          f.bytesPerSample == format.bytesPerSample && f.totalFrames == format.totalFrames) {
        m_Store = std::move(stored);
        m_Loaded = true;
        m_Done = true;
        m_Saved = true;
        return;
      }
      Log(3, "NmDisplayAudio::NmComm::CWavePeakJob::CWavePeakJob", "peak file %s is stale or damaged\n",
          m_FilePath);
    }
  }
  m_Store = std::make_unique<CWavePeakStore>(format);
}

CWavePeakJob::~CWavePeakJob() {
  {
    // m_Stop is set under the lock that NextChunk reads it with, so the builder stops at its next
    // NextChunk, after finishing any chunk it is decoding.
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Stop = true;
  }
  m_Wake.notify_all();
  // Joining here keeps m_Store alive until the builder, which uses this, has returned.
  if (m_Thread.joinable()) m_Thread.join();
}

void CWavePeakJob::Start(ProviderFactory factory) {
  NmDll::NmAudioDll::IAudioProvider* provider = factory ? factory() : nullptr;
  if (!provider) {
    m_Done = true;
    return;
  }
  m_Thread = std::thread([this, provider] { Run(provider); });
}

int CWavePeakJob::Progress() const {
  const int count = m_Store->ChunkCount();
  // Whole percent rounded down: 3 of 7 chunks gives 42; audio with no chunks reports 100.
  return count == 0 ? 100 : static_cast<int>(int64_t{m_Store->ReadyChunks()} * 100 / count);
}

void CWavePeakJob::Request(int chunk) {
  if (m_Done || m_Store->ChunkReady(chunk)) return;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    if (std::find(m_Requests.begin(), m_Requests.end(), chunk) == m_Requests.end())
      m_Requests.push_back(chunk);
  }
  m_Wake.notify_all();
}

bool CWavePeakJob::WaitDone() {
  if (m_Thread.joinable()) m_Thread.join();
  return m_Store->Complete();
}

// The next chunk to decode: an asked one first, else the next one in order
// from sequential; -1 when all are built or the job stops.
int CWavePeakJob::NextChunk(int sequential) {
  std::lock_guard<std::mutex> lock(m_Lock);
  if (m_Stop) return -1;
  while (!m_Requests.empty()) {
    const int chunk = m_Requests.front();
    m_Requests.erase(m_Requests.begin());
    if (!m_Store->ChunkReady(chunk)) return chunk;
  }
  for (int c = sequential; c < m_Store->ChunkCount(); ++c)
    if (!m_Store->ChunkReady(c)) return c;
  for (int c = 0; c < sequential && c < m_Store->ChunkCount(); ++c)
    if (!m_Store->ChunkReady(c)) return c;
  return -1;
}

bool CWavePeakJob::DecodeChunk(NmDll::NmAudioDll::IAudioProvider& provider, int chunk, bool seek) {
  const SWavePeakFormat& f = m_Store->Format();
  const int frameBytes = f.bytesPerSample * f.channels;
  const int64_t chunkFrames = m_Store->ChunkFrames();
  // The seek is skipped when the decoder already stands at this chunk's start after decoding the
  // previous chunk.
  if (seek) provider.SetPos(static_cast<double>(int64_t{chunk} * CWavePeakStore::kChunkSeconds));
  CWaveFrameReader reader;
  reader.Begin(frameBytes, static_cast<size_t>(frameBytes) * 4096);
  std::vector<CWavePeakStore::SPeak> cells;
  cells.reserve(static_cast<size_t>(m_Store->CellsPerChunk()));
  const int64_t chunkStart = int64_t{chunk} * chunkFrames;
  const int64_t firstCell = int64_t{chunk} * m_Store->CellsPerChunk();
  int64_t frame = 0;  // frames of the chunk taken in
  int64_t cell = 0;   // of the chunk
  // Frames count from the chunk's start: for chunk 1 at 44100 Hz, chunkStart is 176400 and
  // CellStart(4001) = 176444, so the first cell ends at frame 44.
  int64_t cellEnd = m_Store->CellStart(firstCell + 1) - chunkStart;
  bool ended = false;
  while (frame < chunkFrames) {
    const int frames = reader.Read(provider, chunkFrames - frame);
    if (frames < 0) {
      ended = true;
      break;
    }
    // The frames go to their cells in runs that end at a cell's end; a
    // cell's last frame is kept apart.
    for (int k = 0; k < frames;) {
      while (frame >= cellEnd) cellEnd = m_Store->CellStart(firstCell + ++cell + 1) - chunkStart;
      const int run = static_cast<int>(std::min<int64_t>(frames - k, cellEnd - frame));
      // A new cell starts with min above max, the empty state that Peaks' fold skips.
      if (cell == static_cast<int64_t>(cells.size())) cells.push_back({INT16_MAX, INT16_MIN, 0});
      CWavePeakStore::SPeak& peak = cells.back();
      const char* data = reader.Data() + static_cast<size_t>(k) * frameBytes;
      const bool endsCell = frame + run == cellEnd;
      int lo = peak.min, hi = peak.max;
      // When the run ends the cell, its final frame is left out of min and max and stored alone as
      // last, which lets Peaks include or drop it.
      FoldFirstChannel(data, endsCell ? run - 1 : run, f.bytesPerSample, f.channels, lo, hi);
      peak.min = static_cast<int16_t>(lo);
      peak.max = static_cast<int16_t>(hi);
      if (endsCell) {
        int s = INT16_MAX, unused = INT16_MIN;
        FoldFirstChannel(data + static_cast<size_t>(run - 1) * frameBytes, 1, f.bytesPerSample, f.channels, s,
                         unused);
        peak.last = static_cast<int16_t>(s);
      }
      k += run;
      frame += run;
    }
  }
  // A cell the audio ends in: its frames so far count whole.
  if (!cells.empty() && frame < cellEnd && cells.back().min <= cells.back().max) {
    // Here the last frame read is not known to be the cell's last, so last takes max, which adds
    // nothing outside the cell's range.
    cells.back().last = cells.back().max;
  }
  m_Store->SetChunk(chunk, cells);
  // False when the provider gave out before a whole chunk's frames, which also happens in the last
  // chunk because it is shorter than chunkFrames.
  return !ended;
}

void CWavePeakJob::Run(NmDll::NmAudioDll::IAudioProvider* provider) {
  provider->Init();
  const bool open = provider->OpenFile(m_Path8.constData()) == 0;
  int expected = 0;  // the chunk that follows the decoder's position
  bool failed = !open;
  while (open) {
    const int chunk = NextChunk(expected);
    if (chunk < 0) break;
    if (DecodeChunk(*provider, chunk, chunk != expected)) {
      expected = chunk + 1;
    } else {
      // The audio ended early (short or undecodable): the chunks after it
      // stay empty; those before it are still decoded.
      for (int c = chunk + 1; c < m_Store->ChunkCount(); ++c) m_Store->SetChunk(c, {});
      expected = -1;
    }
  }
  if (open) provider->CloseFile();
  provider->Uninit();
  provider->Release(1);
  // The peak file is written only for a complete store of an existing audio file, and only when
  // its folder exists or can be created.
  if (!failed && m_Store->Complete() && !m_FilePath.isEmpty() && m_Key.size >= 0 &&
      NmApp::CheckCreateDir(QFileInfo(m_FilePath).absolutePath())) {
    // The audio file must not have changed while it was read.
    if (SWavePeakKey::OfFile(m_Key.path) == m_Key &&
        NmFileIo::WriteFileAtomic(m_FilePath, m_Store->Serialize(m_Key)))
      m_Saved = true;
    else
      Log(4, "NmDisplayAudio::NmComm::CWavePeakJob::Run", "cannot write peak file %s\n", m_FilePath);
  }
  // m_Done is set last, after m_Saved, so a caller that sees Done() true also sees the final
  // Saved().
  m_Done = true;
}

}  // namespace NmDisplayAudio::NmComm
