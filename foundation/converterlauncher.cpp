/*
 * Turns a parameter text into an argument list and runs a program with it. Words are split before
 * values are put in, so blanks or quotes in a file name cannot change the number of arguments.
 * LaunchProgram checks the path, starts the process and then either waits itself or hands the
 * process id to the background thread of TReaper. That thread polls its list under a mutex and
 * posts bad ends to the main dispatcher.
 */
#include "foundation/converterlauncher.h"

#include "foundation/dispatcher.h"
#include "foundation/shellopen.h"
#include "foundation/texthelpers.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kastro {
namespace {

// The order counts: the list form of ParameterArguments takes token 0 as the value and the other
// as a percent sign.
const std::vector<std::string> kParameterPlaceholders{"%s", "%%"};

// How a process ended, or empty for a clean exit.
std::string EndProblem(const std::string& program, int status)
{
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    if (WIFEXITED(status))
        return program + " ended with exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return program + " was stopped by signal " + std::to_string(WTERMSIG(status));
    return program + " ended abnormally";
}

// The launcher's own thread: it reaps the programs nobody waits for and hands a bad
// end to the main thread. It lives while the program runs; at exit it stops
// without waiting for programs that still run.
class TReaper {
public:
    TReaper()
    {
        MainDispatcher(); // made before, so freed after, this thread
        thread_ = std::thread([this] { Run(); });
    }
    ~TReaper()
    {
        {
            // The flag is set under the lock so that Run cannot miss it between its test and its
            // sleep. The join is required, as destroying a running std::thread ends the program.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Add(pid_t pid, std::string program, std::function<void(const std::string&)> report)
    {
        {
            std::lock_guard lock(mutex_);
            waiting_.push_back({pid, std::move(program), std::move(report)});
        }
        // Wakes Run from its wait on an empty list. While other programs are listed, that wait
        // looks at stop_ only, and the new one is picked up in the next round.
        wake_.notify_all();
    }

private:
    struct TChild {
        pid_t pid;
        std::string program;
        std::function<void(const std::string&)> report;
    };

    void Run()
    {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            if (waiting_.empty()) {
                wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
                continue;
            }
            // Going backwards, an erase moves only entries already visited.
            for (std::size_t k = waiting_.size(); k-- > 0;) {
                int status = 0;
                // Asks for this one process without blocking. Waiting for just any child could
                // take the status that a blocking LaunchProgram is waiting for.
                const pid_t done = ::waitpid(waiting_[k].pid, &status, WNOHANG);
                if (done == 0)
                    continue;
                TChild child = std::move(waiting_[k]);
                waiting_.erase(waiting_.begin() + std::ptrdiff_t(k));
                // On a failed waitpid no status is known, so the entry is dropped without a
                // report.
                const std::string problem = done < 0 ? std::string() : EndProblem(child.program, status);
                if (!problem.empty() && child.report)
                    MainDispatcher().Post([report = std::move(child.report), problem] { report(problem); });
            }
            // Nothing signals the end of a program here, so the list is polled every 20 ms; a stop
            // cuts the pause short.
            wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; });
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<TChild> waiting_;
    bool stop_ = false;
    // Started in the constructor body, when the mutex, the condition and the list already exist.
    std::thread thread_;
};

TReaper& Reaper()
{
    static TReaper reaper;
    return reaper;
}

} // namespace

std::vector<std::string> SplitParameterWords(std::string_view parameters)
{
    std::vector<std::string> words;
    std::string word;
    // inWord is kept apart from the word's text so that "" yields an empty word. Quotes may open
    // inside a word: a"b c"d is the one word ab cd.
    bool inWord = false, quoted = false;
    for (const char c : parameters) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before reuse.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::vector<std::string> ParameterArguments(std::string_view parameters, const std::string& value)
{
    std::vector<std::string> arguments;
    // With the value "my file", the text -o %s gives two arguments, -o and my file.
    for (const std::string& word : SplitParameterWords(parameters))
        arguments.push_back(ReplaceTokensOnce(word, {{"%s", value}, {"%%", "%"}}));
    return arguments;
}

std::vector<std::string> ParameterArguments(std::string_view parameters,
                                            const std::vector<std::vector<std::string>>& lists)
{
    static const std::vector<std::string> none;
    // Counts placeholders across all words. For the lists {a, b} and {c}, the text %s -x%s gives
    // a, b and -xc.
    std::size_t next = 0;
    const auto nextList = [&]() -> const std::vector<std::string>& {
        const std::size_t k = next++;
        return k < lists.size() ? lists[k] : none;
    };
    std::vector<std::string> arguments;
    for (const std::string& word : SplitParameterWords(parameters)) {
        // A word that vanishes when its placeholders are removed holds nothing else, so half its
        // length is their number. An empty word is excluded, or it would be lost instead of
        // becoming an empty argument.
        const bool onlyPlaceholders =
            !word.empty() && ReplaceTokensOnce(word, {"%s"}, [](std::size_t) { return std::string(); }).empty();
        if (onlyPlaceholders) {
            for (std::size_t k = 0; k < word.size() / 2; ++k)
                for (const std::string& value : nextList())
                    arguments.push_back(value);
            continue;
        }
        arguments.push_back(ReplaceTokensOnce(word, kParameterPlaceholders, [&](std::size_t token) {
            return token == 0 ? JoinTexts(nextList(), " ") : std::string("%");
        }));
    }
    return arguments;
}

std::string LaunchProblem(const std::string& program)
{
    if (program.empty())
        return "no program is named";
    const std::filesystem::path path(program);
    // The error code overloads make an unreadable path answer false instead of throwing.
    std::error_code ec;
    if (!path.is_absolute())
        return program + " is not an absolute path";
    if (!std::filesystem::exists(path, ec))
        return program + " does not exist";
    if (!std::filesystem::is_regular_file(path, ec) || ::access(program.c_str(), X_OK) != 0)
        return program + " is not an executable file";
    return {};
}

bool LaunchProgram(const TProgramLaunch& launch)
{
    const auto report = [&launch](const std::string& text) {
        if (launch.Report)
            launch.Report(text);
    };
    if (const std::string problem = LaunchProblem(launch.Program); !problem.empty()) {
        report("Not started: " + problem);
        return false;
    }
    std::vector<std::string> command{launch.Program};
    command.insert(command.end(), launch.Arguments.begin(), launch.Arguments.end());
    std::string error;
    const int pid = StartProcess(command, false, &error);
    if (pid < 0) {
        report("Cannot start " + launch.Program + ": " + error);
        return false;
    }
    if (!launch.Wait) {
        // Add takes copies, so the launch may be gone by the time the program ends.
        Reaper().Add(pid, launch.Program, launch.Report);
        return true;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return true;
    if (const std::string problem = EndProblem(launch.Program, status); !problem.empty())
        report(problem);
    return true;
}

} // namespace kastro
