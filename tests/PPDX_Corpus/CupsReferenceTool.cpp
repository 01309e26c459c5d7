// cups_reference: reads each PPD named on standard input with libcups and writes what it read.
// It is built without sanitizers: under AddressSanitizer every realloc copies, and libcups
// grows its constraint array one entry at a time, which made the reference reading quadratic.
#include <cstdio>
#include <iostream>
#include <string>

#include "CupsReference.h"

int main() {
  std::string path;
  while (std::getline(std::cin, path)) {
    CupsReading const r = ReadWithCups(path.c_str());
    std::cout << (r.opened ? 1 : 0) << ' ' << r.constraintCount << ' ' << r.pcFileName.size() << ' '
              << r.modelName.size() << ' ' << r.languageVersion.size() << ' ' << r.languageEncoding.size() << '\n'
              << r.pcFileName << r.modelName << r.languageVersion << r.languageEncoding << '\n';
  }
  return 0;
}
