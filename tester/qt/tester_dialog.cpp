/*
 * Builds the tester dialog from a fixed template in dialog units and drives a run-time loaded
 * library through host, library and the two resolved entries. Open asks the host for a path,
 * releases any bound library and binds the chosen one. Play and Stop call an entry only while the
 * library is loaded. The close event and the destructor both go through releaseLibrary, which
 * stops the library before it unloads it.
 */
#include "tester_dialog.h"

#include "dialog_units.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

// The dialog's template, in dialog units.
constexpr QSize dialogSize{210, 61};
constexpr QRect openPlace{5, 17, 61, 15};
constexpr QRect playPlace{73, 17, 60, 15};
constexpr QRect stopPlace{141, 17, 59, 15};
constexpr QRect creditPlace{9, 43, 92, 11};

QPushButton* addButton(QWidget* dialog, const QString& text, const QRect& place,
                       const DialogUnits& units) {
    auto* button = new QPushButton(text, dialog);
    button->setGeometry(units.toPixels(place));
    // Enter presses nothing, as in the dialog this one copies: none of its buttons is a default.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TesterDialog::TesterDialog(TesterHost testerHost) : host(std::move(testerHost)) {
    setWindowTitle(QStringLiteral("Tarvolin Tester"));
    // A caption with system menu, close and minimize buttons; a fixed frame.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Dialog units are measured from this font, so it is set before any geometry is computed.
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    const DialogUnits units(font());
    setFixedSize(units.toPixels(dialogSize));

    open = addButton(this, QStringLiteral("Open"), openPlace, units);
    play = addButton(this, QStringLiteral("Play"), playPlace, units);
    stop = addButton(this, QStringLiteral("Stop"), stopPlace, units);
    auto* credit = new QLabel(QStringLiteral("Coded by Obren"), this);
    credit->setGeometry(units.toPixels(creditPlace));
    credit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label is disabled, so it draws in the greyed text colour.
    credit->setEnabled(false);

    connect(open, &QPushButton::clicked, this, &TesterDialog::chooseLibrary);
    connect(play, &QPushButton::clicked, this, &TesterDialog::pressPlay);
    connect(stop, &QPushButton::clicked, this, &TesterDialog::pressStop);

    // Centres the dialog on the screen's available area. With no screen, the dialog stays where
    // the toolkit put it.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

TesterDialog::~TesterDialog() {
    releaseLibrary();
}

void TesterDialog::pressPlay() {
    // Checks isLoaded rather than the entry pointers, because after a failed bind they can still
    // hold an earlier library's addresses.
    if (library.isLoaded()) playEntry();
}

void TesterDialog::pressStop() {
    if (library.isLoaded()) stopEntry();
}

void TesterDialog::chooseLibrary() {
    const QString chosen = host.chooseFile(this, libraryPath);
    // Cancelled: the bound library, if any, stays bound and keeps playing.
    if (chosen.isEmpty()) return;
    libraryPath = chosen;
    // The old library is stopped and unloaded before the new path is tried, even when the new one
    // turns out to be invalid.
    releaseLibrary();
    bindLibrary();
}

void TesterDialog::bindLibrary() {
    library.setFileName(libraryPath);
    if (library.load()) {
        // stop is looked up only when play was found. A library missing either export is unloaded,
        // so isLoaded stays false.
        playEntry = reinterpret_cast<LibraryEntry>(library.resolve("play"));
        if (playEntry != nullptr) {
            stopEntry = reinterpret_cast<LibraryEntry>(library.resolve("stop"));
            if (stopEntry != nullptr) return;
        }
        library.unload();
    }
    host.showError(this, QStringLiteral("Invalid Module File!"));
}

// The library's render thread must end before its code is unmapped: stop, then unload.
void TesterDialog::releaseLibrary() {
    // This check makes a second release do nothing: after closeEvent, the destructor finds no
    // library loaded.
    if (!library.isLoaded()) return;
    stopEntry();
    library.unload();
}

void TesterDialog::closeEvent(QCloseEvent* event) {
    releaseLibrary();
    done(0);
    event->accept();
}

std::unique_ptr<TesterDialog> createTesterDialog(const TesterHost& host) {
    auto dialog = std::make_unique<TesterDialog>(host);
    // winId forces the native window to be created now, so a failure is caught here rather than at
    // exec.
    dialog->winId();
    if (dialog->windowHandle() == nullptr || dialog->windowHandle()->handle() == nullptr)
        return nullptr;
    return dialog;
}
