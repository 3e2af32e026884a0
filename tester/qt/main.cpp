// tarvolin-tester: tries out a build of the player library (libTarvolin.so).
#include "run_tester.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return runTester(systemTesterHost());
}
