#include "tester_host.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

QString chooseWithFileDialog(QWidget* owner, const QString& lastPath) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Tarvolin Files (*.so)"));
    dialog.setDefaultSuffix(QStringLiteral("so"));
    // Opens in the last file's folder with the file selected; the first time, where the install
    // put the song-bank library (lib/tarvolin/songbank beside bin), or the build tree's.
    if (!lastPath.isEmpty()) {
        dialog.selectFile(lastPath);
    } else {
        const QDir programFolder(QCoreApplication::applicationDirPath());
        for (const char* folder : {"../lib/tarvolin/songbank", "../lib/songbank"}) {
            const QString path = QDir::cleanPath(programFolder.filePath(QLatin1String(folder)));
            if (QFileInfo::exists(path + QStringLiteral("/libTarvolin.so"))) {
                dialog.setDirectory(path);
                dialog.selectFile(path + QStringLiteral("/libTarvolin.so"));
                break;
            }
        }
    }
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
