#pragma once
// Pixel columns of the thumbnail strips: a strip W pixels wide shows a material
// of L ms with the scale s = W / L pixels per ms, so time t lies at column
// t x s and column x stands for x / s ms. Plain functions and records shared
// by the strips' drawing parts.

#include <vector>

namespace NmMtrlInfo {
class IMtrlInfoFixed;
}

namespace NmPlay::NmThumbnail {

// The scale before a material is open (and for an empty material).
constexpr double kNoMtrlScale = 0.001;

struct SMsRange {
  int beginMs = 0;
  int endMs = 0;
};

// W / L; kNoMtrlScale when either is not positive.
double ThumbScale(int width, int lengthMs);
// t x s to the nearest column, and x / s to the nearest ms.
int ColumnOfMs(int ms, double scale);
int MsOfColumn(int column, double scale);
int ClampColumn(int column, int width);

// The dialogue ranges and the delimiters (the ends of paragraphs 0 ... count-2)
// of the open material.
std::vector<SMsRange> ReadDilgRanges(const NmMtrlInfo::IMtrlInfoFixed& fixed);
std::vector<int> ReadPrgpDlmts(const NmMtrlInfo::IMtrlInfoFixed& fixed);

}  // namespace NmPlay::NmThumbnail
