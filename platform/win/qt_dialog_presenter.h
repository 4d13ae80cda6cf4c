#pragma once
// Shows template dialogs as Qt dialogs while the process runs a Qt
// application. Loading the library installs it as the interactive presenter.
namespace win {
void InstallQtDialogPresenter();
}
