// libFuzzer target for the formula engine: any text must compile or fail cleanly,
// and evaluating what compiled must not crash. Build and run with tests/fuzz/run.sh.
#include "foundation/expressionparser.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CollectParseErrors = true;
    TExpressionParser parser;
    parser.OnGetVar = [](TExpressionParser&, const std::string& name, double& value, bool& found) {
        found = name.size() < 3;
        value = static_cast<double>(name.size());
    };
    try {
        const int index = parser.AddExpression(text);
        parser.GetAsString(index);
        parser.GetAsString(parser.AddExpression(text));
    } catch (const EParserException&) {
        // Integer division by zero is raised to the caller by design.
    }
    return 0;
}
