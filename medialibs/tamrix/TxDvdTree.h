#pragma once
// The disc's structure as read from its IFO files, held as the nodes of the
// title-set tree the ripper hands out: title sets, their program chains, the
// chains' angles (the cells each plays) and streams.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "medialibs/include/VobSubDllIntf.h"

struct dvd_reader_s;

namespace NmTamrix {

struct SDvdCell {
  uint32_t first = 0;  // sectors within the title set's VOBs, inclusive
  uint32_t last = 0;
};

class CDvdStream final : public NmDll::NmVobSubDll::IDVDStream {
 public:
  int GetKind() override { return kind; }
  const char* GetName() override { return name.c_str(); }

  int kind = 0;
  std::string name;
  std::string lang;    // two-letter code, "" when the disc names none
  int physicalId = 0;  // subtitles: the substream index in the VOBs
};

class CDvdStreamList final : public NmDll::NmVobSubDll::IDVDStreamList {
 public:
  int GetCount() override { return static_cast<int>(streams.size()); }
  NmDll::NmVobSubDll::IDVDStream* GetItem(int i) override;

  std::vector<CDvdStream> streams;
};

class CDvdAngle final : public NmDll::NmVobSubDll::IDVDAngle {
 public:
  int GetLengthSeconds() override { return seconds; }
  int GetSizeMB() override { return sizeMB; }

  std::vector<SDvdCell> cells;
  int seconds = 0;
  int sizeMB = 0;
};

class CDvdProgramChain final : public NmDll::NmVobSubDll::IDVDProgramChain {
 public:
  int GetCount() override { return static_cast<int>(angles.size()); }
  NmDll::NmVobSubDll::IDVDAngle* GetItem(int i) override;
  NmDll::NmVobSubDll::IDVDStreamList* GetStreamList(int angle) override;

  std::vector<CDvdAngle> angles;
  CDvdStreamList streams;     // the same for every angle of the chain
  uint32_t palette[16] = {};  // 0x00RRGGBB
};

class CDvdTitleSet final : public NmDll::NmVobSubDll::IDVDTitleSet {
 public:
  int GetCount() override { return static_cast<int>(chains.size()); }
  NmDll::NmVobSubDll::IDVDProgramChain* GetItem(int i) override;

  int vts = 0;  // title set number on the disc, from 1
  int width = 720;
  int height = 480;
  std::vector<std::unique_ptr<CDvdProgramChain>> chains;
};

class CDvdTitleSetList final : public NmDll::NmVobSubDll::IDVDTitleSetList {
 public:
  int GetCount() override { return static_cast<int>(sets.size()); }
  NmDll::NmVobSubDll::IDVDTitleSet* GetItem(int i) override;

  std::vector<std::unique_ptr<CDvdTitleSet>> sets;
};

// Reads the structure of an open disc. 0, kDvdErrOpenIfo when the disc's main
// IFO cannot be read, kDvdErrIfoFormat when no title set can. A title set whose
// IFO is broken is kept without program chains; cells outside the title set's
// VOBs are left out.
int ReadDvdStructure(dvd_reader_s* dvd, CDvdTitleSetList* out);

// 0x00RRGGBB of a palette entry as the IFO stores it (0x00YYCrCb).
uint32_t YCrCbToRgb(uint32_t ycrcb);

}  // namespace NmTamrix
