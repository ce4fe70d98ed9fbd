// Cost of the number forms on the script's hot path: one point (two singles) formatted into
// "(####.###### ####.######)", appended to a buffer the way the script writer does. The points
// are plotter coordinates times a factor, as a conversion writes them, with the picture parsed
// once (and, for comparison, as text); further sets use an ugly factor and
// coordinates beyond the field to show the cost of the overflow forms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "script/number_forms.h"

namespace {

using namespace pentrace;

struct Point {
  float x;
  float y;
};

std::vector<Point> boardPoints(int range, float factor) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-range / 10, range);
  std::vector<Point> points(4096);
  for (Point& p : points) {
    p.x = static_cast<float>(static_cast<double>(coordinate(random)) * factor);
    p.y = static_cast<float>(static_cast<double>(coordinate(random)) * factor);
  }
  return points;
}

constexpr Picture kPoint("(####.###### ####.######)");

template <typename PictureForm>
void formatPoints(benchmark::State& state, const std::vector<Point>& points,
                  const PictureForm& picture) {
  std::string buffer;
  buffer.reserve(1 << 17);
  size_t i = 0;
  for (auto _ : state) {
    const Point& p = points[i++ & (points.size() - 1)];
    appendPicture(buffer, picture, {p.x, p.y});
    if (buffer.size() >= (1 << 16)) buffer.clear();
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetLabel("items = points");
}

// A plot of up to 40000 units at 1016 units per inch: coordinates up to 1000 mm.
void BM_PointIntoPicture(benchmark::State& state) {
  static const std::vector<Point> points = boardPoints(40000, 0.025f);
  formatPoints(state, points, kPoint);
}
BENCHMARK(BM_PointIntoPicture);

// The same points with the picture given as text, parsed on every call.
void BM_PointIntoPictureText(benchmark::State& state) {
  static const std::vector<Point> points = boardPoints(40000, 0.025f);
  formatPoints(state, points, std::string_view("(####.###### ####.######)"));
}
BENCHMARK(BM_PointIntoPictureText);

// Factors of a 300 units-per-inch plotter scaled by 7.3: every digit of the single is shown.
void BM_PointIntoPictureUglyFactor(benchmark::State& state) {
  static const std::vector<Point> points = boardPoints(4000, 25.4f / 300.0f * 7.3f);
  formatPoints(state, points, kPoint);
}
BENCHMARK(BM_PointIntoPictureUglyFactor);

// Doubles that are no singles (a product not rounded to a single): the general fitting path
// that the exact singles of the points bypass.
void BM_PointIntoPictureDoubles(benchmark::State& state) {
  static const std::vector<Point> singles = boardPoints(40000, 0.025f);
  std::string buffer;
  buffer.reserve(1 << 17);
  size_t i = 0;
  for (auto _ : state) {
    const Point& p = singles[i++ & (singles.size() - 1)];
    appendPicture(buffer, kPoint, {static_cast<double>(p.x) / 3, static_cast<double>(p.y) / 3});
    if (buffer.size() >= (1 << 16)) buffer.clear();
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetLabel("items = points");
}
BENCHMARK(BM_PointIntoPictureDoubles);

// Coordinates of 10 m and more: the "%" forms.
void BM_PointIntoPictureOverflowing(benchmark::State& state) {
  static const std::vector<Point> points = boardPoints(40000000, 0.025f);
  formatPoints(state, points, kPoint);
}
BENCHMARK(BM_PointIntoPictureOverflowing);

void BM_SingleListForm(benchmark::State& state) {
  static const std::vector<Point> points = boardPoints(40000, 0.025f);
  std::string buffer;
  buffer.reserve(1 << 17);
  size_t i = 0;
  for (auto _ : state) {
    appendSingleList(buffer, points[i++ & (points.size() - 1)].x);
    if (buffer.size() >= (1 << 16)) buffer.clear();
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SingleListForm);

}  // namespace
