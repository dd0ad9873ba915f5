// Failure injection through the real binary: fatal errors end with status
// 101 and a diagnostic; huge inputs end normally.
#include <gtest/gtest.h>

#include <algorithm>

#include "run_app.h"

namespace lumo::testing {
namespace {

std::size_t count_lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Failure, FullDeviceIsFatal) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-l", "gen-rev"}, {"-s", "{}"}, {"-c", "x"}}) {
    const AppRun run = run_app_to_file(args, "/dev/full");
    EXPECT_EQ(run.status, 101) << args[0];
    EXPECT_NE(run.err.find("cannot write to standard output"), std::string::npos);
  }
}

TEST(Failure, ReaderClosingThePipeIsFatal) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-l", "gen-rev"}, {"-s", "{}"}}) {
    const AppRun run = run_app_closing_after(args, 1);
    EXPECT_EQ(run.out, "\n");
    EXPECT_EQ(run.status, 101) << args[1];
    // One diagnostic line and nothing after it.
    EXPECT_TRUE(run.err.starts_with("lumo_app: cannot write to standard output")) << run.err;
    EXPECT_EQ(count_lines(run.err), 1u);
  }
}

TEST(Failure, InvalidUtf8InAnyPositionIsFatal) {
  const std::string bad = "Jn 3:16\xe2\x82";
  const std::vector<std::vector<std::string>> cases = {
      {bad, "-l", "Jn 3:16", "-s", "lord"},
      {"-l", "Jn 3:16", bad, "-s", "lord"},
      {"-l", "Jn 3:16", "-s", "lord", bad},
  };
  for (const auto& args : cases) {
    const AppRun run = run_app(args);
    EXPECT_EQ(run.status, 101);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(count_lines(run.err), 1u);
  }
}

TEST(Failure, MegabyteOfArgumentsEndsNormally) {
  // Linux caps one argument at 128 KiB, so a megabyte comes as ten arguments.
  const std::string comment(100'000, 'x');
  std::vector<std::string> args;
  for (int i = 0; i < 5; ++i) {
    args.push_back("-c");
    args.push_back(comment);
  }
  for (const char* option : {"-s", "-l"}) {
    args.push_back(option);
    args.push_back(std::string(100'000, 'a'));
  }
  args.push_back(std::string(100'000, 'q'));
  const AppRun run = run_app(args);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.starts_with("\nComment: \"" + comment + "\"\n\n"));
  EXPECT_TRUE(run.out.ends_with(
      "\nUnrecognized command line argument found: " + std::string(100'000, 'q') + "\n"));
}

TEST(Failure, TenThousandArgumentsEndNormally) {
  std::vector<std::string> args;
  for (int i = 0; i < 5'000; ++i) {
    args.push_back("-l");
    args.push_back("Jn 3:16");
  }
  const AppRun run = run_app(args);
  EXPECT_EQ(run.status, 0);
  const std::string one = run_app({"-l", "Jn 3:16"}).out;
  std::string expected;
  for (int i = 0; i < 5'000; ++i) expected += one;
  EXPECT_EQ(run.out, expected);
}

TEST(Failure, LongSearchTermFindsNothing) {
  const std::string term(100'000, 'e');
  const AppRun run = run_app({"-s", term});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\n\nSEARCH RESULTS for \"" + term + "\":\n\n\nNumber of search hits: 0\n\n");
}

TEST(Failure, HundredThousandSemicolons) {
  const std::string lookup(100'000, ';');
  const AppRun run = run_app({"-l", lookup});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\n\nLOOKUP RESULTS for \"" + lookup + "\":\n" + std::string(100'001, '\n'));
}

}  // namespace
}  // namespace lumo::testing
