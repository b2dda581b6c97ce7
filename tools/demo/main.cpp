// vantrelo-demo FOLDER: makes a small library of demo materials in FOLDER (a
// folder below the program's "materials"), for trying the program out.

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "tools/demo/DemoLibrary.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: vantrelo-demo FOLDER\n");
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QTemporaryDir work;
  if (!work.isValid()) {
    std::fprintf(stderr, "vantrelo-demo: no temporary folder\n");
    return 1;
  }
  int n = 0;
  for (const NmDemo::SDemoMtrl& mtrl : NmDemo::DemoMaterials()) {
    QString error;
    const QString tool = QCoreApplication::applicationDirPath() + "/vantrelo-tool";
    if (NmDemo::MakeDemoMtrl(folder, mtrl, work.path() + QString("/m%1").arg(n++), tool, &error) != 0) {
      std::fprintf(stderr, "vantrelo-demo: %s\n", qPrintable(error));
      return 1;
    }
    std::printf("made %s/%s/%s\n", qPrintable(folder), qPrintable(mtrl.library), qPrintable(mtrl.name));
  }
  return 0;
}
