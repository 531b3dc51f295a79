/*
 * Runs a local HTTPS server as a child process for tests. Construction makes a short-lived
 * certificate with openssl and, if that works, starts a Python script and learns its port from the
 * first line it prints. After that the two sides talk through files in one folder: the test writes
 * the configuration there, and the server appends its requests to a log that is parsed on demand.
 * A port of zero marks a failed start, with the reason kept as an error text.
 */
#include "support/https_test_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/serial/json.h"
#include "platform/storage/atomic_file.h"
#include "support/headless_engine.h"

namespace rr::testing {

namespace {

// posix_spawn file actions, released on every path.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&_actions); }
    // A copy would release the same file actions twice.
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &_actions; }

private:
    posix_spawn_file_actions_t _actions;
};

// Starts a program found on PATH with these arguments (no shell); -1 on failure.
pid_t Spawn(const std::vector<std::string>& args, FileActions& actions) {
    std::vector<char*> argv;
    // The array only borrows the strings' memory, so args must stay alive and unchanged until the
    // spawn call returns.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    // The argument array must end with a null pointer; args itself must hold at least the
    // program's name.
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions.Get(), nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

// Runs a program to its end with its three standard streams on /dev/null, so it can neither wait
// for input nor clutter the test output.
bool RunToSuccess(const std::vector<std::string>& args) {
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.Get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.Get(), 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(actions.Get(), 2, "/dev/null", O_WRONLY, 0);
    const pid_t pid = Spawn(args, actions);
    if (pid < 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    // Only a normal exit with code 0 counts; a program ended by a signal fails the first test.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Reads the "PORT <n>" line the server prints once it listens; 0 when none comes in time.
int ReadPort(int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd entry{fd, POLLIN, 0};
        // Waits in slices of 100 ms so that the deadline is looked at again even when the server
        // stays silent.
        if (poll(&entry, 1, 100) <= 0) continue;
        char buffer[64];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        // End of file means the server closed its output, so waiting any longer is pointless.
        if (count <= 0) break;
        line.append(buffer, static_cast<std::size_t>(count));
    }
    int port = 0;
    // Skips the five characters of the prefix and reads the number: "PORT 8443" gives 8443.
    std::istringstream(line.substr(0, line.find('\n'))).ignore(5) >> port;
    return line.starts_with("PORT ") ? port : 0;
}

std::filesystem::path ServerScript() { return std::filesystem::path(RR_TEST_SUPPORT_DIR) / "https_server.py"; }

}  // namespace

// The server needs the certificate files, so it is started only once they have been made.
HttpsTestServer::HttpsTestServer(std::string certificateFor) : _certificateFor(std::move(certificateFor)) {
    if (MakeCertificate()) Start();
}

HttpsTestServer::~HttpsTestServer() {
    if (_stdin >= 0) close(_stdin);
    // The child is waited for after the signal, so that no zombie process is left behind.
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
    }
}

std::string HttpsTestServer::Origin() const { return "https://127.0.0.1:" + std::to_string(_port); }

bool HttpsTestServer::MakeCertificate() {
    const bool address = _certificateFor.find_first_not_of("0123456789.") == std::string::npos;
    const std::string altName = (address ? "subjectAltName=IP:" : "subjectAltName=DNS:") + _certificateFor;
    const bool made = RunToSuccess({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + _certificateFor,
                                    "-addext", altName, "-days", "2", "-keyout",
                                    (_folder / "key.pem").string(), "-out", CaFile().string()});
    if (!made) _error = "openssl could not make a certificate";
    return made;
}

bool HttpsTestServer::Start() {
    // The configuration and an empty request log are written before the server starts, so both
    // files exist from its first moment.
    SetConfigBody("{}");
    platform::WriteFileAtomically(_folder / "requests.jsonl", "");
    int input[2];
    int output[2];
    // Close-on-exec keeps the raw pipe ends out of child processes; the copies made by dup2 for
    // the server's streams do not carry the flag.
    if (pipe2(input, O_CLOEXEC) != 0) {
        _error = "no pipe";
        return false;
    }
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        _error = "no pipe";
        return false;
    }
    const std::string serverLog = (_folder / "server.log").string();
    FileActions actions;
    posix_spawn_file_actions_adddup2(actions.Get(), input[0], 0);
    posix_spawn_file_actions_adddup2(actions.Get(), output[1], 1);
    posix_spawn_file_actions_addopen(actions.Get(), 2, serverLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    _pid = Spawn({"python3", ServerScript().string(), "--cert", CaFile().string(), "--key", (_folder / "key.pem").string(),
                  "--config-file", (_folder / "config.json").string(), "--request-log",
                  (_folder / "requests.jsonl").string()},
                 actions);
    // The child's ends are closed here; while this process held the output's write end, a server
    // that died early would never show as end of file in ReadPort.
    close(input[0]);
    close(output[1]);
    // Kept open for the server's whole life and closed by the destructor.
    _stdin = input[1];
    if (_pid > 0) _port = ReadPort(output[0]);
    close(output[0]);
    if (_port == 0) _error = "the test HTTPS server did not start (see " + serverLog + ")";
    return _port != 0;
}

// Replaces the file as a whole, so a reader does not meet a half-written configuration.
void HttpsTestServer::SetConfigBody(std::string_view body) const {
    platform::WriteFileAtomically(_folder / "config.json", body);
}

// Reads the log afresh on each call, so the result holds the requests written up to now, in file
// order.
std::vector<RecordedRequest> HttpsTestServer::Requests() const {
    std::vector<RecordedRequest> requests;
    std::ifstream log(_folder / "requests.jsonl");
    for (std::string line; std::getline(log, line);) {
        const std::optional<platform::Json> json = platform::ParseJson(line);
        // Lines that are not a JSON object are passed over, such as one that is still being
        // written.
        if (!json || !json->is_object()) continue;
        RecordedRequest request;
        platform::ReadMember(*json, "path", request.path);
        // These two members may be missing or not be strings; the field then keeps its initial
        // value.
        for (auto [name, out] : {std::pair{"authorization", &request.authorization}, std::pair{"version", &request.version}}) {
            const platform::Json* member = platform::FindMember(*json, name);
            if (member != nullptr && member->is_string()) *out = member->get<std::string>();
        }
        requests.push_back(std::move(request));
    }
    return requests;
}

// Limits the wait by the wall clock, because stepped engine time can run far ahead of a reply from
// a real server. The predicate is tested before the deadline, so it is asked at least once even
// with a limit of zero.
bool StepUntilWallClock(HeadlessEngine& headless, const std::function<bool()>& predicate, double wallSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!predicate()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        headless.StepFrames(1);
        // A short pause between frames leaves the server and other threads time to work.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace rr::testing
