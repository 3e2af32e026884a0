#pragma once

#include "tester_dialog.h"

using TesterDialogFactory = std::unique_ptr<TesterDialog> (*)(const TesterHost&);

// Runs the dialog until it is closed and returns the program's exit code: 0, or 1 after "Failed
// to create MainWindow!" when the dialog cannot be created.
int runTester(const TesterHost& host, TesterDialogFactory createDialog = createTesterDialog);
