/*
 * Parses the arguments, then either exits with the parser's code or runs the application.
 */
#include "shell/application.h"
#include "shell/command_line.h"

int main(int argc, char** argv) {
    rr::CommandLine options;
    if (const std::optional<int> exitCode = rr::ParseCommandLine(argc, argv, options)) return *exitCode;
    return rr::RunApplication(options);
}
