#pragma once
// The waveform editors' pictures: the waveform of the strip rendered once per
// look (background grey, waveform colour), the dialogue overlay and the
// paragraph delimiters, composed column by column into the strip's pixels,
// and the marks painted over them. The waveform is computed only when B or S
// changes or the material is (re)opened; a change of selection only
// recomposes the columns and repaints the marks.
//
//   look      background        waveform
//   gap       160, 160, 160     54, 103, 51
//   dialogue  200, 200, 200     87, 166, 82
//   active    232, 232, 232     98, 186, 92
//
// Threads: event thread (they read the material). Ownership: the material is
// the caller's; each picture owns its waveform object and with it the audio
// provider.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "display/waveform/CAudioDrawWaveform.h"
#include "display/waveform/CDrawDilgAreas.h"
#include "display/waveform/CDrawDlmtMarks.h"

class QPainter;

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoModify;
}  // namespace NmMtrlInfo

namespace NmDisplayAudio::NmComm {
class CWavePeakJob;
}

namespace NmPlay::NmDrawAudio {

struct SDrawLook {
  uint32_t background;
  uint32_t waveform;
};
// The look's colours as 0xAARRGGBB.
SDrawLook LookColors(int look);

// What both dialogue pictures share: the waveform of the strip and one
// rendered picture per look.
class CDrawAudioBase {
 public:
  using ProviderFactory = NmDisplayAudio::NmComm::CAudioDrawWaveform::ProviderFactory;

  virtual ~CDrawAudioBase();
  // W x H; the pictures and hit lists are reallocated when the size changes.
  void SetSize(int width, int height);
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  // Opens the material's audio file (local 8-bit path): 0, or the provider's
  // code, or -1 without a sound library. With a peak folder the waveform is
  // read from the material's peak file there (built in the background when
  // missing or stale), else from the audio directly.
  int SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl, const QString& peakFolder = QString());
  virtual void CloseMtrl();
  // Computes the waveform for B and S and renders the looks.
  void ComputeWave(int beginMs, int scaleMs);
  int BeginMs() const { return m_BeginMs; }
  int ScaleMs() const { return m_ScaleMs; }
  SDrawStrip Strip() const { return {m_BeginMs, m_ScaleMs, m_Width}; }

  // The peaks under the strip: complete when every column's audio was read;
  // while the peak file is being built some may still be missing.
  bool WaveComplete() const;
  // The share of the material's peaks built, 0..100 (100 without a peak file).
  int PeakProgress() const;
  // Asks the builder for the chunks the strip still misses (first).
  void RequestMissing();
  // The chunks of the peak file built so far (changes as the builder works).
  int PeakChunksReady() const;
  // Whether the builder of the material's peaks is still at work.
  bool PeakBuilding() const;

  const NmDisplayAudio::NmComm::CAudioDrawWaveform& Wave() const { return *m_Wave; }
  const std::vector<uint32_t>& LookPicture(int look) const { return m_Looks[static_cast<size_t>(look)]; }

  // For tests: the provider of the audio (by default the sound library's).
  void SetProviderFactory(ProviderFactory factory);

 protected:
  explicit CDrawAudioBase(int lookCount);
  // Copies columns [first, end) of the look's picture into pixels (W x H).
  void CopyColumns(uint32_t* pixels, int look, int first, int end) const;

  NmMtrlInfo::IMtrlInfo* m_Mtrl = nullptr;
  NmMtrlInfo::IMtrlInfoFixed* m_Fixed = nullptr;
  int m_Width = -1;
  int m_Height = -1;
  int m_BeginMs = -1;
  int m_ScaleMs = 20;

 private:
  int m_LookCount;
  ProviderFactory m_Factory;
  std::unique_ptr<NmDisplayAudio::NmComm::CAudioDrawWaveform> m_Wave;
  std::shared_ptr<NmDisplayAudio::NmComm::CWavePeakJob> m_Peaks;
  std::vector<std::vector<uint32_t>> m_Looks;
};

// The paragraph editor's picture: the visible dialogues in the dialogue look,
// the rest in the gap look, with the dialogues' begin and end marks.
class CDrawAudioDilg : public CDrawAudioBase {
 public:
  CDrawAudioDilg();
  void CloseMtrl() override;
  // Finds the visible dialogues for the current B and S.
  void UpdateDilgs();
  void ComposeInto(uint32_t* pixels) const;
  void DrawMarks(QPainter& painter) const;
  const std::vector<SDrawDilgArea>& Dilgs() const { return m_Dilgs; }

 private:
  std::vector<SDrawDilgArea> m_Dilgs;
};

// The dialogue editor's picture: dialogue areas and the new selection, the
// active one in its own look, with hit lists per column.
class CDrawDilgAreaModiDilg : public CDrawAudioBase {
 public:
  CDrawDilgAreaModiDilg();
  void CloseMtrl() override;
  void UpdateAreas(const CDrawDilgAreas::SActive& active);
  void ComposeInto(uint32_t* pixels) const;
  void DrawMarks(QPainter& painter) const;
  SDrawAreaHit HitTest(int x) const { return m_Areas.HitTest(x); }
  const CDrawDilgAreas& Areas() const { return m_Areas; }

 private:
  CDrawDilgAreas m_Areas;
};

// The paragraph delimiters of either editor.
class CDrawAudioPrgpDlmt {
 public:
  void SetSize(int width, int height);
  void SetMtrl(NmMtrlInfo::IMtrlInfo* mtrl);
  void CloseMtrl();
  void CalcDlmts(int beginMs, int scaleMs, const CDrawDlmtMarks::SActive& active = CDrawDlmtMarks::SActive());
  void DrawMarks(QPainter& painter) const;
  SDrawDlmtHit HitTest(int x) const { return m_Marks.HitTest(x); }
  const std::vector<SDrawDlmtMark>& Marks() const { return m_Marks.Marks(); }

 private:
  NmMtrlInfo::IMtrlInfoFixed* m_Fixed = nullptr;
  NmMtrlInfo::IMtrlInfoModify* m_Modify = nullptr;
  int m_Width = -1;
  int m_Height = -1;
  CDrawDlmtMarks m_Marks;
};

}  // namespace NmPlay::NmDrawAudio
