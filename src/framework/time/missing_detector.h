// Notices wall-clock time that passed without frames: the game was closed or
// suspended. Every frame it compares the local time with the timestamp it
// saved on the previous frame (kept in the save store, so a pause between
// runs counts too) and reports gaps of more than one second.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/save/savable_api.h"
#include "framework/time/local_date_time.h"
#include "framework/time/time_service.h"

namespace framework::time {

class IMissingHandler {
 public:
  virtual ~IMissingHandler() = default;
  virtual void OnMissing(double secondMissing) = 0;
};

class MissingDetector final : public IUpdater {
 public:
  /// Registers itself with `timeService`, which must outlive it. `saveId`
  /// must hold no other signed 64-bit value of `savableApi`.
  MissingDetector(save::SavableAPI& savableApi, TimeService& timeService, uint16_t saveId,
                  LocalClock clock = LocalDateTime::Now);
  /// Unregisters, so the service never calls a destroyed detector.
  ~MissingDetector() override;
  MissingDetector(const MissingDetector&) = delete;
  MissingDetector& operator=(const MissingDetector&) = delete;

  void Register(IMissingHandler& handler);
  void UnRegister(IMissingHandler& handler);

  void OnUpdate(float deltaTime) override;

 private:
  void FireMissingEvent(double secondsMissing);

  save::SavableAPI& _savableApi;
  TimeService& _timeService;
  uint16_t _id;
  LocalClock _clock;
  std::vector<IMissingHandler*> _list;
};

}  // namespace framework::time
