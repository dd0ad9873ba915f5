// Failure injection through the real binary: fatal errors end with status
// 101 and a diagnostic; huge inputs end normally.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string_view>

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

// What a parent process can do to the program's standard output and limits.
// Whatever it does, the program ends either normally with all its output or
// with status 101 and one diagnostic line, never by a signal.
struct SurroundingsCase {
  const char* name;
  std::vector<std::string> args;
  AppEnvironment environment;
  int status;
  std::string_view err;      // exact standard error
  std::size_t out_bytes;     // bytes of the normal output that must arrive, SIZE_MAX: all
  int pipe_size_after = -1;  // the pipe's capacity after the run, -1: not checked
};

constexpr bool AppIsStatic = LUMO_APP_STATIC;

TEST(Failure, HostileSurroundings) {
  const std::string file = ::testing::TempDir() + "lumo_failure_out";
  const std::vector<SurroundingsCase> cases = {
      {"file-size limit (ulimit -f 4)",
       {"-l", "gen-rev"},
       {.out_path = file.c_str(), .file_size_limit = 4096},
       101,
       "lumo_app: cannot write to standard output: File too large\n",
       4096},
      {"non-blocking pipe, reader late",
       {"-l", "gen-rev"},
       {.nonblocking = true, .reader_delay_ms = 300},
       0,
       "",
       SIZE_MAX},
      {"non-blocking pipe, reader late, no descriptors allowed (ulimit -n 0)",
       {"-l", "gen-rev"},
       {.open_files_limit = 0, .nonblocking = true, .reader_delay_ms = 300},
       0,
       "",
       SIZE_MAX},
      {"non-blocking small pipe, reader late",
       {"-s", "{}", "-l", "Jn 3:16"},
       {.pipe_size = 4096, .nonblocking = true, .reader_delay_ms = 100},
       0,
       "",
       SIZE_MAX},
      {"close of standard output fails",
       {"-l", "Jn 3:16"},
       {.close_fails = true},
       101,
       "lumo_app: cannot write to standard output: Input/output error\n",
       SIZE_MAX},
      {"close fails, nothing written", {"-c"}, {.close_fails = true}, 0, "", SIZE_MAX},
      {"no standard output, nothing to write", {"-s"}, {.stdout_closed = true}, 0, "", 0},
      {"no standard output, output to write",
       {"-l", "Jn 3:16"},
       {.stdout_closed = true},
       101,
       "lumo_app: cannot write to standard output: Bad file descriptor\n",
       0},
      {"small pipe stays small for a small answer",
       {"-l", "Jn 3:16"},
       {.pipe_size = 4096},
       0,
       "",
       SIZE_MAX,
       4096},
      {"pipe of 64 KiB, answer that fits",
       {"-l", "Ps 119"},
       {.pipe_size = 65536},
       0,
       "",
       SIZE_MAX,
       65536},
      {"small pipe grows for a large answer",
       {"-l", "gen-rev"},
       {.pipe_size = 4096},
       0,
       "",
       SIZE_MAX,
       1 << 20},
  };
  const bool can_filter = can_filter_system_calls();
  for (const SurroundingsCase& c : cases) {
    if (c.environment.close_fails && !can_filter) {
      ADD_FAILURE() << c.name << ": seccomp filters are not available here";
      continue;
    }
    // A program linked dynamically cannot open its libraries under an
    // open-files limit of 0; only the static lumo_app can start there.
    if (c.environment.open_files_limit == 0 && !AppIsStatic) continue;
    AppRun plain = run_app(c.args);
    ASSERT_EQ(plain.status, 0) << c.name;
    const AppRun run = run_app_in(c.args, c.environment);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    const std::string out = c.environment.out_path ? read_file(file) : run.out;
    // Sizes first: a full dump of megabytes of output would bury the message.
    const std::string expected = plain.out.substr(0, c.out_bytes);
    EXPECT_EQ(out.size(), expected.size()) << c.name;
    EXPECT_TRUE(out == expected) << c.name;
    if (c.pipe_size_after >= 0) {
      EXPECT_EQ(run.pipe_size, c.pipe_size_after) << c.name;
    }
  }
  ::unlink(file.c_str());
}

// The test binary and lumo_app are built with the same flags.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool BuiltWithAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool BuiltWithAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool BuiltWithAddressSanitizer = false;
#endif

TEST(Failure, OutOfMemoryEndsWithOneLine) {
  if (BuiltWithAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer cannot run under a small address-space limit";
  }
  // Sixty thousand words: the term list alone needs some megabytes. Under a
  // range of address-space limits each run either completes or runs out of
  // memory with the program's own line and an abort.
  std::string words;
  for (int i = 0; i < 60'000; ++i) words += "a ";
  const std::vector<std::string> args = {"-s", words, "-s", words};
  const std::string full = run_app(args).out;
  int out_of_memory = 0;
  for (rlim_t mebibytes = 4; mebibytes <= 24; mebibytes += 2) {
    const AppRun run = run_app_in(args, {.address_space_limit = mebibytes << 20});
    if (run.status == 0) {
      EXPECT_EQ(run.out, full) << mebibytes;
      EXPECT_EQ(run.err, "") << mebibytes;
    } else if (run.status == 128 + SIGSEGV && run.err.empty() && run.out.empty()) {
      continue;  // too little to map the program: the kernel gives up during exec
    } else {
      ++out_of_memory;
      EXPECT_EQ(run.status, 128 + SIGABRT) << mebibytes;
      EXPECT_EQ(run.err, "lumo_app: out of memory\n") << mebibytes;
    }
  }
  EXPECT_GT(out_of_memory, 0);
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
