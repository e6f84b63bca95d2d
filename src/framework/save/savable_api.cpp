// The save store's typed operations over its record.
#include "framework/save/savable_api.h"

#include "framework/save/savable_api_utils.h"

namespace framework::save {

// Routes each typed call to the count, ids and values of its kind in one record, through the Save,
// Delete and Get templates, which hold the mutex and leave the array work to SavableAPIUtils.
// Counted changes raise a counter that the worker compares on each pass before it copies the
// record through DataSource. The load must come before the worker starts, because it fills the
// record without the lock.
SavableAPI::SavableAPI(SavableContext context, std::shared_ptr<IFileInterface> file,
                       std::chrono::milliseconds passInterval)
    : _savable(std::move(context), std::move(file), *this, passInterval) {
  // The counter stays 0 through the load, so the first pass finds nothing new and opening a store
  // does not rewrite its file.
  _data = _savable.ReadFile();
  _savable.StartAutoSave();
}

// Ends the worker while the record and the mutex still exist, as its last pass calls back into
// this object.
SavableAPI::~SavableAPI() { Dispose(); }

save::DataSource SavableAPI::DataSource() const {
  // Without the lock a copy could catch ids and values of different lengths, and EncodeSaveFile
  // throws on such a mismatch.
  std::lock_guard lock(_mutex);
  return _data;
}

void SavableAPI::Dispose() { _savable.Dispose(); }

std::vector<uint16_t> SavableAPI::GetAllIdsOfString() const {
  std::lock_guard lock(_mutex);
  return _data.StringIds;
}

template <class T>
bool SavableAPI::Save(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& values, uint16_t id,
                      const T& value) {
  std::lock_guard lock(_mutex);
  if (!SavableAPIUtils::Update(count, ids, values, id, value)) return false;
  // Raised before the lock is released: a worker that sees the new number must wait for the lock,
  // so its copy holds this change.
  ++_savedTimes;
  return true;
}

template <class T>
void SavableAPI::Delete(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& values, uint16_t id) {
  std::lock_guard lock(_mutex);
  SavableAPIUtils::Delete(ids, values, count, id);
  ++_savedTimes;
}

// A lookup can change the record, hence no const. On an empty store GetInt(5, 10) stores 10, so a
// later GetInt(5, 20) returns 10.
template <class T>
T SavableAPI::Get(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& values, uint16_t id,
                  const T& defaultValue) {
  std::lock_guard lock(_mutex);
  return SavableAPIUtils::GetValue(count, ids, values, id, defaultValue);
}

// Counts and ids have the same types in every kind, so the compiler would not notice another
// kind's count or ids here.
bool SavableAPI::SaveInt(uint16_t id, int32_t v) { return Save(_data.CountInts, _data.IntIds, _data.Ints, id, v); }
bool SavableAPI::SaveUInt(uint16_t id, uint32_t v) { return Save(_data.CountUInts, _data.UIntIds, _data.UInts, id, v); }
bool SavableAPI::SaveLong(uint16_t id, int64_t v) { return Save(_data.CountLong, _data.LongIds, _data.Longs, id, v); }
bool SavableAPI::SaveULong(uint16_t id, uint64_t v) {
  return Save(_data.CountULong, _data.ULongIds, _data.ULongs, id, v);
}
bool SavableAPI::SaveFloat(uint16_t id, float v) { return Save(_data.CountFloat, _data.FloatIds, _data.Floats, id, v); }
bool SavableAPI::SaveDouble(uint16_t id, double v) {
  return Save(_data.CountDouble, _data.DoubleIds, _data.Doubles, id, v);
}
bool SavableAPI::SaveString(uint16_t id, const std::string& v) {
  return Save(_data.CountString, _data.StringIds, _data.Strings, id, v);
}

void SavableAPI::DeleteInt(uint16_t id) { Delete(_data.CountInts, _data.IntIds, _data.Ints, id); }
void SavableAPI::DeleteUInt(uint16_t id) { Delete(_data.CountUInts, _data.UIntIds, _data.UInts, id); }
void SavableAPI::DeleteLong(uint16_t id) { Delete(_data.CountLong, _data.LongIds, _data.Longs, id); }
void SavableAPI::DeleteULong(uint16_t id) { Delete(_data.CountULong, _data.ULongIds, _data.ULongs, id); }
void SavableAPI::DeleteFloat(uint16_t id) { Delete(_data.CountFloat, _data.FloatIds, _data.Floats, id); }
void SavableAPI::DeleteDouble(uint16_t id) { Delete(_data.CountDouble, _data.DoubleIds, _data.Doubles, id); }
void SavableAPI::DeleteString(uint16_t id) { Delete(_data.CountString, _data.StringIds, _data.Strings, id); }

int32_t SavableAPI::GetInt(uint16_t id, int32_t d) { return Get(_data.CountInts, _data.IntIds, _data.Ints, id, d); }
uint32_t SavableAPI::GetUInt(uint16_t id, uint32_t d) {
  return Get(_data.CountUInts, _data.UIntIds, _data.UInts, id, d);
}
int64_t SavableAPI::GetLong(uint16_t id, int64_t d) { return Get(_data.CountLong, _data.LongIds, _data.Longs, id, d); }
uint64_t SavableAPI::GetULong(uint16_t id, uint64_t d) {
  return Get(_data.CountULong, _data.ULongIds, _data.ULongs, id, d);
}
double SavableAPI::GetFloat(uint16_t id, float d) { return Get(_data.CountFloat, _data.FloatIds, _data.Floats, id, d); }
double SavableAPI::GetDouble(uint16_t id, double d) {
  return Get(_data.CountDouble, _data.DoubleIds, _data.Doubles, id, d);
}
std::string SavableAPI::GetString(uint16_t id, const std::string& d) {
  return Get(_data.CountString, _data.StringIds, _data.Strings, id, d);
}

}  // namespace framework::save
