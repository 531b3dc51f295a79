/*
 * Marks the start time, parses the arguments and runs the application unless parsing already gave
 * an exit code.
 */
#include "app/application.h"
#include "app/bench/process_start.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
    rr::bench::MarkProcessStart();  // start-up figures count from here
    rr::CommandLine options;
    if (const std::optional<int> exitCode = rr::ParseCommandLine(argc, argv, options)) return *exitCode;
    return rr::RunApplication(options);
}
