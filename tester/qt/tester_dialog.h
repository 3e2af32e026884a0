// The tester's dialog: "Open" picks a build of the player library and binds its play and stop,
// "Play" and "Stop" call them. The library is loaded by path at run time and its two exports are
// looked up by name; nothing of it is linked.
#pragma once

#include "tester_host.h"

#include <QDialog>
#include <QLibrary>

#include <memory>

class QCloseEvent;
class QPushButton;

class TesterDialog : public QDialog {
  public:
    explicit TesterDialog(TesterHost host);
    // Stops and unloads a library still bound, however the dialog goes away.
    ~TesterDialog() override;
    TesterDialog(const TesterDialog&) = delete;
    TesterDialog& operator=(const TesterDialog&) = delete;

    bool libraryBound() const { return library.isLoaded(); }
    QPushButton* openButton() const { return open; }
    QPushButton* playButton() const { return play; }
    QPushButton* stopButton() const { return stop; }

    // Escape does what the dialog's cancel command does: nothing. Only closing ends the dialog.
    void reject() override {}

  protected:
    // Stops and unloads the bound library, then ends the dialog with result 0.
    void closeEvent(QCloseEvent* event) override;

  private:
    // play and stop of the library: no parameters, a one-byte result that the tester ignores.
    using LibraryEntry = unsigned char (*)();

    void chooseLibrary();
    void bindLibrary();
    void pressPlay();
    void pressStop();
    void releaseLibrary();

    TesterHost host;
    QPushButton* open;
    QPushButton* play;
    QPushButton* stop;

    QString libraryPath; // the last path chosen; the next "Open" starts there
    QLibrary library;
    LibraryEntry playEntry = nullptr;
    LibraryEntry stopEntry = nullptr;
};

// The dialog with its platform window created; null when the window cannot be created.
std::unique_ptr<TesterDialog> createTesterDialog(const TesterHost& host);
