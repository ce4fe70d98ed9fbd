// Room reused from one figure to the next, kept up to a size: the room of an unusually large
// figure goes back after it. Kept, it would stay with every thread that ever met one (each
// worker of a plot in chunks), and a plot that repeats a large figure would hold it many times.
#pragma once

#include <cstddef>
#include <tuple>
#include <vector>

namespace pentrace {

// Elements of room a vector keeps from figure to figure.
inline constexpr size_t kKeptRoom = 1024;

template <class T>
void keepRoomSmall(std::vector<T>& room, size_t most = kKeptRoom) {
  if (room.capacity() > most) std::vector<T>().swap(room);
}

// Keeps the rooms to most elements when it goes: for the scratch of a procedure with several
// ends.
template <class... T>
class RoomsKeptSmall {
 public:
  explicit RoomsKeptSmall(size_t most, std::vector<T>&... rooms) : most_(most), rooms_(rooms...) {}
  ~RoomsKeptSmall() {
    std::apply([this](auto&... room) { (keepRoomSmall(room, most_), ...); }, rooms_);
  }
  RoomsKeptSmall(const RoomsKeptSmall&) = delete;
  RoomsKeptSmall& operator=(const RoomsKeptSmall&) = delete;

 private:
  size_t most_;
  std::tuple<std::vector<T>&...> rooms_;
};

}  // namespace pentrace
