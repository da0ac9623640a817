// Writes the manual page at build time, from the same option table that the
// game's --help reads.
#include <cstdio>
#include <fstream>

#include "app/ManPage.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: snack_manpage OUT.6 DATE\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << snack::ManPage(argv[2]);
  out.close();
  if (!out) {
    std::fprintf(stderr, "snack_manpage: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
