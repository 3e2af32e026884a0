// tarvolin-demo: one form, Form1, that plays the song-bank library's music while it is open.
#include "demo_form.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return runDemo(systemDemoHost());
}
