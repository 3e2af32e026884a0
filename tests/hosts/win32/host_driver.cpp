// host_driver COMMAND ARGUMENTS...   (paths may be given as Unix paths under Wine)
//   template EXE...                                  dialog 106 of each tester executable
//   tester TESTER.exe SONGBANK.dll JAVA.dll LOG|-    the tester, driven through its dialog
//   no-dialog TESTER.exe                             the tester without its dialog resource
//   demo DEMO.exe SONGBANK.dll JAVA.dll LOG|-        the demo form
//   close TESTER.exe DEMO.exe SONGBANK.dll ROUNDS     both closed while they play, round after
//   round
// LOG names the probe libraries' call log; "-" when the libraries keep none (the real builds).
// Exit status 0 when every check passed.
#include "driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Wine hands Unix paths through unchanged; its Z: drive is the Unix root.
std::string windowsPath(std::string path) {
    if (path.empty() || path[0] != '/') return path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return "Z:" + path;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: host_driver template EXE... | tester TESTER SONGBANK JAVA LOG | "
        "no-dialog TESTER | demo DEMO SONGBANK JAVA LOG | close TESTER DEMO SONGBANK ROUNDS\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    std::vector<std::string> arguments;
    for (int i = 2; i < argc; ++i)
        arguments.push_back(std::strcmp(argv[i], "-") == 0 ? std::string() : windowsPath(argv[i]));
    const std::string command = argv[1];
    int result = 0;
    if (command == "template")
        result = runTemplateCheck(arguments);
    else if (command == "tester" && arguments.size() == 4)
        result = runTesterScenario(arguments[0], arguments[1], arguments[2], arguments[3]);
    else if (command == "no-dialog" && arguments.size() == 1)
        result = runTesterWithoutDialog(arguments[0]);
    else if (command == "demo" && arguments.size() == 4)
        result = runDemoScenario(arguments[0], arguments[1], arguments[2], arguments[3]);
    else if (command == "close" && arguments.size() == 4)
        result = runCloseWhilePlaying(arguments[0], arguments[1], arguments[2],
                                      std::atol(arguments[3].c_str()));
    else
        return usage();
    std::printf("host_driver %s: %d failed\n", command.c_str(), failureCount());
    return result;
}
