// What the tester asks of its surroundings: a file chosen by the user and an error shown to the
// user. The program uses the toolkit's file dialog and message box; tests answer in their place.
#pragma once

#include <QString>

#include <functional>

class QWidget;

struct TesterHost {
    // Asks for a library file, starting at lastPath (empty the first time). Empty when cancelled.
    std::function<QString(QWidget* owner, const QString& lastPath)> chooseFile;
    // An error message box, caption "Error"; owner is null when there is no dialog to own it.
    std::function<void(QWidget* owner, const QString& text)> showError;
};

// The open-file dialog ("Tarvolin Files (*.so)", existing files only) and the message box.
TesterHost systemTesterHost();
