#pragma once
// One rip of a DVD angle: walks the angle's cells pack by pack, writes the audio
// packs into the .vob and the subpicture units into the VobSub pair. Time stamps
// are made continuous: where a VOBU does not start where the one before ended
// (a cell from another VOB, a new clock), every later time moves by the jump.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "medialibs/tamrix/TxDvdTree.h"
#include "medialibs/tamrix/TxSpuAssembler.h"
#include "medialibs/tamrix/TxVobSubWriter.h"

struct dvd_reader_s;

namespace NmTamrix {

struct SRipSpec {
  int vts = 1;
  std::vector<SDvdCell> cells;
  struct SSubStream {
    int physicalId;
    std::string lang;
  };
  std::vector<SSubStream> subtitles;  // in the .idx's order
  uint32_t palette[16] = {};
  int width = 720;
  int height = 480;
};

class CRipJob {
 public:
  using FMessage = std::function<void(int kind, int value, const std::string& text)>;
  using FProgress = std::function<void(double fraction)>;

  CRipJob(const SRipSpec& spec, FMessage onMessage);
  CRipJob(const CRipJob&) = delete;
  CRipJob& operator=(const CRipJob&) = delete;
  ~CRipJob();

  // Creates basePath + ".vob", ".sub" and ".idx" as new files: 0, or
  // kDvdErrOpenAudioOut (the .vob) or kDvdErrSaveSubs (the pair) when one
  // cannot be created or a file of that name exists; none is left behind then
  // and no existing file is touched.
  int Open(const std::string& basePath);
  // Reads and processes the cells; ends early when stop is set (kDvdStopped).
  // Returns the code of the walk; Finish gives the final one.
  int Run(dvd_reader_s* dvd, const std::atomic<bool>& stop, const FProgress& onProgress);
  // One sector (changed in place when its times move): 0 or the code that ends the rip.
  int ProcessSector(uint8_t* sector);
  // Closes the files and writes the .idx; code is the walk's. Turns a success
  // into kDvdErrSaveSubs when the pair cannot be written, kDvdErrNoSubtitles when
  // no picture was found. When a write failed (a full disk) the three files
  // are half written and are removed.
  int Finish(int code);

  int SubtitleCount() const { return m_Writer.Count(); }

 private:
  int Skip(bool unreadable);
  void OnUnit(int language, const std::vector<uint8_t>& unit, int64_t pts);

  SRipSpec m_Spec;
  FMessage m_OnMessage;
  std::string m_Base;
  FILE* m_Vob = nullptr;
  bool m_VobFailed = false;
  CVobSubWriter m_Writer;
  std::vector<std::unique_ptr<CSpuAssembler>> m_Assemblers;  // per physical substream
  int m_LangOfPhysical[32];
  int64_t m_Offset = 0;
  int64_t m_LastVobuEnd = -1;
  int64_t m_FirstVobuStart = -1;
  int64_t m_MinAudioPts = -1;
  int m_BadRun = 0;
  int m_Unreadable = 0;
  int m_BadHeaders = 0;
  int m_BadUnits = 0;
};

}  // namespace NmTamrix
