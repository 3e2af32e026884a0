// Calls into the song-bank library declared by export name, the way a form program declares its
// calls into a DLL: the library is found and loaded on the first call, each export looked up on
// its own first call, and the library stays loaded until the process ends.
#pragma once

#include <QLibrary>
#include <QString>

// An export without parameters, declared with its result type: a one-byte truth value for play
// and stop, an int for about. The form uses none of the results.
template <typename Result>
struct DeclaredFunction {
    const char* name;
    Result (*entry)() = nullptr;
};

class DeclaredLibrary {
  public:
    // baseName without prefix or suffix: "Tarvolin" is libTarvolin.so. It may start with a folder,
    // which is then the only place searched.
    explicit DeclaredLibrary(QString baseName);

    // False when the library or the export cannot be found; error() then says which.
    template <typename Result>
    bool call(DeclaredFunction<Result>& function) {
        if (function.entry == nullptr) {
            const QFunctionPointer address = bind(function.name);
            if (address == nullptr) return false;
            function.entry = reinterpret_cast<Result (*)()>(address);
        }
        function.entry();
        return true;
    }

    QString error() const { return error_; }

  private:
    // The export's address, loading the library first if need be; null with error_ set.
    QFunctionPointer bind(const char* name);

    QString baseName;
    QString fileName; // libNAME.so
    QLibrary library;
    QString error_;
};
