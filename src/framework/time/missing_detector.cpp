// The missing-time check, run once per frame.
#include "framework/time/missing_detector.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"

namespace framework::time {

MissingDetector::MissingDetector(save::SavableAPI& savableApi, TimeService& timeService, uint16_t saveId,
                                 LocalClock clock)
    : _savableApi(savableApi), _timeService(timeService), _id(saveId), _clock(std::move(clock)) {
  _timeService.Register(*this);
}

MissingDetector::~MissingDetector() { _timeService.UnRegister(*this); }

void MissingDetector::Register(IMissingHandler& handler) { _list.push_back(&handler); }

void MissingDetector::UnRegister(IMissingHandler& handler) {
  auto it = std::find(_list.begin(), _list.end(), &handler);
  if (it != _list.end()) _list.erase(it);
}

void MissingDetector::OnUpdate(float) {
  int64_t now = _clock().Ticks();
  // An absent timestamp is stored as now, so the first check sees no gap.
  int64_t last = _savableApi.GetLong(_id, now);
  if (LocalDateTime::IsValidTicks(last)) {
    double secondsMissing = double(now - last) / double(LocalDateTime::kTicksPerSecond);
    if (secondsMissing > 1.0) FireMissingEvent(secondsMissing);
  } else {
    // Not a timestamp (the id was reused for another value): no gap can be
    // measured; the save below starts over from now.
    platform::Log::Warning("MissingDetector: value under id " + std::to_string(_id) + " is not a date, ignored");
  }
  _savableApi.SaveLong(_id, now);
}

void MissingDetector::FireMissingEvent(double secondsMissing) {
  for (size_t i = 0; i < _list.size(); ++i) _list[i]->OnMissing(secondsMissing);
}

}  // namespace framework::time
