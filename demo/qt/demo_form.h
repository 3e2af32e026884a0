// Form1: an empty form that starts the music when it loads and stops it when it unloads.
#pragma once

#include "declared_library.h"

#include <QWidget>

#include <functional>

class QCloseEvent;

struct DemoHost {
    // Reports a failed call into the library; the program then ends.
    std::function<void(const QString& text)> reportError;
};

// The error box of the form program, caption "TarvolinDemo".
DemoHost systemDemoHost();

class DemoForm : public QWidget {
  public:
    // Loads the form: calls play, before the form is ever shown.
    explicit DemoForm(DemoHost host, const QString& libraryName = QStringLiteral("Tarvolin"));

    // A declared call failed and has been reported: the program is to end.
    bool failed() const { return failed_; }

  protected:
    // Unload: calls stop. The unload is never cancelled.
    void closeEvent(QCloseEvent* event) override;

  private:
    template <typename Result>
    bool callDeclared(DeclaredFunction<Result>& function);

    DemoHost host;
    DeclaredLibrary tarvolin;
    DeclaredFunction<unsigned char> play{"play"};
    DeclaredFunction<unsigned char> stop{"stop"};
    // Declared with the others, never called by the form.
    [[maybe_unused]] DeclaredFunction<int> about{"about"};
    bool failed_ = false;
};

// Runs the form until it is closed; the exit code is 0, or 1 when a call into the library failed.
int runDemo(const DemoHost& host, const QString& libraryName = QStringLiteral("Tarvolin"));
