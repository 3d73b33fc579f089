#pragma once
// The data password question of the password dialog as a Qt input dialog
// with hidden echo; needs a QApplication.
void InstallQtPasswordPrompt();
