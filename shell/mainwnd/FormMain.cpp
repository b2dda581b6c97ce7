#include "shell/mainwnd/FormMain.h"

namespace UIMain {

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) { setWindowTitle(tr("VantreloPro")); }

TFormMain::~TFormMain() = default;

}  // namespace UIMain
