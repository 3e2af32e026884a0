#include "declared_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

DeclaredLibrary::DeclaredLibrary(QString name)
    : baseName(std::move(name)), fileName("lib" + QFileInfo(baseName).fileName() + ".so") {}

// Like the system's loader on Windows, the program's own folder comes first; then the dynamic
// loader's search path (LD_LIBRARY_PATH, the cache, the system folders).
QFunctionPointer DeclaredLibrary::bind(const char* name) {
    if (!library.isLoaded()) {
        const QString besideProgram =
            QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
        const bool searched = !baseName.contains(QLatin1Char('/'));
        library.setFileName(searched && QFileInfo::exists(besideProgram) ? besideProgram
                                                                         : baseName);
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
