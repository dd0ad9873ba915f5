// Whole files in and out, for the build-time generators.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

namespace lumo {

// A generator can do nothing useful once a file it needs cannot be read or
// written, so both end the build step, naming the file.
inline std::string read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    std::cerr << "cannot read " << path << '\n';
    std::exit(1);
  }
  return bytes;
}

inline void write_whole_file(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "cannot write " << path << '\n';
    std::exit(1);
  }
}

}  // namespace lumo
