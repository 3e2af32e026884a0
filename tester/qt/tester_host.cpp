#include "tester_host.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

QString chooseWithFileDialog(QWidget* owner, const QString& lastPath) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Tarvolin Files (*.so)"));
    dialog.setDefaultSuffix(QStringLiteral("so"));
    // Opens in the last file's folder with the file selected.
    if (!lastPath.isEmpty()) dialog.selectFile(lastPath);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

void showErrorBox(QWidget* owner, const QString& text) {
    QMessageBox::critical(owner, QStringLiteral("Error"), text);
}

} // namespace

TesterHost systemTesterHost() {
    return {chooseWithFileDialog, showErrorBox};
}
