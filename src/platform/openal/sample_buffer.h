// One channel of decoded sound in memory mapped for it alone, so a long track's samples go back to the
// system the moment they are freed instead of staying in the allocator's pools for the rest of the run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class SampleBuffer {
 public:
  SampleBuffer() = default;
  ~SampleBuffer();
  SampleBuffer(SampleBuffer&& other) noexcept;
  SampleBuffer& operator=(SampleBuffer&& other) noexcept;
  SampleBuffer(const SampleBuffer&) = delete;
  SampleBuffer& operator=(const SampleBuffer&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::int16_t* data() { return samples_; }
  const std::int16_t* data() const { return samples_; }
  std::int16_t operator[](std::size_t i) const { return samples_[i]; }
  std::int16_t& operator[](std::size_t i) { return samples_[i]; }

  // Room for `count` samples in all. Reserved room costs address space only: a page is taken from the
  // system when a sample is first written to it. With `filling`, for a caller that will write all of
  // them, fresh pages are taken at once instead, which costs the system far less than one by one.
  // False when the system refuses.
  bool reserve(std::size_t count, bool filling = false);
  // A new size; samples added are zero. Grows the room by half again at least, so repeated appends stay
  // cheap (the mapping moves instead of being copied). False when the system refuses the room.
  bool resize(std::size_t count);
  // Hands back the room past the last sample.
  void shrinkToFit();

 private:
  std::int16_t* samples_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacityBytes_ = 0;  // whole pages
  std::size_t touched_ = 0;        // the largest size so far: samples past it were never written
};

}  // namespace platform
