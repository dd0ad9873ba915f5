// The in-process run against the real program: the same bytes on standard
// output, the same status, the same diagnostic line.
#include "cli/captured_run.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "run_app.h"

namespace lumo {
namespace {

TEST(CapturedRun, MatchesTheProgram) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"-l", "Jn 3:16; Ps 23; xyz 1"},
      {"--search", "{in the beginning} god", "-c", "a note", "-h"},
      {"-s", "lord", "-l", "gen-rev"},  // larger than the writer's buffer
      {"--bogus", "-s"},
      {"-c", "fine", "-l", "\xff"},  // invalid UTF-8: fatal, before any output
      {"-c", "\xc3"},
  };
  for (const auto& args : cases) {
    const testing::AppRun program = testing::run_app(args);
    const std::vector<std::string_view> views(args.begin(), args.end());
    const CapturedRun captured = run_captured(views);
    const std::string label = args.empty() ? "(none)" : args.back();
    EXPECT_EQ(captured.status, program.status) << label;
    EXPECT_TRUE(captured.output == program.out) << label;
    EXPECT_EQ(captured.diagnostic.empty() ? "" : captured.diagnostic + "\n", program.err) << label;
  }
}

}  // namespace
}  // namespace lumo
