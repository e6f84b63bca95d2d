// prefs-probe: one preferences change through the store, for the I/O fault
// test that runs it under a failing file system.
//   prefs-probe FILE set KEY VALUE   exit 1, without the retry at exit, when
//                                    the change did not reach the file
//   prefs-probe FILE get KEY         prints the value (or "absent")
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/prefs.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: prefs-probe FILE set KEY VALUE | FILE get KEY\n", stderr);
    return 2;
  }
  platform::Prefs prefs(argv[1]);
  const std::string command = argv[2];
  if (command == "get") {
    if (prefs.HasKey(argv[3]))
      std::printf("%d\n", prefs.GetInt(argv[3]));
    else
      std::puts("absent");
    return 0;
  }
  if (command != "set" || argc != 5) return 2;
  prefs.SetInt(argv[3], int32_t(std::atoi(argv[4])));
  // One write is under test: the store's retry at exit would hide its outcome.
  if (prefs.pending()) std::_Exit(1);
  return 0;
}
