/*
 * Builds Form1 on Qt. The constructor sizes and places the form from its twip geometry at the
 * screen's resolution, then calls play; closing the form calls stop. Each failed call sets failed_
 * and passes the library's error text to the host's reportError, and runDemo turns that flag into
 * the exit code.
 */
#include "demo_form.h"

#include "form_geometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QScreen>

DemoHost systemDemoHost() {
    return {[](const QString& text) {
        QMessageBox::critical(nullptr, QStringLiteral("TarvolinDemo"), text);
    }};
}

template <typename Result>
bool DemoForm::callDeclared(DeclaredFunction<Result>& function) {
    if (tarvolin.call(function)) return true;
    failed_ = true;
    host.reportError(tarvolin.error());
    return false;
}

DemoForm::DemoForm(DemoHost demoHost, const QString& libraryName)
    : host(std::move(demoHost)), tarvolin(libraryName) {
    setWindowTitle(QStringLiteral("Form1"));
    const QScreen* screen = this->screen();
    // Without a screen, both axes fall back to 96 dots per inch; any fraction in a logical
    // resolution is dropped.
    const int dpiX = screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchX()) : 96;
    const int dpiY = screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
    const FormGeometry pixels = toPixels(form1Twips, dpiX, dpiY);
    // move places the frame, resize sizes the client area: the form's left, top and client size.
    move(pixels.left, pixels.top);
    resize(pixels.clientWidth, pixels.clientHeight);

    callDeclared(play);
}

void DemoForm::closeEvent(QCloseEvent* event) {
    callDeclared(stop);
    event->accept();
}

int runDemo(const DemoHost& host, const QString& libraryName) {
    DemoForm form(host, libraryName);
    // A failed play has already been reported, so the form is never shown and the event loop never
    // runs.
    if (form.failed()) return 1;
    form.show();
    QApplication::exec();
    return form.failed() ? 1 : 0;
}
