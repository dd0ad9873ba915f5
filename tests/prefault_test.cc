#include "corpus/prefault.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "corpus/corpus_data.h"

namespace lumo {
namespace {

const std::size_t Page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));

// Whether the page holding `at` is mapped in this process (bit 63 of its
// /proc/self/pagemap entry, which needs no privilege).
bool page_present(const void* at) {
  const int fd = open("/proc/self/pagemap", O_RDONLY);
  if (fd < 0) return false;
  std::uint64_t entry = 0;
  const auto offset = static_cast<off_t>(reinterpret_cast<std::uintptr_t>(at) / Page * 8);
  const bool read_whole = pread(fd, &entry, sizeof entry, offset) == sizeof entry;
  close(fd);
  return read_whole && (entry >> 63) != 0;
}

// A private read-only mapping of a scratch file of `pages` pages, none of
// them touched yet.
struct FileMapping {
  explicit FileMapping(std::size_t pages) : size(pages * Page) {
    char path[] = "/tmp/lumo_prefault_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return;
    unlink(path);
    const std::string bytes(size, 'x');
    if (write(fd, bytes.data(), size) == static_cast<ssize_t>(size))
      data = static_cast<char*>(mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0));
    close(fd);
  }
  ~FileMapping() {
    if (data != MAP_FAILED) munmap(data, size);
  }
  std::size_t size;
  char* data = static_cast<char*>(MAP_FAILED);
};

TEST(Prefault, MapsExactlyThePagesOfTheRegion) {
  // Anonymous memory: a read fault there maps one page, with no fault-around.
  const std::size_t size = 8 * Page;
  char* const data =
      static_cast<char*>(mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(data, MAP_FAILED);
  for (std::size_t i = 0; i < 8; ++i) ASSERT_FALSE(page_present(data + i * Page)) << i;
  // Linux 5.14 or later; the asking is done by hand on page 7, checked last.
  if (madvise(data + 7 * Page, Page, 22 /* MADV_POPULATE_READ */) != 0) {
    munmap(data, size);
    GTEST_SKIP() << "the kernel has no MADV_POPULATE_READ";
  }
  // From 100 bytes into page 1 to 50 bytes into page 4: pages 1 to 4, nothing around them.
  populate_for_reading(data + Page + 100, 3 * Page - 50);
  const bool expected[] = {false, true, true, true, true, false, false, true};
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(page_present(data + i * Page), expected[i]) << "page " << i;
  munmap(data, size);
}

TEST(Prefault, AnyRegionIsHarmlessAndErrnoIsKept) {
  FileMapping file(2);
  ASSERT_NE(file.data, MAP_FAILED);
  // A page that was mapped and is no more, and one that may not be read.
  char* const gone =
      static_cast<char*>(mmap(nullptr, Page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(gone, MAP_FAILED);
  munmap(gone, Page);
  char* const sealed =
      static_cast<char*>(mmap(nullptr, Page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(sealed, MAP_FAILED);
  char stack[300] = {};
  const std::string_view lines = verse_lines(0, 0);

  const struct {
    const char* name;
    const void* data;
    std::size_t size;
  } cases[] = {
      {"file mapping", file.data, file.size},
      {"the verse lines", lines.data(), lines.size()},
      {"the search text", folded_corpus().data(), folded_corpus().size()},
      {"part of a stack buffer", stack + 7, 200},
      {"no bytes", stack, 0},
      {"an unmapped page", gone, Page},
      {"a page that may not be read", sealed, Page},
      {"address zero", nullptr, 1},
      {"past the end of the address space", reinterpret_cast<void*>(~std::uintptr_t{0} - 8), 8},
  };
  for (const auto& c : cases) {
    errno = EDOM;
    populate_for_reading(c.data, c.size);
    EXPECT_EQ(errno, EDOM) << c.name;
  }
  // The regions read the same as before.
  EXPECT_EQ(std::string_view(file.data, file.size), std::string(file.size, 'x'));
  EXPECT_EQ(lines, "Gen 1:1 In the beginning God created the heaven and the earth.\n");
  munmap(sealed, Page);
}

}  // namespace
}  // namespace lumo
