#include "declared_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

DeclaredLibrary::DeclaredLibrary(QString name)
    : baseName(std::move(name)), fileName("lib" + QFileInfo(baseName).fileName() + ".so") {}

namespace {

// Like the system's loader on Windows, the program's own folder comes first; then the folder an
// install puts the song-bank library in (lib/tarvolin/songbank beside bin), then the build tree's
// (lib/songbank); then the dynamic loader's search path (LD_LIBRARY_PATH, the cache, the system
// folders).
QString firstFound(const QString& fileName) {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    for (const char* folder : {".", "../lib/tarvolin/songbank", "../lib/songbank"}) {
        const QString path =
            QDir::cleanPath(programFolder.filePath(QLatin1String(folder) + '/' + fileName));
        if (QFileInfo::exists(path)) return path;
    }
    return {};
}

} // namespace

QFunctionPointer DeclaredLibrary::bind(const char* name) {
    if (!library.isLoaded()) {
        const bool searched = !baseName.contains(QLatin1Char('/'));
        const QString found = searched ? firstFound(fileName) : QString();
        library.setFileName(found.isEmpty() ? baseName : found);
        if (!library.load()) {
            error_ = "File not found: " + fileName;
            return nullptr;
        }
    }
    const QFunctionPointer address = library.resolve(name);
    if (address == nullptr)
        error_ =
            QStringLiteral("Can't find entry point %1 in %2").arg(QLatin1String(name), fileName);
    return address;
}
