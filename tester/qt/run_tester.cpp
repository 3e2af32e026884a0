/*
 * Creates the dialog through the given factory, runs it modally, and reports a failed creation
 * through the host with exit code 1.
 */
#include "run_tester.h"

int runTester(const TesterHost& host, TesterDialogFactory createDialog) {
    const auto dialog = createDialog(host);
    if (dialog == nullptr) {
        host.showError(nullptr, QStringLiteral("Failed to create MainWindow!"));
        return 1;
    }
    dialog->exec();
    return 0;
}
