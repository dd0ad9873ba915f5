/*
 * Runs the program through run_app and compares its exact standard output, status and standard
 * error. Options match only whole, case-sensitive strings, and an option left without a value
 * prints nothing. Invalid UTF-8 in any argument, or a failed write, ends the run with status 101.
 */
#include <gtest/gtest.h>

#include "run_app.h"

namespace lumo::testing {
namespace {

struct FrontEndCase {
  std::vector<std::string> args;
  std::string out;
};

TEST(CommandLine, TransitionsPrintExactly) {
  // The value after -c is taken as it stands, even "-s" or a string with quotes, which are not
  // escaped. Once "--Search" is rejected, the following "x" is rejected too, since no option
  // consumed it.
  const FrontEndCase cases[] = {
      {{}, ""},
      {{"--search"}, ""},
      {{"-l"}, ""},
      {{"-c"}, ""},
      {{"--comment"}, ""},
      {{"-c", ""}, "\nComment: \"\"\n\n"},
      {{"--comment", "a \"quoted\" note"}, "\nComment: \"a \"quoted\" note\"\n\n"},
      {{""}, "\nUnrecognized command line argument found: \n"},
      {{"-c", "-s"}, "\nComment: \"-s\"\n\n"},
      {{"--Search", "x"},
       "\nUnrecognized command line argument found: --Search\n"
       "\nUnrecognized command line argument found: x\n"},
      {{"--search=x"}, "\nUnrecognized command line argument found: --search=x\n"},
      {{"-sl"}, "\nUnrecognized command line argument found: -sl\n"},
      {{"--"}, "\nUnrecognized command line argument found: --\n"},
      {{"-"}, "\nUnrecognized command line argument found: -\n"},
      {{"-S"}, "\nUnrecognized command line argument found: -S\n"},
      {{"--helpx"}, "\nUnrecognized command line argument found: --helpx\n"},
      {{" -c"}, "\nUnrecognized command line argument found:  -c\n"},
      {{"-c", "a", "-c", "b"}, "\nComment: \"a\"\n\n\nComment: \"b\"\n\n"},
  };
  for (const auto& c : cases) {
    const AppRun run = run_app(c.args);
    EXPECT_EQ(run.out, c.out) << ::testing::PrintToString(c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
  }
}

TEST(CommandLine, HeadersAreExact) {
  // The header goes out before the search or lookup itself runs.
  const AppRun search = run_app({"-s", "-l"});
  EXPECT_TRUE(search.out.starts_with("\n\nSEARCH RESULTS for \"-l\":\n\n")) << search.out;
  const AppRun lookup = run_app({"--lookup", "Jn 3:16"});
  EXPECT_TRUE(lookup.out.starts_with("\n\nLOOKUP RESULTS for \"Jn 3:16\":\n")) << lookup.out;
}

TEST(CommandLine, ValuesPairFromTheLeft) {
  // The first -s takes the second as its search term, so "word" is left unpaired and reported as
  // unrecognized, yet the status stays 0.
  const AppRun run = run_app({"-s", "-s", "word"});
  EXPECT_TRUE(run.out.starts_with("\n\nSEARCH RESULTS for \"-s\":\n\n"));
  EXPECT_TRUE(run.out.ends_with("\nUnrecognized command line argument found: word\n"));
  EXPECT_EQ(run.status, 0);
}

TEST(CommandLine, InvalidUtf8IsFatalBeforeAnyOutput) {
  const std::vector<std::vector<std::string>> cases = {
      {"\xff"},
      {"-c", "ok", "-s", "bad\xc3"},
      {"-h", "-c", "\xed\xa0\x80"},  // a UTF-16 surrogate
      {"-c", "\xc0\xaf", "-h"},      // an overlong form
  };
  for (const auto& args : cases) {
    const AppRun run = run_app(args);
    EXPECT_EQ(run.status, 101);
    // There is no standard output at all, even for the valid options before the bad argument, so
    // every argument is checked before anything runs.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err, "");
  }
}

TEST(CommandLine, FailedWriteIsFatal) {
  // Writes to /dev/full fail with no space left, so even the help text cannot be written.
  const AppRun run = run_app_to_file({"--help"}, "/dev/full");
  EXPECT_EQ(run.status, 101);
  EXPECT_NE(run.err.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace lumo::testing
