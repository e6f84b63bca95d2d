// Kills a process that keeps saving, at random moments, and checks that the
// file it leaves behind always decodes to a state the store really had. Runs
// POSEGAME_SAVE_KILLS rounds (a short run by default; tools/save-stress runs
// 200).
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "common/temp_dir.h"
#include "framework/save/savable_api.h"
#include "framework/save/savable_api_utils.h"
#include "framework/save/save_file_format.h"

namespace framework::save {
namespace {

using testing_support::TempDir;

constexpr uint16_t kStepId = 1;
constexpr int kOpsPerStep = 4;

// Step i is four changes; its first records i, so a file names the step it
// was taken in. Strings of changing length move the file across padded sizes.
template <class Store>
void ApplyOp(Store& s, int64_t i, int op) {
  switch (op) {
    case 0:
      s.SaveLong(kStepId, i);
      break;
    case 1:
      if (i % 5 == 0)
        s.DeleteInt(uint16_t(10 + i % 40));
      else
        s.SaveInt(uint16_t(10 + i % 40), int32_t(i));
      break;
    case 2:
      s.SaveString(2, std::string(size_t(i * 37 % 6000), char('a' + i % 26)));
      break;
    case 3:
      s.SaveDouble(3, double(i) * 0.25);
      break;
  }
}

// The same changes applied to a bare record.
struct Model {
  DataSource d;
  void SaveLong(uint16_t id, int64_t v) { SavableAPIUtils::Update(d.CountLong, d.LongIds, d.Longs, id, v); }
  void SaveInt(uint16_t id, int32_t v) { SavableAPIUtils::Update(d.CountInts, d.IntIds, d.Ints, id, v); }
  void DeleteInt(uint16_t id) { SavableAPIUtils::Delete(d.IntIds, d.Ints, d.CountInts, id); }
  void SaveString(uint16_t id, const std::string& v) {
    SavableAPIUtils::Update(d.CountString, d.StringIds, d.Strings, id, v);
  }
  void SaveDouble(uint16_t id, double v) { SavableAPIUtils::Update(d.CountDouble, d.DoubleIds, d.Doubles, id, v); }
};

DataSource Seed() {
  Model m;
  m.SaveLong(kStepId, 0);
  return m.d;
}

[[noreturn]] void SaveForever(const std::string& path) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  try {
    SavableAPI store({path}, std::make_shared<DiskReadFileInterface>(), std::chrono::milliseconds(1));
    for (int64_t i = 1;; ++i) {
      for (int op = 0; op < kOpsPerStep; ++op) ApplyOp(store, i, op);
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
  } catch (...) {
  }
  _exit(2);
}

/// Empty when `bytes` is a state the saving process went through.
std::string CheckState(const std::vector<std::byte>& bytes, int64_t& step) {
  if (PaddedSize(bytes.size()) != bytes.size()) return "cut file of " + std::to_string(bytes.size()) + " bytes";
  DataSource found = DecodeSaveFile(bytes);
  if (found.LongIds.empty() || found.LongIds[0] != kStepId) return "no step number in the file";
  step = found.Longs[0];
  Model m{Seed()};
  if (step == 0) return m.d == found ? "" : "step 0 is not the seed";
  for (int64_t i = 1; i < step; ++i)
    for (int op = 0; op < kOpsPerStep; ++op) ApplyOp(m, i, op);
  for (int op = 0; op < kOpsPerStep; ++op) {
    ApplyOp(m, step, op);
    if (m.d == found) return "";
  }
  return "state inside step " + std::to_string(step) + " never existed";
}

int Rounds() {
  const char* env = std::getenv("POSEGAME_SAVE_KILLS");
  return env ? std::max(1, std::atoi(env)) : 15;
}

TEST(SaveCrash, AKilledWriterAlwaysLeavesACompleteFileOfARealState) {
  TempDir dir;
  std::string path = dir.File("save.bin");
  std::mt19937 random(20240607);
  std::uniform_int_distribution<int> delayMs(5, 60);
  DiskReadFileInterface disk;
  int killedMidWrite = 0;
  int64_t furthest = 0;
  const int rounds = Rounds();

  for (int round = 0; round < rounds; ++round) {
    disk.WriteBytes(path, EncodeSaveFile(Seed()));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended on its own, status " << status;

    killedMidWrite += std::filesystem::exists(path + ".tmp");
    int64_t step = -1;
    std::string problem = CheckState(disk.ReadBytes(path), step);
    ASSERT_EQ(problem, "") << "round " << round;
    furthest = std::max(furthest, step);
  }
  EXPECT_GT(furthest, 0) << "the saving process never wrote";
  std::printf("%d kills, %d during a write, furthest step %lld\n", rounds, killedMidWrite, (long long)furthest);
}

}  // namespace
}  // namespace framework::save
