// Converting the subtitles of a 2-hour film (1,500 target and 1,500 native
// entries, the native ones shifted and some split in two) into a material's
// dialogues and writing its fixed file.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "mtrlmake/internal/CTxtSubToMtrl.h"
#include "mtrlmake/testsupport/MemTxtSubLoader.h"

namespace {

void BM_TxtSubPairToMtrl1500(benchmark::State& state) {
  QTemporaryDir dir;
  NmTestMake::TSubFiles files;
  auto& target = files[dir.filePath("t.srt")];
  auto& native = files[dir.filePath("n.srt")];
  for (int i = 0; i < 1500; ++i) {
    const int begin = i * 4800;
    target.push_back({begin, begin + 3000, u"What the actor says in the film, more or less."});
    if (i % 5 == 0) {
      native.push_back({begin + 80, begin + 1500, u"\u7b2c\u4e00\u90e8\u5206"});
      native.push_back({begin + 1500, begin + 3100, u"\u7b2c\u4e8c\u90e8\u5206"});
    } else {
      native.push_back({begin + 120, begin + 2900, u"\u4ed6\u8bf4\u7684\u8bdd\u3002"});
    }
  }
  NmMtrlMake::CTxtSubToMtrl conv({[&files] { return new NmTestMake::CMemTxtSubLoader(&files, 0); },
                                  [](NmDll::NmTxtSubsLoader::ITxtSubLoader* l) {
                                    delete static_cast<NmTestMake::CMemTxtSubLoader*>(l);
                                  }});
  conv.Init();
  conv.SetOutDir(dir.path() + "/");
  conv.SetAudioSuffix("ogg");
  for (auto _ : state) {
    QString error;
    if (conv.MakeMtrl2Sub(dir.filePath("t.srt"), dir.filePath("n.srt"), "film", error) != 0)
      state.SkipWithError("conversion failed");
  }
}
BENCHMARK(BM_TxtSubPairToMtrl1500)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
