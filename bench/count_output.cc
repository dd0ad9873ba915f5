// lumo_app with its output counted instead of written: the same arguments
// walked by the same code up to the writer, which only adds up the bytes it
// is handed; prints that number. bench/worst_case.py times it to tell the
// cost of reading a request from the cost of its output.
#include <cstdio>

#include "cli/command_line.h"
#include "cli/writer.h"

int main(int argc, char** argv) {
  const auto args = lumo::collect_arguments(argc, argv);
  lumo::Writer out = lumo::count_writer();
  lumo::run_command_line(args, out);
  lumo::flush_writer(out);
  std::printf("%llu\n", static_cast<unsigned long long>(lumo::writer_bytes_written(out)));
  return 0;
}
