#pragma once
// Starting an outside program (a machine converter, a viewer) on files the program
// wrote. The program must be named by an absolute path of an executable file; its
// parameter text is split into words and "%s" is put into the words in one pass, so
// a file name always reaches the program unchanged inside one argument: no shell and
// no format routine ever reads it. Whatever goes wrong is reported, not raised.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

// The words of a parameter text: blanks separate them, double quotes group (the
// quotes themselves are dropped; "" is an empty word).
std::vector<std::string> SplitParameterWords(std::string_view parameters);

// The arguments for one value: each word with every "%s" replaced by the value and
// "%%" by "%", in one pass.
std::vector<std::string> ParameterArguments(std::string_view parameters, const std::string& value);
// The arguments for lists of values: the k-th "%s" of the text stands for lists[k].
// A word made only of "%s" gives one argument per value of each; inside a longer word
// a "%s" takes its values joined by blanks. A "%s" past the lists stands for nothing.
std::vector<std::string> ParameterArguments(std::string_view parameters,
                                            const std::vector<std::vector<std::string>>& lists);

struct TProgramLaunch {
    std::string Program;
    std::vector<std::string> Arguments;
    // Block until the program has ended.
    bool Wait = false;
    // Told why the program did not start or that it ended badly (a non-zero exit or
    // a signal): on the calling thread, except for the end of a program that was
    // not waited for, which the main thread is told of through the main dispatcher.
    std::function<void(const std::string& text)> Report;
};

// Why the launcher will not start the program (not absolute, missing, not an
// executable file); empty when it will.
std::string LaunchProblem(const std::string& program);

// Starts the program. False, with a report, when it did not start. A program not
// waited for is reaped by the launcher's own thread when it ends.
bool LaunchProgram(const TProgramLaunch& launch);

} // namespace kastro
