// A stand-in for libFuzzer where the compiler has none (GCC): feeds every file named on the
// command line (or found in a named folder) to the fuzz target, then, with
// -max_total_time=S, keeps feeding it mutations of those inputs for S seconds. The mutations
// are simple (flipped, dropped, repeated and spliced bytes) but seeded, so a failure repeats;
// the input that broke the target is written to crash-replay in the working folder.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

std::string current;  // the input being run, kept for writing out on a crash

// Writes the input that was running to crash-replay; only calls that are safe in a signal
// handler, since it runs from one (an abort) or from the sanitizer's report.
void writeCurrent() {
    const int fd = ::open("crash-replay", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    ssize_t ignored = ::write(fd, current.data(), current.size());
    (void)ignored;
    ::close(fd);
    static const char kNote[] = "fuzz replay: the failing input is in crash-replay\n";
    ignored = ::write(2, kNote, sizeof kNote - 1);
}

void onFatalSignal(int signal) {
    writeCurrent();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void runOne(const std::string& input) {
    current = input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string mutate(std::string input, const std::vector<std::string>& pool, std::mt19937& rng) {
    auto pick = [&](size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng);
    };
    static const char* const kTokens[] = {
        "{",    "}", "[",  "]",          "\"",      ",",    ":",        "-",     "1e999", "null",
        "true", "0", "-1", "4294967296", "\\u0000", "\xff", "[[[[[[[[", "\"\":", "1.5"};
    const int edits = 1 + static_cast<int>(pick(8));
    for (int e = 0; e < edits; ++e) {
        const size_t at = pick(input.size() + 1);
        switch (pick(6)) {
            case 0:  // flip a byte
                if (!input.empty()) input[pick(input.size())] ^= static_cast<char>(1 + pick(255));
                break;
            case 1:  // drop a run
                if (!input.empty()) input.erase(at, 1 + pick(16));
                break;
            case 2:  // repeat a run
                if (!input.empty()) {
                    const size_t from = pick(input.size());
                    input.insert(at, input.substr(from, 1 + pick(32)));
                }
                break;
            case 3:  // a token that readers must handle
                input.insert(at, kTokens[pick(std::size(kTokens))]);
                break;
            case 4: {  // a piece of another input
                const std::string& other = pool[pick(pool.size())];
                if (!other.empty()) {
                    const size_t from = pick(other.size());
                    input.insert(std::min(at, input.size()), other.substr(from, 1 + pick(64)));
                }
                break;
            }
            default:  // cut the rest
                input.resize(std::min(at, input.size()));
                break;
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    double seconds = 0;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-max_total_time=", 0) == 0) {
            seconds = std::stod(arg.substr(16));
            continue;
        }
        if (arg[0] == '-') continue;  // other libFuzzer flags mean nothing here
        const std::filesystem::path path(arg);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) inputs.push_back(readFile(entry.path()));
        } else {
            inputs.push_back(readFile(path));
        }
    }
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(writeCurrent);
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE}) std::signal(signal, onFatalSignal);
    for (const std::string& input : inputs) runOne(input);
    std::cerr << "replayed " << inputs.size() << " inputs\n";
    if (seconds > 0 && !inputs.empty()) {
        std::mt19937 rng(20261224);
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        long runs = 0;
        while (std::chrono::steady_clock::now() < end) {
            runOne(mutate(inputs[rng() % inputs.size()], inputs, rng));
            ++runs;
        }
        std::cerr << "ran " << runs << " mutated inputs in " << seconds << " s\n";
    }
    return 0;
}
